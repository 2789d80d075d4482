#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class TConnectionFb;

// One database transaction for a save. The first scope opened on the connection starts the transaction and owns it;
// a scope opened while another is open joins that transaction, so a service called by a manager's save writes in the
// manager's transaction, and a service called alone writes in its own.
//
// A rollback, by any scope, rolls back the whole transaction at once: the outer scope's commit then fails, and a
// second rollback does nothing. Every save registers restore steps with OnRollback (ids, modified flags); they run
// once, last registered first, when the transaction is rolled back, and are dropped when it commits. A scope that
// ends without Commit rolls back. A scope that cannot start its transaction (no connection, a database error) stands
// until it ends as a transaction already rolled back, so the scopes opened inside it write nothing either.
class TTransactionScope
{
public:
    // On the given connection, else on TConnectionFb::Instance().
    explicit TTransactionScope(TConnectionFb *connection = nullptr);
    ~TTransactionScope();
    TTransactionScope(const TTransactionScope &) = delete;
    TTransactionScope &operator=(const TTransactionScope &) = delete;

    // True while writes may run: the transaction started (or was joined), and neither this scope ended nor the
    // transaction was rolled back.
    bool IsActive() const;
    // True for the scope that started the transaction.
    bool IsOwner() const { return m_entered && !m_joined && !m_beginFailed; }
    // Why the scope is not active or why the commit failed.
    QString ErrorText() const { return m_error; }

    // Registers a step that undoes an in-memory change of the save when the transaction rolls back. Runs at once
    // when the transaction is already rolled back or never started.
    void OnRollback(std::function<void()> step);

    // Ends the scope. The owner commits the transaction (a failed commit rolls back); a joined scope leaves that to
    // the owner. False when the transaction was rolled back or could not be committed; a second call repeats the
    // first answer.
    bool Commit(QString *error = nullptr);
    // Ends the scope and rolls back the whole transaction; harmless when it was already rolled back or ended.
    void Rollback();

private:
    void EnterFailed();
    void RollbackTransaction();
    void Leave();

    QPointer<TConnectionFb> m_connection;
    bool m_entered = false;
    bool m_joined = false;
    bool m_finished = false;
    bool m_committed = false;
    bool m_beginFailed = false;
    QString m_error;
};
