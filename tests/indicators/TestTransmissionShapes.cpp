#include "InMemoryLinks.h"
#include "KitPrintModeDriver.h"
#include "TManualClock.h"
#include "indSerial_RinstrumAuto.h"
#include "indSerial_RinstrumR420.h"
#include "uTimer.h"

#include <QTest>

namespace {
struct Event
{
    qint64 at;
    bool comm;
    bool valid;
    double gross;
    int retries;
};

// Records every change event with the fields as they stood inside it.
struct EventLog
{
    QList<Event> events;
    EventLog(TTransmission &driver, TClock &clock)
    {
        QObject::connect(&driver, &TTransmission::OnChange, [this, &driver, &clock] {
            events << Event{clock.ElapsedMs(), driver.IsCommunicationOk, driver.IsWeightValid, driver.GrossValue,
                            driver.RetryCount};
        });
    }
};

const QByteArray kFrame("\x02-  12.50G\x03", 11);
} // namespace

// The timers of the driver shapes, on the manual clock.
class TestTransmissionShapes : public QObject
{
    Q_OBJECT
private slots:
    void continuousDriverPollsWhileFramesFlow()
    {
        TManualClock clock;
        auto *link = new TMemorySerialLink;
        TSerialRinstrum_Auto driver(link);
        driver.PortName = "/dev/ttyTEST";
        QList<qint64> polls;
        connect(driver.PollTimer, &TTimer::timeout, this, [&] { polls << clock.ElapsedMs(); });
        QVERIFY(driver.Connect());
        // A frame every 100 ms must not hold the poll off: the poll timer keeps its phase.
        for (int i = 0; i < 30; ++i) {
            link->feed(kFrame);
            clock.Advance(100);
        }
        QCOMPARE(polls, QList<qint64>({300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000}));
        QVERIFY(driver.IsCommunicationOk);
        // A partial frame lying in the buffer at a poll tick is dropped.
        link->feed(kFrame + QByteArray("\x02-  12", 6));
        QCOMPARE(driver.ReceiveBuffer().size(), 6);
        clock.Advance(300);
        QVERIFY(driver.ReceiveBuffer().isEmpty());
    }

    void silenceGivesThreeRetriesThenAnEventEveryResponseInterval()
    {
        TManualClock clock;
        auto *link = new TMemorySerialLink;
        TSerialRinstrum_Auto driver(link);
        driver.PortName = "/dev/ttyTEST";
        EventLog log(driver, clock);
        QVERIFY(driver.Connect());
        link->feed(kFrame); // at 0: the poll follows at 300, the response timer runs out at 1800
        QCOMPARE(log.events.size(), 1);
        QVERIFY(log.events[0].comm && log.events[0].valid);
        QCOMPARE(log.events[0].gross, -12.5);
        QCOMPARE(log.events[0].retries, 0);

        clock.Advance(6299); // retries at 1800, 3300, 4800, silently
        QCOMPARE(log.events.size(), 1);
        QCOMPARE(driver.RetryCount, 3);
        QVERIFY(!driver.IsCommunicationOk);
        clock.Advance(1 + 2 * 1500); // 6300, 7800, 9300
        QCOMPARE(log.events.size(), 4);
        for (int i = 1; i < 4; ++i) {
            QCOMPARE(log.events[i].at, 6300 + (i - 1) * 1500);
            QVERIFY(!log.events[i].comm);
            QVERIFY(!log.events[i].valid);
            QCOMPARE(log.events[i].gross, 0.0); // cleared before the event
            QCOMPARE(log.events[i].retries, 3);
        }

        link->feed(kFrame);
        QCOMPARE(log.events.size(), 5);
        QVERIFY(log.events[4].comm); // alive inside its own event
        QCOMPARE(log.events[4].retries, 0);
        QCOMPARE(log.events[4].gross, -12.5);
    }

