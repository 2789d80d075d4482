#include "DriverRig.h"

#include <QTest>

namespace {
// Bytes that cannot begin a frame of the replayed types.
const QByteArray kStray("\r\n\x00#*\n", 6);
const QByteArray kNet("ST,NT,-0000.50kg\r\n");

} // namespace

// The IHG TMI LP7510: polled with zero and tare (24) and continuous (23), one 18-character frame.
class TestIhgTmi : public QObject
{
    Q_OBJECT
private slots:
    void frames_data()
    {
        AddFrameColumns();
        QCOMPARE(kNet.size(), 18);
        // Polled: stable only after more than 3000 ms of the same values, so not yet.
        AddFrameRow(
            "polled net", 24, {kNet},
            "gross=-0.5 net=-0.5 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read events=1 written=520a0d");
        AddFrameRow(
            "polled unstable gross", 24, {"US,GS,+0012.00kg\r\n"},
            "gross=12 net=12 tare=0 valid=1 stable=0 range=0 kind=2 alibi=0 pending=read events=1 written=520a0d");
        AddFrameRow(
            "polled blank sign", 24, {"ST,XX, 0012.00kg\r\n"},
            "gross=12 net=12 tare=0 valid=1 stable=0 range=0 kind=2 alibi=0 pending=read events=1 written=520a0d");
        AddFrameRow(
            "polled overload keeps the rest", 24, {kNet, "OL,GS,+9999.99kg\r\n"},
            "gross=-0.5 net=-0.5 tare=0 valid=1 stable=0 range=1 kind=1 alibi=0 pending=read events=2 written=520a0d");
        AddFrameRow(
            "polled not a number keeps the values", 24, {kNet, "ST,NT,+00ab.00kg\r\n"},
            "gross=-0.5 net=-0.5 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read events=2 written=520a0d");
        AddFrameRow(
            "polled answer behind noise", 24, {"\r\n?" + kNet},
            "gross=-0.5 net=-0.5 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read events=1 written=520a0d");
        AddFrameRow("polled short answer waits", 24, {kNet.left(17)},
                    "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read events=0 written=520a0d",
                    false);
        // Continuous: the status is the stability, at once.
        AddFrameRow("continuous net", 23, {kNet},
                    "gross=-0.5 net=-0.5 tare=0 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read events=1");
        AddFrameRow("continuous unstable", 23, {"US,GS,+0012.00kg\r\n"},
                    "gross=12 net=12 tare=0 valid=1 stable=0 range=0 kind=2 alibi=0 pending=read events=1");
        AddFrameRow("continuous overload", 23, {kNet, "OL,GS,+9999.99kg\r\n"},
                    "gross=-0.5 net=-0.5 tare=0 valid=1 stable=1 range=1 kind=1 alibi=0 pending=read events=2");
        AddFrameRow("continuous other status changes nothing", 23, {"XX,GS,+0012.00kg\r\n"},
                    "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read events=1");
        AddFrameRow("continuous 17 then 2 discarded", 23, {kNet.left(17), "\r\n"},
                    "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read events=0", false);
        AddFrameRow("continuous 19 in one read discarded", 23, {" " + kNet},
                    "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read events=0", false);
    }

    void frames()
    {
        QFETCH(int, typeId);
        CheckFrameRow(kStray, typeId != 23);
    }

    // Frames damaged on the line after a good one: a status the indicator does not send, a sign position holding
    // anything but "+", "-" or a blank, a control character for a digit. None is a reading; the values stay.
    void damagedFrames_data()
    {
        AddFrameColumns();
        const char *polledKept = "gross=-0.5 net=-0.5 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read "
                                 "events=2 written=520a0d";
        const char *continuousKept =
            "gross=-0.5 net=-0.5 tare=0 valid=0 stable=1 range=0 kind=1 alibi=0 pending=read events=2";
        AddFrameRow("continuous status damaged", 23, {kNet, "S#,GS,+0012.00kg\r\n"}, continuousKept);
        AddFrameRow("continuous sign damaged to a digit", 23, {kNet, "ST,NT,10000.50kg\r\n"}, continuousKept);
        AddFrameRow("polled sign damaged to a letter", 24, {kNet, "ST,NT,k0000.50kg\r\n"}, polledKept);
        AddFrameRow("polled NUL for a digit", 24, {kNet, WithNul("ST,NT,-  ~2.50kg\r\n")}, polledKept);
    }

