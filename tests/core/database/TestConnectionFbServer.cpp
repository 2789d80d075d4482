/*
 * Runs the program's connection singleton against a real server: login, connection test, loss and
 * recovery, loss inside a transaction scope, and metadata export. init() gives each test its own
 * data folder and a new database, and cleanup() frees the singletons so the next test builds them
 * again. Fetching the next weighing number serves as the probe for a working connection, and in a
 * new database it gives 1. A test that stops the server has to start it again before it ends, as
 * the other tests need it.
 */
#include "TFakeAccessCheck.h"
#include "TTestDataDir.h"
#include "TTestDatabase.h"
#include "cManagerLanguages.h"
#include "cManagerSettings.h"
#include "uConnectionFb.h"
#include "uServiceHelper.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QFile>
#include <QTest>
#include <QUuid>

#include <memory>

// The program's connection to a database on the Firebird server of the test harness. Stops and starts the server,
// so it runs alone.
class TestConnectionFbServer : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestDataDir> m_data;
    QString m_path;

    static QString Server() { return QStringLiteral("%1/%2").arg(TTestServer::Host()).arg(TTestServer::Port()); }

    TConnectionFb *ConnectRemote()
    {
        TConnectionFb *connection = TConnectionFb::Instance();
        connection->Connect(Server(), m_path, QStringLiteral("SYSDBA"), TTestServer::Password(), false);
        return connection;
    }

    // The number comes back in result.Code. Ok and Message in the same record tell whether the
    // call worked, so a caller checks those as well as the number.
    static int NextNumber(TResultRec &result)
    {
        TManagerSettings::Instance()->GetNextWeighingNbr(result);
        return result.Code;
    }

