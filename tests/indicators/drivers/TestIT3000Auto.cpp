/*
 * Feeds raw bytes to the drivers of types 20 and 21 through a TDriverRig and compares the state
 * they leave with an expected text. Line and Toledo build the input, and MakeRig presets the
 * driver so that kept and replaced values can be told apart. Each data table belongs to the slot
 * of the same name without _data, which feeds a row in one piece, checks the event count and the
 * reading, and then lets CheckReplays repeat it on fresh rigs where the row allows that. Text
 * lines end at an LF, while byte frames are recognised by the STX and an exact length.
 */
#include "DriverRig.h"
#include "Transmission.h"

#include <QTest>

namespace {
// Status at 1-2, the value at 3-12, " kg", CR LF: 17 characters.
QByteArray Line(const QByteArray &status, const QByteArray &value)
{
    // rightJustified pads but does not cut: a value of more than 10 characters would make the line
    // longer than 17. "12.50" gets five blanks in front.
    return status + value.rightJustified(10, ' ') + " kg\r\n";
}

// STX, status A, status B, status C, the weight at 5-10, the tare at 11-16, CR and a checksum: 18 bytes.
QByteArray Toledo(char statusA, char statusB, const QByteArray &weight, const QByteArray &tare)
{
    // Appending statusB as a char keeps a 0x00 in the frame, where a C string would end. The last
    // byte is 0x11 whatever the contents, so it is not computed from them. Weight and tare must
    // have 6 characters each: 1 + 3 + 12 + 2 = 18.
    return "\x02" + QByteArray(1, statusA) + statusB + ' ' + weight + tare + "\r\x11";
}

// The reading that MakeRig presets; a row that expects it shows that its input changed nothing.
const QString kBefore = "gross=7 net=7 tare=1 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read";

// The preset values are not zero and do not fit each other, as 7 - 7 is not 1. A driver that
// cleared them or recalculated the tare would therefore show up in the reading text.
std::unique_ptr<TDriverRig> MakeRig(int typeId)
{
    auto rig = std::make_unique<TDriverRig>(typeId);
    TTransmission &d = rig->driver();
    d.GrossValue = 7;
    d.NetValue = 7;
    d.TareValue = 1;
    d.IsWeightValid = true;
    d.IsStable = true;
    return rig;
}
} // namespace

