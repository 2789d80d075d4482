/*
 * Runs two selects against the station database: one fills a caller's weighing from the row of its
 * id, the other turns a weighing number into ids, each of which can be set on a weighing for
 * LoadWeighing. Both go through a TServiceHelper made for the call and keep one order: connection
 * check, read, then rows. Any failure returns at once with the result as it stands, and Ok is
 * raised only at the end.
 */
#include "cServiceReceipt.h"

#include "cItemWeighting.h"
#include "uServiceHelper.h"
#include "uTypes.h"

#include <QSqlQuery>

namespace {

const QString SelectWeighing = QStringLiteral("select * from WEIGHTING_SELECT_BY_ID(:ID)");
const QString SelectByNumber =
    QStringLiteral("select ID from WEIGHTING_SEARCH_LIST(null, null, '', :WEIGHTING_NUMBER)");

} // namespace

TServiceReceipt::TServiceReceipt(QObject *parent)
    : QObject(parent)
{}

TServiceReceipt::~TServiceReceipt() = default;

TResultRec TServiceReceipt::LoadWeighing(TWeighting &weighing)
{
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return result;
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectWeighing, {{QStringLiteral("ID"), weighing.Id()}}, result))
        return result;
    // A read that succeeds but yields no row is reported here, before any setter has run, so the
    // weighing is still untouched.
    if (!query.next()) {
        result.Message = QStringLiteral("there is no weighing %1").arg(weighing.Id());
        return result;
    }
    // The setters below need the query to stand on the row that next() has just reached. A null
    // column turns into 0, false or an empty string through the QVariant conversions.
    weighing.LoadFromQuery(query, true);
    weighing.SetNbr(query.value(QStringLiteral("WEIGHT_NBR")).toString());
    weighing.SetIdScale(query.value(QStringLiteral("ID_SCALE")).toInt());
    weighing.SetIdWeightingType(query.value(QStringLiteral("ID_WEIGHTING_TYPE")).toInt());
    weighing.SetIsDeleted(query.value(QStringLiteral("IS_DELETED")).toInt() != 0);
    weighing.SetValueNet(query.value(QStringLiteral("VALUE_NET")).toDouble());
    weighing.SetValueGross(query.value(QStringLiteral("VALUE_GROSS")).toDouble());
    weighing.SetValueTare(query.value(QStringLiteral("VALUE_TARE")).toDouble());
    weighing.SetValueReal(query.value(QStringLiteral("VALUE_REAL")).toDouble());
    weighing.SetIdUnit(query.value(QStringLiteral("ID_UNIT")).toInt());
    weighing.SetAlibiNbr(query.value(QStringLiteral("ALIBI_NBR")).toInt());
    weighing.SetIsHandTare(query.value(QStringLiteral("IS_HAND_TARE")).toInt() != 0);
    weighing.SetIdSeries(query.value(QStringLiteral("ID_WEIGHTING_SERIES")).toInt());
    weighing.SetSeriesName(query.value(QStringLiteral("SERIES_NAME")).toString());
    result.Ok = true;
    return result;
}

TResultRec TServiceReceipt::FindWeighingIds(const QString &number, QList<int> &ids)
{
    // Cleared before the connection check, so a failed call leaves an empty list and not the ids
    // of an earlier search.
    ids.clear();
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return result;
    // The procedure takes an empty number for any number.
    if (number.trimmed().isEmpty()) {
        result.Ok = true;
        return result;
    }
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectByNumber, {{QStringLiteral("WEIGHTING_NUMBER"), number.trimmed()}}, result))
        return result;
    // The select returns ID alone, hence column 0; the ids keep the order in which the rows
    // arrive.
    while (query.next())
        ids.append(query.value(0).toInt());
    result.Ok = true;
    return result;
}
