/*
 * Feeds hand-built frames to four serial drivers on test rigs and compares the events recorded,
 * the driver's fields and the requests written. Answer() builds the 17-byte frame of the polled
 * driver (type 27), Line() the 18-byte frame of types 28 and 29, which has a second comma before
 * the sign; the F2 driver gets bare value lines written out in its tests. The polled driver is
 * asked through poll() before it is fed, while the others are fed without a request. Stability
 * depends on time too, so those tests also advance the rig's manual clock.
 */
#include "SerialDriverRig.h"
#include "indSerial_Satis_STB_7_F1.h"
#include "indSerial_Satis_STB_7_F2.h"
#include "indSerial_TScale_BWS_M.h"
#include "indSerial_TScale_BWS_M_Auto.h"

#include <QTest>

namespace {

using Polled = TSerialDriverRig<TSerial_TScale_BWS_M>;
using TScaleAuto = TSerialDriverRig<TSerial_TScale_BWS_M_Auto>;
using SatisF1 = TSerialDriverRig<TSerial_Satis_STB_7_F1>;
using SatisF2 = TSerialDriverRig<TSerial_Satis_STB_7_F2>;

// Status 1-2, kind 4-5, sign 6, value 7-13, 16 characters and LF.
QByteArray Answer(const char *status, const char *kind, char sign, const char *value)
{
    // 2 + 1 + 2 + 1 + 7 + 4 = 17 bytes, which holds only for a two-character status and kind and a
    // seven-character value. The chain must begin with a QByteArray: adding a char to a plain
    // literal would move the pointer instead of appending.
    return QByteArray(status) + "," + kind + sign + value + "kg\r\n";
}

// Status 1-2, kind 4-5, sign 7, value 8-14, LF at 18.
QByteArray Line(const char *status, const char *kind, char sign, const char *value)
{
    return QByteArray(status) + "," + kind + "," + sign + value + "kg\r\n";
}

const QByteArray kNet25 = Line("ST", "NT", '-', "0002.50");

} // namespace

class TestTScaleSatis : public QObject
{
    Q_OBJECT
private slots:
    // The fields are found by position, so a helper building the wrong length would make the other
    // tests fail, or pass, for the wrong reason.
    void framesOfTheTests()
    {
        QCOMPARE(Answer("ST", "NT", '-', "0002.50").size(), 17);
        QCOMPARE(kNet25.size(), 18);
    }

    void polledRequests()
    {
        Polled p;
        QCOMPARE(p.poll(), QByteArray("R"));
        p.feed(Answer("ST", "GS", ' ', "  12.50"));
        p.driver.ZeroRequested = true;
        p.driver.TareRequested = true;
        p.driver.AlibiRequested = true;
        // Setting the flags writes nothing by itself; they wait for the next poll.
        QCOMPARE(p.link->takeWrites(), QList<QByteArray>{});
        QCOMPARE(p.poll(), QByteArray("ZR")); // back to back, one request per poll
        // The read follows the zero command in the same write, so the driver already waits for a
        // weight and decodes the next answer as one.
        QCOMPARE(p.driver.PendingRequest, TRequestKind::rkRead);
        p.feed(Answer("ST", "GS", ' ', "   0.00"));
        QCOMPARE(p.driver.GrossValue, 0.0); // the answer is a weight
        QCOMPARE(p.poll(), QByteArray("TR"));
        p.feed(Answer("ST", "NT", ' ', "   0.00"));
        QCOMPARE(p.poll(), QByteArray("R"));
        // An alibi request has no command here: the poll sends a plain read and the flag stays
        // set.
        QVERIFY(p.driver.AlibiRequested);
    }

    void polledAnswers()
    {
        Polled p;
        p.poll();
        p.feed(Answer("US", "NT", '-', "0002.50"));
        QCOMPARE(p.events, QStringList{"g=-2.5 n=-2.5 t=0 v=1 s=0 r=0 k=1"});
        p.poll();
        p.feed(Answer("OL", "GS", '+', "  12.50") + "x"); // "OL" means nothing; a stray byte after the LF
        QCOMPARE(p.events.last(), QStringLiteral("g=12.5 n=12.5 t=0 v=1 s=0 r=0 k=2"));
        p.poll();
        // These are 14 bytes instead of 17. They raise no event and must not shift the full answer
        // that follows.
        p.feed("ST,GS 12.5kg\r\n"); // a shorter line is dropped at its LF
        QCOMPARE(p.events.size(), 2);
        // An unreadable value keeps the last weight of 12.5 and clears only its validity.
        p.feed(Answer("ST", "GS", ' ', "  --.--"));
        QCOMPARE(p.events.last(), QStringLiteral("g=12.5 n=12.5 t=0 v=0 s=0 r=0 k=2"));
    }

