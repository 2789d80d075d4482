/*
 * Drives the polled and the continuous IHG driver with 18-character frames and checks values,
 * requests and timing. Table cases go through TFrameReplay, whose expected text also holds the
 * bytes the polled driver wrote; the other tests use Rig, where they move the clock, feed the link
 * and read the driver's fields. The polled driver finds its frame behind noise and judges
 * stability by time, while the continuous one wants a buffer of exactly 18 characters and takes
 * the status as it comes.
 */
#include "FrameReplay.h"
#include "InMemoryLinks.h"
#include "TManualClock.h"
#include "indSerial_IHG_TMI_LP7510.h"
#include "indSerial_IHG_TMI_LP7510_Auto.h"

#include <QTest>

namespace {
const QByteArray kNet("ST,NT,-0000.50kg\r\n");

// Members are set up in this order, so the link exists before the driver that takes it, and the
// driver is destroyed before the clock. The constructor does not open the line: each test calls
// Connect itself.
template <typename Driver> struct Rig
{
    TManualClock clock;
    TMemorySerialLink *link = new TMemorySerialLink;
    Driver driver{link};
    int events = 0;

    Rig()
    {
        driver.PortName = "/dev/ttyTEST";
        QObject::connect(&driver, &TTransmission::OnChange, [this] { ++events; });
    }
};
} // namespace

