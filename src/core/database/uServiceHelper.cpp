/*
 * Runs a service's SQL on its connection and reports failures through the result record. Read and
 * Write both end in Run, which prepares, binds and executes; Write first checks that the scope is
 * still active and rolls it back when Run fails. A caller starts with CheckOpen, which resets the
 * result that later steps build on. RetryOnConflict wraps a whole save and decides from the
 * connection's conflict state whether to repeat it.
 */
#include "uServiceHelper.h"

#include "uConnectionFb.h"
#include "uExceptionLog.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QSqlError>

void BindDbValue(QSqlQuery &query, const QString &name, const QVariant &value)
{
    // "NAME" and ":NAME" both end up as ":NAME", so callers may use either form.
    const QString placeholder = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    // The driver binds a null QString as NULL; an empty text must reach the database as ''. A typed null variant
    // (no value at all) stays NULL.
    if (!value.isNull() && value.metaType() == QMetaType::fromType<QString>() && value.toString().isNull())
        query.bindValue(placeholder, QStringLiteral(""));
    else
        query.bindValue(placeholder, value);
}

void BindDbValues(QSqlQuery &query, const TDbParams &params)
{
    for (const auto &[name, value] : params)
        BindDbValue(query, name, value);
}

TServiceHelper::TServiceHelper(const QObject *sender, TConnectionFb *connection)
    : m_sender(sender)
    , m_connection(connection ? connection : TConnectionFb::Instance())
{}

TConnectionFb *TServiceHelper::Connection() const
{
    return m_connection;
}

QSqlQuery TServiceHelper::NewQuery() const
{
    // Without a connection the query sits on an invalid database, so a later prepare fails and is
    // reported by Run.
    QSqlQuery query(m_connection ? m_connection->Connection() : QSqlDatabase());
    query.setForwardOnly(true);
    return query;
}

bool TServiceHelper::CheckOpen(TResultRec &result) const
{
    THelpFunctions::InitResultRec(result);
    if (m_connection && m_connection->EnsureOpen())
        return true;
    result.Message = strtxtNoDbConnection;
    return false;
}

void TServiceHelper::Fail(TResultRec &result, const QString &message) const
{
    result.Ok = false;
    result.Message = message;
    LogException(m_sender, QStringLiteral("EDatabaseError"), message);
}

bool TServiceHelper::Run(QSqlQuery &query, const QString &sql, const TDbParams &params, TResultRec &result) const
{
    // Set again because the query may not come from NewQuery; Qt wants this mode chosen before
    // prepare.
    query.setForwardOnly(true);
    if (query.prepare(sql)) {
        BindDbValues(query, params);
        if (query.exec())
            return true;
    }
    Fail(result, query.lastError().text());
    // The exception log keeps the database's own words; the user reads what went wrong in the catalogue's.
    if (TConnectionFb::IsTruncation(query.lastError()))
        result.Message = strtxtTextTooLong;
    // The conflict is read from the query's error while the query still holds it; finish() then
    // releases the statement before the rollback that Write issues.
    const bool conflict = TConnectionFb::IsConflict(query.lastError());
    query.finish();
    if (m_connection) {
        if (conflict)
            m_connection->NoteConflict();
        m_connection->StatementFailed();
    }
    return false;
}

bool TServiceHelper::Read(QSqlQuery &query, const QString &sql, const TDbParams &params, TResultRec &result) const
{
    return Run(query, sql, params, result);
}

bool TServiceHelper::Write(TTransactionScope &scope, QSqlQuery &query, const QString &sql, const TDbParams &params,
                           TResultRec &result) const
{
    // A refusal is neither logged nor followed by a rollback. ErrorText is empty when another
    // scope rolled the transaction back, hence the general text.
    if (!scope.IsActive()) {
        result.Ok = false;
        result.Message =
            scope.ErrorText().isEmpty() ? QStringLiteral("The transaction was rolled back.") : scope.ErrorText();
        return false;
    }
    if (Run(query, sql, params, result))
        return true;
    // The rollback runs the restore steps before this returns, so the caller finds its items with
    // their old values.
    scope.Rollback();
    return false;
}

bool TServiceHelper::Commit(TTransactionScope &scope, TResultRec &result) const
{
    QString error;
    // Success leaves the result untouched: Ok must already have been set by the step that wrote.
    if (scope.Commit(&error))
        return true;
    result.Ok = false;
    result.Message = error;
    return false;
}

void TServiceHelper::FailBatch(TTransactionScope &scope, const TResultRec &one, int index, TResultRec &result) const
{
    result = one;
    // Replaces the row's own Code, such as a STATUS, with its position: a failure in the third row
    // gives 2.
    result.Code = index;
    result.Ok = false;
    scope.Rollback();
}

bool TServiceHelper::CommitBatch(TTransactionScope &scope, const QString &notice, TResultRec &result) const
{
    if (!Commit(scope, result))
        return false;
    // Set only after the commit, so a failed one does not pass the batch's notice on.
    result.Notice = notice;
    result.Ok = true;
    return true;
}

bool TServiceHelper::RetryOnConflict(TResultRec &result, const std::function<void()> &save) const
{
    // Must be read before save runs, because save opens a scope itself.
    const bool owner = m_connection && !m_connection->InTransactionScope();
    for (int attempt = 0;; ++attempt) {
        if (owner)
            m_connection->ForgetConflict();
        save();
        // With ConflictRetries at 3, attempts 0 to 2 may be repeated and attempt 3 returns, so
        // save runs at most four times. The loop does not reset the result; save has to do that on
        // each run.
        if (result.Ok || !owner || attempt >= ConflictRetries || !m_connection->LastTransactionConflict())
            return result.Ok;
        LogException(m_sender, QStringLiteral("EDatabaseError"),
                     QStringLiteral("A conflict with another workstation: the save runs again (%1 of %2)")
                         .arg(attempt + 1)
                         .arg(ConflictRetries));
    }
}
