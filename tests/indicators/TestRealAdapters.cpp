/*
 * Runs the Rinstrum R420 drivers and the serial port link against real operating system endpoints
 * and checks readings, error texts and recovery. In most driver tests a lambda plays the
 * indicator: it receives the driver's request from the pseudo-terminal or loopback server and
 * writes back a fixed 5.00 kg reply, while an Events object counts the OnChange notifications that
 * result. Both ends share one thread, so the waits have to keep the Qt event loop running. Tests
 * set intervals, port and Events before calling Connect, and take snapshots of the counters before
 * provoking the next change.
 */
#include "LoopbackServer.h"
#include "PtyPair.h"
#include "SerialPortLink.h"
#include "indSerial_RinstrumR420.h"
#include "indTcpIp_RinstrumR420.h"
#include "uClock.h"
#include "uTimer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Events counts a reading only when the gross value equals 5.0, so the weight here and the one in
// that comparison must change together.
const QByteArray kGross5("81050026:   5.00 kg G\r\n");
constexpr int kPollMs = 20;
constexpr int kResponseMs = 200;

// A template because the serial and TCP drivers are separate types; it needs only their PollTimer
// and ResponseTimer members.
template <typename Driver> void ShortIntervals(Driver &driver)
{
    driver.PollTimer->SetInterval(kPollMs);
    driver.ResponseTimer->SetInterval(kResponseMs);
}

// The connected lambda keeps the address of this object and of the driver, so an Events must not
// be copied or moved while the driver can still emit.
struct Events
{
    int count = 0;
    // Counts notifications, not separate outages: a line that stays down adds one for every
    // further report. The same holds for readings, where an unchanged 5.0 counts again each time
    // it is reported.
    int lost = 0;
    int readings = 0;
    explicit Events(TTransmission &driver)
    {
        QObject::connect(&driver, &TTransmission::OnChange, [this, &driver] {
            ++count;
            if (!driver.IsCommunicationOk)
                ++lost;
            else if (driver.IsWeightValid && driver.GrossValue == 5.0)
                ++readings;
        });
    }
};

// Processor time used by this process, not elapsed time, so a wait that sleeps in the event loop
// adds almost nothing to it.
double CpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}
} // namespace

// The drivers on a real serial port (a pseudo-terminal) and a real TCP socket (a loopback server), on the system
// clock with short intervals.
class TestRealAdapters : public QObject
{
    Q_OBJECT
private slots:
    void serialReadingsAndAClosedFarEnd()
    {
        PtyPair pty;
        QVERIFY2(pty.isOpen(), qPrintable(pty.errorString()));
        bool answering = true;
        // Both requests get the same weight, each under its own register number; anything else is
        // left unanswered.
        connect(&pty, &PtyPair::received, this, [&](const QByteArray &bytes) {
            if (answering && bytes.contains("050026;"))
                pty.write(kGross5);
            else if (answering && bytes.contains("050027;"))
                pty.write("81050027:   5.00 kg G\r\n");
        });
        TSerialRinstrum_R420 driver(nullptr, TClock::System());
        ShortIntervals(driver);
        driver.PortName = pty.slavePath();
        driver.SetBaudRate(TBaudRate::br115200);
        Events events(driver);
        QVERIFY2(driver.Connect(), qPrintable(driver.LastError));
        // Three readings rather than one show that polling goes on after the first reply.
        QTRY_VERIFY_WITH_TIMEOUT(events.readings >= 3, 5000);
        QVERIFY(driver.IsCommunicationOk);

        // The far end goes away: reported once the line fails, the port closed, and no busy loop afterwards.
        pty.closeMaster();
        QTRY_VERIFY_WITH_TIMEOUT(events.lost >= 1, 5000);
        QVERIFY(!driver.ComPort->IsOpen());
        QVERIFY(!driver.LastError.isEmpty());
        // Both baselines are taken after the first loss has been seen, so the checks below measure
        // only the time spent with the line gone.
        const int lostBefore = events.lost;
        const double cpuBefore = CpuSeconds();
        QTest::qWait(1000);
        // A busy loop would use close to a full second of processor time during the 1000 ms wait;
        // half of that leaves room for the reopen attempts.
        QVERIFY2(CpuSeconds() - cpuBefore < 0.5, "the driver spins after the line was lost");
        // One report per reopen attempt, every response interval.
        QVERIFY(events.lost - lostBefore >= 2);
        // With a 200 ms response interval this is 1000 / 200 + 2 = 7, so between 2 and 7 reports
        // pass; the extra 2 allow for attempts at the edges of the wait.
        QVERIFY(events.lost - lostBefore <= 1000 / kResponseMs + 2);
        driver.Disconnect();
    }

    void serialSettingsTheSystemCannotUse_data()
    {
        QTest::addColumn<bool>("windowsName");
        // Matched as a part of LastError, so the wording around it may change but this fragment
        // may not.
        QTest::addColumn<QString>("reason");
        QTest::newRow("COM3") << true << "\"COM3\" is a Windows port name";
        QTest::newRow("1.5 stop bits") << false << "1.5 stop bits";
    }