// The IHG TMI LP7510: polled with zero and tare (24) and continuous (23), one 18-character frame.
class TestIhgTmi : public QObject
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
        QCOMPARE(kNet.size(), 18);
        // Polled: stable only after more than 3000 ms of the same values, so not yet.
        row("polled net", 24, {kNet}, "-0.5/-0.5/0 kind=1 stable=0 valid=1 range=0 events=1 written=520a0d");
        row("polled unstable gross", 24, {"US,GS,+0012.00kg\r\n"},
            "12/12/0 kind=2 stable=0 valid=1 range=0 events=1 written=520a0d");
        // XX in place of GS still gives kind 2, and a blank sign counts as plus.
        row("polled blank sign", 24, {"ST,XX, 0012.00kg\r\n"},
            "12/12/0 kind=2 stable=0 valid=1 range=0 events=1 written=520a0d");
        // Values, kind and validity stay those of the first frame, though the second says GS; only
        // the range flag changes.
        row("polled overload keeps the rest", 24, {kNet, "OL,GS,+9999.99kg\r\n"},
            "-0.5/-0.5/0 kind=1 stable=0 valid=1 range=1 events=2 written=520a0d");
        row("polled not a number keeps the values", 24, {kNet, "ST,NT,+00ab.00kg\r\n"},
            "-0.5/-0.5/0 kind=1 stable=0 valid=0 range=0 events=2 written=520a0d");
        row("polled answer behind noise", 24, {"\r\n?" + kNet},
            "-0.5/-0.5/0 kind=1 stable=0 valid=1 range=0 events=1 written=520a0d");
        row("polled short answer waits", 24, {kNet.left(17)},
            "0/0/0 kind=1 stable=0 valid=0 range=0 events=0 written=520a0d", false);
        // Continuous: the status is the stability, at once.
        row("continuous net", 23, {kNet}, "-0.5/-0.5/0 kind=1 stable=1 valid=1 range=0 events=1");
        row("continuous unstable", 23, {"US,GS,+0012.00kg\r\n"}, "12/12/0 kind=2 stable=0 valid=1 range=0 events=1");
        row("continuous overload", 23, {kNet, "OL,GS,+9999.99kg\r\n"},
            "-0.5/-0.5/0 kind=1 stable=1 valid=1 range=1 events=2");
        row("continuous other status changes nothing", 23, {"XX,GS,+0012.00kg\r\n"},
            "0/0/0 kind=1 stable=0 valid=0 range=0 events=1");
        // The first part already ends in CR, so the reads make 17 + 2 = 19 characters and the
        // buffer never holds exactly 18.
        row("continuous 17 then 2 discarded", 23, {kNet.left(17), "\r\n"},
            "0/0/0 kind=1 stable=0 valid=0 range=0 events=0", false);
        row("continuous 19 in one read discarded", 23, {" " + kNet}, "0/0/0 kind=1 stable=0 valid=0 range=0 events=0",
            false);
    }

    void frames()
    {
        QFETCH(int, typeId);
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QString, expected);
        QFETCH(bool, variants);
        QString failure;
        QVERIFY2(TFrameReplay::ReplayAll(typeId, reads, expected, variants, typeId != 23, &failure),
                 qPrintable(failure));
    }

    // Both requests are set at once, but zero goes first, tare one poll later, and reading resumes
    // after them. A poll comes 300 ms after the last answer, as the 299 + 1 shows. The answer to a
    // command raises an event although it brings no weight.
    void zeroThenTareThenRead()
    {
        Rig<TSerial_IHG_TMI_LP7510> r;
        QVERIFY(r.driver.Connect());
        r.driver.ZeroRequested = true;
        r.driver.TareRequested = true;
        r.driver.AlibiRequested = true; // no alibi command: ignored
        r.clock.Advance(300);
        QCOMPARE(r.link->takeWritten(), QByteArray("\x5a\x0a\x0d"));
        r.link->feed("?"); // any answer acknowledges
        QCOMPARE(r.events, 1);
        r.clock.Advance(300);
        QCOMPARE(r.link->takeWritten(), QByteArray("\x54\x0a\x0d"));
        r.link->feed("\r");
        QCOMPARE(r.events, 2);
        r.clock.Advance(299);
        QVERIFY(r.link->takeWritten().isEmpty());
        r.clock.Advance(1);
        QCOMPARE(r.link->takeWritten(), QByteArray("\x52\x0a\x0d"));
        QVERIFY(!r.driver.ZeroRequested && !r.driver.TareRequested && r.driver.AlibiRequested);
    }

    // The timeout at 300 + 1500 = 1800 ms sends a read request at once, so the lost command counts
    // as a retry but does not go out a second time.
    void unansweredZeroIsNotRepeated()
    {
        Rig<TSerial_IHG_TMI_LP7510> r;
        QVERIFY(r.driver.Connect());
        r.driver.ZeroRequested = true;
        r.clock.Advance(300);
        QCOMPARE(r.link->takeWritten(), QByteArray("Z\n\r"));
        r.clock.Advance(1500);
        QCOMPARE(r.link->takeWritten(), QByteArray("R\n\r"));
        QCOMPARE(r.driver.RetryCount, 1);
    }

    // Polled: stable after more than 3000 ms of the same values while the status says stable.
    void polledStabilityOverTime()
    {
        Rig<TSerial_IHG_TMI_LP7510> r;
        QVERIFY(r.driver.Connect());
        // Takes a time on the clock, not a span, so the calls must go forward in time.
        auto answerAt = [&](qint64 at, const QByteArray &frame) {
            r.clock.Advance(at - r.clock.ElapsedMs());
            r.link->feed(frame);
            return r.driver.IsStable;
        };
        // Answers 300 ms after each poll keep the line alive.
        QVERIFY(!answerAt(300, kNet));
        QVERIFY(!answerAt(1300, kNet));
        QVERIFY(!answerAt(2300, kNet));
        QVERIFY(!answerAt(3300, kNet)); // 3000 ms since the first: not more
        QVERIFY(answerAt(3301, kNet));
        QVERIFY(!answerAt(3700, "US,NT,-0000.50kg\r\n")); // motion, same value
        // Stable at once: motion does not restart the count, which has run since the first frame
        // at 300 with the same value.
        QVERIFY(answerAt(4100, kNet));
        QVERIFY(!answerAt(4500, "ST,NT,-0000.60kg\r\n")); // a change
        QVERIFY(!answerAt(5500, "ST,NT,-0000.60kg\r\n"));
        QVERIFY(!answerAt(6500, "ST,NT,-0000.60kg\r\n"));
        // The new value came at 4500, so this is exactly 3000 ms and not yet enough.
        QVERIFY(!answerAt(7500, "ST,NT,-0000.60kg\r\n"));
        QVERIFY(answerAt(7501, "ST,NT,-0000.60kg\r\n"));
        QCOMPARE(r.driver.RetryCount, 0);
    }

    void lostIndicatorClearsTheReading()
    {
        Rig<TSerial_IHG_TMI_LP7510_Auto> r;
        QVERIFY(r.driver.Connect());
        r.link->feed(kNet);
        QVERIFY(r.driver.IsWeightValid);
        // Poll at 300, timeouts at 1800, 3300, 4800 (retries), 6300 (report).
        r.clock.Advance(6300);
        // One event for the reading and one for the report; the three retries raise none.
        QCOMPARE(r.events, 2);
        QVERIFY(!r.driver.IsWeightValid);
        QCOMPARE(r.driver.GrossValue, 0.0);
        // A frame alone brings the line back, without a new Connect.
        r.link->feed(kNet);
        QVERIFY(r.driver.IsCommunicationOk && r.driver.IsWeightValid);
        r.driver.Disconnect();
        QVERIFY(!r.driver.IsWeightValid);
    }
};

QTEST_GUILESS_MAIN(TestIhgTmi)
#include "TestIhgTmi.moc"
