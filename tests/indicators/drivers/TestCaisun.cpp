#include "DriverRig.h"
#include "indSerial_Caisun_XK315A1.h"

#include <QTest>

#include <algorithm>

namespace {

constexpr quint8 kStable = 0x40;
constexpr quint8 kOutOfRange = 0x10;

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// An answer: STX, two unread characters, the six value characters last first, the status byte, two more bytes.
QByteArray Answer(const QByteArray &value, quint8 status)
{
    QByteArray digits = value.rightJustified(6, '0');
    std::reverse(digits.begin(), digits.end());
    return "\x02" + QByteArray("DN") + digits + char(status) + "\x7F\r";
}

int ReadState(const TDriverRig &rig)
{
    return rig.driverAs<TSerial_Caisun_XK315A1>().ReadState();
}

} // namespace

class TestCaisun : public QObject
{
    Q_OBJECT
private slots:
    void requestsOfAddressOne()
    {
        TDriverRig p(25);
        QCOMPARE(p.poll(), Hex("02 52 44 4E 01 E5 0D")); // read net
        p.feed(Answer("010.00", kStable));
        QCOMPARE(p.poll(), Hex("02 52 44 54 01 EB 0D")); // read tare
        p.feed(Answer("002.50", kStable));
        QCOMPARE(p.poll(), Hex("02 52 44 4E 01 E5 0D"));
        p.driver().ZeroRequested = true;
        p.driver().TareRequested = true;
        p.driver().AlibiRequested = true;
        p.feed(Answer("010.00", kStable));
        QCOMPARE(p.poll(), Hex("02 5A 45 52 01 F2 0D")); // zero
        p.feed("\x06");
        QCOMPARE(p.poll(), Hex("02 54 41 52 01 E8 0D")); // tare; a tare is held, so the tare is read next
        p.feed("\x06");
        QCOMPARE(p.poll(), Hex("02 52 44 54 01 EB 0D"));
        QCOMPARE(p.events.size(), 5);
        QVERIFY(p.driver().AlibiRequested); // no alibi command
    }

