/*
 * Turns the one-row answer of a stored procedure into a changed item and a filled result. SaveItem
 * is the full path: open check, early exit for nothing to write, then WriteItem and FinishWrite in
 * a scope inside the retry. WriteItem registers the restore step before it executes the call, Read
 * fetches the answer and Apply acts on the status. A failure rolls back before it returns, so
 * FinishWrite already sees the restored id.
 */
#include "uStatusReader.h"

#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uItemDbBase.h"
#include "uMessageKeys.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QPointer>
#include <QSqlQuery>
#include <QStringList>

bool TStatusReader::Read(const TServiceHelper &helper, TTransactionScope &scope, QSqlQuery &query,
                         const QString &procedure, TItemDBBase &item, const QString &duplicateText, TResultRec &result)
{
    if (!query.isActive() || !query.next()) {
        query.finish();
        helper.Fail(result, FormatMessage(strtxtUnknownProcedureStatus, QString(), procedure));
        scope.Rollback();
        return false;
    }
    // Both values are copied out before finish(), which gives up the row. A NULL NEW_ID becomes 0.
    const QVariant status = query.value(QStringLiteral("STATUS"));
    const int newId = query.value(QStringLiteral("NEW_ID")).toInt();
    query.finish();
    // Tested apart because toInt() would turn NULL into 0 and the message would then name a status
    // the procedure never gave.
    if (status.isNull()) {
        helper.Fail(result, FormatMessage(strtxtUnknownProcedureStatus, QString(), procedure));
        scope.Rollback();
        return false;
    }
    return Apply(helper, scope, status.toInt(), newId, procedure, item, duplicateText, result);
}

bool TStatusReader::Apply(const TServiceHelper &helper, TTransactionScope &scope, int status, int newId,
                          const QString &procedure, TItemDBBase &item, const QString &duplicateText, TResultRec &result)
{
    // Set for failures too: FinishWrite compares it with StatusDuplicate.
    result.Code = status;
    QString failure;
    switch (status) {
    case StatusInserted:
        // NEW_ID is used for an insert only; the other statuses leave the item's id alone.
        item.SetId(newId);
        result.Ok = true;
        return true;
    case StatusUpdated:
    case StatusDeleted:
        result.Ok = true;
        return true;
    case StatusDeactivated:
        result.Ok = true;
        result.Notice = strtxtDeactivationMessage001;
        return true;
    case StatusDuplicate:
        failure = duplicateText;
        break;
    case StatusGone:
        failure = strtxtRecordNoLongerExists;
        break;
    default:
        failure = FormatMessage(strtxtUnknownProcedureStatus, status, procedure);
        break;
    }
    helper.Fail(result, failure);
    scope.Rollback();
    return false;
}

void TStatusReader::KeepForRollback(TTransactionScope &scope, TItemDBBase &item)
{
    // In a joined scope the step can wait until the caller's transaction ends, and the item may be
    // destroyed before that.
    QPointer<TItemDBBase> target(&item);
    const int id = item.Id();
    const bool modified = item.IsModified();
    scope.OnRollback([target, id, modified] {
        if (!target)
            return;
        // The base setter, so that an item that hands its id to owned rows does not overwrite what they restore.
        target->TItemDBBase::SetId(id);
        // Restored after the id, so that whatever setting the id does to the flag is overridden.
        target->SetIsModified(modified);
    });
}

QString TStatusReader::CallText(const QString &procedure, const TDbParams &params)
{
    // Procedure P with parameters A and B gives "execute procedure P(:A, :B)". The list must
    // follow the procedure's own parameter order, and names must come without a colon, since one
    // is always added here.
    QStringList placeholders;
    placeholders.reserve(params.size());
    for (const auto &param : params)
        placeholders << QLatin1Char(':') + param.first;
    return QStringLiteral("execute procedure %1(%2)").arg(procedure, placeholders.join(QStringLiteral(", ")));
}

bool TStatusReader::WriteItem(const TServiceHelper &helper, TTransactionScope &scope, const QString &procedure,
                              const TDbParams &params, TItemDBBase &item, const QString &duplicateText,
                              TResultRec &result)
{
    // Comes before the write, because a failing write rolls back at once and needs the step in
    // place.
    KeepForRollback(scope, item);
    QSqlQuery query = helper.NewQuery();
    if (!helper.Write(scope, query, CallText(procedure, params), params, result))
        return false;
    if (!Read(helper, scope, query, procedure, item, duplicateText, result))
        return false;
    // Cleared before the commit; if that fails later, the restore step sets the flag back.
    item.SetIsModified(false);
    return true;
}

bool TStatusReader::IsNewAndDeleted(const TItemDBBase &item)
{
    // Id 0 marks an item that has not been stored.
    return item.Id() == 0 && item.IsDeleted();
}

bool TStatusReader::FinishWrite(const TServiceHelper &helper, TTransactionScope &scope, const TItemDBBase &item,
                                bool written, TResultRec &result)
{
    if (!written) {
        // For a row with id 42, Code changes from -1 to 42; a new row reports 0.
        if (result.Code == StatusDuplicate)
            result.Code = item.Id();
        return false;
    }
    return helper.Commit(scope, result);
}

bool TStatusReader::SaveItem(const TServiceHelper &helper, const QString &procedure, const TDbParams &params,
                             TItemDBBase &item, const QString &duplicateText, TResultRec &result,
                             bool skipNewAndDeleted, const std::function<void(TTransactionScope &)> &keep)
{
    if (!helper.CheckOpen(result))
        return false;
    if (!item.IsModified() || (skipNewAndDeleted && IsNewAndDeleted(item))) {
        result.Ok = true;
        return true;
    }
    // The parameters stay right for a second run: a rolled-back write puts the item back as it was.
    return helper.RetryOnConflict(result, [&] {
        // Each run starts from a clean result, otherwise the failure of the previous attempt would
        // linger.
        THelpFunctions::InitResultRec(result);
        // Made anew for each attempt, since a finished scope cannot become active again.
        TTransactionScope scope(helper.Connection());
        // Registered ahead of the item's own step, so on a rollback these steps run after it.
        if (keep)
            keep(scope);
        const bool written = WriteItem(helper, scope, procedure, params, item, duplicateText, result);
        // The return value is not needed: RetryOnConflict looks at result.Ok, which a failed
        // commit sets to false.
        FinishWrite(helper, scope, item, written, result);
    });
}
