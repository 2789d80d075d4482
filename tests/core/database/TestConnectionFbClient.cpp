#include "TTestDataDir.h"
#include "cManagerLanguages.h"
#include "cManagerSettings.h"
#include "uConnectionFb.h"
#include "uDatabaseSchema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTest>

#include <memory>

// The Firebird client's settings of the program's processes: another process opens the local database while the
// connection holds it, a program that keeps the file to itself is named with what to do, and a server that takes
// the connection without ever answering is given up within the probe's time. A test program of its own: the client
// reads its settings once per process, at its first use, which must be the program's connection here.
class TestConnectionFbClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestDataDir> m_data;

    static TConnectionFb *ConnectLocal()
    {
        TConnectionFb *connection = TConnectionFb::Instance();
        connection->Connect(QString(), QString(), QString(), QString(), true);
        return connection;
    }

    static qint64 Counter()
    {
        QSqlQuery query(TConnectionFb::Instance()->Connection());
        if (!query.exec(QStringLiteral("select gen_id(WEIGHT_NBR_SEQ, 0) from RDB$DATABASE")) || !query.next())
            return -1;
        return query.value(0).toLongLong();
    }

    // The database tool on the local database as a user starts it, in this process's environment unless the
    // variables named in unset are taken out of it.
    static void StartIsql(QProcess &isql, const QStringList &unset = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        for (const QString &name : unset)
            environment.remove(name);
        isql.setProcessEnvironment(environment);
        isql.setProcessChannelMode(QProcess::MergedChannels);
        isql.start(TDatabaseSchema::IsqlProgram(),
                   {QStringLiteral("-q"), QStringLiteral("-b"), TConnectionFb::LocalDatabaseFile()});
    }

private slots:
    void init()
    {
        m_data = std::make_unique<TTestDataDir>();
        QString error;
        QVERIFY2(m_data->InstallDatabase(&error), qPrintable(error));
    }

    void cleanup()
    {
        FreeConnectionFb();
        FreeManagerSettings();
        FreeManagerLanguages();
        m_data.reset();
    }

    void settingsFolderUnlessTheEnvironmentNamesOne()
    {
        TConnectionFb::Instance();
        const QString folder = QDir::cleanPath(TConnectionFb::ClientFolder());
        QCOMPARE(qEnvironmentVariable("FIREBIRD"), folder);
        QFile conf(folder + QStringLiteral("/firebird.conf"));
        QVERIFY(conf.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(conf.readAll());
        QVERIFY2(text.contains(QLatin1String("\nServerMode = Classic\n")), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("\nConnectionTimeout = 3\n")), qPrintable(text));

        const QByteArray own = qgetenv("FIREBIRD");
        qputenv("FIREBIRD", "/elsewhere/firebird");
        const bool prepared = TConnectionFb::PrepareClient();
        const QString kept = qEnvironmentVariable("FIREBIRD");
        qputenv("FIREBIRD", own);
        QVERIFY(prepared);
        QCOMPARE(kept, QStringLiteral("/elsewhere/firebird"));
    }

    void toolWritesTheLocalDatabaseWhileTheConnectionHoldsIt()
    {
        TConnectionFb *connection = ConnectLocal();
        QVERIFY2(connection->IsOpen(), qPrintable(connection->LastError()));
        const qint64 before = Counter();
        QVERIFY(before >= 0);

        QProcess isql;
        StartIsql(isql);
        isql.write("select gen_id(WEIGHT_NBR_SEQ, 5) from RDB$DATABASE;\ncommit;\n");
        isql.closeWriteChannel();
        QVERIFY(isql.waitForFinished(60000));
        QVERIFY2(isql.exitCode() == 0, isql.readAll().constData());
        QCOMPARE(Counter(), before + 5);
        QVERIFY(connection->IsOpen());
    }

    void programThatKeepsTheFileToItselfIsNamed()
    {
        // Without the workstation's client settings the tool's engine opens the file for itself alone.
        QProcess holder;
        StartIsql(holder, {QStringLiteral("FIREBIRD")});
        holder.write("select 'HOLDING' from RDB$DATABASE;\n");
        QByteArray output;
        QElapsedTimer clock;
        clock.start();
        // The tool may take a while to start on a busy machine: a quiet second is no reason to stop waiting.
        while (!output.contains("\nHOLDING") && clock.elapsed() < 60000 && holder.state() != QProcess::NotRunning) {
            holder.waitForReadyRead(1000);
            output += holder.readAll();
        }
        output += holder.readAll();
        QVERIFY2(output.contains("\nHOLDING"), output.constData());

        TConnectionFb *connection = ConnectLocal();
        const bool openWhileHeld = connection->IsOpen();
        const QString reason = connection->LastError();
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(60000));
        QVERIFY(!openWhileHeld);
        QVERIFY2(reason.contains(QLatin1String("is held by a program that does not share it")), qPrintable(reason));
        QVERIFY2(reason.contains(QStringLiteral("FIREBIRD=") + QDir::cleanPath(TConnectionFb::ClientFolder())),
                 qPrintable(reason));

        QVERIFY(connection->Connect(QString(), QString(), QString(), QString(), true));
        QVERIFY(connection->LastError().isEmpty());
    }

    void serverThatNeverAnswersIsGivenUp_data()
    {
        QTest::addColumn<bool>("connectionTest");
        QTest::newRow("the program's connection") << false;
        QTest::newRow("the settings' connection test") << true;
    }

    void serverThatNeverAnswersIsGivenUp()
    {
        QFETCH(bool, connectionTest);
        // The port takes connections (the system completes them) and nothing ever answers on them.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const QString server = QStringLiteral("127.0.0.1/%1").arg(silent.serverPort());
        const QString path = QStringLiteral("/var/lib/firebird/data/quarvel.fdb");

        TConnectionFb *connection = TConnectionFb::Instance();
        QElapsedTimer clock;
        clock.start();
        const bool opened =
            connectionTest
                ? connection->TestConnection(server, path, QStringLiteral("SYSDBA"), QStringLiteral("secret"))
                : connection->Connect(server, path, QStringLiteral("SYSDBA"), QStringLiteral("secret"), false);
        const qint64 elapsed = clock.elapsed();
        QVERIFY(!opened);
        QVERIFY(silent.waitForNewConnection(0) || silent.hasPendingConnections());
        QVERIFY2(elapsed < TConnectionFb::ServerProbeMs + 2000, qPrintable(QString::number(elapsed)));
        if (!connectionTest)
            QVERIFY(!connection->LastError().isEmpty());
    }
};

QTEST_MAIN(TestConnectionFbClient)
#include "TestConnectionFbClient.moc"