    void serialSettingsTheSystemCannotUse()
    {
        QFETCH(bool, windowsName);
        QFETCH(QString, reason);
        PtyPair pty; // a pseudo-terminal takes 1.5 stop bits without a word, so the driver has to refuse them
        QVERIFY(pty.isOpen());
        TSerialRinstrum_R420 driver(nullptr, TClock::System());
        // The COM3 row leaves the pseudo-terminal unused; the other row needs a port that really
        // exists, so that the stop bits are the only reason to fail.
        driver.PortName = windowsName ? QStringLiteral("COM3") : pty.slavePath();
        if (!windowsName)
            driver.SetStopBits(TStopBits::sbOneAndHalf);
        QVERIFY(!driver.Connect());
        QVERIFY2(driver.LastError.contains(reason), qPrintable(driver.LastError));
        QVERIFY(!driver.ComPort->IsOpen());
        driver.Disconnect();
    }

    // A line that one link holds is in use for a second one, whether it names the same path or another path to the
    // device; once the first lets go, the second opens it.
    void aHeldPortIsInUseForASecondLink_data()
    {
        QTest::addColumn<bool>("firstBySymlink");
        QTest::addColumn<bool>("secondBySymlink");
        // Here both links go through the symlink; the other two rows mix the two names, which a
        // plain comparison of path strings would not catch.
        QTest::newRow("the same path") << true << true;
        QTest::newRow("held by a symlink, opened by the device") << true << false;
        QTest::newRow("held by the device, opened by a symlink") << false << true;
    }

    void aHeldPortIsInUseForASecondLink()
    {
        QFETCH(bool, firstBySymlink);
        QFETCH(bool, secondBySymlink);
        PtyPair pty;
        QVERIFY2(pty.isOpen(), qPrintable(pty.errorString()));
        QTemporaryDir scratch;
        const QString symlink = scratch.filePath(QStringLiteral("indicator"));
        QVERIFY2(pty.linkSlave(symlink), qPrintable(pty.errorString()));
        TSerialSettings first;
        first.PortName = firstBySymlink ? symlink : pty.slavePath();
        TSerialSettings second;
        second.PortName = secondBySymlink ? symlink : pty.slavePath();

        TSerialPortLink holder;
        TSerialPortLink other;
        QVERIFY2(holder.Open(first), qPrintable(holder.ErrorString()));
        QVERIFY(!other.Open(second));
        // The message names the path the second link asked for, even when the holder opened the
        // device under another one.
        QCOMPARE(other.ErrorString(),
                 QStringLiteral("The serial port %1 is in use by another program.").arg(second.PortName));
        // The refused attempt must leave the holder untouched: still open and still able to write.
        QVERIFY(holder.IsOpen());
        QVERIFY(holder.Write("ping"));

        holder.Close();
        // The same object that was refused is used again, so a failed Open must not leave it
        // unusable.
        QVERIFY2(other.Open(second), qPrintable(other.ErrorString()));
    }

    // A device this user may not open is told apart from one in use.
    void aPortThisUserMayNotOpen()
    {
        // Permission bits do not stop the superuser, so Open would succeed and the test would fail
        // for no fault of the link.
        if (::geteuid() == 0)
            QSKIP("the superuser opens any device");
        PtyPair pty;
        QVERIFY2(pty.isOpen(), qPrintable(pty.errorString()));
        // Mode 0 takes access away even from the device's owner. The result is compared so that a
        // failed chmod shows up here and not as a puzzling Open result below.
        QCOMPARE(::chmod(QFile::encodeName(pty.slavePath()).constData(), 0), 0);
        TSerialSettings settings;
        settings.PortName = pty.slavePath();
        TSerialPortLink link;
        QVERIFY(!link.Open(settings));
        QVERIFY2(link.ErrorString().contains(QStringLiteral("this user may not read and write it")),
                 qPrintable(link.ErrorString()));
    }

