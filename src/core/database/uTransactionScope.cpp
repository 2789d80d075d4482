/*
 * Lets nested saves share one database transaction by keeping its state on the connection instead
 * of in each scope. Depth counts the open scopes; the first starts the transaction, and only its
 * Commit reaches the database. RolledBack tells all of them that the transaction is lost, and
 * RestoreSteps holds the in-memory undo work. Whichever way a scope ends, it passes through Leave,
 * where the last one out resets the state and records whether a conflict lost the transaction.
 */
#include "uTransactionScope.h"

#include "uConnectionFb.h"
#include "uExceptionLog.h"
#include "uMessageKeys.h"

#include <QSqlError>

#include <utility>

namespace {

const QString ErrorClass = QStringLiteral("EDatabaseError");

} // namespace

TTransactionScope::TTransactionScope(TConnectionFb *connection)
    : m_connection(connection ? connection : TConnectionFb::Instance())
{
    TConnectionFb::TScopeState &state = m_connection->m_scope;
    // Joins even a transaction already rolled back; IsActive is then false from the start.
    if (state.Depth > 0) {
        ++state.Depth;
        m_entered = true;
        m_joined = true;
        return;
    }
    // Cleared before anything can fail, so a failed start does not show an earlier transaction's
    // conflict.
    m_connection->m_lastConflict = false;
    if (!m_connection->EnsureOpen()) {
        m_error = strtxtNoDbConnection;
        EnterFailed();
        return;
    }
    QSqlDatabase db = m_connection->Connection();
    if (!db.transaction()) {
        m_error = db.lastError().text();
        if (m_error.trimmed().isEmpty())
            m_error = QStringLiteral("The transaction could not be started.");
        LogException(m_connection, ErrorClass, m_error);
        // Called before EnterFailed raises Depth, while no scope is open.
        m_connection->StatementFailed();
        EnterFailed();
        return;
    }
    state = {};
    state.Depth = 1;
    m_entered = true;
}

void TTransactionScope::EnterFailed()
{
    // Stands as a transaction already rolled back: a scope opened inside it joins it and refuses its writes, rather
    // than starting a transaction of its own and committing part of the save alone.
    TConnectionFb::TScopeState &state = m_connection->m_scope;
    state = {};
    state.Depth = 1;
    state.RolledBack = true;
    m_entered = true;
    m_beginFailed = true;
}

TTransactionScope::~TTransactionScope()
{
    if (m_entered && !m_finished)
        Rollback();
}

bool TTransactionScope::IsActive() const
{
    return m_entered && !m_finished && m_connection && !m_connection->m_scope.RolledBack;
}

void TTransactionScope::OnRollback(std::function<void()> step)
{
    if (!step)
        return;
    if (!IsActive()) {
        step();
        return;
    }
    m_connection->m_scope.RestoreSteps.append(std::move(step));
}

bool TTransactionScope::Commit(QString *error)
{
    auto answer = [&](bool ok) {
        if (!ok && error)
            *error = m_error;
        return ok;
    };
    if (!m_entered || !m_connection)
        return answer(false);
    // A scope that ended by Rollback answers false here, because m_committed was never set.
    if (m_finished)
        return answer(m_committed);
    TConnectionFb::TScopeState &state = m_connection->m_scope;
    if (state.RolledBack) {
        // A failed start keeps its own reason in m_error.
        if (!m_beginFailed)
            m_error = QStringLiteral("The transaction was rolled back.");
        Leave();
        return answer(false);
    }
    // This success is provisional: the restore steps stay registered, and the owner may still roll
    // everything back.
    if (m_joined) {
        m_committed = true;
        Leave();
        return answer(true);
    }
    QSqlDatabase db = m_connection->Connection();
    if (db.commit()) {
        state.RestoreSteps.clear();
        m_committed = true;
        Leave();
        return answer(true);
    }
    m_error = db.lastError().text();
    LogException(m_connection, ErrorClass, m_error);
    state.StatementFailed = true;
    // Recorded before the rollback, which could replace the connection's last error.
    if (TConnectionFb::IsConflict(db.lastError()))
        state.Conflict = true;
    RollbackTransaction();
    Leave();
    return answer(false);
}

void TTransactionScope::Rollback()
{
    if (!m_entered || m_finished || !m_connection)
        return;
    RollbackTransaction();
    Leave();
}

void TTransactionScope::RollbackTransaction()
{
    TConnectionFb::TScopeState &state = m_connection->m_scope;
    if (state.RolledBack)
        return;
    // Set before the steps run, so a step that calls OnRollback or opens a scope finds the
    // transaction already lost.
    state.RolledBack = true;
    QSqlDatabase db = m_connection->Connection();
    // A closed connection has nothing to roll back, but the restore steps below still run, as they
    // do when the rollback fails.
    if (db.isOpen() && !db.rollback()) {
        LogException(m_connection, ErrorClass, db.lastError().text());
        state.StatementFailed = true;
    }
    // Taken out of the shared state first, so no step can change the list while it is being
    // walked.
    const QList<std::function<void()>> steps = std::exchange(state.RestoreSteps, {});
    for (auto it = steps.crbegin(); it != steps.crend(); ++it)
        (*it)();
}

void TTransactionScope::Leave()
{
    m_finished = true;
    TConnectionFb::TScopeState &state = m_connection->m_scope;
    // An inner scope takes Depth from 2 to 1 and stops here; the outer one reaches 0 and goes on.
    if (--state.Depth > 0)
        return;
    // Both flags are read before the state is cleared. A conflict counts only if the transaction
    // was also rolled back.
    const bool checkLink = state.StatementFailed;
    m_connection->m_lastConflict = state.Conflict && state.RolledBack;
    state = {};
    // Only now, with no scope open, may a lost link close the connection.
    if (checkLink)
        m_connection->StatementFailed();
}
