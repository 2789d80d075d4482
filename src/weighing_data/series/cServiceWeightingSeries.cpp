/*
 * Turns requests about weighing series into database calls and result rows into list items. The
 * two loaders share one path: a helper checks the connection, one of the select texts runs with
 * named parameters, and a new item is added for each row. A proposed name is a prefix from the
 * numbering format followed by a number the database reserves. Saving goes the other way: the name
 * is parsed back into prefix and number, and the batch save runs the single save for each modified
 * series inside one transaction scope.
 */
#include "cServiceWeightingSeries.h"

#include "cItemWeighingSeries.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uLockTimeoutCall.h"
#include "uMessageKeys.h"
#include "uServiceHelper.h"
#include "uStatusReader.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QSqlQuery>
#include <QUuid>

namespace {

const QString SelectSeries = QStringLiteral("select * from WEIGHTING_SERIES_SELECT_LIST(:ID_IN, :ONLY_ACTIVE)");
// FORMAT_NUM, WORKSTATION, REQUESTER.
const QString ReserveNumber = QStringLiteral("execute procedure WEIGHTING_SERIES_RESERVE_NBR(?, ?, ?)");
const QString SelectWeighings =
    QStringLiteral("select * from WEIGHTING_SELECT_FOR_SERIES(:ID_WEIGHTING, :ID_SERIES_IN)");
// The select has no order by, so which weighing counts as the first rests on the order in which
// the procedure returns its rows.
const QString SelectFirstWeighing =
    QStringLiteral("select first 1 * from WEIGHTING_SELECT_FOR_SERIES(:ID_WEIGHTING, :ID_SERIES_IN)");
const QString SaveProcedure = QStringLiteral("WEIGHTING_SERIES_INSERT_UPDATE");

// The workstation as the series numbering knows it: the identity its settings keep, so that a number offered to it
// is offered again after a restart. A process that loaded no settings file goes by a name of its own for its run.
QString Workstation()
{
    const QString kept = TManagerSettings::Instance()->Settings->WorkstationId();
    if (!kept.isEmpty())
        return kept;
    // Made once per process. A new name at each call would look like another workstation to the
    // numbering, and asking twice would then use up two numbers.
    static const QString run = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return run;
}

} // namespace

TServiceSeries::TServiceSeries(QObject *parent)
    : QObject(parent)
{}

TServiceSeries::~TServiceSeries() = default;

void TServiceSeries::LoadSeriesList(int seriesId, bool onlyActive, TObjectList<TWeighingSeries> &list)
{
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    list.Clear();
    QSqlQuery query = helper.NewQuery();
    const TDbParams params = {{QStringLiteral("ID_IN"), seriesId}, {QStringLiteral("ONLY_ACTIVE"), onlyActive ? 1 : 0}};
    if (!helper.Read(query, SelectSeries, params, result))
        return;
    while (query.next()) {
        auto *series = new TWeighingSeries();
        series->LoadFromQuery(query, true);
        series->SetIsEnabled(query.value(QStringLiteral("IS_ACTIVE")).toInt() != 0);
        // Comes after the setters: SaveSeriesList writes whatever is flagged modified, and a
        // series just read has nothing to write.
        series->SetIsModified(false);
        list.Add(series);
    }
}

void TServiceSeries::GetNextSeriesName(int seriesFormat, QString &name, TResultRec &result, int requester)
{
    THelpFunctions::InitResultRec(result);
    name.clear();
    const QString prefix = THelpFunctions::GetSeriesNumberPrefix(seriesFormat);
    // A format without numbering ends here, before the connection check, so it gives an empty name
    // and Ok even when the database is away.
    if (prefix.isEmpty()) {
        result.Ok = true;
        return;
    }
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    // Bound by position to the three question marks of ReserveNumber, so the order must match the
    // procedure's parameters.
    const QVariantList inputs = {prefix, Workstation(), requester};
    int number = 0;
    // The procedure commits its writes at once, one row each, so no other workstation's open transaction holds this
    // one up; a row some transaction holds anyway is given up after the lock time-out, and a conflict is asked again.
    helper.RetryOnConflict(result, [&] {
        // The block may run more than once, so each attempt starts without the failure the
        // previous one left in the result.
        THelpFunctions::InitResultRec(result);
        QVariantList outputs;
        QString error;
        if (!TLockTimeoutCall::Execute(*helper.Connection(), ReserveNumber, inputs, 1, outputs, error)) {
            helper.Fail(result, error);
            return;
        }
        // A missing output reads as an invalid value and becomes 0, which the next check turns
        // into a failure. A name can thus never end in a number below 1.
        number = outputs.value(0).toInt();
        if (number <= 0) {
            helper.Fail(result, QStringLiteral("WEIGHTING_SERIES_RESERVE_NBR gave no number"));
            return;
        }
        result.Ok = true;
    });
    // The name is built only after the retries have ended well, so a failure leaves it empty. The
    // number is not padded: prefix "S/" and number 7 give "S/7".
    if (result.Ok)
        name = prefix + QString::number(number);
}