// The two continuous IT3000 outputs: IT 3000 Auto's text lines and the Toledo byte frame.
class TestIT3000Auto : public QObject
{
    Q_OBJECT
private slots:
    // A line carries one value, which becomes both gross and net while the tare goes to 0. ST
    // gives stable=1, SD gives stable=0, and a comma is read as a decimal point.
    void textLines_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("events");
        QTest::addColumn<QString>("reading");
        QTest::newRow("at rest") << Line("ST", "12.50") << 1
                                 << "gross=12.5 net=12.5 tare=0 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read";
        QTest::newRow("in motion") << Line("SD", "-3,25") << 1
                                   << "gross=-3.25 net=-3.25 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 "
                                      "pending=read";
        // Dashes raise range and leave valid alone; text that is no number, as in the next row,
        // does the reverse. Both still count as an event.
        QTest::newRow("dashes") << Line("ST", "--------") << 1
                                << "gross=7 net=7 tare=1 valid=1 stable=1 range=1 kind=1 alibi=0 pending=read";
        QTest::newRow("unreadable") << Line("ST", "12.5x") << 1
                                    << "gross=7 net=7 tare=1 valid=0 stable=1 range=0 kind=1 alibi=0 pending=read";
        QTest::newRow("two lines") << Line("SD", "1.00") + Line("ST", "2.00") << 2
                                   << "gross=2 net=2 tare=0 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read";
        QTest::newRow("18 characters without LF") << QByteArray(18, '1') << 0 << kBefore;
        // The overlong text is dropped up to its LF, so the line behind it is read on its own.
        QTest::newRow("18 characters, then a line") << QByteArray(18, '1') + "\n" + Line("ST", "2.00") << 1
                                                    << "gross=2 net=2 tare=0 valid=1 stable=1 range=0 kind=1 alibi=0 "
                                                       "pending=read";
        // X stands where the LF is due, so the LF comes one character late.
        QTest::newRow("17 characters without LF") << QByteArray("ST      12.50 kgX\n") << 0 << kBefore;
        QTest::newRow("short line") << QByteArray("ST 12.50\r\n") << 0 << kBefore;
        // Damaged on the line: no reading, the values stay.
        const QString kept = "gross=7 net=7 tare=1 valid=0 stable=1 range=0 kind=1 alibi=0 pending=read";
        QTest::newRow("NUL for the first digit") << Line("ST", WithNul("~2.50")) << 1 << kept;
        // strtod would accept "+.25" as 0.25, so a successful conversion alone does not make a
        // reading.
        QTest::newRow("a leading digit turned into a sign") << Line("ST", "+.25") << 1 << kept;
    }

    void textLines()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, events);
        QFETCH(QString, reading);
        QCOMPARE(Line("ST", "12.50").size(), 17);
        std::unique_ptr<TDriverRig> rig = MakeRig(20);
        rig->feed(input);
        QCOMPARE(rig->events.size(), events);
        QCOMPARE(ReadingText(rig->driver()), reading);
        // The stray bytes end in an LF and so form a short line of their own; without it they
        // would run into the next line and make it too long.
        CheckReplays([] { return MakeRig(20); }, {input}, "zz\n");
        QVERIFY(rig->line.takeWritten().isEmpty());
    }

    // The low bits of status A hold the code: '4' is 0x34, '"' is 0x22. Code 4 multiplies the
    // counts by 10, so 001234 becomes 12340; code 2 takes the number as written. In status B, bit
    // 0 means net, bit 1 negative, bit 2 out of range and bit 3 motion.
    void toledoFrames_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("events");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<bool>("splits"); // how the bytes fall into reads does not matter
        QTest::newRow("code 4, net") << Toledo('4', 0x01, "001234", "000100") << 1
                                     << "gross=13340 net=12340 tare=1000 valid=1 stable=1 range=0 kind=1 alibi=0 "
                                        "pending=read"
                                     << true;
        // The sign goes to the net weight before the tare is added: -12340 + 1000 = -11340.
        QTest::newRow("code 4, net, negative")
            << Toledo('4', 0x03, "001234", "000100") << 1
            << "gross=-11340 net=-12340 tare=1000 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read" << true;
        QTest::newRow("code 4, counts padded with blanks")
            << Toledo('4', 0x03, "  1234", "   100") << 1
            << "gross=-11340 net=-12340 tare=1000 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read" << true;
        // With bit 0 clear the weight is the gross, and the net follows from it: 12.5 - 2 = 10.5.
        QTest::newRow("code 2, gross") << Toledo('"', 0x00, " 12.50", "  2.00") << 1
                                       << "gross=12.5 net=10.5 tare=2 valid=1 stable=1 range=0 kind=1 alibi=0 "
                                          "pending=read"
                                       << true;
        QTest::newRow("code 2, gross, negative")
            << Toledo('"', 0x02, "  1,25", "000000") << 1
            << "gross=-1.25 net=-1.25 tare=0 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read" << true;
        QTest::newRow("out of range") << Toledo('4', 0x05, "001234", "000100") << 1
                                      << "gross=7 net=7 tare=1 valid=1 stable=1 range=1 kind=1 alibi=0 pending=read"
                                      << true;
        QTest::newRow("motion") << Toledo('4', 0x09, "001234", "000000") << 1
                                << "gross=12340 net=12340 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 "
                                   "pending=read"
                                << true;
        QTest::newRow("unreadable tare") << Toledo('"', 0x00, "001234", "0001x0") << 1
                                         << "gross=7 net=7 tare=1 valid=0 stable=1 range=0 kind=1 alibi=0 "
                                            "pending=read"
                                         << true;
        QTest::newRow("bytes before the STX") << "ab" + Toledo('"', 0x00, "  5.00", "  0.00") << 1
                                              << "gross=5 net=5 tare=0 valid=1 stable=1 range=0 kind=1 alibi=0 "
                                                 "pending=read"
                                              << true;
        // Damaged on the line: no reading, the values stay.
        const QString kept = "gross=7 net=7 tare=1 valid=0 stable=1 range=0 kind=1 alibi=0 pending=read";
        // With code 4 only digits behind leading blanks count, although 12.4 would convert as a
        // number.
        QTest::newRow("code 4 counts with a point") << Toledo('4', 0x01, "0012.4", "000100") << 1 << kept << true;
        QTest::newRow("code 4 counts with a blank among them")
            << Toledo('4', 0x01, "001234", "00 100") << 1 << kept << true;
        QTest::newRow("a sign in the weight field") << Toledo('"', 0x00, " -2.50", "  0.00") << 1 << kept << true;
        QTest::newRow("NUL for the first tare digit")
            << Toledo('"', 0x00, " 12.50", WithNul(" ~2.00")) << 1 << kept << true;
        // In one read the 19 bytes miss the exact length and are all dropped. Byte by byte the
        // first 18 would give a reading, hence no replay.
        QTest::newRow("19 bytes") << Toledo('"', 0x00, "  5.00", "  0.00") + "x" << 0 << kBefore << false;
        QTest::newRow("two frames in one read")
            << Toledo('"', 0x00, "  5.00", "  0.00") + Toledo('"', 0x00, "  6.00", "  0.00") << 0 << kBefore << false;
    }

    void toledoFrames()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, events);
        QFETCH(QString, reading);
        QFETCH(bool, splits);
        QCOMPARE(Toledo('4', 0x01, "001234", "000100").size(), 18);
        std::unique_ptr<TDriverRig> rig = MakeRig(21);
        rig->feed(input);
        QCOMPARE(rig->events.size(), events);
        QCOMPARE(ReadingText(rig->driver()), reading);
        QVERIFY(rig->driver().ReceiveBuffer().isEmpty());
        // A frame starts only in an empty buffer and is read at exactly 18 bytes: stray bytes and doubling are not
        // replayed, and bytes beyond a frame count only when they arrive with it.
        if (splits)
            CheckReplays([] { return MakeRig(21); }, {input}, {}, false);
    }

    void toledoStartsOnlyInAnEmptyBuffer()
    {
        std::unique_ptr<TDriverRig> rig = MakeRig(21);
        const QByteArray frame = Toledo('"', 0x00, "  5.00", "  0.00");
        rig->feed("no frame here"); // no STX: nothing kept
        QVERIFY(rig->driver().ReceiveBuffer().isEmpty());
        // These bytes begin with the STX, so they are kept and wait for the rest.
        rig->feed(frame.left(5));
        rig->feed("ab" + frame.mid(5)); // a started frame takes the whole batch: 20 bytes are dropped
        QVERIFY(rig->events.isEmpty());
        QVERIFY(rig->driver().ReceiveBuffer().isEmpty());
        // The drop left the buffer empty, so a whole frame is read again.
        rig->feed(frame);
        QCOMPARE(rig->events.size(), 1);
        QCOMPARE(rig->driver().GrossValue, 5.0);
    }
};

QTEST_GUILESS_MAIN(TestIT3000Auto)
#include "TestIT3000Auto.moc"
