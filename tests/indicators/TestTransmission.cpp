/*
 * Tests what the drivers have in common: number conversion, small helper routines, the initial
 * state, the order of requests, the receive buffer limit and the lookup in TDriverRegistry. Where
 * an instance is needed, TSerialRinstrum_R420 serves as the concrete driver, on an in-memory link
 * and with a manual clock in place of real time. The conversion rows run through one test body
 * that picks ConvertValue() or ConvertSignedValue() by the sign column. Tests of the request
 * traffic set the port name, connect, raise request flags and then advance the clock, because it
 * is the poll timer that sends.
 */
#include "DriverRegistry.h"
#include "DriverRig.h"
#include "InMemoryLinks.h"
#include "TManualClock.h"
#include "indSerial_RinstrumR420.h"
#include "uTimer.h"

#include <QTest>

#include <cmath>

// The routines every driver shares, the state of a new driver, the request priority and the driver table.
class TestTransmission : public QObject
{
    Q_OBJECT
private slots:
    // One reading of every value text: what an indicator sends converts, a text damaged on the line does not.
    void valueConversion_data()
    {
        // The marker is a word because an empty sign is a case of its own: it goes to
        // ConvertSignedValue() and counts as plus.
        QTest::addColumn<QByteArray>("sign"); // "none": the text carries its own sign
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("count");
        QTest::addColumn<bool>("ok");
        // Compared only where ok is true; in the other rows the target must keep its earlier
        // value.
        QTest::addColumn<double>("value");
        const QByteArray own = "none";
        QTest::newRow("comma") << own << QByteArray("12,5") << false << true << 12.5;
        QTest::newRow("point") << own << QByteArray("12.5") << false << true << 12.5;
        QTest::newRow("plus") << own << QByteArray("+1.5") << false << true << 1.5;
        QTest::newRow("blank and minus") << own << QByteArray(" -0.50") << false << true << -0.5;
        // Blanks may stand before the sign, between sign and digits, and after the digits, but not
        // among the digits.
        QTest::newRow("blanks between sign and digits") << own << QByteArray("-  12.5 ") << false << true << -12.5;
        QTest::newRow("no decimals") << own << QByteArray("12345") << false << true << 12345.0;
        // The result must be a plain zero, without the sign bit that negating 0.0 would leave.
        QTest::newRow("minus zero is zero") << own << QByteArray("-0.00") << false << true << 0.0;
        // Comma and point both serve as the decimal separator, so a text with both is refused
        // instead of one being taken for a thousands mark.
        QTest::newRow("thousands separator") << own << QByteArray("1.234,5") << false << false << 0.0;
        QTest::newRow("word") << own << QByteArray("abc") << false << false << 0.0;
        QTest::newRow("nan") << own << QByteArray("nan") << false << false << 0.0;
        QTest::newRow("inf") << own << QByteArray("inf") << false << false << 0.0;
        QTest::newRow("blank inside") << own << QByteArray("1 2") << false << false << 0.0;
        QTest::newRow("blank before the point") << own << QByteArray(" 12 .05") << false << false << 0.0;
        QTest::newRow("empty") << own << QByteArray("") << false << false << 0.0;
        QTest::newRow("sign only") << own << QByteArray("-") << false << false << 0.0;
        // Exponents are no part of a weight text, and this one would also overflow a double.
        QTest::newRow("exponent") << own << QByteArray("1e400") << false << false << 0.0;
        // A leading digit damaged into a sign or a point, a sign among the digits.
        QTest::newRow("no digit before the point") << own << QByteArray("  +.25") << false << false << 0.0;
        QTest::newRow("no digit after the point") << own << QByteArray("  12.") << false << false << 0.0;
        QTest::newRow("sign among the digits") << own << QByteArray("1-2") << false << false << 0.0;
        QTest::newRow("two signs") << own << QByteArray("+-12") << false << false << 0.0;
        QTest::newRow("two points") << own << QByteArray("12,3,5") << false << false << 0.0;
        QTest::newRow("other character for the point") << own << QByteArray("12#35") << false << false << 0.0;
        // A control character is no blank: one standing for the first digit would cut the number short.
        QTest::newRow("control bytes around") << own << QByteArray("\x02 7\r\n") << false << false << 0.0;
        // A NUL written straight into the literal would end the QByteArray there, because the
        // constructor stops at the first NUL; hence the helper.
        QTest::newRow("NUL for the first digit") << own << WithNul("  ~2.50") << false << false << 0.0;
        QTest::newRow("DEL for the last digit") << own << QByteArray(" 12.5\x7f") << false << false << 0.0;

        // The sign in a position of its own.
        QTest::newRow("sign +") << QByteArray("+") << QByteArray("  1.25") << false << true << 1.25;
        QTest::newRow("sign -") << QByteArray("-") << QByteArray("  1.25") << false << true << -1.25;
        QTest::newRow("sign blank") << QByteArray(" ") << QByteArray("  1.25") << false << true << 1.25;
        QTest::newRow("sign empty") << QByteArray() << QByteArray("  1.25") << false << true << 1.25;
        // A digit here means the columns have shifted or a byte is damaged. Ignoring it would give
        // a believable but wrong 2.35.
        QTest::newRow("digit at the sign") << QByteArray("1") << QByteArray("  2.35") << false << false << 0.0;
        QTest::newRow("letter at the sign") << QByteArray("X") << QByteArray("  2.35") << false << false << 0.0;
        QTest::newRow("point at the sign") << QByteArray(".") << QByteArray("  2.35") << false << false << 0.0;
        // One NUL byte is not the same as an empty sign: the array has length 1 and is refused,
        // while the empty one above is accepted.
        QTest::newRow("NUL at the sign") << QByteArray(1, '\0') << QByteArray("  2.35") << false << false << 0.0;
        QTest::newRow("second sign in the value") << QByteArray("-") << QByteArray(" -2.35") << false << false << 0.0;
        // With a separate sign position the value may not bring its own sign, not even when that
        // position is blank.
        QTest::newRow("sign only in the value") << QByteArray(" ") << QByteArray(" -2.35") << false << false << 0.0;

        // Counts of the last digit: blanks around them, inside them digits only, the sign just before them.
        QTest::newRow("count") << own << QByteArray("001234") << true << true << 1234.0;
        QTest::newRow("negative count") << own << QByteArray("-01234") << true << true << -1234.0;
        QTest::newRow("count padded with blanks") << own << QByteArray("  1234") << true << true << 1234.0;
        QTest::newRow("negative count padded") << own << QByteArray("  -123") << true << true << -123.0;
        QTest::newRow("count with blanks after") << own << QByteArray(" 1234 ") << true << true << 1234.0;
        QTest::newRow("count with a point") << own << QByteArray("-.1234") << true << false << 0.0;
        QTest::newRow("count with a comma") << own << QByteArray("0012,4") << true << false << 0.0;
        QTest::newRow("count with a blank inside") << own << QByteArray("001 34") << true << false << 0.0;
        // Stricter than a decimal value, where "-  12.5 " converts: in a count the sign must touch
        // the first digit.
        QTest::newRow("a blank between sign and count") << own << QByteArray("- 1234") << true << false << 0.0;
        // The rule about touching applies within one text. A sign passed separately is joined to
        // the count, giving -1234.
        QTest::newRow("count apart from its sign")
            << QByteArray("-") << QByteArray("001234") << true << true << -1234.0;
    }

