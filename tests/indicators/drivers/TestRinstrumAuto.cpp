/*
 * Feeds bytes over an in-memory serial link to a driver that is never asked for a reading, and
 * checks the change events and field values that come out. Auto joins clock, link and driver and
 * turns each OnChange into one text line, so most tests compare whole lists of lines. Framed puts
 * STX and ETX around a text; of the lengths tried here, only 11 and 17 characters give events. No
 * test moves the clock, so no result depends on elapsed time.
 */
#include "DriverRig.h"
#include "InMemoryLinks.h"
#include "TManualClock.h"
#include "indSerial_RinstrumAuto.h"

#include <QTest>

namespace {
QByteArray Framed(const QByteArray &inner)
{
    return '\x02' + inner + '\x03';
}

// STX, sign, 7-character value, status, ETX.
const QByteArray kMinus125G = Framed("-  12.50G");

// A connected driver with a log of its events. Each line holds the fields as they stood when
// OnChange came, so two frames in one feed can still be told apart afterwards.
struct Auto
{
    TManualClock clock;
    // Must stay above driver: members are initialised in order of declaration, and driver's
    // constructor takes this pointer.
    TMemorySerialLink *link = new TMemorySerialLink;
    TSerialRinstrum_Auto driver{link};
    QStringList events;

    Auto()
    {
        driver.PortName = "/dev/ttyTEST";
        // Connected before Connect() runs, so an event raised while the port opens would be logged
        // too.
        QObject::connect(&driver, &TTransmission::OnChange, [this] {
            events << QStringLiteral("%1 valid=%2 stable=%3 range=%4 kind=%5 tare=%6")
                          .arg(driver.GrossValue)
                          .arg(driver.IsWeightValid)
                          .arg(driver.IsStable)
                          .arg(driver.IsOutOfRange)
                          .arg(driver.ValueKind)
                          .arg(driver.TareValue);
        });
        driver.Connect();
    }
};
} // namespace

class TestRinstrumAuto : public QObject
{
    Q_OBJECT
private slots:
    // A single G frame already gives a stable reading: here stability comes from the status
    // letter, not from a weight that stays the same for some time.
    void reading()
    {
        Auto a;
        QCOMPARE(kMinus125G.size(), 11);
        // STX, blank sign, 7-character value, N, six more characters and ETX: 1+1+7+1+6+1 = 17.
        QCOMPARE(Framed("    3.25N123456").size(), 17);
        // Starts away from 0 so that the check below proves the frame resets the tare.
        a.driver.TareValue = 4;
        a.link->feed(kMinus125G);
        QCOMPARE(a.events.size(), 1);
        QCOMPARE(a.driver.GrossValue, -12.5);
        QCOMPARE(a.driver.NetValue, -12.5);
        QCOMPARE(a.driver.TareValue, 0.0);
        QVERIFY(a.driver.IsStable && a.driver.IsWeightValid && a.driver.IsCommunicationOk);
        QCOMPARE(a.driver.ValueKind, 2);
        QVERIFY(a.link->takeWritten().isEmpty()); // nothing is ever sent
    }

    // Each row gets a new driver, so a field its frame leaves alone shows the starting value: the
    // overload row reports gross 0, not 99.99.
    void frames_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("garbage before STX")
            << ("xy\x03z" + kMinus125G) << QStringList{"-12.5 valid=1 stable=1 range=0 kind=2 tare=0"};
        QTest::newRow("17 characters") << Framed("    3.25N123456")
                                       << QStringList{"3.25 valid=1 stable=1 range=0 kind=1 tare=0"};
        QTest::newRow("two zeros") << Framed("      00N") << QStringList{"0 valid=1 stable=1 range=0 kind=1 tare=0"};
        QTest::newRow("zeros inside a value stay")
            << Framed("   100.5N") << QStringList{"100.5 valid=1 stable=1 range=0 kind=1 tare=0"};
        QTest::newRow("motion") << Framed("+   1.00M") << QStringList{"1 valid=1 stable=0 range=0 kind=1 tare=0"};
        QTest::newRow("overload") << Framed("   99.99O") << QStringList{"0 valid=0 stable=0 range=1 kind=1 tare=0"};
        QTest::newRow("error") << Framed("   99.99E") << QStringList{"0 valid=0 stable=0 range=1 kind=1 tare=0"};
        QTest::newRow("not a number") << Framed("   --.--G") << QStringList{"0 valid=0 stable=0 range=0 kind=1 tare=0"};
        // A wrong length gives no event at all, while a frame of the right length with unreadable
        // text still gives one with valid=0.
        QTest::newRow("12-character frame dropped") << Framed("-  12.50G0") << QStringList{};
        QTest::newRow("18 characters without a frame") << QByteArray(18, 'a') << QStringList{};
        // The second STX starts afresh: the five characters before it are lost and only -12.5 is
        // reported.
        QTest::newRow("restart inside a frame")
            << ("\x02-  1" + kMinus125G) << QStringList{"-12.5 valid=1 stable=1 range=0 kind=2 tare=0"};