    void stabilityNeedsStatusAndTime_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::newRow("27") << 27;
        QTest::newRow("28") << 28;
        QTest::newRow("29") << 29;
    }

    void stabilityNeedsStatusAndTime()
    {
        QFETCH(int, typeId);
        Polled polled;
        TScaleAuto tscale;
        SatisF1 satis;
        TTransmission &d = typeId == 27   ? static_cast<TTransmission &>(polled.driver)
                           : typeId == 28 ? static_cast<TTransmission &>(tscale.driver)
                                          : satis.driver;
        TManualClock &clock = typeId == 27 ? polled.clock : typeId == 28 ? tscale.clock : satis.clock;
        // The clock moves before the frame is fed, so the nth call arrives at n x 300 ms. For type
        // 27 the same step makes the poll go out that the answer belongs to.
        auto feed = [&](const char *status) {
            clock.Advance(TTransmission::kPollIntervalMs);
            if (typeId == 27)
                polled.feed(Answer(status, "GS", ' ', "   5.00"));
            else
                (typeId == 28 ? tscale.link : satis.link)->feed(Line(status, "GS", ' ', "   5.00"));
        };
        feed("ST"); // 300 ms: the weight changes
        for (int i = 0; i < 5; ++i)
            feed("ST");
        QVERIFY(!d.IsStable); // 1800 ms: exactly 1500 ms unchanged
        // At 2100 ms the weight has been unchanged for 1800 ms, long enough, but the status denies
        // stability.
        feed("US");
        QVERIFY(!d.IsStable);
        // Stable at once at 2400 ms: the unstable frame in between did not restart the time, as
        // the weight stayed at 5.00.
        feed("ST");
        QVERIFY(d.IsStable);
        QCOMPARE(d.ValueKind, 2);
    }

    void statusLines_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("events");
        const QString net25 = QStringLiteral("g=-2.5 n=-2.5 t=0 v=1 s=0 r=0 k=1");
        for (int typeId : {28, 29}) {
            QTest::addRow("%d: net", typeId) << typeId << kNet25 << QStringList{net25};
            QTest::addRow("%d: stray bytes and LF before", typeId) << typeId << ("xy\n" + kNet25) << QStringList{net25};
            // Without an LF after "xy" the first line is 20 bytes long instead of 18, so the frame
            // is lost with the stray bytes. In the row above, the LF ends the junk as a line of
            // its own.
            QTest::addRow("%d: without the LF the start is dropped", typeId)
                << typeId << ("xy" + kNet25) << QStringList{};
            QTest::addRow("%d: two in one read", typeId) << typeId << (kNet25 + kNet25) << QStringList{net25, net25};
            QTest::addRow("%d: too long a line", typeId)
                << typeId << ("12345678901234567890\n" + kNet25) << QStringList{net25};
            // The kind stays at its initial 1 although the line says GS: a line without a number
            // does not change it.
            QTest::addRow("%d: no number", typeId)
                << typeId << Line("ST", "GS", ' ', "  --.--") << QStringList{"g=0 n=0 t=0 v=0 s=0 r=0 k=1"};
        }
        // For type 29 an overload sets the range flag and still delivers a readable value as
        // valid; type 28 leaves the flag alone for the same line.
        QTest::newRow("29: OL with a value")
            << 29 << Line("OL", "GS", ' ', "  99.90") << QStringList{"g=99.9 n=99.9 t=0 v=1 s=0 r=1 k=2"};
        QTest::newRow("28: OL ignored") << 28 << Line("OL", "GS", ' ', "  99.90")
                                        << QStringList{"g=99.9 n=99.9 t=0 v=1 s=0 r=0 k=2"};
        QTest::newRow("29: OL without a value")
            << 29 << Line("OL", "GS", ' ', "-------") << QStringList{"g=0 n=0 t=0 v=0 s=0 r=1 k=1"};
    }

    void statusLines()
    {
        QFETCH(int, typeId);
        QFETCH(QByteArray, input);
        QFETCH(QStringList, events);
        // New rigs for each run give the byte-by-byte feed the same empty start as the single
        // read. Both must give equal events, since a serial line may split a frame anywhere.
        auto run = [&](bool bytes) {
            TScaleAuto tscale;
            SatisF1 satis;
            TMemorySerialLink *link = typeId == 28 ? tscale.link : satis.link;
            if (bytes) {
                for (char c : input)
                    link->feed(QByteArray(1, c));
            } else {
                link->feed(input);
            }
            return typeId == 28 ? tscale.events : satis.events;
        };
        QCOMPARE(run(false), events);
        QCOMPARE(run(true), events);
    }

    void satisValueLine()
    {
        SatisF2 s;
        s.feed("   -2.5");
        // The two reads join to "   -2.50 kg" and LF, 12 characters in all, which is the full line
        // of this driver.
        s.feed("0 kg\n"); // split over two reads
        QCOMPARE(s.events, QStringList{"g=-2.5 n=-2.5 t=0 v=1 s=0 r=0 k=1"});
        s.feed("123456789abcd"); // 13 characters without an LF: the first 12 stay, no reading
        QCOMPARE(s.driver.ReceiveBuffer(), QByteArray("123456789abc"));
        // The LF ends the overlong text without a reading, and the lines after it are read
        // normally.
        s.feed("\n");
        QCOMPARE(s.events.size(), 1);

        // Four unreadable lines in a row are out of range; the next readable one clears it.
        for (int i = 1; i <= 4; ++i) {
            // The line has the right 12 characters, so it is the missing number that counts
            // towards the four, not a wrong length.
            s.feed("--------   \n");
            QCOMPARE(s.driver.IsOutOfRange, i == 4);
            QVERIFY(!s.driver.IsWeightValid);
        }
        s.feed("   12.50 kg\n");
        QCOMPARE(s.events.last(), QStringLiteral("g=12.5 n=12.5 t=0 v=1 s=0 r=0 k=1"));
    }

    void satisValueLineStability()
    {
        SatisF2 s;
        // The weight changes with the first line at 0 ms. At 2000 ms it has been unchanged for
        // exactly 2000 ms, which is not yet enough; the line after the loop, at 2250 ms, is the
        // first stable one. These lines carry no status, so time alone decides.
        for (int ms = 0; ms <= 2000; ms += 250) {
            s.feed("    5.00 kg\n");
            QVERIFY(!s.driver.IsStable);
            s.clock.Advance(250);
        }
        s.feed("    5.00 kg\n");
        QVERIFY(s.driver.IsStable);
    }
};

QTEST_GUILESS_MAIN(TestTScaleSatis)
#include "TestTScaleSatis.moc"
