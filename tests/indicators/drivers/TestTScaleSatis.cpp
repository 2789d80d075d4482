/*
 * Runs the drivers of types 27 to 30 on the in-memory rig and compares their events with expected
 * reading texts. Type 27 is polled and answers with 17-character lines, 28 and 29 take
 * 18-character status lines without being asked, and 30 reads a bare value line. The tests cover
 * requests, framing, damaged lines, range and stability, with time moved only by the rig's clock.
 */
#include "DriverRig.h"

#include <QTest>

namespace {

// Status 1-2, kind 4-5, sign 6, value 7-13, 16 characters and LF.
QByteArray Answer(const char *status, const char *kind, char sign, const char *value)
{
    // Starting from a QByteArray makes each + append text; two plain char pointers cannot be
    // added. The value must have 7 characters or the line loses its length.
    return QByteArray(status) + "," + kind + sign + value + "kg\r\n";
}

// Status 1-2, kind 4-5, sign 7, value 8-14, LF at 18.
QByteArray Line(const char *status, const char *kind, char sign, const char *value)
{
    return QByteArray(status) + "," + kind + "," + sign + value + "kg\r\n";
}

// The status is ST, yet readings of this line are expected with stable=0: a first value has not
// stood for any time.
const QByteArray kNet25 = Line("ST", "NT", '-', "0002.50");

} // namespace

class TestTScaleSatis : public QObject
{
    Q_OBJECT
private slots:
    void framesOfTheTests()
    {
        QCOMPARE(Answer("ST", "NT", '-', "0002.50").size(), 17);
        QCOMPARE(kNet25.size(), 18);
    }

    // Zero and tare have no answer of their own on type 27. The command is sent together with R,
    // and the weight that comes back completes the poll.
    void polledRequests()
    {
        TDriverRig p(27);
        QCOMPARE(p.poll(), QByteArray("R"));
        p.feed(Answer("ST", "GS", ' ', "  12.50"));
        p.driver().ZeroRequested = true;
        p.driver().TareRequested = true;
        p.driver().AlibiRequested = true;
        // Setting the flags sends nothing by itself; they wait for the next poll.
        QCOMPARE(p.line.takeWrites(), QList<QByteArray>{});
        QCOMPARE(p.poll(), QByteArray("ZR")); // back to back, one request per poll
        // What is awaited is the weight, not an echo of the zero. The tare flag is still set and
        // goes out with the following poll.
        QCOMPARE(p.driver().PendingRequest, TRequestKind::rkRead);
        p.feed(Answer("ST", "GS", ' ', "   0.00"));
        QCOMPARE(p.driver().GrossValue, 0.0); // the answer is a weight
        QCOMPARE(p.poll(), QByteArray("TR"));
        p.feed(Answer("ST", "NT", ' ', "   0.00"));
        QCOMPARE(p.poll(), QByteArray("R"));
        // The polls sent nothing for the alibi flag and left it set.
        QVERIFY(p.driver().AlibiRequested);
    }

    void polledAnswers()
    {
        TDriverRig p(27);
        p.poll();
        p.feed(Answer("US", "NT", '-', "0002.50"));
        QCOMPARE(p.events,
                 QStringList{"gross=-2.5 net=-2.5 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read"});
        p.poll();
        p.feed(Answer("OL", "GS", '+', "  12.50") + "x"); // "OL" means nothing; a stray byte after the LF
        QCOMPARE(p.events.last(),
                 QStringLiteral("gross=12.5 net=12.5 tare=0 valid=1 stable=0 range=0 kind=2 alibi=0 pending=read"));
        p.poll();
        // 14 characters instead of 17. The short line raises no event and leaves the request open,
        // so the full answer fed next is taken without another poll.
        p.feed("ST,GS 12.5kg\r\n"); // a shorter line is dropped at its LF
        QCOMPARE(p.events.size(), 2);
        // The value field has the right length but no number: an event comes, 12.5 stays, and only
        // the valid flag falls.
        p.feed(Answer("ST", "GS", ' ', "  --.--"));
        QCOMPARE(p.events.last(),
                 QStringLiteral("gross=12.5 net=12.5 tare=0 valid=0 stable=0 range=0 kind=2 alibi=0 pending=read"));
    }

