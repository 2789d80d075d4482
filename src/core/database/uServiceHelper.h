#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

class TConnectionFb;
class TTransactionScope;
struct TResultRec;

// Named values for a statement's placeholders (":NAME" in the SQL, "NAME" here), in any order.
using TDbParams = QList<std::pair<QString, QVariant>>;

// A NULL of a given type: the only way a value binds as NULL.
template <typename T> QVariant DbNull()
{
    return QVariant(QMetaType::fromType<T>());
}

// A date bound as itself, or as NULL when it is not set (an open end of a date range).
inline QVariant DbDateOrNull(const QDateTime &value)
{
    return value.isValid() ? QVariant(value) : DbNull<QDateTime>();
}

// The one binding rule: text binds as text, an empty (or null) text as the empty string, never as NULL; a typed
// null variant (DbNull) binds as NULL.
void BindDbValue(QSqlQuery &query, const QString &name, const QVariant &value);
void BindDbValues(QSqlQuery &query, const TDbParams &params);

// How every service uses the connection: an open check first (a lost connection is reopened there); reads run
// without a transaction of their own; writes run inside a TTransactionScope. A failure fills the result's Message
// with the database's text, goes to the exception log with the service as sender, and lets the connection check its
// link. Values are always bound, never spliced into the SQL.
class TServiceHelper
{
public:
    // sender: the service, named in the exception log. connection: TConnectionFb::Instance() when null.
    explicit TServiceHelper(const QObject *sender, TConnectionFb *connection = nullptr);

    TConnectionFb *Connection() const;
    // A query on the connection, forward only.
    QSqlQuery NewQuery() const;

    // Resets the result; false with the no-connection text when the connection is not open and cannot be reopened.
    bool CheckOpen(TResultRec &result) const;
    // Prepares sql, binds params and runs it; on success the query stands before its first row.
    bool Read(QSqlQuery &query, const QString &sql, const TDbParams &params, TResultRec &result) const;
    // The same inside the scope; refused when the scope is not active. A failure rolls the whole transaction back.
    bool Write(TTransactionScope &scope, QSqlQuery &query, const QString &sql, const TDbParams &params,
               TResultRec &result) const;
    // Commits the scope; on failure the result gets the reason.
    bool Commit(TTransactionScope &scope, TResultRec &result) const;

    // A save of a list stops at its first failed row: the result becomes that row's, with Code the row's index in its
    // list, and the whole transaction rolls back.
    void FailBatch(TTransactionScope &scope, const TResultRec &one, int index, TResultRec &result) const;
    // Commits a save of a list; when it is Ok the result carries notice (the last one a row gave).
    bool CommitBatch(TTransactionScope &scope, const QString &notice, TResultRec &result) const;

    // How often a save that lost a conflict with another workstation runs again before its failure stands.
    static constexpr int ConflictRetries = 3;
    // Runs save, which fills result and opens its own transaction scope. When no caller's scope was open (the save
    // owned its transaction) and that transaction was rolled back after a conflict with a concurrent writer, the
    // restore steps have put the items back as they were, so the save runs again in a fresh transaction, up to
    // ConflictRetries more times; then its failure stands. A save joined to a caller's transaction runs once: the
    // caller's own retry repeats the whole transaction. True when the result is Ok.
    bool RetryOnConflict(TResultRec &result, const std::function<void()> &save) const;

    // Puts an error into the result and the exception log.
    void Fail(TResultRec &result, const QString &message) const;

private:
    bool Run(QSqlQuery &query, const QString &sql, const TDbParams &params, TResultRec &result) const;

    QPointer<const QObject> m_sender;
    QPointer<TConnectionFb> m_connection;
};