private slots:
    void init()
    {
        QUARVEL_REQUIRE_SERVER();
        m_data = std::make_unique<TTestDataDir>();
        m_data->EnableExceptionLog();
        QString error;
        // The random part keeps the name from meeting a file of an earlier test or run. An empty
        // path means that the creation failed and error says why.
        m_path = TTestServer::CreateDatabase(
            QStringLiteral("conn-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128)), &error);
        QVERIFY2(!m_path.isEmpty(), qPrintable(error));
    }

    void cleanup()
    {
        // The data folder goes last, after the singletons that were set up over it.
        FreeConnectionFb();
        FreeManagerSettings();
        FreeManagerLanguages();
        m_data.reset();
    }

    void remoteConnectAndTest()
    {
        TConnectionFb *connection = ConnectRemote();
        QVERIFY2(connection->IsOpen(), qPrintable(m_data->ExceptionLogText()));
        QCOMPARE(connection->Connection().hostName(), TTestServer::Host());
        QCOMPARE(connection->Connection().port(), TTestServer::Port());
        QCOMPARE(TManagerSettings::Instance()->Settings->DbCharSet(), QStringLiteral("UTF8"));

        // A unique password, so finding it in the log could only mean that it was written there
        // and not that some other text happens to match.
        const QString wrong = QStringLiteral("Wr0ng-Passw0rd-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
        QVERIFY(!connection->TestConnection(Server(), m_path, QStringLiteral("SYSDBA"), wrong));
        const QString log = m_data->ExceptionLogText();
        QVERIFY(log.contains(QStringLiteral("Connection test")));
        QVERIFY(!log.contains(wrong));
        QVERIFY(!log.contains(TTestServer::Password()));
        TResultRec result;
        // The refused test login must leave the open connection usable, so the number is fetched
        // over it before the next test login.
        QCOMPARE(NextNumber(result), 1);
        QVERIFY(result.Ok);
        QVERIFY(connection->TestConnection(Server(), m_path, QStringLiteral("SYSDBA"), TTestServer::Password()));
        // A server that does not answer is refused without waiting for the client library's own time-out.
        QVERIFY(!connection->TestConnection(QStringLiteral("127.0.0.1/1"), m_path, QStringLiteral("SYSDBA"),
                                            TTestServer::Password()));
        QVERIFY(connection->IsOpen());
    }

    void wrongLoginLeavesTheValuesSet()
    {
        TConnectionFb *connection = TConnectionFb::Instance();
        QVERIFY(!connection->Connect(Server(), m_path, QStringLiteral("SYSDBA"), QStringLiteral("not-it"), false));
        // The login failed, yet the getters still return what was passed to Connect().
        QCOMPARE(connection->Server(), Server());
        QCOMPARE(connection->Path(), m_path);
        QCOMPARE(connection->IsLocal(), false);
        QVERIFY(!m_data->ExceptionLogText().contains(QStringLiteral("not-it")));
    }

    void recoversAfterAServerRestart()
    {
        TConnectionFb *connection = ConnectRemote();
        QVERIFY(connection->IsOpen());
        TResultRec result;
        QCOMPARE(NextNumber(result), 1);

        QString error;
        QVERIFY2(TTestServer::Stop(&error), qPrintable(error));
        // This call is what runs into the stopped server, so the connection's state is read after
        // it.
        NextNumber(result);
        // Both outcomes are kept in locals and verified after the restart: a failing QVERIFY
        // returns at once and would leave the server stopped.
        const bool failedWhileDown = !result.Ok && !result.Message.isEmpty();
        const bool lost = connection->IsLost() && !connection->IsOpen();
        QVERIFY2(TTestServer::Start(&error), qPrintable(error));
        QVERIFY(failedWhileDown);
        QVERIFY(lost);
        // There is no Connect() in between, so the call itself has to bring the connection back.
        // The number is 1 again because fetching it does not use it up.
        QCOMPARE(NextNumber(result), 1);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QVERIFY(connection->IsOpen() && !connection->IsLost());
    }

    void noReopenInsideAScope()
    {
        TConnectionFb *connection = ConnectRemote();
        QVERIFY(connection->IsOpen());
        TFakeAccessCheck access;
        QString error;
        bool openInScope = false;
        bool restored = false;
        {
            // The scope is never committed and ends while the server is still down, so its
            // rollback handler has to run without a server.
            TTransactionScope scope;
            QVERIFY(scope.IsActive());
            scope.OnRollback([&] { restored = true; });
            QVERIFY2(TTestServer::Stop(&error), qPrintable(error));
            TResultRec result;
            TManagerSettings::Instance()->SetNextWeighingNbr(500, result);
            QVERIFY(!result.Ok);
            // Inside the scope the connection still counts as open although the write just failed;
            // the loss shows only once the scope has ended.
            openInScope = connection->IsOpen() && !connection->IsLost();
        }
        const bool lostAfter = connection->IsLost();
        QVERIFY2(TTestServer::Start(&error), qPrintable(error));
        QVERIFY(openInScope);
        QVERIFY(restored);
        QVERIFY(lostAfter);
        TResultRec result;
        // 1 and not 500: nothing of the write tried inside the scope was kept, and the connection
        // is reopened now that no scope is active.
        QCOMPARE(NextNumber(result), 1);
        QVERIFY(result.Ok);
    }

    void exportMetadataRemote()
    {
        TConnectionFb *connection = ConnectRemote();
        QVERIFY(connection->IsOpen());
        const QString file = m_data->Path() + QStringLiteral("remote.sql");
        QString program;
        QStringList arguments;
        QProcessEnvironment environment;
        QVERIFY(connection->MetadataExportCall(file, program, arguments, environment));
        // The target comes last, as host/port:path.
        QCOMPARE(arguments.last(), Server() + QLatin1Char(':') + m_path);
        QVERIFY(!arguments.join(u' ').contains(TTestServer::Password()));
        QVERIFY(connection->ExportMetadata(file));
        QFile script(file);
        QVERIFY(script.open(QIODevice::ReadOnly));
        QVERIFY(script.readAll().contains("CREATE OR ALTER PROCEDURE WEIGHT_NBR_SELECT_NEW"));
        QVERIFY(connection->IsOpen());
    }
};

QTEST_GUILESS_MAIN(TestConnectionFbServer)
#include "TestConnectionFbServer.moc"