    // A good answer or frame, then the same one damaged on the line: no valid reading, the values stay.
    void damagedAnswers_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QByteArray>("good");
        QTest::addColumn<QByteArray>("damaged");
        QTest::newRow("polled NUL for the first digit")
            << 25 << Answer("112.50", kStable) << Answer(WithNul("~12.50"), kStable);
        QTest::newRow("continuous NUL for the first digit") << 26 << QByteArray("=1012.50") << WithNul("=~012.50");
    }

    void damagedAnswers()
    {
        QFETCH(int, typeId);
        QFETCH(QByteArray, good);
        QFETCH(QByteArray, damaged);
        TDriverRig rig(typeId);
        rig.poll();
        rig.feed(good);
        QVERIFY(rig.driver().IsWeightValid);
        const QString before = rig.reading();
        rig.poll();
        rig.feed(damaged);
        QCOMPARE(rig.events.size(), 2);
        QCOMPARE(rig.reading(), QString(before).replace("valid=1", "valid=0"));
    }

    void checksum_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("sum 02 sent as 03") << 30 << Hex("02 52 44 4E 1E 03 0D");
        QTest::newRow("sum 0D sent as 0E") << 41 << Hex("02 52 44 4E 29 0E 0D");
        QTest::newRow("address 255") << 255 << Hex("02 52 44 4E FF E3 0D");
    }

    void checksum()
    {
        QFETCH(int, address);
        QFETCH(QByteArray, request);
        TDriverRig p(25, {.Decimals = 2, .Address = address});
        QCOMPARE(p.poll(), request);
    }

    void netTareAlternation()
    {
        TDriverRig p(25);
        p.poll();
        p.feed(Answer("010.00", kStable));
        QCOMPARE(p.reading(),
                 QStringLiteral("gross=10 net=10 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read"));
        QCOMPARE(ReadState(p), 1);
        p.poll();
        p.feed(Answer("002.50", kStable));
        QCOMPARE(p.reading(),
                 QStringLiteral("gross=12.5 net=10 tare=2.5 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read"));
        QCOMPARE(ReadState(p), 0);

        // Out of range: bit 4 alone decides, nothing else changes.
        p.poll();
        p.feed(Answer("-----", kOutOfRange | kStable));
        QCOMPARE(p.reading(),
                 QStringLiteral("gross=12.5 net=10 tare=2.5 valid=1 stable=0 range=1 kind=1 alibi=0 pending=read"));
        QCOMPARE(ReadState(p), 0);
        // A value that does not read keeps the values and the read state.
        p.poll();
        p.feed(Answer("0-2.50", kStable));
        QCOMPARE(p.reading(),
                 QStringLiteral("gross=12.5 net=10 tare=2.5 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read"));
        QCOMPARE(ReadState(p), 0);
        // A new connection reads the net first.
        p.poll();
        p.feed(Answer("010.00", kStable));
        QCOMPARE(ReadState(p), 1);
        p.driver().Disconnect();
        QVERIFY(p.driver().Connect());
        QCOMPARE(p.poll(), Hex("02 52 44 4E 01 E5 0D"));
    }

    void stableWithBitSixAfterThreeSeconds()
    {
        TDriverRig p(25);
        auto cycle = [&p](quint8 status) {
            const QByteArray request = p.poll();
            p.feed(Answer(request.mid(3, 1) == "N" ? "010.00" : "002.50", status));
        };
        for (int i = 0; i < 12; ++i) // 300 to 3600 ms; the tare arrives at 600
            cycle(kStable);
        QVERIFY(!p.driver().IsStable);
        cycle(kStable);
        QVERIFY(p.driver().IsStable);
        cycle(0);
        QVERIFY(!p.driver().IsStable); // the indicator says unstable
        cycle(kStable);
        QVERIFY(p.driver().IsStable);
    }

    // A stray byte before the STX: no answer; the timeout's request reads again.
    void strayByteBeforeTheAnswer()
    {
        TDriverRig p(25);
        p.poll();
        p.feed("\x7F" + Answer("010.00", kStable));
        QVERIFY(p.events.isEmpty());
        p.clock.Advance(TTransmission::kResponseIntervalMs);
        QCOMPARE(p.line.takeWritten(), Hex("02 52 44 4E 01 E5 0D"));
        p.feed(Answer("010.00", kStable).left(7));
        QVERIFY(p.events.isEmpty()); // fewer than 12 bytes wait
        p.feed(Answer("010.00", kStable).mid(7));
        QCOMPARE(p.events.size(), 1);
        // Bytes after the answer do not make it count a second time (as the tare).
        p.feed("\n");
        QCOMPARE(p.events.size(), 1);
        QCOMPARE(p.driver().TareValue, 0.0);
    }

    void continuousFrames()
    {
        TDriverRig a(26);
        a.feed("=0012.50");
        QCOMPARE(a.events,
                 QStringList{"gross=12.5 net=12.5 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read"});
        a.poll(); // the poll tick empties the buffer
        a.feed("=-003");
        a.feed(".25");
        QCOMPARE(a.events.last(),
                 QStringLiteral("gross=-3.25 net=-3.25 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read"));
        // A second frame before the poll tick is dropped with the first.
        a.feed("=0012.50");
        QCOMPARE(a.events.size(), 2);
        QVERIFY(a.driver().ReceiveBuffer().isEmpty());
        a.poll();
        a.feed("=0012.50");
        QCOMPARE(a.events.size(), 3);
        a.poll();
        a.feed("=00--.50");
        QCOMPARE(a.events.last(),
                 QStringLiteral("gross=12.5 net=12.5 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read"));
    }

    void continuousStabilityOnTheGross()
    {
        TDriverRig a(26);
        for (int ms = 0; ms <= 3000; ms += 300) { // exactly 3000 ms unchanged is not yet stable
            a.feed("= 12.50 ");
            QVERIFY(!a.driver().IsStable);
            a.poll();
        }
        a.feed("= 12.50 ");
        QVERIFY(a.driver().IsStable);
        a.poll();
        a.feed("= 12.60 ");
        QVERIFY(!a.driver().IsStable);
    }
};

QTEST_GUILESS_MAIN(TestCaisun)
#include "TestCaisun.moc"
