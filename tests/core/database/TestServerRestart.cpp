#include "TTestDatabase.h"

#include <QSqlQuery>
#include <QTest>
#include <QUuid>

// The harness can stop and start the server, so recovery after a server restart can be proven. No other test of the
// server runs meanwhile (they share one lock).
class TestServerRestart : public QObject
{
    Q_OBJECT
private slots:
    void connectionWorksAgainAfterARestart()
    {
        QUARVEL_REQUIRE_SERVER();
        const QString file = QStringLiteral("restart-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128));
        QString error;
        const QString path = TTestServer::CreateDatabase(file, &error);
        QVERIFY2(!path.isEmpty(), qPrintable(error));
        {
            QSqlDatabase db =
                TTestDatabase::Open(QStringLiteral("restart"), path, TTestServer::Host(), TTestServer::Port(),
                                    QStringLiteral("SYSDBA"), TTestServer::Password(), &error);
            QVERIFY2(db.isOpen(), qPrintable(error));
            QVERIFY2(TTestServer::Stop(&error), qPrintable(error));
            QSqlQuery lost(db);
            QVERIFY(!lost.exec(QStringLiteral("select VERSION from SCHEMA_VERSION_SELECT")));
            QVERIFY2(TTestServer::Start(&error), qPrintable(error));
            db.close();
            QVERIFY(db.open());
            QSqlQuery back(db);
            QVERIFY(back.exec(QStringLiteral("select VERSION from SCHEMA_VERSION_SELECT")) && back.next());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("restart"));
    }
};

QTEST_GUILESS_MAIN(TestServerRestart)
#include "TestServerRestart.moc"
