/*
 * Checks two ways of polling a weight indicator: type 37 with binary Modbus frames and type 38
 * with ASCII commands. In both, poll() returns the request the driver has just written, feed()
 * hands it an answer, and the test compares the events, the reading and the next request. The
 * Modbus tests centre on the CRC and on finding an answer among noise. The ASCII tests follow a
 * cycle in which the decimals must be known before a weight is scaled, so the order of polls and
 * answers in them matters.
 */
#include "DriverRig.h"
#include "ModbusCrc.h"
#include "indSerial_Laumas_WDESK_L_CommandMode_1.h"
#include "indSerial_Laumas_WDESK_L_CommandMode_2.h"

#include <QTest>

namespace {

// Hexadecimal bytes; blanks between them are skipped.
QByteArray Hex(const char *text)
{
    // fromHex skips any other character that is no hex digit too, without an error, so a typing
    // slip yields fewer or shifted bytes.
    return QByteArray::fromHex(text);
}

// A read answer: 01 03 10, the status word, gross and net, five unread bytes, the division code and the CRC.
QByteArray ReadAnswer(quint16 status, quint32 gross, quint32 net, quint8 code)
{
    // The third byte is the byte count: 0x10 = 16 for status 2, gross 4, net 4, unread 5 and code
    // 1. With the 3 header bytes and the 2 of the CRC the answer has 21.
    QByteArray answer = Hex("010310");
    answer.append(char(status >> 8)).append(char(status & 0xFF));
    // The high byte goes first: 1234 is 0x000004D2 and is sent as 00 00 04 D2, at offsets 5 to 8
    // for the gross and 9 to 12 for the net.
    for (quint32 value : {gross, net})
        for (int shift = 24; shift >= 0; shift -= 8)
            answer.append(char((value >> shift) & 0xFF));
    answer.append(QByteArray(5, '\0')).append(char(code));
    return WithModbusCrc(answer);
}

// The worked answer: net shown and stable, 2 decimals, gross 12.34, net 10.00.
const QByteArray kWorked = ReadAnswer(0x0C00, 1234, 1000, 10);
// The tare is not in the answer but is gross minus net: 12.34 - 10.00 = 2.34.
const QString kWorkedReading =
    QStringLiteral("gross=12.34 net=10 tare=2.34 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read");

// The step of the ASCII cycle: at 0 the next poll asks for the decimals, at 1 or 2 for the weight.
// It is meant for rigs of type 38, whose driver class it names.
int ReadState(const TDriverRig &rig)
{
    return rig.driverAs<TSerial_Laumas_WDESK_L_CommandMode_2>().ReadState();
}

} // namespace

class TestLaumasCommandMode : public QObject
{
    Q_OBJECT
private slots:
    // The requests are compared with literal bytes, so an error in the CRC routine cannot cancel
    // itself out as it could between WithModbusCrc and HasValidModbusCrc. The CRC of no bytes is
    // its start value, 0xFFFF.
    void crcOfTheFixedRequests()
    {
        QCOMPARE(TSerial_Laumas_WDESK_L_CommandMode_1::ReadRequest(), Hex("01 03 00 06 00 08 A4 0D"));
        QCOMPARE(TSerial_Laumas_WDESK_L_CommandMode_1::ZeroRequest(), Hex("01 10 00 05 00 01 02 00 64 A7 EE"));
        QCOMPARE(ModbusCrc16(QByteArrayView()), quint16(0xFFFF));
        QVERIFY(HasValidModbusCrc(kWorked));
        QCOMPARE(kWorked.size(), 21);
    }

    // A zero request goes out instead of the next read and is tried once: when its answer is
    // missing, the timeout sends a read. A tare request has no command here, so its flag stays
    // raised.
    void modbusRequests()
    {
        TDriverRig m(37, {.Decimals = 0});
        QCOMPARE(m.poll(), Hex("01 03 00 06 00 08 A4 0D"));
        m.feed(kWorked);
        m.driver().ZeroRequested = true;
        m.driver().TareRequested = true; // no tare command: left raised
        QCOMPARE(m.poll(), Hex("01 10 00 05 00 01 02 00 64 A7 EE"));
        QCOMPARE(m.driver().PendingRequest, TRequestKind::rkZero);
        m.feed(Hex("011000050001") + "\x11\xCB"); // an echo with a wrong CRC is no answer
        // The one event comes from the worked answer above; the echo added none.
        QCOMPARE(m.events.size(), 1);
        m.clock.Advance(TTransmission::kResponseIntervalMs);
        QCOMPARE(m.line.takeWritten(), Hex("01 03 00 06 00 08 A4 0D")); // a lost zero is not repeated
        QVERIFY(m.driver().TareRequested);
    }

