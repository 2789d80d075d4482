#include "TTestDataDir.h"
#include "cManagerLanguages.h"
#include "cManagerSettings.h"
#include "uConnectionFb.h"
#include "uDatabaseSchema.h"
#include "uFirebirdClient.h"
#include "uHelpFunctions.h"
#include "uIniXml.h"
#include "uProcessEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The Firebird client of a process as the program and its tools set it up at their start, on one data folder for the
// whole test program (the client reads its settings once per process): other processes share the local database
// with the program's connection only with the data folder's client settings and lock folder together, a process with
// another lock folder is refused it, a server that never answers is given up within the probe's time whatever
// FIREBIRD says, and the programs a process starts get the environment it was started with.
class TestFirebirdClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestDataDir> m_data;
    QTemporaryDir m_scratch;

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

    // The database tool on the local database as the program starts it, with the variables named in unset taken out.
    static void StartIsql(QProcess &isql, const QStringList &unset = {})
    {
        QProcessEnvironment environment = TFirebirdClient::DatabaseToolEnvironment(true);
        environment.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        for (const QString &name : unset)
            environment.remove(name);
        isql.setProcessEnvironment(environment);
        isql.setProcessChannelMode(QProcess::MergedChannels);
        isql.start(TDatabaseSchema::IsqlProgram(),
                   {QStringLiteral("-q"), QStringLiteral("-b"), TConnectionFb::LocalDatabaseFile()});
    }

    // Runs a tool of the program in the environment given; its exit code, -1 when it did not end within the time.
    static int RunTool(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
                       QByteArray &output, int timeoutMs = 120000)
    {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(program, arguments);
        tool.closeWriteChannel();
        const bool ended = tool.waitForFinished(timeoutMs);
        if (!ended) {
            tool.kill();
            tool.waitForFinished();
        }
        output = tool.readAll();
        return ended && tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    // The variables of the environment a started program saw, as it wrote them to a file.
    static QStringList SeenVariables(const QString &file)
    {
        QFile seen(file);
        if (!QTest::qWaitFor([&] { return seen.size() > 0; }, 30000) || !seen.open(QIODevice::ReadOnly))
            return {};
        QStringList names;
        for (const QByteArray &line : seen.readAll().split('\n'))
            names << QString::fromLocal8Bit(line.left(line.indexOf('=')));
        return names;
    }

private slots:
    void initTestCase()
    {
        // The environment of a user's session that names none of the three; the program sets them for itself.
        qunsetenv("FIREBIRD");
        qunsetenv("FIREBIRD_LOCK");
        qunsetenv("TZ");
        m_data = std::make_unique<TTestDataDir>();
        QVERIFY(TFirebirdClient::Setup());
        // A workstation's settings file for the tools: the local database.
        TIniXml settings(TManagerSettings::DefaultFileName());
        QVERIFY(settings.IsUsable());
        settings.WriteBool(QStringLiteral("DATABASE/IS_LOCAL"), true);
        settings.WriteInteger(QStringLiteral("GENERAL/LANGUAGE"), 2);
        QVERIFY(settings.Save());
    }

    void init()
    {
        QString error;
        QVERIFY2(m_data->InstallDatabase(&error), qPrintable(error));
    }

    void cleanup()
    {
        FreeConnectionFb();
        FreeManagerSettings();
        FreeManagerLanguages();
    }

    void cleanupTestCase() { m_data.reset(); }

    // The data folder's pair, for this process; a later setup changes nothing.
    void clientSettingsAndLockFolderOfTheDataFolder()
    {
        const QString client = QDir::cleanPath(TFirebirdClient::ClientFolder());
        const QString lock = QDir::cleanPath(TFirebirdClient::LockFolder());
        QCOMPARE(qEnvironmentVariable("FIREBIRD"), client);
        QCOMPARE(qEnvironmentVariable("FIREBIRD_LOCK"), lock);
        QFile conf(client + QStringLiteral("/firebird.conf"));
        QVERIFY(conf.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(conf.readAll());
        QVERIFY2(text.contains(QLatin1String("\nServerMode = Classic\n")), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("\nConnectionTimeout = 3\n")), qPrintable(text));
        QCOMPARE(QFile::permissions(lock) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                             QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
                 QFile::Permissions());

        QVERIFY(
            TFirebirdClient::Setup(m_scratch.filePath(QStringLiteral("a")), m_scratch.filePath(QStringLiteral("b"))));
        QCOMPARE(qEnvironmentVariable("FIREBIRD"), client);
        QCOMPARE(qEnvironmentVariable("FIREBIRD_LOCK"), lock);
        QVERIFY(TFirebirdClient::LocalPairing());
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
        QVERIFY2(reason.contains(QStringLiteral("FIREBIRD=") + QDir::cleanPath(TFirebirdClient::ClientFolder())),
                 qPrintable(reason));

        QVERIFY(connection->Connect(QString(), QString(), QString(), QString(), true));
        QVERIFY(connection->LastError().isEmpty());
    }

    // A tool started while the program holds the local database: as the program starts its programs it shares the
    // file; with the data folder's client settings but another lock folder it would open the file with a second lock
    // table, and is refused it, the message naming both folders.
    void aToolOpensTheLocalDatabaseOnlyWithItsLockFolder_data()
    {
        QTest::addColumn<QString>("lockFolder");
        QTest::addColumn<bool>("opens");
        QTest::newRow("as the program starts it") << QString() << true;
        QTest::newRow("another lock folder") << m_scratch.filePath(QStringLiteral("other-lock")) << false;
    }

    void aToolOpensTheLocalDatabaseOnlyWithItsLockFolder()
    {
        QFETCH(QString, lockFolder);
        QFETCH(bool, opens);
        TConnectionFb *connection = ConnectLocal();
        QVERIFY2(connection->IsOpen(), qPrintable(connection->LastError()));

        QProcessEnvironment environment = TProcessEnvironment::ForPrograms();
        if (!lockFolder.isEmpty()) {
            QVERIFY(QDir().mkpath(lockFolder));
            environment.insert(QStringLiteral("FIREBIRD"), QDir::cleanPath(TFirebirdClient::ClientFolder()));
            environment.insert(QStringLiteral("FIREBIRD_LOCK"), lockFolder);
        }
        QByteArray output;
        const int code =
            RunTool(QStringLiteral(QUARVEL_INDICATOR_PROBE), {QStringLiteral("--list-scales")}, environment, output);
        if (opens) {
            QVERIFY2(code == 0, output.constData());
        } else {
            QVERIFY2(code == 2, output.constData());
            const QString text = QString::fromLocal8Bit(output);
            QVERIFY2(text.contains(QStringLiteral("client settings folder ") +
                                   QDir::cleanPath(TFirebirdClient::ClientFolder())),
                     output.constData());
            QVERIFY2(text.contains(QStringLiteral("lock folder ") + QDir::cleanPath(TFirebirdClient::LockFolder())),
                     output.constData());
            QVERIFY2(text.contains(QStringLiteral("FIREBIRD_LOCK=") + lockFolder), output.constData());
            QVERIFY(QDir(lockFolder).isEmpty());
        }
        QVERIFY(connection->IsOpen());
    }

    void serverThatNeverAnswersIsGivenUp_data()
    {
        QTest::addColumn<int>("caller");
        QTest::newRow("the program's connection") << 0;
        QTest::newRow("the settings' connection test") << 1;
        QTest::newRow("a tool started with another FIREBIRD") << 2;
    }

    void serverThatNeverAnswersIsGivenUp()
    {
        QFETCH(int, caller);
        // The port takes connections (the system completes them) and nothing ever answers on them.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const QString server = QStringLiteral("127.0.0.1/%1").arg(silent.serverPort());
        const QString path = QStringLiteral("/var/lib/firebird/data/quarvel.fdb");

        TConnectionFb *connection = TConnectionFb::Instance();
        QElapsedTimer clock;
        qint64 elapsed = 0;
        bool opened = false;
        if (caller < 2) {
            clock.start();
            opened = caller == 1
                         ? connection->TestConnection(server, path, QStringLiteral("SYSDBA"), QStringLiteral("secret"))
                         : connection->Connect(server, path, QStringLiteral("SYSDBA"), QStringLiteral("secret"), false);
            elapsed = clock.elapsed();
            if (caller == 0)
                QVERIFY(!connection->LastError().isEmpty());
        } else {
            // Client settings of its own (the client's defaults: three minutes) named before the tool starts. The
            // tool's start and end are timed against a port that refuses at once.
            const QString own = m_scratch.filePath(QStringLiteral("own-client"));
            QVERIFY(QDir().mkpath(own));
            QFile conf(own + QStringLiteral("/firebird.conf"));
            QVERIFY(conf.open(QIODevice::WriteOnly));
            conf.close();
            QProcessEnvironment environment = TProcessEnvironment::ForPrograms();
            environment.insert(QStringLiteral("FIREBIRD"), own);
            environment.insert(QStringLiteral("QUARVEL_DATA_DIR"), m_scratch.filePath(QStringLiteral("station")));
            environment.insert(QStringLiteral("QUARVEL_LOAD_PASSWORD"), QStringLiteral("admin"));
            const auto run = [&](const QString &target, QByteArray &output) {
                QElapsedTimer timer;
                timer.start();
                const int code = RunTool(QStringLiteral(QUARVEL_WORKSTATION_LOAD),
                                         {QStringLiteral("--server"), target + QLatin1Char(':') + path,
                                          QStringLiteral("--count"), QStringLiteral("1")},
                                         environment, output, 60000);
                return std::make_pair(code, timer.elapsed());
            };
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            const QString refusing = QStringLiteral("127.0.0.1/%1").arg(closed.serverPort());
            closed.close();
            QByteArray output;
            const auto [refusedCode, refusedMs] = run(refusing, output);
            QCOMPARE(refusedCode, 2);
            const auto [code, ms] = run(server, output);
            QVERIFY2(code == 2, output.constData());
            QVERIFY2(output.contains("did not open"), output.constData());
            elapsed = ms - refusedMs;
        }
        QVERIFY(!opened);
        QVERIFY(silent.waitForNewConnection(0) || silent.hasPendingConnections());
        QVERIFY2(elapsed < TConnectionFb::ServerProbeMs + 2000, qPrintable(QString::number(elapsed)));
    }

    // What the setup put into this process's environment stays here: a program it starts and the desktop's opener
    // (the manual, an element's file) see the environment as it was, here without any of the three.
    void programsStartedGetTheEnvironmentAsItWas_data()
    {
        QTest::addColumn<bool>("document");
        QTest::newRow("a support program") << false;
        QTest::newRow("a document") << true;
    }

    void programsStartedGetTheEnvironmentAsItWas()
    {
        QFETCH(bool, document);
        QVERIFY(!qEnvironmentVariable("TZ").isEmpty());
        const QString seen = m_scratch.filePath(document ? QStringLiteral("seen-opener") : QStringLiteral("seen"));
        if (document) {
            // The desktop's opener, as the program starts it for the manual.
            const QString bin = m_scratch.filePath(QStringLiteral("bin"));
            QVERIFY(QDir().mkpath(bin));
            QFile opener(bin + QStringLiteral("/xdg-open"));
            QVERIFY(opener.open(QIODevice::WriteOnly));
            opener.write("#!/bin/sh\nenv > \"$SEEN\"\n");
            opener.close();
            opener.setPermissions(opener.permissions() | QFile::ExeOwner);
            const QByteArray path = qgetenv("PATH");
            qputenv("PATH", QFile::encodeName(bin) + ':' + path);
            qputenv("SEEN", QFile::encodeName(seen));
            THelpFunctions::InstallFileOpener();
            const bool opened = THelpFunctions::OpenFile(TConnectionFb::LocalDatabaseFile());
            qputenv("PATH", path);
            qunsetenv("SEEN");
            QVERIFY(opened);
        } else {
            QVERIFY(THelpFunctions::StartProgram(QStringLiteral("/bin/sh"),
                                                 {QStringLiteral("-c"), QStringLiteral("env > ") + seen}));
        }
        const QStringList names = SeenVariables(seen);
        QVERIFY(names.contains(QStringLiteral("QUARVEL_DATA_DIR")));
        for (const QString &name : {QStringLiteral("FIREBIRD"), QStringLiteral("FIREBIRD_LOCK"), QStringLiteral("TZ")})
            QVERIFY2(!names.contains(name), qPrintable(name));
    }
};

QTEST_MAIN(TestFirebirdClient)
#include "TestFirebirdClient.moc"
