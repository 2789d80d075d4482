#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A fresh embedded Firebird database made from database/, in its own temporary folder, opened through QIBASE.
// The schema script runs once per schema content and machine (a template file in the temp folder, guarded by a
// lock); each fixture copies it, so a fresh database costs a file copy.
class TTestDatabase
{
public:
    TTestDatabase();
    ~TTestDatabase();
    TTestDatabase(const TTestDatabase &) = delete;
    TTestDatabase &operator=(const TTestDatabase &) = delete;

    bool IsValid() const { return m_db.isValid() && m_db.isOpen(); }
    QString Error() const { return m_error; }
    QString Path() const { return m_path; }
    QSqlDatabase Database() const { return m_db; }
    QString ConnectionName() const { return m_connectionName; }

    // Closes the QIBASE connection (so that the file can be replaced or reopened) and opens it again.
    void Close();
    bool Reopen();

    // The template every fixture copies; created on first use.
    static QString TemplatePath(QString *error = nullptr);
    // Opens a QIBASE connection to an embedded file or a server ("host", port > 0).
    static QSqlDatabase Open(const QString &connectionName, const QString &path, const QString &host = {},
                             int port = -1, const QString &user = QStringLiteral("SYSDBA"),
                             const QString &password = {}, QString *error = nullptr);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    QString m_connectionName;
    QSqlDatabase m_db;
    QString m_error;
};

// The Firebird server that scripts/test starts on loopback, as the tests see it through their environment.
// Tests that need it call QUARVEL_REQUIRE_SERVER(): without a server they are skipped with the reason, but under
// CI=true a missing server fails them.
class TTestServer
{
public:
    static bool Available();
    static QString Host();
    static int Port();
    static QString Password();
    // The folder on the server side where tests may create databases.
    static QString DataDir();
    // "host/port:path" for a database file name in DataDir().
    static QString Target(const QString &fileName);
    // Creates a fresh database on the server from database/ and returns its file path there.
    static QString CreateDatabase(const QString &fileName, QString *error = nullptr);
    // Stops or starts the server through the harness script (tests that do this run alone).
    static bool Stop(QString *error = nullptr);
    static bool Start(QString *error = nullptr);
};

#define QUARVEL_REQUIRE_SERVER()                                                                                       \
    do {                                                                                                               \
        if (!TTestServer::Available()) {                                                                               \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                                   \
                QFAIL("No Firebird test server: QUARVEL_FB_HOST is not set (scripts/test starts one)");                \
            QSKIP("No Firebird test server; run the suite through scripts/test to include this test");                 \
        }                                                                                                              \
    } while (false)
