#include "FrameReplay.h"
#include "InMemoryLinks.h"
#include "TManualClock.h"
#include "indSerial_RVK_Cont.h"
#include "indSerial_RVK_VX_8_PrintMode.h"
#include "indSerial_RVK_VX_9_2_CommandMode.h"
#include "uTimer.h"

#include <QTest>

namespace {
const QByteArray kFrame("ST,GS,+0001.23kg\r\n");

struct Event
{
    bool comm;
    bool valid;
    bool stable;
    double gross;
};

// A driver on an in-memory line with its change events recorded as the consumer saw them.
template <typename Driver> struct Rig
{
    TManualClock clock;
    TMemorySerialLink *link = new TMemorySerialLink;
    Driver driver{link};
    QList<Event> events;

    Rig()
    {
        driver.PortName = "/dev/ttyTEST";
        QObject::connect(&driver, &TTransmission::OnChange, [this] {
            events << Event{driver.IsCommunicationOk, driver.IsWeightValid, driver.IsStable, driver.GrossValue};
        });
    }
};
} // namespace

// The RVK line frame in its three shapes: continuous (4, 6-8, 11-13), command mode (10, 14), print mode (5, 9).
class TestRvkLineFrame : public QObject
{
    Q_OBJECT
private slots:
    void frames_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("variants");
        auto row = [](const char *name, int typeId, QList<QByteArray> reads, const char *expected,
                      bool variants = true) {
            QTest::newRow(name) << typeId << reads << QString::fromLatin1(expected) << variants;
        };
        row("in three pieces", 4, {"ST,GS,+0", "001.23k", "g\r\n"},
            "1.23/1.23/0 kind=2 stable=1 valid=1 range=0 events=1");
        row("unstable net, negative", 6, {"US,NT,-0000.50kg\r"},
            "-0.5/-0.5/0 kind=1 stable=0 valid=1 range=0 events=1");
        row("overload keeps the values", 7, {kFrame, "OL,GS,+9999.99kg\r"},
            "1.23/1.23/0 kind=2 stable=0 valid=0 range=1 events=2");
        row("tare kind, value as gross and net", 8, {"ST,TR,+0002.00kg\r"},
            "2/2/0 kind=3 stable=1 valid=1 range=0 events=1");
        row("blanks inside the value skipped", 11, {"ST,GS,+   1.5 kg\r"},
            "1.5/1.5/0 kind=2 stable=1 valid=1 range=0 events=1");
        row("point and comma: no number", 12, {kFrame, "ST,GS,+1.234,5kg\r"},
            "0/0/0 kind=2 stable=1 valid=0 range=0 events=2");
        row("stray characters before", 13, {"xy" + kFrame}, "1.23/1.23/0 kind=2 stable=1 valid=1 range=0 events=1");
        row("unknown kind keeps the kind", 4, {"US,NT,+0003.00kg\r", "ST,XX,+0004.00kg\r"},
            "4/4/0 kind=1 stable=1 valid=1 range=0 events=2");
        row("31 characters without a status word", 4, {QByteArray(31, 'x')},
            "0/0/0 kind=1 stable=0 valid=0 range=0 events=0");
        row("frame too long before its CR", 6, {"ST,GS,+0001.23kg" + QByteArray(15, '.') + "\r\n"},
            "0/0/0 kind=1 stable=0 valid=0 range=0 events=0");
        // A frame under 14 characters is dropped at its CR instead of being glued to the next one.
        row("short frame dropped", 5, {"ST,GS,+00012\r", "ST,GS,+0001.23kg\r"},
            "1.23/1.23/0 kind=2 stable=1 valid=1 range=0 events=1");
        row("short frame alone", 9, {"ST,GS,+00012\r"}, "0/0/0 kind=1 stable=0 valid=0 range=0 events=0");
        row("two frames in one read, in order", 7, {kFrame + "US,GS,-0002.00kg\r\n"},
            "-2/-2/0 kind=2 stable=0 valid=1 range=0 events=2");
        row("print mode overload", 9, {"OL,GS,+9999.99kg\r\n"}, "0/0/0 kind=1 stable=0 valid=0 range=1 events=1");
        row("command mode answer", 10, {kFrame},
            "1.23/1.23/0 kind=2 stable=1 valid=1 range=0 events=1 written=52570d0a");
        row("command mode, the other class", 14, {"US,NT,+0000.00kg\r\n"},
            "0/0/0 kind=1 stable=0 valid=1 range=0 events=1 written=52570d0a");
    }

    void frames()
    {
        QFETCH(int, typeId);
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QString, expected);
        QFETCH(bool, variants);
        QString failure;
        QVERIFY2(TFrameReplay::ReplayAll(typeId, reads, expected, variants, true, &failure), qPrintable(failure));
    }

    void startedFramesWaitAndJunkIsDropped()
    {
        TFrameReplay replay(4);
        replay.Feed("\r\nab");
        QVERIFY(replay.Driver()->ReceiveBuffer().isEmpty());
        replay.Feed("xS"); // may be the first half of a status word
        QCOMPARE(replay.Driver()->ReceiveBuffer(), QByteArray("S"));
        replay.Feed("T,GS,+0001.23kg" + QByteArray(14, ' ')); // 30 characters of a started frame
        QCOMPARE(replay.Driver()->ReceiveBuffer().size(), 30);
        replay.Feed(" "); // 31 without CR
        QVERIFY(replay.Driver()->ReceiveBuffer().size() < 31);
        QVERIFY(!replay.Driver()->ReceiveBuffer().startsWith("ST"));
        QCOMPARE(replay.Events(), 0);
    }

    // Continuous RVK: three silent retries, then every timeout reports cleared values; IsWeightValid and IsStable
    // stay as the last frame left them.
    void timeoutsKeepWeightValidity()
    {
        Rig<TSerialRVK_Cont> r;
        QCOMPARE(r.driver.ValueKind, 0); // until the port opens
        QVERIFY(r.driver.Connect());
        QCOMPARE(r.driver.ValueKind, 1);
        r.link->feed(kFrame);
        QCOMPARE(r.events.size(), 1);
        // Poll at 300, then timeouts at 1800, 3300, 4800 (retries) and 6300, 7800 (reports).
        r.clock.Advance(6299);
        QCOMPARE(r.events.size(), 1);
        QCOMPARE(r.driver.RetryCount, 3);
        QVERIFY(!r.driver.IsCommunicationOk);
        QCOMPARE(r.driver.GrossValue, 1.23);
        r.clock.Advance(1 + 1500);
        QCOMPARE(r.events.size(), 3);
        for (int i = 1; i < 3; ++i) {
            QVERIFY(!r.events[i].comm);
            QVERIFY(r.events[i].valid);
            QVERIFY(r.events[i].stable);
            QCOMPARE(r.events[i].gross, 0.0);
        }
        QCOMPARE(r.driver.NetValue, 0.0);
        QVERIFY(r.driver.IsWeightValid);
        r.link->feed("US,GS,+0002.00kg\r\n");
        QVERIFY(r.driver.IsCommunicationOk);
        QCOMPARE(r.driver.RetryCount, 0);
        QCOMPARE(r.driver.GrossValue, 2.0);
    }

    // Disconnect leaves IsWeightValid; a request on the closed port still arms the timeout, which reopens it.
    void closedPortIsReopenedByTheTimeout()
    {
        Rig<TSerialRVK_Cont> r;
        QVERIFY(r.driver.Connect());
        r.link->feed(kFrame);
        r.driver.Disconnect();
        QVERIFY(r.driver.IsWeightValid);
        QVERIFY(!r.driver.IsCommunicationOk);
        QVERIFY(!r.driver.SendRequest());
        QVERIFY(r.driver.ResponseTimer->Enabled());
        r.clock.Advance(1500);
        QVERIFY(r.link->IsOpen());
        QCOMPARE(r.link->openCount(), 2);
    }

    void commandModeRequests()
    {
        Rig<TSerialRVK_VX_9_2_CommandMode> r;
        QVERIFY(r.driver.Connect());
        r.driver.ZeroRequested = true; // no such command: the flag stays and a read goes out
        r.clock.Advance(300);
        QCOMPARE(r.link->takeWrites(), QList<QByteArray>{QByteArray("\x52\x57\x0d\x0a")});
        r.link->feed(kFrame.left(5));
        r.clock.Advance(1000);
        r.link->feed(kFrame.mid(5)); // the answer came slowly, within 1500 ms of each batch
        QCOMPARE(r.events.size(), 1);
        QVERIFY(r.driver.IsCommunicationOk);
        r.clock.Advance(299);
        QVERIFY(r.link->takeWritten().isEmpty());
        r.clock.Advance(1);
        QCOMPARE(r.link->takeWritten(), QByteArray("RW\r\n"));
        r.clock.Advance(1500); // unanswered: asked again
        QCOMPARE(r.link->takeWritten(), QByteArray("RW\r\n"));
        QCOMPARE(r.driver.RetryCount, 1);
        QVERIFY(r.driver.ZeroRequested);
        // Silence: values zeroed from the fourth timeout, IsWeightValid kept, the request repeated each time.
        r.clock.Advance(3 * 1500);
        QCOMPARE(r.events.size(), 2);
        QVERIFY(r.driver.IsWeightValid);
        QCOMPARE(r.driver.GrossValue, 0.0);
        QCOMPARE(r.link->takeWrites().size(), 3);
    }

    void printModeIsAliveFromTheOpen()
    {
        Rig<TSerialRVK_VX_8_PrintMode> r;
        QVERIFY(r.driver.IsPrintMode);
        QVERIFY(r.driver.Connect());
        QVERIFY(r.driver.IsCommunicationOk);
        r.clock.Advance(60000);
        QVERIFY(r.events.isEmpty());
        QVERIFY(r.driver.IsCommunicationOk);
        QVERIFY(r.link->takeWritten().isEmpty());
        r.link->feed(kFrame + kFrame);
        QCOMPARE(r.events.size(), 2); // every printout is a weighing
        r.driver.Disconnect();
        QVERIFY(!r.driver.IsCommunicationOk);
    }
};

QTEST_GUILESS_MAIN(TestRvkLineFrame)
#include "TestRvkLineFrame.moc"