    void valueConversion()
    {
        QFETCH(QByteArray, sign);
        QFETCH(QByteArray, text);
        QFETCH(bool, count);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto kind = count ? TTransmission::TNumber::Count : TTransmission::TNumber::Decimal;
        double converted = -999; // a failed conversion leaves the target alone: never a silent 0
        // The count flag only selects the kind of number, so both functions are tested with
        // decimals and with counts.
        const bool converts = sign == "none" ? TTransmission::ConvertValue(text, converted, kind)
                                             : TTransmission::ConvertSignedValue(sign, text, converted, kind);
        QCOMPARE(converts, ok);
        QCOMPARE(converted, ok ? value : -999.0);
        // QCOMPARE treats -0.0 and 0.0 as equal, so the sign bit needs a check of its own.
        if (ok && value == 0)
            QVERIFY(!std::signbit(converted));
    }

    void conversionIgnoresTheWorkstationLocale()
    {
        const QLocale saved;
        // In German the comma is the decimal separator and the point groups thousands, so a parser
        // that follows the locale would not read "12.5" as twelve and a half.
        QLocale::setDefault(QLocale(QLocale::German));
        double value = 0;
        QVERIFY(TTransmission::ConvertValue("12.5", value));
        // The default locale belongs to the whole process, so it is put back before the value is
        // compared.
        QLocale::setDefault(saved);
        QCOMPARE(value, 12.5);
    }