void TServiceSeries::LoadSeriesWeightings(int weighingId, int seriesId, bool onlyFirst,
                                          TObjectList<TItemWeighingSeries> &list)
{
    // Emptied before the connection check, unlike in LoadSeriesList: without a connection the
    // caller sees no weighings instead of those of the series asked for before.
    list.Clear();
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    const TDbParams params = {{QStringLiteral("ID_WEIGHTING"), weighingId}, {QStringLiteral("ID_SERIES_IN"), seriesId}};
    if (!helper.Read(query, onlyFirst ? SelectFirstWeighing : SelectWeighings, params, result))
        return;
    while (query.next()) {
        auto *weighing = new TItemWeighingSeries();
        weighing->LoadFromQuery(query, true);
        // The count is taken before the item is added, so with two weighings in the list the next
        // one gets position 3.
        weighing->Position = list.Count() + 1;
        weighing->ValueGross = query.value(QStringLiteral("VALUE_GROSS")).toDouble();
        weighing->ValueTare = query.value(QStringLiteral("VALUE_TARE")).toDouble();
        weighing->ValueNet = query.value(QStringLiteral("VALUE_NET")).toDouble();
        weighing->WeighingNbr = query.value(QStringLiteral("WEIGHING_NBR")).toString();
        weighing->SetIsModified(false);
        list.Add(weighing);
    }
}

void TServiceSeries::SaveSeries(TWeighingSeries &series, int seriesFormat, TResultRec &result)
{
    const QString name = THelpFunctions::StripBlanks(series.Name());
    TFormatNumRec number;
    THelpFunctions::ParseSeriesNumber(name, seriesFormat, number);
    // The parsed name and the stored name are the same trimmed text, so NBR and FORMAT_NUM fit
    // what NAME holds. The two go together: both have values when the name parsed, both are NULL
    // when it did not.
    const TDbParams params = {
        {QStringLiteral("ID"), series.Id()},
        {QStringLiteral("NAME"), name},
        {QStringLiteral("IS_ACTIVE"), series.IsEnabled() ? 1 : 0},
        {QStringLiteral("IS_DELETED"), series.IsDeleted() ? 1 : 0},
        {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
        {QStringLiteral("FORCE_INSERT"), 0},
        {QStringLiteral("NBR"), number.IsValid ? QVariant(number.Number) : DbNull<int>()},
        {QStringLiteral("FORMAT_NUM"), number.IsValid ? QVariant(number.Prefix) : DbNull<QString>()},
    };
    // Code is set here only when SaveItem returns true; otherwise the result stays as SaveItem
    // left it.
    if (TStatusReader::SaveItem(TServiceHelper(this), SaveProcedure, params, series,
                                FormatMessage(strtxtServiceSeries001, series.Name()), result))
        result.Code = series.Id();
}

void TServiceSeries::SaveSeriesList(int seriesFormat, const TObjectList<TWeighingSeries> &list, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    // Opened before the loop so that every SaveSeries writes inside this transaction instead of
    // committing on its own.
    TTransactionScope scope(helper.Connection());
    // Every series is kept before the first write, so a rollback puts back the ones written before the failure.
    for (TWeighingSeries *series : list)
        TStatusReader::KeepForRollback(scope, *series);
    QString notice;
    for (int i = 0; i < list.Count(); ++i) {
        TWeighingSeries *series = list.At(i);
        if (!series->IsModified())
            continue;
        // A record for this series alone, so the notice or error of an earlier one cannot be taken
        // for its own.
        TResultRec one;
        SaveSeries(*series, seriesFormat, one);
        // The index is the place in the list, not the number of writes: if the first two series
        // are unmodified and the third fails, the caller gets 2.
        if (!one.Ok)
            return helper.FailBatch(scope, one, i, result);
        if (!one.Notice.isEmpty())
            notice = one.Notice;
    }
    // Reached also when no series was modified; the commit then has no writes to keep and the
    // notice is empty.
    helper.CommitBatch(scope, notice, result);
}