    // An answer to the zero request must be exactly 8 bytes, with function 16 and a valid CRC.
    void zeroEcho_data()
    {
        QTest::addColumn<QByteArray>("echo");
        QTest::addColumn<bool>("answered");
        const QByteArray echo = WithModbusCrc(Hex("011000050001"));
        QTest::newRow("8 bytes") << echo << true;
        QTest::newRow("9 bytes") << (echo + '\0') << false;
        QTest::newRow("wrong CRC") << (echo.left(6) + "\0\0") << false;
        // The CRC is valid here, so only the function code can turn the echo down.
        QTest::newRow("not function 16") << WithModbusCrc(Hex("010300050001")) << false;
    }

    void zeroEcho()
    {
        QFETCH(QByteArray, echo);
        QFETCH(bool, answered);
        TDriverRig m(37);
        m.driver().ZeroRequested = true;
        m.poll();
        m.feed(echo);
        // A rejected echo raises no event and leaves the zero pending, so the timeout still
        // applies.
        QCOMPARE(m.events.size(), answered ? 1 : 0);
        QCOMPARE(m.driver().PendingRequest, answered ? TRequestKind::rkRead : TRequestKind::rkZero);
    }

    // In the status word bit 3 means out of range, bit 7 gross negative, bit 8 net negative, bit
    // 10 net shown (kind=1, else 2) and bit 11 stable. The worked answer's 0x0C00 is bits 10 and
    // 11.
    void modbusAnswers_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<int>("decimals");
        QTest::newRow("worked answer") << kWorked << kWorkedReading << 2;
        // The signs are applied before the tare is worked out: -12.34 - 10 = -22.34.
        QTest::newRow("bit 7: gross negative")
            << ReadAnswer(0x0080, 1234, 1000, 10)
            << "gross=-12.34 net=10 tare=-22.34 valid=1 stable=0 range=0 kind=2 alibi=0 pending=read" << 2;
        QTest::newRow("bit 8: net negative")
            << ReadAnswer(0x0900, 1234, 1000, 10)
            << "gross=12.34 net=-10 tare=22.34 valid=1 stable=1 range=0 kind=2 alibi=0 pending=read" << 2;
        // Even the division code is left unread, so the decimals stay at the preset 3.
        QTest::newRow("bit 3: out of range, nothing taken")
            << ReadAnswer(0x0C08, 5, 5, 16)
            << "gross=0 net=0 tare=0 valid=0 stable=0 range=1 kind=1 alibi=0 pending=read" << 3;
        QTest::newRow("noise before the header") << (Hex("AA01") + kWorked) << kWorkedReading << 2;
        // The five noise bytes look like the start of an answer. The 21 bytes from there fail the
        // CRC, and the search must go on behind the false header instead of dropping them all, or
        // the real answer would be lost.
        QTest::newRow("a false header in the noise") << (Hex("0103100000") + kWorked) << kWorkedReading << 2;
        QByteArray flipped = kWorked;
        // Offset 7 lies in the gross: 0x04D2 becomes 0x05D2, which would read as 14.90 if the CRC
        // were not checked.
        flipped[7] = char(flipped[7] ^ 0x01);
        QTest::newRow("one flipped byte: no reading") << flipped << "" << 3;
        QByteArray badCrc = kWorked;
        badCrc[20] = char(badCrc[20] ^ 0x80);
        QTest::newRow("wrong CRC: no reading") << badCrc << "" << 3;
    }

    void modbusAnswers()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, reading);
        QFETCH(int, decimals);
        const QStringList expected = reading.isEmpty() ? QStringList{} : QStringList{reading};
        // Starting with 3 decimals shows whether an answer was taken: a good one sets 2, a
        // rejected one leaves 3.
        const TRigMaker make = AfterFirstPoll(37, {.Decimals = 3});
        const std::unique_ptr<TDriverRig> whole = make();
        whole->feed(input);
        QCOMPARE(whole->events, expected);
        QCOMPARE(whole->driver().Decimals, decimals);
        // Byte by byte and split anywhere: the same.
        CheckReplays(make, {input}, {}, false);
    }

    // The code selects the number of decimals, and the counts are divided by that power of ten:
    // code 13 gives 3, so 1234 becomes 1.234.
    void divisionCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("gross");
        QTest::newRow("6") << 6 << 0 << 1234.0;
        QTest::newRow("7") << 7 << 1 << 123.4;
        QTest::newRow("12") << 12 << 2 << 12.34;
        QTest::newRow("13") << 13 << 3 << 1.234;
        QTest::newRow("18") << 18 << 4 << 0.1234;
        // A code beyond 18 changes nothing, so the rig's preset of 1 decimal applies.
        QTest::newRow("19 keeps the scale's") << 19 << 1 << 123.4;
    }

    void divisionCodes()
    {
        QFETCH(int, code);
        QFETCH(int, decimals);
        QFETCH(double, gross);
        TDriverRig m(37, {.Decimals = 1});
        m.poll();
        m.feed(ReadAnswer(0, 1234, 0, quint8(code)));
        QCOMPARE(m.driver().Decimals, decimals);
        QCOMPARE(m.driver().GrossValue, gross);
    }

    // A garbled answer is no answer: the timeout's read gets the next one.
    void garbledAnswerIsReadAgain()
    {
        TDriverRig m(37);
        m.poll();
        // The length stays 21: offsets 10 to 13 are overwritten, which hits the net, so only the
        // CRC gives the damage away.
        m.feed(kWorked.left(10) + "####" + kWorked.mid(14));
        QVERIFY(m.events.isEmpty());
        m.clock.Advance(TTransmission::kResponseIntervalMs);
        QCOMPARE(m.line.takeWritten(), TSerial_Laumas_WDESK_L_CommandMode_1::ReadRequest());
        m.feed(kWorked);
        QCOMPARE(m.events, QStringList{kWorkedReading});
        // The good answer sets the retry count back to 0.
        QCOMPARE(m.driver().RetryCount, 0);
    }

    // Walks through the whole cycle: decimals, a net weight, decimals again, a gross weight, and
    // then the weight directly.
    void asciiReadCycle()
    {
        TDriverRig a(38, {.Decimals = 0});
        QCOMPARE(ReadState(a), 0);
        // The two hex digits before the CR are the XOR of the characters behind the "$": '0' ^ '1'
        // ^ 'D' = 0x45, and with 'n' 0x6F.
        QCOMPARE(a.poll(), QByteArray("$01D45\r"));
        // The digit behind "&01" gives the decimals, here 2.
        a.feed("&0120000\r");
        QCOMPARE(a.driver().Decimals, 2);
        QCOMPARE(ReadState(a), 2);
        QCOMPARE(a.poll(), QByteArray("$01n6F\r"));
        // Six characters of counts follow "&01", then n for net or t for gross. The "\\" is a
        // single backslash byte, so the zeros after it are plain characters and not an octal
        // escape.
        a.feed("&01001234n\\00\r");
        QCOMPARE(a.reading(),
                 QStringLiteral("gross=12.34 net=12.34 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read"));
        QCOMPARE(a.poll(), QByteArray("$01D45\r")); // after a net answer the decimals again
        a.feed("&012\r");                           // another length: dropped at its CR
        a.feed("xx&0130000\r");
        QCOMPARE(a.driver().Decimals, 3);
        QCOMPARE(a.poll(), QByteArray("$01n6F\r"));
        a.feed("&01012345t\\00\r");
        QCOMPARE(a.reading(),
                 QStringLiteral("gross=12.345 net=12.345 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read"));
        QCOMPARE(ReadState(a), 1);
        QCOMPARE(a.poll(), QByteArray("$01n6F\r")); // after a gross answer the weight again
        // Two decimals answers and two weights; the short answer raised no event.
        QCOMPARE(a.events.size(), 4);

        // A new opening starts with the decimals.
        a.driver().Disconnect();
        // The state was 1 before, which would have asked for the weight, so opening the line has
        // to reset it.
        QVERIFY(a.driver().Connect());
        QCOMPARE(a.poll(), QByteArray("$01D45\r"));
    }

    // The answer carries one value, which becomes both gross and net with tare 0, whichever letter
    // follows it. The letter decides the next state: n leads back to the decimals, t stays with
    // the weight.
    void asciiWeightAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<int>("readState");
        // Before each row: a gross answer of 12.34 with 2 decimals.
        QTest::newRow("gross: tare 0") << QByteArray("&01001000t\\00\r")
                                       << "gross=10 net=10 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read"
                                       << 1;
        QTest::newRow("net") << QByteArray("&01-00050n\\00\r")
                             << "gross=-0.5 net=-0.5 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read" << 0;
        // Overload text raises range, leaves valid as it was and moves the state to 2, so the
        // weight is asked for again even when the letter is n.
        QTest::newRow("O-L keeps the values")
            << QByteArray("&01   O-Ln\\00\r")
            << "gross=12.34 net=12.34 tare=0 valid=1 stable=0 range=1 kind=1 alibi=0 pending=read" << 2;
        QTest::newRow("O-F keeps the values")
            << QByteArray("&01O-F   t\\00\r")
            << "gross=12.34 net=12.34 tare=0 valid=1 stable=0 range=1 kind=1 alibi=0 pending=read" << 2;
        QTest::newRow("another letter")
            << QByteArray("&01001000x\\00\r")
            << "gross=12.34 net=12.34 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read" << 1;
        QTest::newRow("no number")
            << QByteArray("&0100a000t\\00\r")
            << "gross=12.34 net=12.34 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read" << 1;
        QTest::newRow("counts padded with blanks")
            << QByteArray("&01  1000t\\00\r")
            << "gross=10 net=10 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read" << 1;
        // Among the counts only digits: damaged on the line, they are no reading.
        QTest::newRow("a point in the counts")
            << QByteArray("&010012.4t\\00\r")
            << "gross=12.34 net=12.34 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read" << 1;
        // Blanks count only in front of the first digit; otherwise a lost digit could pass
        // unnoticed.
        QTest::newRow("a digit lost to a blank")
            << QByteArray("&0100 234t\\00\r")
            << "gross=12.34 net=12.34 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read" << 1;
    }

    void asciiWeightAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, reading);
        QFETCH(int, readState);
        TDriverRig a(38, {.Decimals = 0});
        a.poll();
        // The decimals must come first, as the weights that follow are scaled by them.
        a.feed("&0120000\r");
        a.poll();
        a.feed("&01001234t\\00\r");
        a.poll();
        a.feed(answer);
        QCOMPARE(a.events.size(), 3);
        QCOMPARE(a.reading(), reading);
        QCOMPARE(ReadState(a), readState);
    }

    // A decimals answer damaged on the line is not taken: before the indicator has given its decimals the driver
    // asks for them again, so no weight is scaled by the scale's; afterwards the last ones given stay.
    void asciiDamagedDecimals_data()
    {
        QTest::addColumn<bool>("given"); // a good decimals answer came first
        QTest::addColumn<QByteArray>("damaged");
        QTest::addColumn<QByteArray>("next");
        QTest::newRow("a letter, none given yet") << false << QByteArray("&01#0000\r") << QByteArray("$01D45\r");
        QTest::newRow("beyond 4, none given yet") << false << QByteArray("&0170000\r") << QByteArray("$01D45\r");
        // Decimals from an earlier answer are still good, so the cycle goes on to the weight.
        QTest::newRow("beyond 4 keeps the last given") << true << QByteArray("&0170000\r") << QByteArray("$01n6F\r");
    }

    void asciiDamagedDecimals()
    {
        QFETCH(bool, given);
        QFETCH(QByteArray, damaged);
        QFETCH(QByteArray, next);
        TDriverRig a(38, {.Decimals = 0});
        if (given) {
            a.poll();
            a.feed("&0120000\r");
            a.poll();
            // Only a net answer leads back to the decimals request, which is the one to be
            // damaged.
            a.feed("&01001000n\\00\r"); // a net answer: the decimals are read again
        }
        QCOMPARE(a.poll(), QByteArray("$01D45\r"));
        a.feed(damaged);
        QCOMPARE(a.poll(), next);
        // Without earlier decimals a good answer has to come first before the driver asks for a
        // weight.
        if (!given) {
            a.feed("&0120000\r");
            QCOMPARE(a.poll(), QByteArray("$01n6F\r"));
        }
        a.feed("&01001234t\\00\r");
        QCOMPARE(a.reading(),
                 QStringLiteral("gross=12.34 net=12.34 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read"));
    }

    // The answer to a zero request is not examined, so "?" is enough to raise an event and let the
    // cycle start with the decimals.
    void asciiZeroIsAnsweredByAnyByte()
    {
        TDriverRig a(38);
        a.driver().ZeroRequested = true;
        a.driver().TareRequested = true;
        QCOMPARE(a.poll(), QByteArray("$01ZERO03\r"));
        a.feed("?");
        QCOMPARE(a.events.size(), 1);
        QCOMPARE(a.poll(), QByteArray("$01D45\r"));
        QVERIFY(a.driver().TareRequested); // no tare command
    }

    // The answers carry no stability sign, so the driver goes by time: the weight must stay the
    // same for more than 3000 ms.
    void asciiStability()
    {
        TDriverRig a(38);
        a.poll();
        a.feed("&0120000\r");
        // Each poll moves the clock on by 300 ms. The first is spent on the decimals, so the first
        // weight comes at 600.
        for (int i = 0; i < 11; ++i) { // readings at 600 to 3600 ms
            a.poll();
            a.feed("&01001234t\\00\r");
        }
        QVERIFY(!a.driver().IsStable); // exactly 3000 ms unchanged is not yet stable
        // At 3900 ms the weight has been unchanged for 3300 ms, which is enough.
        a.poll();
        a.feed("&01001234t\\00\r");
        QVERIFY(a.driver().IsStable);
        a.poll();
        // A single count of difference, 12.34 to 12.35, ends the stable state at once.
        a.feed("&01001235t\\00\r");
        QVERIFY(!a.driver().IsStable);
    }
};

QTEST_GUILESS_MAIN(TestLaumasCommandMode)
#include "TestLaumasCommandMode.moc"
