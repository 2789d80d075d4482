/*
 * Runs a probe program as separate processes that share one temporary runtime folder, and tells
 * from the lines they print which one became first and which handed over its command line. Start
 * launches a probe and keeps it in m_processes, Line takes its output one line at a time, and
 * BlockOf and EndsAsLaterStart interpret those lines. A line is gone once read, so a test has to
 * take "first 0" from the first probe before it asks for a block. cleanup ends the probes left
 * over from a test, so the next one begins with none of them running.
 */
#include "MultInst.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The guard across processes: the probe program runs it as the program does, in a runtime folder of its own.
class TestMultInst : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_runtime;
    std::vector<std::unique_ptr<QProcess>> m_processes;

    QProcess *Start(const QStringList &arguments = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(MULTINST_PROBE), arguments);
        // A probe that did not start is not stored: the unique_ptr deletes it and the caller gets
        // null.
        if (!process->waitForStarted())
            return nullptr;
        // The vector owns the process, and the returned pointer stays valid until cleanup clears
        // it; growing the vector moves the owners, not the processes.
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }

    // The next line the probe prints; empty when none comes in time.
    static QByteArray Line(QProcess *process)
    {
        // One deadline covers the whole line, so output that comes in pieces does not restart the
        // 20 seconds.
        QDeadlineTimer deadline(20000);
        while (!process->canReadLine() && !deadline.hasExpired()) {
            if (!process->waitForReadyRead(int(deadline.remainingTime())))
                break;
        }
        return process->readLine().trimmed();
    }

    // Takes two lines: "raised 1", then "block " with the data in base64, where mid(6) skips the
    // prefix. Any other output gives an empty array.
    static QByteArray BlockOf(QProcess *first)
    {
        if (Line(first) != "raised 1")
            return {};
        const QByteArray line = Line(first);
        return line.startsWith("block ") ? QByteArray::fromBase64(line.mid(6)) : QByteArray();
    }

    static bool EndsAsLaterStart(QProcess *process)
    {
        return Line(process) == "forwarded" && process->waitForFinished(20000) &&
               process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    }

private slots:
    void initTestCase() { QVERIFY(m_runtime.isValid()); }

    void cleanup()
    {
        // A first probe runs until told to quit, so it is killed here and waited for before its
        // object is deleted.
        for (auto &process : m_processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
        m_processes.clear();
    }

    void aLaterStartHandsOverItsCommandLineAndEnds()
    {
        QProcess *first = Start();
        QVERIFY(first);
        QCOMPARE(Line(first), QByteArray("first 0"));

        // The last argument is empty on purpose: it must survive as an empty line, which is the
        // second "\r\n" at the end of the decoded text.
        const QStringList arguments{QStringLiteral("--report"), QStringLiteral("zażółć gęślą"), QString()};
        QProcess *second = Start(arguments);
        QVERIFY(second);
        QVERIFY(EndsAsLaterStart(second));

        const QByteArray block = BlockOf(first);
        const QString program = QStringLiteral(MULTINST_PROBE);
        QCOMPARE(block, TMultInst::EncodeCommandLine(QStringList{program} + arguments));
        QCOMPARE(TMultInst::DecodeCommandLine(block), program + QStringLiteral("\r\n--report\r\nzażółć gęślą\r\n\r\n"));
        // Text is held in two-byte units, so its terminating zero takes two bytes.
        QVERIFY(block.endsWith(QByteArray(2, '\0')));

        // The running instance keeps answering.
        QVERIFY(EndsAsLaterStart(Start()));
        QVERIFY(!BlockOf(first).isEmpty());
    }

    void theNextStartIsFirstAfterTheFirstEnds_data()
    {
        QTest::addColumn<bool>("killed");
        // A killed process gets no chance to tidy up, so the second row checks that its claim to
        // be first does not outlive it.
        QTest::newRow("ended") << false;
        QTest::newRow("killed") << true;
    }

    void theNextStartIsFirstAfterTheFirstEnds()
    {
        QFETCH(bool, killed);
        QProcess *first = Start();
        QVERIFY(first);
        QCOMPARE(Line(first), QByteArray("first 0"));
        if (killed) {
            first->kill();
        } else {
            first->write("quit\n");
            first->closeWriteChannel();
        }
        QVERIFY(first->waitForFinished(20000));
        QCOMPARE(first->exitStatus(), killed ? QProcess::CrashExit : QProcess::NormalExit);

        QProcess *next = Start();
        QVERIFY(next);
        QCOMPARE(Line(next), QByteArray("first 0"));
        QVERIFY(EndsAsLaterStart(Start()));
        QVERIFY(!BlockOf(next).isEmpty());
    }

    void aLongCommandLineIsCutToTheBlock()
    {
        QProcess *first = Start();
        QVERIFY(first);
        QCOMPARE(Line(first), QByteArray("first 0"));
        const QString argument(3000, QLatin1Char('x'));
        QVERIFY(EndsAsLaterStart(Start({argument})));

        const QByteArray block = BlockOf(first);
        QCOMPARE(block.size(), TMultInst::BlockSize);
        QVERIFY(block.endsWith(QByteArray(2, '\0')));
        const QString full =
            QStringLiteral(MULTINST_PROBE) + QStringLiteral("\r\n") + argument + QStringLiteral("\r\n");
        // One of the BlockSize / 2 units is kept for the terminator, which leaves one less for
        // text.
        QCOMPARE(TMultInst::DecodeCommandLine(block), full.left(TMultInst::BlockSize / 2 - 1));
    }

    void aCutNeverSplitsACharacter()
    {
        // U+1F600 takes two UTF-16 units; the cut falls between them.
        const QString prefix(TMultInst::BlockSize / 2 - 2, QLatin1Char('a'));
        const QByteArray block = TMultInst::EncodeCommandLine({prefix + QString::fromUcs4(U"\U0001F600")});
        // The prefix leaves one unit free before the terminator and the character needs two, so it
        // is dropped whole: (BlockSize / 2 - 2) units of text and one of terminator make BlockSize
        // - 2 bytes.
        QCOMPARE(block.size(), TMultInst::BlockSize - 2);
        QCOMPARE(TMultInst::DecodeCommandLine(block), prefix);
    }
};

QTEST_GUILESS_MAIN(TestMultInst)
#include "TestMultInst.moc"