    void stabilityNeedsStatusAndTime_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::newRow("27") << 27;
        QTest::newRow("28") << 28;
        QTest::newRow("29") << 29;
    }

    // Stable needs both the status ST and a weight unchanged for more than 1500 ms. Types 28 and
    // 29 need no request; for them the poll just moves the clock on.
    void stabilityNeedsStatusAndTime()
    {
        QFETCH(int, typeId);
        TDriverRig rig(typeId);
        auto feed = [&](const char *status) {
            rig.poll();
            rig.feed(typeId == 27 ? Answer(status, "GS", ' ', "   5.00") : Line(status, "GS", ' ', "   5.00"));
        };
        feed("ST"); // 300 ms: the weight changes
        for (int i = 0; i < 5; ++i)
            feed("ST");
        QVERIFY(!rig.driver().IsStable); // 1800 ms: exactly 1500 ms unchanged
        // At 2100 ms the time has passed, but US withholds stability. It does not restart the
        // time: ST at 2400 ms is stable at once, 2100 ms after the change.
        feed("US");
        QVERIFY(!rig.driver().IsStable);
        feed("ST");
        QVERIFY(rig.driver().IsStable);
        QCOMPARE(rig.driver().ValueKind, 2);
    }

    void statusLines_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("events");
        const QString net25 =
            QStringLiteral("gross=-2.5 net=-2.5 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read");
        for (int typeId : {28, 29}) {
            QTest::addRow("%d: net", typeId) << typeId << kNet25 << QStringList{net25};
            QTest::addRow("%d: stray bytes and LF before", typeId) << typeId << ("xy\n" + kNet25) << QStringList{net25};
            // Without an LF of their own the stray bytes join the line, making it 20 characters
            // long, and it gives no reading.
            QTest::addRow("%d: without the LF the start is dropped", typeId)
                << typeId << ("xy" + kNet25) << QStringList{};
            QTest::addRow("%d: two in one read", typeId) << typeId << (kNet25 + kNet25) << QStringList{net25, net25};
            QTest::addRow("%d: too long a line", typeId)
                << typeId << ("12345678901234567890\n" + kNet25) << QStringList{net25};
            // The kind stays 1 although the line says GS: it is taken over only with a readable
            // value.
            QTest::addRow("%d: no number", typeId)
                << typeId << Line("ST", "GS", ' ', "  --.--")
                << QStringList{"gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read"};
        }
        // On type 29 OL sets the range flag beside a valid value. Type 28 reads the same line
        // without regard to OL, and on 29 the flag is set even when there is no number.
        QTest::newRow("29: OL with a value")
            << 29 << Line("OL", "GS", ' ', "  99.90")
            << QStringList{"gross=99.9 net=99.9 tare=0 valid=1 stable=0 range=1 kind=2 alibi=0 pending=read"};
        QTest::newRow("28: OL ignored")
            << 28 << Line("OL", "GS", ' ', "  99.90")
            << QStringList{"gross=99.9 net=99.9 tare=0 valid=1 stable=0 range=0 kind=2 alibi=0 pending=read"};
        QTest::newRow("29: OL without a value")
            << 29 << Line("OL", "GS", ' ', "-------")
            << QStringList{"gross=0 net=0 tare=0 valid=0 stable=0 range=1 kind=1 alibi=0 pending=read"};
    }

    void statusLines()
    {
        QFETCH(int, typeId);
        QFETCH(QByteArray, input);
        QFETCH(QStringList, events);
        const TRigMaker make = [typeId] { return std::make_unique<TDriverRig>(typeId); };
        QCOMPARE(Replay(make, {input}).events, events);
        CheckReplays(make, {input}, {}, false);
    }

    // A good line, then the same one damaged on the line: a sign position holding anything but "+", "-" or a blank,
    // a control character for a digit, a leading digit turned into a sign. The damaged line is no reading; the
    // values stay.
    void damagedLines_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QByteArray>("good");
        QTest::addColumn<QByteArray>("damaged");
        QTest::addColumn<QString>("reading");
        // The %1 is filled with 1 for the good line and 0 for the damaged one, so both events must
        // show the same weights.
        const QString net = "gross=-12.35 net=-12.35 tare=0 valid=%1 stable=0 range=0 kind=1 alibi=0 pending=read";
        // If the bad sign were merely skipped, the line would read as +12.35 and turn the weight
        // around.
        QTest::newRow("27 sign damaged to a digit")
            << 27 << Answer("ST", "NT", '-', "  12.35") << Answer("ST", "NT", '1', "  12.35") << net;
        QTest::newRow("28 sign damaged to a digit")
            << 28 << Line("ST", "NT", '-', "  12.35") << Line("ST", "NT", '1', "  12.35") << net;
        QTest::newRow("29 NUL for a digit")
            << 29 << Line("ST", "NT", '-', "  12.35") << WithNul("ST,NT,-  ~2.35kg\r\n") << net;
        // Type 30 has no separate sign position; its first 8 characters are the number, and "+.25"
        // would otherwise pass as 0.25.
        QTest::newRow("30 a leading digit turned into a sign")
            << 30 << QByteArray("    7.25 kg\n") << QByteArray("    +.25 kg\n")
            << "gross=7.25 net=7.25 tare=0 valid=%1 stable=0 range=0 kind=1 alibi=0 pending=read";
    }

    void damagedLines()
    {
        QFETCH(int, typeId);
        QFETCH(QByteArray, good);
        QFETCH(QByteArray, damaged);
        QFETCH(QString, reading);
        TDriverRig rig(typeId);
        rig.feed(good);
        rig.feed(damaged);
        QCOMPARE(rig.events, QStringList({reading.arg(1), reading.arg(0)}));
    }

    void satisValueLine()
    {
        TDriverRig s(30);
        // The two parts make "   -2.50 kg" and LF, 12 characters; the first part must wait in the
        // buffer.
        s.feed("   -2.5");
        s.feed("0 kg\n"); // split over two reads
        QCOMPARE(s.events,
                 QStringList{"gross=-2.5 net=-2.5 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read"});
        s.feed("123456789abcd"); // 13 characters without an LF: the first 12 stay, no reading
        QCOMPARE(s.driver().ReceiveBuffer(), QByteArray("123456789abc"));
        // The LF ends the overlong line, which is dropped without an event. It does not count
        // towards the four unreadable lines below either.
        s.feed("\n");
        QCOMPARE(s.events.size(), 1);

        // Four unreadable lines in a row are out of range; the next readable one clears it.
        for (int i = 1; i <= 4; ++i) {
            s.feed("--------   \n");
            QCOMPARE(s.driver().IsOutOfRange, i == 4);
            QVERIFY(!s.driver().IsWeightValid);
        }
        s.feed("   12.50 kg\n");
        QCOMPARE(s.events.last(),
                 QStringLiteral("gross=12.5 net=12.5 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read"));
    }

    // A value line carries no status, so time alone decides, and the limit is 2000 ms here instead
    // of 1500. The loop's last line comes at exactly 2000 ms and is not stable; the one after it,
    // at 2250 ms, is.
    void satisValueLineStability()
    {
        TDriverRig s(30);
        for (int ms = 0; ms <= 2000; ms += 250) {
            s.feed("    5.00 kg\n");
            QVERIFY(!s.driver().IsStable);
            s.clock.Advance(250);
        }
        s.feed("    5.00 kg\n");
        QVERIFY(s.driver().IsStable);
    }
};

QTEST_GUILESS_MAIN(TestTScaleSatis)
#include "TestTScaleSatis.moc"
