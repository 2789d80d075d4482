#include "DriverRig.h"
#include "uTimer.h"

#include <QTest>

namespace {
// Bytes that cannot begin a frame of the replayed types.
const QByteArray kStray("\r\n\x00#*\n", 6);
const QByteArray kFrame("ST,GS,+0001.23kg\r\n");

// A change event as the consumer saw it.
struct Event
{
    bool comm;
    bool valid;
    bool stable;
    double gross;
};

} // namespace

// The RVK line frame in its three shapes: continuous (4, 6-8, 11-13), command mode (10, 14), print mode (5, 9).
class TestRvkLineFrame : public QObject
{
    Q_OBJECT
private slots:
    void frames_data()
    {
        AddFrameColumns();
        AddFrameRow("in three pieces", 4, {"ST,GS,+0", "001.23k", "g\r\n"},
                    "gross=1.23 net=1.23 tare=0 valid=1 stable=1 range=0 kind=2 alibi=0 pending=read events=1");
        AddFrameRow("unstable net, negative", 6, {"US,NT,-0000.50kg\r"},
                    "gross=-0.5 net=-0.5 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read events=1");
        AddFrameRow("overload keeps the values", 7, {kFrame, "OL,GS,+9999.99kg\r"},
                    "gross=1.23 net=1.23 tare=0 valid=0 stable=0 range=1 kind=2 alibi=0 pending=read events=2");
        AddFrameRow("tare kind, value as gross and net", 8, {"ST,TR,+0002.00kg\r"},
                    "gross=2 net=2 tare=0 valid=1 stable=1 range=0 kind=3 alibi=0 pending=read events=1");
        AddFrameRow("blanks inside the value skipped", 11, {"ST,GS,+   1.5 kg\r"},
                    "gross=1.5 net=1.5 tare=0 valid=1 stable=1 range=0 kind=2 alibi=0 pending=read events=1");
        AddFrameRow("point and comma: no number", 12, {kFrame, "ST,GS,+1.234,5kg\r"},
                    "gross=0 net=0 tare=0 valid=0 stable=1 range=0 kind=2 alibi=0 pending=read events=2");
        AddFrameRow("stray characters before", 13, {"xy" + kFrame},
                    "gross=1.23 net=1.23 tare=0 valid=1 stable=1 range=0 kind=2 alibi=0 pending=read events=1");
        AddFrameRow("unknown kind keeps the kind", 4, {"US,NT,+0003.00kg\r", "ST,XX,+0004.00kg\r"},
                    "gross=4 net=4 tare=0 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read events=2");
        AddFrameRow("31 characters without a status word", 4, {QByteArray(31, 'x')},
                    "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read events=0");
        AddFrameRow("frame too long before its CR", 6, {"ST,GS,+0001.23kg" + QByteArray(15, '.') + "\r\n"},
                    "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read events=0");
        // A frame under 14 characters is dropped at its CR instead of being glued to the next one.
        AddFrameRow("short frame dropped", 5, {"ST,GS,+00012\r", "ST,GS,+0001.23kg\r"},
                    "gross=1.23 net=1.23 tare=0 valid=1 stable=1 range=0 kind=2 alibi=0 pending=read events=1");
        AddFrameRow("short frame alone", 9, {"ST,GS,+00012\r"},
                    "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read events=0");
        AddFrameRow("two frames in one read, in order", 7, {kFrame + "US,GS,-0002.00kg\r\n"},
                    "gross=-2 net=-2 tare=0 valid=1 stable=0 range=0 kind=2 alibi=0 pending=read events=2");
        AddFrameRow("print mode overload", 9, {"OL,GS,+9999.99kg\r\n"},
                    "gross=0 net=0 tare=0 valid=0 stable=0 range=1 kind=1 alibi=0 pending=read events=1");
        AddFrameRow("command mode answer", 10, {kFrame},
                    "gross=1.23 net=1.23 tare=0 valid=1 stable=1 range=0 kind=2 alibi=0 pending=read events=1 "
                    "written=52570d0a");
        AddFrameRow(
            "command mode, the other class", 14, {"US,NT,+0000.00kg\r\n"},
            "gross=0 net=0 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read events=1 written=52570d0a");
    }

    void frames() { CheckFrameRow(kStray); }