    void tcpReadingsSilenceAndReconnect()
    {
        LoopbackServer server;
        QVERIFY2(server.isListening(), qPrintable(server.errorString()));
        bool answering = true;
        connect(&server, &LoopbackServer::received, this, [&](const QByteArray &bytes) {
            // Replies only when the received bytes end with the command terminator, so a request
            // cut off in the middle gets no answer yet.
            if (answering && bytes.endsWith(';'))
                server.write(bytes.contains("050027;") ? "81050027:   5.00 kg G\r\n" : kGross5);
        });
        TTcpIp_RinstrumR420 driver(nullptr, TClock::System());
        ShortIntervals(driver);
        driver.SetHost("127.0.0.1");
        driver.SetPort(server.port());
        Events events(driver);
        QVERIFY(driver.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(events.readings >= 3, 5000);
        QCOMPARE(server.acceptedCount(), 1);

        // Silence: three retries, then the driver closes the connection and connects anew.
        answering = false;
        QTRY_VERIFY_WITH_TIMEOUT(events.lost >= 1, 5000);
        QCOMPARE(driver.RetryCount, 3);
        QVERIFY(!driver.IsWeightValid);
        // The last good 5.0 must not remain readable once communication is lost.
        QCOMPARE(driver.GrossValue, 0.0);
        QVERIFY(server.waitForClientClosed());
        QVERIFY(server.waitForAccepted(1));
        answering = true;
        // Readings from before the silence already number three or more, so only a rise above this
        // snapshot proves recovery.
        const int readings = events.readings;
        QTRY_VERIFY_WITH_TIMEOUT(events.readings > readings, 5000);
        QVERIFY(driver.IsCommunicationOk);

        // The peer closes: reported, then a new connection and readings again.
        const int accepted = server.acceptedCount();
        // Taken before the close, because the silence above has already raised this counter and
        // would satisfy the wait at once.
        const int lost = events.lost;
        server.closeClient();
        QTRY_VERIFY_WITH_TIMEOUT(events.lost > lost, 5000);
        QVERIFY(server.waitForAccepted(accepted));
        const int again = events.readings;
        QTRY_VERIFY_WITH_TIMEOUT(events.readings > again, 5000);
        driver.Disconnect();
    }

    void tcpPortWithoutListener()
    {
        // Listening first obtains a port number, and stopping then leaves that port without a
        // listener. The driver keeps this number throughout, so the later listen() has to come
        // back on the same port.
        LoopbackServer server;
        QVERIFY(server.isListening());
        server.stopListening();
        TTcpIp_RinstrumR420 driver(nullptr, TClock::System());
        ShortIntervals(driver);
        driver.SetHost("127.0.0.1");
        driver.SetPort(server.port());
        Events events(driver);
        // Connect returns true even with nobody listening, since the attempt finishes later; the
        // refusal arrives through OnChange.
        QVERIFY(driver.Connect()); // under way
        QTRY_VERIFY_WITH_TIMEOUT(events.lost >= 1, 5000);
        QVERIFY2(!driver.LastError.isEmpty(), "the refusal keeps its reason");
        QTRY_VERIFY_WITH_TIMEOUT(events.lost >= 3, 5000); // tried again and again

        bool answering = true;
        connect(&server, &LoopbackServer::received, this, [&](const QByteArray &bytes) {
            if (answering && bytes.endsWith(';'))
                server.write(bytes.contains("050027;") ? "81050027:   5.00 kg G\r\n" : kGross5);
        });
        QVERIFY(server.listen());
        QTRY_VERIFY_WITH_TIMEOUT(events.readings >= 1, 5000);

        // After Disconnect nothing more happens, not even a reconnect.
        driver.Disconnect();
        const int count = events.count;
        const int accepted = server.acceptedCount();
        // Four response intervals, 800 ms, are long enough for a leftover poll or reconnect timer
        // to fire and change one of the two counts.
        QTest::qWait(4 * kResponseMs);
        QCOMPARE(events.count, count);
        QCOMPARE(server.acceptedCount(), accepted);
        answering = false;
    }

    void simulatorFeedsAReading()
    {
#ifndef QUARVEL_INDICATOR_SIM
        QSKIP("the indicator simulator is not part of this build");
#else
        QProcess sim;
        sim.start(QStringLiteral(QUARVEL_INDICATOR_SIM), {"--type", "2", "--weight", "12.5"});
        QVERIFY2(sim.waitForStarted(), qPrintable(sim.errorString()));
        // Waits for a whole line including its newline, so a half-written device path is never
        // taken as the port name.
        QTRY_VERIFY_WITH_TIMEOUT(sim.canReadLine(), 10000);
        const QString line = QString::fromLocal8Bit(sim.readLine()).trimmed(); // "pty /dev/pts/N"
        QVERIFY2(line.startsWith("pty "), qPrintable(line));

        TSerialRinstrum_R420 driver(nullptr, TClock::System());
        ShortIntervals(driver);
        // Drops the four characters of "pty ", so "pty /dev/pts/3" gives "/dev/pts/3".
        driver.PortName = line.mid(4);
        QVERIFY2(driver.Connect(), qPrintable(driver.LastError));
        // Reads the driver directly, since Events counts only 5.0. The exact comparison works
        // because 12.5 has an exact binary representation.
        QTRY_VERIFY_WITH_TIMEOUT(driver.IsWeightValid && driver.GrossValue == 12.5, 10000);
        QVERIFY(driver.IsCommunicationOk);
        driver.Disconnect();
        // The driver lets go of the port first, so the simulator's exit cannot be reported as a
        // lost line.
        sim.terminate();
        QVERIFY(sim.waitForFinished(5000));
#endif
    }
};

// Supplies a main with an event loop but no GUI, so the tests need no display. The moc include
// below is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestRealAdapters)
#include "TestRealAdapters.moc"
