#pragma once

#include <QObject>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <functional>

// The program's one connection to its Firebird database: the local file in the data folder (embedded engine) or a
// database on a server over TCP. Opened once at start-up from the workstation settings; every service runs its
// statements on it through TServiceHelper and TTransactionScope.
//
// The Firebird client itself is set up once per process before the connection exists (TFirebirdClient): its
// settings, and which lock folder goes with the local file. A process whose lock folder is not the one of the data
// folder's client settings is refused the local file (LastError says why), so that no two processes open it with
// different lock tables.
//
// Recovery: a statement that fails outside a transaction scope makes the helper ask StatementFailed(), which checks
// the link with a trivial query; when that fails too the connection is closed and marked lost. The next open check
// (EnsureOpen) opens it again with the parameters of the last Connect; for a server only once its port answers
// within ServerProbeMs, so that a dead host cannot freeze the program.
//
// Several workstations may write to one database on a server at once. The driver starts every transaction with the
// client library's defaults (snapshot, read-write, waiting for locks without a time-out; see database/README.md), so
// a save that touches a row another workstation has changed and not yet committed waits for it and then fails with an
// update conflict. Such failures are noted here (LastTransactionConflict) so that the service can run its save again
// (TServiceHelper::RetryOnConflict).
class TConnectionFb : public QObject
{
    Q_OBJECT
public:
    enum TInstanceRequest : int
    {
        RequestGet = 0,
        RequestCreate = 1,
        RequestForget = 2,
    };
    static constexpr int ServerProbeMs = 3000;
    static constexpr int DefaultServerPort = 3050;

    // 0 gives the instance or null, 1 creates it when there is none, 2 forgets it without freeing it (null);
    // anything else throws std::invalid_argument "Illegal request N in AccessInstance".
    static TConnectionFb *AccessInstance(int request);
    static TConnectionFb *Instance() { return AccessInstance(RequestCreate); }

    // The name of the program's QSqlDatabase connection.
    static QString ConnectionName() { return QStringLiteral("quarvel"); }
    // The local database: the data folder's database/Quarvel.fdb.
    static QString LocalDatabaseFile();
    // "host" or "host/port" (port 3050 when missing or not a number).
    static void SplitServer(const QString &server, QString &host, int &port);

    ~TConnectionFb() override;

    // Opens the connection unless it is open. Local: the local file with the local login of the workstation
    // settings; server, path, user and password are not used. Remote: the database path on the server with that
    // login. The values are stored first, so a failure leaves them set. Errors go to the exception log. After
    // opening, a database of another schema version is closed again; the database's character set goes to the
    // settings' DbCharSet. Returns whether the connection is open.
    bool Connect(const QString &server, const QString &path, const QString &user, const QString &password,
                 bool isLocal);
    // Why the last Connect or reopen failed, as written to the exception log; empty after a success. A local database
    // that another process holds without sharing it is named with what to do, and so is a local database refused
    // for the process's lock folder (the catalogue's text).
    QString LastError() const { return m_lastError; }
    // Closes the connection when it is open; it is not reopened by itself afterwards.
    void Disconnect();
    // Whether a database on a server can be opened with these values; the program's connection is untouched.
    bool TestConnection(const QString &server, const QString &path, const QString &user, const QString &password);
    // Writes the database's metadata script to outputFile with the database tool; true when the file exists
    // afterwards. The tool shares a local file with the open connection (it gets this process's client settings and
    // lock folder); otherwise it runs in the environment the process was started with.
    bool ExportMetadata(const QString &outputFile);
    // The tool, its arguments and environment for an export of the current database; false when the tool is
    // missing. The login goes into the environment, never into the arguments.
    bool MetadataExportCall(const QString &outputFile, QString &program, QStringList &arguments,
                            QProcessEnvironment &environment) const;

    // The values of the last Connect (for a local database its file and local login).
    QString User() const { return m_user; }
    QString Password() const { return m_password; }
    QString Server() const { return m_server; }
    QString Path() const { return m_path; }
    bool IsLocal() const { return m_isLocal; }

    QSqlDatabase Connection() const;
    bool IsOpen() const;
    // The Firebird client's handle of the open attachment (isc_db_handle), for a library in this process that
    // works on the same attachment; 0 when the connection is closed.
    quint32 ClientHandle() const;
    // True after the connection was closed because its link failed; the next EnsureOpen reopens it.
    bool IsLost() const { return m_lost; }
    // The open check of every service: true when open; a lost connection is reopened first.
    bool EnsureOpen();
    // A statement failed: inside a transaction scope the failure is noted for the scope's end; otherwise the link
    // is checked now and the connection marked lost when it is gone.
    void StatementFailed();
    // True while a TTransactionScope is open on this connection.
    bool InTransactionScope() const { return m_scope.Depth > 0; }

    // Whether a database error comes from a concurrent writer rather than from the statement itself: an update
    // conflict or deadlock, a lock conflict, or a unique key another transaction has taken meanwhile.
    static bool IsConflict(const QSqlError &error);
    // Whether the error is a text longer than the column or parameter it was to go into.
    static bool IsTruncation(const QSqlError &error);
    // A statement or commit of the open transaction failed with a conflict.
    void NoteConflict();
    // A transaction of its own outside the scopes (TLockTimeoutCall) was rolled back after a conflict.
    void NoteOwnTransactionConflict() { m_lastConflict = true; }
    // True when the last transaction of the scopes ended rolled back after a conflict; cleared when the next one
    // starts or by ForgetConflict.
    bool LastTransactionConflict() const { return m_lastConflict; }
    void ForgetConflict() { m_lastConflict = false; }

private:
    TConnectionFb();
    bool Open();
    void CheckLink();
    void Log(const QString &message) const;
    bool Fail(const QString &message);

    friend class TTransactionScope;
    friend void FreeConnectionFb();

    // What the open scopes of this connection share: one database transaction.
    struct TScopeState
    {
        int Depth = 0;
        bool RolledBack = false;
        bool StatementFailed = false;
        bool Conflict = false;
        QList<std::function<void()>> RestoreSteps;
    };

    QString m_user;
    QString m_password;
    QString m_server;
    QString m_path;
    QString m_lastError;
    bool m_isLocal = false;
    bool m_lost = false;
    bool m_lastConflict = false;
    TScopeState m_scope;
};

// Frees the instance; nothing when there is none.
void FreeConnectionFb();