    // The frame has no checksum: a value field or sign that a fault on the line changed, or a frame that lost a
    // character before its value, is no reading, on every type that reads the line frame. Blanks around the number,
    // the unit behind a short one, a number without decimals and any separators are still read.
    void valueFieldOfEveryLineFrameType_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        const struct
        {
            const char *name;
            const char *frame;
            bool valid;
            double value;
        } cases[] = {
            {"zero padded", "ST,GS,+0123.45kg\r\n", true, 123.45},
            {"blanks around", "ST,GS,+ 1.5   kg\r\n", true, 1.5},
            {"short value, then its unit", "ST,GS,- 12.3kg\r\n", true, -12.3},
            {"a character between digits", "ST,GS,+ 1#3.45kg\r\n", false, 0},
            {"a letter between digits", "ST,GS,+ 1k3.45kg\r\n", false, 0},
            {"digits after the unit", "ST,GS,+ kg 1.5\r\n", false, 0},
            {"a sign inside the field", "ST,GS,+ -12.5kg\r\n", false, 0},
            {"a control character", "ST,GS,+ 12\x01.5kg\r\n", false, 0},
            {"two points", "ST,GS,+ 1.2.3kg\r\n", false, 0},
            {"a blank among the digits", "ST,GS,+0123 45kg\r\n", false, 0},
            {"a blank before the point", "ST,GS,+ 12 .05kg\r\n", false, 0},
            {"a digit at the sign", "ST,GS,10001.23kg\r\n", false, 0},
            {"a letter at the sign", "ST,GS,k0001.23kg\r\n", false, 0},
            {"the comma before the sign lost", "ST,GS-0001.23kg\r\n", false, 0},
            {"the comma before a padded minus lost", "ST,GS-   12.5kg\r\n", false, 0},
            {"no decimals", "ST,GS,+ 12345kg\r\n", true, 12345},
            {"other separators", "ST;GS;-0001.23kg\r\n", true, -1.23},
            {"blank separators", "ST GS -  12.5 kg\r\n", true, -12.5},
        };
        for (int typeId = 4; typeId <= 14; ++typeId)
            for (const auto &one : cases)
                QTest::addRow("%d %s", typeId, one.name) << typeId << QByteArray(one.frame) << one.valid << one.value;
    }

    void valueFieldOfEveryLineFrameType()
    {
        QFETCH(int, typeId);
        QFETCH(QByteArray, frame);
        QFETCH(bool, valid);
        QFETCH(double, value);
        TDriverRig rig(typeId);
        rig.poll();
        rig.feed(kFrame);
        QVERIFY(rig.driver().IsWeightValid);
        rig.poll();
        rig.feed(frame);
        QCOMPARE(rig.events.size(), 2);
        QCOMPARE(rig.driver().IsWeightValid, valid);
        QCOMPARE(rig.driver().GrossValue, value);
        QCOMPARE(rig.driver().NetValue, value);
    }

    void startedFramesWaitAndJunkIsDropped()
    {
        TDriverRig rig(4);
        rig.poll();
        rig.feed("\r\nab");
        QVERIFY(rig.driver().ReceiveBuffer().isEmpty());
        rig.feed("xS"); // may be the first half of a status word
        QCOMPARE(rig.driver().ReceiveBuffer(), QByteArray("S"));
        rig.feed("T,GS,+0001.23kg" + QByteArray(14, ' ')); // 30 characters of a started frame
        QCOMPARE(rig.driver().ReceiveBuffer().size(), 30);
        rig.feed(" "); // 31 without CR
        QVERIFY(rig.driver().ReceiveBuffer().size() < 31);
        QVERIFY(!rig.driver().ReceiveBuffer().startsWith("ST"));
        QVERIFY(rig.events.isEmpty());
    }

    // Continuous RVK: three silent retries, then every timeout reports cleared values; IsWeightValid and IsStable
    // stay as the last frame left them.
    void timeoutsKeepWeightValidity()
    {
        TDriverRig r(4, {.Connect = false});
        QList<Event> seen;
        connect(&r.driver(), &TTransmission::OnChange, this, [&] {
            const TTransmission &d = r.driver();
            seen << Event{d.IsCommunicationOk, d.IsWeightValid, d.IsStable, d.GrossValue};
        });
        QCOMPARE(r.driver().ValueKind, 0); // until the port opens
        QVERIFY(r.driver().Connect());
        QCOMPARE(r.driver().ValueKind, 1);
        r.feed(kFrame);
        QCOMPARE(r.events.size(), 1);
        // Poll at 300, then timeouts at 1800, 3300, 4800 (retries) and 6300, 7800 (reports).
        r.clock.Advance(6299);
        QCOMPARE(r.events.size(), 1);
        QCOMPARE(r.driver().RetryCount, 3);
        QVERIFY(!r.driver().IsCommunicationOk);
        QCOMPARE(r.driver().GrossValue, 1.23);
        r.clock.Advance(1 + 1500);
        QCOMPARE(r.events.size(), 3);
        for (int i = 1; i < 3; ++i) {
            QVERIFY(!seen[i].comm);
            QVERIFY(seen[i].valid);
            QVERIFY(seen[i].stable);
            QCOMPARE(seen[i].gross, 0.0);
        }
        QCOMPARE(r.driver().NetValue, 0.0);
        QVERIFY(r.driver().IsWeightValid);
        r.feed("US,GS,+0002.00kg\r\n");
        QVERIFY(r.driver().IsCommunicationOk);
        QCOMPARE(r.driver().RetryCount, 0);
        QCOMPARE(r.driver().GrossValue, 2.0);
    }

    // Disconnect leaves IsWeightValid; a request on the closed port still arms the timeout, which reopens it.
    void closedPortIsReopenedByTheTimeout()
    {
        TDriverRig r(4, {.Connect = false});
        QVERIFY(r.driver().Connect());
        r.feed(kFrame);
        r.driver().Disconnect();
        QVERIFY(r.driver().IsWeightValid);
        QVERIFY(!r.driver().IsCommunicationOk);
        QVERIFY(!r.driver().SendRequest());
        QVERIFY(r.driver().ResponseTimer->Enabled());
        r.clock.Advance(1500);
        QVERIFY(r.line.serial()->IsOpen());
        QCOMPARE(r.line.serial()->openCount(), 2);
    }

    void commandModeRequests()
    {
        TDriverRig r(10, {.Connect = false});
        QVERIFY(r.driver().Connect());
        r.driver().ZeroRequested = true; // no such command: the flag stays and a read goes out
        r.clock.Advance(300);
        QCOMPARE(r.line.takeWrites(), QList<QByteArray>{QByteArray("\x52\x57\x0d\x0a")});
        r.feed(kFrame.left(5));
        r.clock.Advance(1000);
        r.feed(kFrame.mid(5)); // the answer came slowly, within 1500 ms of each batch
        QCOMPARE(r.events.size(), 1);
        QVERIFY(r.driver().IsCommunicationOk);
        r.clock.Advance(299);
        QVERIFY(r.line.takeWritten().isEmpty());
        r.clock.Advance(1);
        QCOMPARE(r.line.takeWritten(), QByteArray("RW\r\n"));
        r.clock.Advance(1500); // unanswered: asked again
        QCOMPARE(r.line.takeWritten(), QByteArray("RW\r\n"));
        QCOMPARE(r.driver().RetryCount, 1);
        QVERIFY(r.driver().ZeroRequested);
        // Silence: values zeroed from the fourth timeout, IsWeightValid kept, the request repeated each time.
        r.clock.Advance(3 * 1500);
        QCOMPARE(r.events.size(), 2);
        QVERIFY(r.driver().IsWeightValid);
        QCOMPARE(r.driver().GrossValue, 0.0);
        QCOMPARE(r.line.takeWrites().size(), 3);
    }

    void printModeIsAliveFromTheOpen()
    {
        TDriverRig r(5, {.Connect = false});
        QVERIFY(r.driver().IsPrintMode);
        QVERIFY(r.driver().Connect());
        QVERIFY(r.driver().IsCommunicationOk);
        r.clock.Advance(60000);
        QVERIFY(r.events.isEmpty());
        QVERIFY(r.driver().IsCommunicationOk);
        QVERIFY(r.line.takeWritten().isEmpty());
        r.feed(kFrame + kFrame);
        QCOMPARE(r.events.size(), 2); // every printout is a weighing
        r.driver().Disconnect();
        QVERIFY(!r.driver().IsCommunicationOk);
    }
};

QTEST_GUILESS_MAIN(TestRvkLineFrame)
#include "TestRvkLineFrame.moc"