    void noiseOnAContinuousLineCountsAsSilence()
    {
        TManualClock clock;
        auto *link = new TMemorySerialLink;
        TSerialRinstrum_Auto driver(link);
        driver.PortName = "/dev/ttyTEST";
        EventLog log(driver, clock);
        QVERIFY(driver.Connect());
        link->feed(kFrame);
        // A stream of bytes that never makes a frame (a wrong baud rate, a garbling line) must not keep the last
        // reading alive: the timeouts run as if the line were silent.
        while (clock.ElapsedMs() < 6300) {
            clock.Advance(100);
            link->feed(QByteArray("#-  12.5", 11));
        }
        QCOMPARE(log.events.size(), 2);
        QCOMPARE(log.events[1].at, 6300);
        QVERIFY(!log.events[1].comm && !log.events[1].valid);
        QCOMPARE(log.events[1].gross, 0.0);
        link->feed(kFrame);
        QVERIFY(log.events.last().comm && log.events.last().valid);
    }

    void polledAnswerInBatchesDoesNotTimeOut()
    {
        TManualClock clock;
        auto *link = new TMemorySerialLink;
        TSerialRinstrum_R420 driver(link);
        driver.PortName = "/dev/ttyTEST";
        EventLog log(driver, clock);
        QVERIFY(driver.Connect());
        clock.Advance(300);
        QCOMPARE(link->takeWritten(), QByteArray("20050026;"));
        // Each batch restarts the 1500 ms, so 3000 ms of a slow answer is no lost answer.
        const QByteArray answer("81050026:-  1.25 kg G\r\n");
        QCOMPARE(answer.size(), 23);
        link->feed(answer.left(8));
        clock.Advance(1000);
        link->feed(answer.mid(8, 8));
        clock.Advance(1000);
        link->feed(answer.mid(16));
        QCOMPARE(driver.RetryCount, 0);
        QCOMPARE(log.events.size(), 1);
        QVERIFY(log.events[0].comm);
        QCOMPARE(driver.GrossValue, -1.25);
        // The next request follows 300 ms after the answer; the unanswered one is re-sent after 1500 ms.
        clock.Advance(299);
        QVERIFY(link->takeWritten().isEmpty());
        clock.Advance(1);
        QCOMPARE(link->takeWritten(), QByteArray("20050027;"));
        clock.Advance(1500);
        QCOMPARE(link->takeWritten(), QByteArray("20050027;"));
        QCOMPARE(driver.RetryCount, 1);
    }

    void printModeShape()
    {
        TManualClock clock;
        auto *link = new TMemorySerialLink;
        TKitPrintModeDriver driver(link);
        driver.PortName = "/dev/ttyTEST";
        EventLog log(driver, clock);
        QVERIFY(driver.IsPrintMode);
        QVERIFY(driver.Connect());
        QVERIFY(driver.IsCommunicationOk); // alive once open
        clock.Advance(60000);              // silence is normal: no timeout, no request
        QVERIFY(log.events.isEmpty());
        QVERIFY(driver.IsCommunicationOk);
        QVERIFY(link->takeWritten().isEmpty());
        QVERIFY(!driver.ResponseTimer->Enabled() && !driver.PollTimer->Enabled());

        link->feed("12.5\r\n 13");
        link->feed("\r\nab\r\n");
        QCOMPARE(log.events.size(), 3); // one event per frame
        QCOMPARE(log.events[0].gross, 12.5);
        QCOMPARE(log.events[1].gross, 13.0);
        QVERIFY(!log.events[2].valid);
        QVERIFY(!driver.ResponseTimer->Enabled());

        // A lost port is reported and reopened every 1500 ms; the reopened port is reported too.
        log.events.clear();
        link->failOpen();
        link->dropLine();
        const qint64 lostAt = clock.ElapsedMs();
        QCOMPARE(log.events.size(), 1);
        QVERIFY(!log.events[0].comm);
        clock.Advance(1500);
        QCOMPARE(link->openAttempts(), 2);
        link->failOpen(false);
        clock.Advance(1500);
        QVERIFY(link->IsOpen());
        QVERIFY(log.events.last().comm);
        QCOMPARE(log.events.last().at, lostAt + 3000);
        const int events = log.events.size();
        clock.Advance(60000);
        QCOMPARE(log.events.size(), events);
        link->feed("7\r\n");
        QCOMPARE(log.events.last().gross, 7.0);
    }
};

QTEST_GUILESS_MAIN(TestTransmissionShapes)
#include "TestTransmissionShapes.moc"
