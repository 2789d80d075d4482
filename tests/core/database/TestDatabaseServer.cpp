/*
 * Creates a database on the test server, opens it over the network, and runs the version check and
 * the shared procedure calls on it. A second test has a creation refused for a wrong password and
 * looks for that password in the error text. Both need the harness's server running.
 */
#include "SchemaCalls.h"
#include "TTestDatabase.h"
#include "uDatabaseSchema.h"

#include <QTest>
#include <QUuid>

// The shared-database mode: the same schema and calls through the Firebird server on loopback.
class TestDatabaseServer : public QObject
{
    Q_OBJECT
private slots:
    void proceduresThroughTheServer()
    {
        QUARVEL_REQUIRE_SERVER();
        const QString file = QStringLiteral("server-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128));
        QString error;
        const QString path = TTestServer::CreateDatabase(file, &error);
        QVERIFY2(!path.isEmpty(), qPrintable(error));
        {
            // The block ends the handle's life before removeDatabase(): Qt warns about a
            // connection still in use when a QSqlDatabase copy of it remains.
            QSqlDatabase db =
                TTestDatabase::Open(QStringLiteral("server"), path, TTestServer::Host(), TTestServer::Port(),
                                    QStringLiteral("SYSDBA"), TTestServer::Password(), &error);
            QVERIFY2(db.isOpen(), qPrintable(error));
            QString message;
            QVERIFY2(TDatabaseSchema::CheckVersion(db, &message), qPrintable(message));
            SchemaCalls::SelectableAndExecutableProcedures(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("server"));
    }

    void wrongPasswordIsRefused()
    {
        QUARVEL_REQUIRE_SERVER();
        QString error;
        // The database is never made, so its fixed name cannot clash with another run.
        QVERIFY(!TDatabaseSchema::CreateDatabase(TTestServer::Target(QStringLiteral("never.fdb")),
                                                 QStringLiteral("SYSDBA"), QStringLiteral("not-the-password"), &error));
        QVERIFY2(!error.contains(QStringLiteral("not-the-password")), "a password never appears in a message");
    }
};

QTEST_GUILESS_MAIN(TestDatabaseServer)
#include "TestDatabaseServer.moc"