        // Frames damaged on the line after a good one: no valid reading, the values stay.
        const QStringList thenDamaged{"-12.5 valid=1 stable=1 range=0 kind=2 tare=0",
                                      "-12.5 valid=0 stable=1 range=0 kind=2 tare=0"};
        QTest::newRow("sign damaged to a digit") << kMinus125G + Framed("1  12.50G") << thenDamaged;
        QTest::newRow("status damaged to a letter") << kMinus125G + Framed("   99.99X") << thenDamaged;
        QTest::newRow("NUL for the first digit") << kMinus125G + Framed(WithNul("-  ~2.50G")) << thenDamaged;
    }

    void frames()
    {
        QFETCH(QByteArray, input);
        QFETCH(QStringList, events);
        Auto a;
        a.link->feed(input);
        QCOMPARE(a.events, events);
        // Holds for dropped input too, so a row must not end in an unfinished frame; that case is
        // tested on its own below.
        QVERIFY(a.driver.ReceiveBuffer().isEmpty());
    }

    void frameStartIsKeptAndJunkIsDropped()
    {
        Auto a;
        // One character more than the longest frame, and no STX among them.
        a.link->feed(QByteArray(18, 'a'));
        QVERIFY(a.driver.ReceiveBuffer().isEmpty());
        a.link->feed(kMinus125G.left(5));
        QCOMPARE(a.driver.ReceiveBuffer(), kMinus125G.left(5)); // an unfinished frame waits
        a.link->feed(kMinus125G.mid(5));
        QCOMPARE(a.events.size(), 1);
        a.link->feed("\x02" + QByteArray(17, '1')); // longer than any frame: dropped
        QVERIFY(a.driver.ReceiveBuffer().isEmpty());
    }

    void sameEventsWhateverTheBatches()
    {
        const QByteArray stream = "noise" + kMinus125G + Framed("    3.25N123456") + "\x02 bad\x03" +
                                  Framed("+   1.00M") + "zz" + Framed("   99.99O") + Framed("      00N") +
                                  Framed("-  12.50G") + QByteArray("\x02   7", 5);
        Auto whole;
        whole.link->feed(stream);
        // Seven STX to ETX pieces are in the stream, but the short "bad" one gives no event.
        QCOMPARE(whole.events.size(), 6);

        Auto bytes;
        for (char c : stream)
            bytes.link->feed(QByteArray(1, c));
        QCOMPARE(bytes.events, whole.events);

        Auto pairs; // two frames per batch, cut right after every second ETX
        qsizetype from = 0;
        int etx = 0;
        for (qsizetype i = 0; i < stream.size(); ++i) {
            // The count rises only at an ETX and includes the one of the "bad" piece. With seven
            // in the stream the cuts fall after the second, fourth and sixth; the feed after the
            // loop brings the seventh frame and the unfinished tail.
            if (stream[i] == '\x03' && ++etx % 2 == 0) {
                pairs.link->feed(stream.mid(from, i + 1 - from));
                from = i + 1;
            }
        }
        pairs.link->feed(stream.mid(from));
        QCOMPARE(pairs.events, whole.events);
        QCOMPARE(pairs.driver.ReceiveBuffer(), QByteArray("\x02   7"));
    }
};

QTEST_GUILESS_MAIN(TestRinstrumAuto)
#include "TestRinstrumAuto.moc"