    void damagedFrames() { frames(); }

    void zeroThenTareThenRead()
    {
        TDriverRig r(24, {.Connect = false});
        QVERIFY(r.driver().Connect());
        r.driver().ZeroRequested = true;
        r.driver().TareRequested = true;
        r.driver().AlibiRequested = true; // no alibi command: ignored
        r.clock.Advance(300);
        QCOMPARE(r.line.takeWritten(), QByteArray("\x5a\x0a\x0d"));
        r.feed("?"); // any answer acknowledges
        QCOMPARE(r.events.size(), 1);
        r.clock.Advance(300);
        QCOMPARE(r.line.takeWritten(), QByteArray("\x54\x0a\x0d"));
        r.feed("\r");
        QCOMPARE(r.events.size(), 2);
        r.clock.Advance(299);
        QVERIFY(r.line.takeWritten().isEmpty());
        r.clock.Advance(1);
        QCOMPARE(r.line.takeWritten(), QByteArray("\x52\x0a\x0d"));
        QVERIFY(!r.driver().ZeroRequested && !r.driver().TareRequested && r.driver().AlibiRequested);
    }

    void unansweredZeroIsNotRepeated()
    {
        TDriverRig r(24, {.Connect = false});
        QVERIFY(r.driver().Connect());
        r.driver().ZeroRequested = true;
        r.clock.Advance(300);
        QCOMPARE(r.line.takeWritten(), QByteArray("Z\n\r"));
        r.clock.Advance(1500);
        QCOMPARE(r.line.takeWritten(), QByteArray("R\n\r"));
        QCOMPARE(r.driver().RetryCount, 1);
    }

    // Polled: stable after more than 3000 ms of the same values while the status says stable.
    void polledStabilityOverTime()
    {
        TDriverRig r(24, {.Connect = false});
        QVERIFY(r.driver().Connect());
        auto answerAt = [&](qint64 at, const QByteArray &frame) {
            r.clock.Advance(at - r.clock.ElapsedMs());
            r.feed(frame);
            return r.driver().IsStable;
        };
        // Answers 300 ms after each poll keep the line alive.
        QVERIFY(!answerAt(300, kNet));
        QVERIFY(!answerAt(1300, kNet));
        QVERIFY(!answerAt(2300, kNet));
        QVERIFY(!answerAt(3300, kNet)); // 3000 ms since the first: not more
        QVERIFY(answerAt(3301, kNet));
        QVERIFY(!answerAt(3700, "US,NT,-0000.50kg\r\n")); // motion, same value
        QVERIFY(answerAt(4100, kNet));
        QVERIFY(!answerAt(4500, "ST,NT,-0000.60kg\r\n")); // a change
        QVERIFY(!answerAt(5500, "ST,NT,-0000.60kg\r\n"));
        QVERIFY(!answerAt(6500, "ST,NT,-0000.60kg\r\n"));
        QVERIFY(!answerAt(7500, "ST,NT,-0000.60kg\r\n"));
        QVERIFY(answerAt(7501, "ST,NT,-0000.60kg\r\n"));
        QCOMPARE(r.driver().RetryCount, 0);
    }

    void lostIndicatorClearsTheReading()
    {
        TDriverRig r(23, {.Connect = false});
        QVERIFY(r.driver().Connect());
        r.feed(kNet);
        QVERIFY(r.driver().IsWeightValid);
        // Poll at 300, timeouts at 1800, 3300, 4800 (retries), 6300 (report).
        r.clock.Advance(6300);
        QCOMPARE(r.events.size(), 2);
        QVERIFY(!r.driver().IsWeightValid);
        QCOMPARE(r.driver().GrossValue, 0.0);
        r.feed(kNet);
        QVERIFY(r.driver().IsCommunicationOk && r.driver().IsWeightValid);
        r.driver().Disconnect();
        QVERIFY(!r.driver().IsWeightValid);
    }
};

QTEST_GUILESS_MAIN(TestIhgTmi)
#include "TestIhgTmi.moc"
