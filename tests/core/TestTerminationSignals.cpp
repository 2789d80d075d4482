#include "TTestDataDir.h"
#include "TTestDatabase.h"
#include "cManagerSettings.h"
#include "uIniXml.h"
#include "uTerminationSignals.h"
#include "uTypes.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// The handler of a signal as sigaction reports it.
void *HandlerOf(int signalNumber)
{
    struct sigaction action = {};
    sigaction(signalNumber, nullptr, &action);
    return (action.sa_flags & SA_SIGINFO) ? reinterpret_cast<void *>(action.sa_sigaction)
                                          : reinterpret_cast<void *>(action.sa_handler);
}

// Whether the process catches the signal, from its status in /proc.
bool Catches(qint64 pid, int signalNumber)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1U;
    }
    return false;
}

} // namespace

// The termination signals on the event loop: in place of the Firebird client's own handler, and in the program,
// which ends through its teardown with exit code 0.
class TestTerminationSignals : public QObject
{
    Q_OBJECT

    static void AddSignals()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

private slots:
    // The client installs its handler with the first connection; the one made afterwards takes the signal, the
    // connection stays usable, and the client's handler is back once it goes.
    void theClientsHandlerIsReplacedWhileItLives_data() { AddSignals(); }

    void theClientsHandlerIsReplacedWhileItLives()
    {
        QFETCH(int, signalNumber);
        TTestDatabase database;
        QVERIFY2(database.IsValid(), qPrintable(database.Error()));
        void *const before = HandlerOf(signalNumber);
        {
            TTerminationSignals termination;
            QVERIFY(termination.IsInstalled());
            QVERIFY(!TTerminationSignals().IsInstalled()); // one holder at a time
            QSignalSpy received(&termination, &TTerminationSignals::Received);
            QCOMPARE(raise(signalNumber), 0);
            QVERIFY(received.wait(5000));
            QCOMPARE(received.size(), 1);
            QCOMPARE(received.first().first().toInt(), signalNumber);
            QSqlQuery query(database.Database());
            QVERIFY(query.exec(QStringLiteral("select 1 from RDB$DATABASE")) && query.next());
        }
        QCOMPARE(HandlerOf(signalNumber), before);
    }

    void theProgramEndsThroughItsTeardown_data() { AddSignals(); }

    // The real program on its own data folder with the local database: connected, it waits at the start-up login;
    // a signal ends it at once with exit code 0 (the leak check of its teardown included).
    void theProgramEndsThroughItsTeardown()
    {
        QFETCH(int, signalNumber);
        TTestDataDir data;
        QString error;
        QVERIFY2(data.InstallDatabase(&error), qPrintable(error));
        {
            QVERIFY(TIniXml(TManagerSettings::DefaultFileName()).IsUsable());
            TManagerSettings *settings = TManagerSettings::Instance();
            settings->SetFileName(TManagerSettings::DefaultFileName());
            TResultRec result = settings->Load();
            QVERIFY2(result.Ok, qPrintable(result.Message));
            settings->PrepareEditCopy();
            settings->EditSettings->SetDbIsModified(true);
            settings->EditSettings->SetDbIsLocal(true);
            result = settings->Save();
            QVERIFY2(result.Ok, qPrintable(result.Message));
            FreeManagerSettings();
        }
        QTemporaryDir runtime;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(QUARVEL_PROGRAM), QStringList());
        QVERIFY(program.waitForStarted());
        // Nothing else in the program catches SIGHUP: once it does, the handlers are in place behind the connection.
        QTRY_VERIFY_WITH_TIMEOUT(Catches(program.processId(), SIGHUP) || program.state() != QProcess::Running, 60000);
        QCOMPARE(program.state(), QProcess::Running);
        QCOMPARE(::kill(pid_t(program.processId()), signalNumber), 0);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_MAIN(TestTerminationSignals)
#include "TestTerminationSignals.moc"