    void routines()
    {
        TManualClock clock;
        TSerialRinstrum_R420 driver(new TMemorySerialLink);
        // Paired by index with the decimals below: 0 to 4 decimals give 1 down to 0.0001, for
        // instance 3 gives 0.001. Counts outside that range, here 5 and -1, fall back to 1 and
        // leave a value unscaled.
        const QList<double> factors{1, 0.1, 0.01, 0.001, 0.0001, 1, 1};
        const QList<int> decimals{0, 1, 2, 3, 4, 5, -1};
        for (int i = 0; i < decimals.size(); ++i) {
            driver.Decimals = decimals[i];
            QCOMPARE(driver.GetDecimalFactor(), factors[i]);
        }

        // Positions count from 1 and 0 means not found. The last "ab" in "abcab" starts at index
        // 3, hence 4; an empty search text also gives 0.
        QCOMPARE(TTransmission::LastPos("ab", "abcab"), 4);
        QCOMPARE(TTransmission::LastPos("x", "abc"), 0);
        QCOMPARE(TTransmission::LastPos("abc", "abc"), 1);
        QCOMPARE(TTransmission::LastPos("", "abc"), 0);

        // The lowest bit comes first: 5 = 1 + 4 sets elements 0 and 2, and 0x80 sets element 7.
        const std::array<bool, 8> five{true, false, true, false, false, false, false, false};
        QCOMPARE(TTransmission::ByteToBits(5), five);
        QCOMPARE(TTransmission::ByteToBits(0x80)[7], true);
        // A null pointer is accepted together with length 0 and gives an empty array.
        QCOMPARE(TTransmission::CharsToString(nullptr, 0), QByteArray());
        QCOMPARE(TTransmission::CharsToString("abc", 3), QByteArray("abc"));

        driver.GrossValue = 10;
        driver.NetValue = 7.5;
        driver.TareValue = 99; // the tare for the scale window is gross minus net
        QCOMPARE(driver.GetTare(), 2.5);
    }

    void alibiOk()
    {
        TManualClock clock;
        TSerialRinstrum_R420 driver(new TMemorySerialLink);
        QVERIFY(driver.IsAlibiOk()); // not required: fine without a number
        driver.IsAlibiRequired = true;
        QVERIFY(!driver.IsAlibiOk());
        // An alibi number of 0 stands for none, so any number set here satisfies the requirement
        // until a new one is requested.
        driver.AlibiNbr = 17;
        QVERIFY(driver.IsAlibiOk());
        driver.AlibiRequested = true; // an older number does not count while a new one is asked for
        QVERIFY(!driver.IsAlibiOk());
    }

    void newDriverState()
    {
        TManualClock clock;
        // Moving the clock before the driver exists shows that its time counts from construction
        // and not from the clock's own start; otherwise the last check would see 5250 instead of
        // 250.
        clock.Advance(5000);
        TSerialRinstrum_R420 driver(new TMemorySerialLink, &clock);
        QCOMPARE(driver.PendingRequest, TRequestKind::rkRead);
        QCOMPARE(driver.ValueKind, 1);
        QVERIFY(!driver.IsOutOfRange && !driver.IsCommunicationOk && !driver.IsStable && !driver.IsWeightValid);
        QVERIFY(!driver.ZeroRequested && !driver.TareRequested && !driver.AlibiRequested && !driver.IsPrintMode);
        QCOMPARE(driver.GrossValue + driver.NetValue + driver.TareValue, 0.0);
        QCOMPARE(driver.RetryCount + driver.AlibiNbr + driver.Address + driver.Decimals, 0);
        // Both timers have their intervals from the start but stay off, so a new driver sends
        // nothing and reports no timeout.
        QVERIFY(!driver.PollTimer->Enabled() && !driver.ResponseTimer->Enabled());
        QCOMPARE(driver.PollTimer->Interval(), 300);
        QCOMPARE(driver.ResponseTimer->Interval(), 1500);
        // The driver clock starts at construction and is monotonic: moving the wall clock changes nothing.
        QCOMPARE(driver.StartTime, clock.Now());
        // The wall clock goes back a day. A duration taken from it would turn negative, while the
        // driver's own count must show just the 250 ms that passed.
        clock.SetNow(clock.Now().addDays(-1));
        clock.Advance(250);
        QCOMPARE(driver.MillisecondsSinceStart(), 250);
    }

    void zeroComesBeforeTareAndEachIsSentOnce()
    {
        TManualClock clock;
        auto *link = new TMemorySerialLink;
        TSerialRinstrum_R420 driver(link);
        driver.PortName = "/dev/ttyTEST";
        driver.Address = 1;
        QVERIFY(driver.Connect());
        driver.ZeroRequested = true;
        driver.TareRequested = true;
        driver.AlibiRequested = true;
        // One poll interval fires the timer once. Three flags are up, so three polls are needed,
        // and each sends one request in the order zero, tare, alibi.
        clock.Advance(300);
        QCOMPARE(link->takeWritten(), QByteArray("21120008:0B;"));
        QCOMPARE(driver.PendingRequest, TRequestKind::rkZero);
        // The flag is cleared when its request is sent, not when the answer comes, and the other
        // two stay up for later polls.
        QVERIFY(!driver.ZeroRequested && driver.TareRequested && driver.AlibiRequested);
        // The acknowledgement ends the wait for an answer, so the next poll is due 300 ms later.
        link->feed("012345678901234"); // the 15-character acknowledgement
        clock.Advance(300);
        QCOMPARE(link->takeWritten(), QByteArray("21120008:0C;"));
        link->feed("012345678901234");
        clock.Advance(300);
        QCOMPARE(link->takeWritten(), QByteArray("21120008:0E;"));
        // The driver has a command for the alibi request, so this flag is cleared like the other
        // two.
        QVERIFY(!driver.AlibiRequested);
    }

