/*
 * Asks for or sets the next weighing number through one database query, with WITH_INSERT 0 for
 * asking and 1 for setting, and reports the number found in the first row returned.
 */
#include "cServiceSetting.h"

#include "uServiceHelper.h"
#include "uTransactionScope.h"
#include "uTypes.h"

namespace {

const QString SelectNew = QStringLiteral("select NEXT_NBR from WEIGHT_NBR_SELECT_NEW(:WITH_INSERT, :NEW_NBR)");

} // namespace

TServiceSetting::TServiceSetting(QObject *parent)
    : QObject(parent)
{}

void TServiceSetting::GetNextWeighingNbr(TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectNew, {{QStringLiteral("WITH_INSERT"), 0}, {QStringLiteral("NEW_NBR"), -1}}, result))
        return;
    if (!query.next()) {
        helper.Fail(result, QStringLiteral("WEIGHT_NBR_SELECT_NEW returned no row"));
        return;
    }
    result.Code = query.value(0).toInt();
    result.Ok = true;
}

void TServiceSetting::SetNextWeighingNbr(int nextNumber, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    TTransactionScope scope(helper.Connection());
    QSqlQuery query = helper.NewQuery();
    // The query takes the number before the wanted one: to make 500 the next, 499 is bound.
    if (!helper.Write(scope, query, SelectNew,
                      {{QStringLiteral("WITH_INSERT"), 1}, {QStringLiteral("NEW_NBR"), nextNumber - 1}}, result))
        return;
    if (!query.next()) {
        helper.Fail(result, QStringLiteral("WEIGHT_NBR_SELECT_NEW returned no row"));
        scope.Rollback();
        return;
    }
    const int next = query.value(0).toInt();
    // The value is copied out first, then the result set is released before the commit. Code gets
    // the number the database answered, not the argument.
    query.finish();
    if (!helper.Commit(scope, result))
        return;
    result.Code = next;
    result.Ok = true;
}
