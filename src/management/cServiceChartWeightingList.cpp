/*
 * Loads the chart's weighings with one query, its filters added to the SQL as the criteria
 * require, and deals the rows out to two lists in a single pass. Rows come sorted by time, so each
 * list stays in time order without a later sort.
 */
#include "cServiceChartWeightingList.h"

#include "cItemWeighting.h"
#include "uServiceHelper.h"
#include "uTypes.h"

#include <QSqlQuery>

TServiceChartWeightingList::TServiceChartWeightingList(QObject *parent)
    : QObject(parent)
{}

TServiceChartWeightingList::~TServiceChartWeightingList() = default;

void TServiceChartWeightingList::LoadWeighings(const TInputForRefreshList &criteria, QList<TChartWeighing> &weighings,
                                               QList<TChartWeighing> &deletedWeighings)
{
    // Cleared before the connection check, so an early return cannot leave the previous chart's
    // points behind.
    weighings.clear();
    deletedWeighings.clear();
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    // The always true condition lets each optional filter below be appended as another "and".
    QString sql = QStringLiteral("select CREATION_DATE, VALUE_NET, VALUE_GROSS, VALUE_REAL, IS_DELETED "
                                 "from WEIGHTING_SELECT_LIST(:DATE_START, :DATE_STOP) where 1 = 1");
    TDbParams params = {{QStringLiteral("DATE_START"), DbDateOrNull(criteria.DateStart)},
                        {QStringLiteral("DATE_STOP"), DbDateOrNull(criteria.DateStop)}};
    if (criteria.IdScale > 0) {
        sql += QStringLiteral(" and ID_SCALE = :ID_SCALE");
        params.append({QStringLiteral("ID_SCALE"), criteria.IdScale});
    }
    if (criteria.IdWeightingType > 0) {
        sql += QStringLiteral(" and ID_WEIGHTING_TYPE = :ID_WEIGHTING_TYPE");
        params.append({QStringLiteral("ID_WEIGHTING_TYPE"), criteria.IdWeightingType});
    }
    // The id settles the order of weighings that share the same time.
    sql += QStringLiteral(" order by CREATION_DATE asc, ID asc");
    QSqlQuery query = helper.NewQuery();
    query.setForwardOnly(true);
    if (!helper.Read(query, sql, params, result))
        return;
    // Columns are read by position, so these indexes must follow the select list. A null
    // IS_DELETED converts to 0 and counts as kept.
    while (query.next()) {
        TChartWeighing weighing;
        weighing.CreationDate = query.value(0).toDateTime();
        weighing.ValueNet = query.value(1).toDouble();
        weighing.ValueGross = query.value(2).toDouble();
        weighing.ValueReal = query.value(3).toDouble();
        (query.value(4).toInt() > 0 ? deletedWeighings : weighings).append(weighing);
    }
}