    void receiveBufferIsCapped()
    {
        TManualClock clock;
        auto *link = new TMemorySerialLink;
        TSerialRinstrum_R420 driver(link);
        driver.PortName = "/dev/ttyTEST";
        QVERIFY(driver.Connect());
        driver.ZeroRequested = true; // the answer must be exactly 15 characters: nothing else is ever taken
        clock.Advance(300);
        for (int i = 0; i < 10; ++i)
            link->feed(QByteArray(1000, 'x'));
        // Ten reads bring 10000 bytes, yet the buffer stops at the cap, so a device that never
        // completes an answer cannot make it grow without limit.
        QCOMPARE(driver.ReceiveBuffer().size(), TTransmission::kReceiveBufferCap);
        link->feed(QByteArray(10000, 'y'));
        // One read larger than the cap pushes out the old bytes entirely: no 'x' is left, so the
        // newest data wins.
        QCOMPARE(driver.ReceiveBuffer(), QByteArray(TTransmission::kReceiveBufferCap, 'y'));
    }

    void driverTable()
    {
        // One expected entry of the driver table. Type and transport form the key together, as the
        // same type can have a serial and a TCP/IP driver of different classes.
        struct Row
        {
            int type;
            TTransport transport;
            const char *className;
        };
        const Row rows[] = {{2, TTransport::Serial, "TSerialRinstrum_R420"},
                            {2, TTransport::TcpIp, "TTcpIp_RinstrumR420"},
                            {15, TTransport::Serial, "TSerialRinstrum_R320"},
                            {17, TTransport::Serial, "TSerialSarvo_KM7"},
                            {17, TTransport::TcpIp, "TTcpIpSarvo_KM7"},
                            {18, TTransport::Serial, "TSerialSarvo_Display"},
                            {18, TTransport::TcpIp, "TTcpIpSarvo_Display"},
                            {19, TTransport::Serial, "TSerial_IT3000"},
                            {19, TTransport::TcpIp, "TTcpIP_IT3000"},
                            {20, TTransport::Serial, "TSerial_IT3000_Auto"},
                            {21, TTransport::Serial, "TSerial_IT3000_Toledo_Auto"},
                            {22, TTransport::Serial, "TSerialRinstrum_Auto"}};
        TManualClock clock;
        for (const Row &row : rows) {
            const TDriverEntry *entry = TDriverRegistry::Find(row.type, row.transport);
            QVERIFY(entry);
            QCOMPARE(entry->ClassName, row.className);
            // The casts give both branches the common type TLink *, which the conditional operator
            // needs for two unrelated pointer types.
            TLink *link = row.transport == TTransport::Serial ? static_cast<TLink *>(new TMemorySerialLink)
                                                              : static_cast<TLink *>(new TMemoryTcpLink);
            // The driver is owned here and the link by the driver, as the parent check below
            // confirms, so both are deleted at the end of each round.
            std::unique_ptr<TTransmission> driver(entry->Create(link, &clock, nullptr));
            QVERIFY(driver);
            // QCOMPARE compares C strings by their text and not by address. The check shows that
            // the entry creates the very class it names.
            QCOMPARE(driver->metaObject()->className(), row.className);
            QCOMPARE(link->parent(), driver.get());
        }
        // A missing pair gives null, whether the type exists only for the other transport, as 15
        // does, or is not in the table, as 0. Callers must check for null before using an entry.
        QVERIFY(!TDriverRegistry::Find(15, TTransport::TcpIp));
        QVERIFY(!TDriverRegistry::Find(0, TTransport::Serial));
        QVERIFY(!TDriverRegistry::Find(20, TTransport::TcpIp));
        QVERIFY(!TDriverRegistry::Find(21, TTransport::TcpIp));
        // A link of the other transport is refused, not misused.
        TMemoryTcpLink wrong;
        // The link is a local variable, so a refused Create() must neither delete it nor leave it
        // owned by a driver.
        QVERIFY(!TDriverRegistry::Create(2, TTransport::Serial, &wrong, &clock));
    }
};

QTEST_GUILESS_MAIN(TestTransmission)
#include "TestTransmission.moc"
