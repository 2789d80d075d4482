#include "DriverRig.h"
#include "InMemoryLinks.h"
#include "TManualClock.h"
#include "indSerial_RinstrumR420.h"
#include "indTcpIp_RinstrumR420.h"
#include "uTimer.h"

#include <QTest>

namespace {
// Weight readings: sign at 10, value at 11-16, status at 21, 23 characters.
const QByteArray kNetMinus125("81050026:-  1.25 kg N\r\n");
const QByteArray kGross5("81050026:   5.00 kg G\r\n");
const QByteArray kGross7("81050026:   7.00 kg G\r\n");
const QByteArray kMotion3("81050026:   3.00 kg M\r\n");
// Tare reading in read state 2: 21 characters.
const QByteArray kTare050("81050028:   0.50 kg\r\n");
const QByteArray kAck("81120008:0B;\r\n\x03"); // any 15 characters

QByteArray AlibiAnswer(int length)
{
    QByteArray answer = "81120008:0000: 000001234";
    return answer + QByteArray(length - answer.size(), '.');
}

// A serial R420 on an in-memory line; poll() runs the clock to the next request and returns it.
struct R420
{
    TManualClock clock;
    TMemorySerialLink *link = new TMemorySerialLink;
    TSerialRinstrum_R420 driver{link};
    int events = 0;

    explicit R420(int address = 0)
    {
        driver.PortName = "/dev/ttyTEST";
        driver.Address = address;
        QObject::connect(&driver, &TTransmission::OnChange, [this] { ++events; });
        driver.Connect();
    }
    QByteArray poll()
    {
        clock.Advance(300);
        return link->takeWritten();
    }
    // Polls and answers; true when the answer made exactly one event.
    bool exchange(const QByteArray &answer)
    {
        poll();
        const int before = events;
        link->feed(answer);
        return events == before + 1;
    }
};
} // namespace

class TestRinstrumR420 : public QObject
{
    Q_OBJECT
private slots:
    void framesOfTheTests()
    {
        QCOMPARE(kNetMinus125.size(), 23);
        QCOMPARE(kTare050.size(), 21);
        QCOMPARE(kAck.size(), 15);
        QCOMPARE(AlibiAnswer(73).mid(15, 9), QByteArray("000001234"));
    }

    void requests()
    {
        R420 r(1);
        r.driver.ZeroRequested = true;
        QCOMPARE(r.poll(), QByteArray("21120008:0B;")); // 12 characters, nothing appended
        r.link->feed(kAck);
        r.driver.TareRequested = true;
        QCOMPARE(r.poll(), QByteArray("21120008:0C;"));
        QCOMPARE(r.driver.ReadState(), 1); // no tare known: the net register next
        r.link->feed(kAck);
        QCOMPARE(r.poll(), QByteArray("21050027;"));

        R420 a(10);
        a.driver.TareValue = 2.0;
        a.driver.TareRequested = true;
        QCOMPARE(a.poll(), QByteArray("2A120008:0C;"));
        QCOMPARE(a.driver.ReadState(), 2); // a tare is known: the tare register next
        a.link->feed(kAck);
        QCOMPARE(a.poll(), QByteArray("2A050028;"));

        R420 z(0);
        QCOMPARE(z.poll(), QByteArray("20050026;"));
    }

    void acknowledgementMustBeFifteenCharacters()
    {
        R420 r;
        r.driver.ZeroRequested = true;
        r.poll();
        r.link->feed(kAck.left(14));
        QCOMPARE(r.events, 0);
        r.link->feed("..");
        QCOMPARE(r.events, 0); // 16: never taken, the timeout follows
        QCOMPARE(r.driver.PendingRequest, TRequestKind::rkZero);
    }

    void readCycle()
    {
        R420 r;
        r.driver.TareValue = 2.0;
        QVERIFY(r.exchange(kNetMinus125));
        QCOMPARE(r.driver.NetValue, -1.25);
        QCOMPARE(r.driver.GrossValue, 0.75);
        QCOMPARE(r.driver.ReadState(), 2);
        QVERIFY(r.driver.IsWeightValid && r.driver.IsCommunicationOk);

        // Read state 2 wants the 21-character tare reading; 23 characters are not it.
        QCOMPARE(r.poll(), QByteArray("20050028;"));
        r.link->feed(kNetMinus125);
        QCOMPARE(r.events, 1);
        QCOMPARE(r.driver.NetValue, -1.25);

        r.clock.Advance(1500); // the unanswered request goes again, with an empty buffer
        QCOMPARE(r.link->takeWritten(), QByteArray("20050028;"));
        r.link->feed(kTare050);
        QCOMPARE(r.events, 2);
        QCOMPARE(r.driver.TareValue, 0.5);
        QCOMPARE(r.driver.GrossValue, 0.5 - 1.25);
        QCOMPARE(r.driver.ReadState(), 3);

        QCOMPARE(r.poll(), QByteArray("20050026;"));
        r.link->feed(kGross5);
        QCOMPARE(r.driver.GrossValue, 5.0);
        QCOMPARE(r.driver.NetValue, 4.5);
        QCOMPARE(r.driver.ReadState(), 1);

        // In motion the value goes to net in read state 1, to gross otherwise.
        QCOMPARE(r.poll(), QByteArray("20050027;"));
        r.link->feed(kMotion3);
        QCOMPARE(r.driver.NetValue, 3.0);
        QVERIFY(!r.driver.IsStable);
        QCOMPARE(r.driver.ReadState(), 2);

        R420 m;
        QVERIFY(m.exchange(kMotion3));
        QCOMPARE(m.driver.GrossValue, 3.0);
        QCOMPARE(m.driver.ReadState(), 1);
        QCOMPARE(m.poll(), QByteArray("20050027;"));
    }

    void statusAndInvalidValues()
    {
        R420 r;
        QVERIFY(r.exchange(kGross5));
        QVERIFY(r.exchange("81050027:   9.00 kg O\r\n"));
        QVERIFY(r.driver.IsOutOfRange);
        QVERIFY(r.driver.IsWeightValid);
        QCOMPARE(r.driver.GrossValue, 5.0); // nothing else changes
        QVERIFY(r.exchange("81050027:   9.00 kg E\r\n"));
        QVERIFY(r.driver.IsOutOfRange);
        QVERIFY(!r.driver.IsWeightValid);
        QVERIFY(r.exchange("81050027:   -.-- kg G\r\n"));
        QVERIFY(!r.driver.IsOutOfRange);
        QVERIFY(!r.driver.IsWeightValid); // not a number: invalid, values kept, still an answer
        QCOMPARE(r.driver.GrossValue, 5.0);
        QVERIFY(r.exchange(kGross7));
        QVERIFY(r.driver.IsWeightValid);
        QCOMPARE(r.driver.GrossValue, 7.0);
    }

    // Answers damaged on the line, each after a good reading of 7: a status the indicator does not send, a sign
    // position holding anything but "+", "-" or a blank, a control character for a digit. Each still counts as an
    // answer but gives no valid reading, and the values stay.
    void damagedAnswers_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<QByteArray>("answer");
        for (bool tcp : {false, true}) {
            const char *t = tcp ? "tcp" : "serial";
            QTest::addRow("%s status damaged to a letter", t) << tcp << QByteArray("81050027:   5.00 kg X\r\n");
            QTest::addRow("%s status damaged to a NUL", t) << tcp << QByteArray("81050027:   5.00 kg \0\r\n", 23);
            QTest::addRow("%s sign damaged to a digit", t) << tcp << QByteArray("81050027:1  1.25 kg N\r\n");
            QTest::addRow("%s NUL for the first digit", t) << tcp << WithNul("81050027:  ~2.34 kg G\r\n");
        }
    }

    void damagedAnswers()
    {
        QFETCH(bool, tcp);
        QFETCH(QByteArray, answer);
        QCOMPARE(answer.size(), 23);
        TDriverRig rig(2, {tcp ? TTransport::TcpIp : TTransport::Serial});
        rig.poll();
        rig.feed(kGross7);
        QVERIFY(rig.driver().IsWeightValid);
        rig.poll();
        rig.feed(answer);
        QCOMPARE(rig.events.size(), 2);
        QVERIFY(!rig.driver().IsWeightValid);
        QCOMPARE(rig.driver().GrossValue, 7.0);
        QCOMPARE(rig.driver().NetValue, 7.0);
    }

    // Nothing is fixed between the value and the status: a unit that follows the value at once is read.
    void unitRightAfterTheValue_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("serial") << false;
        QTest::newRow("tcp") << true;
    }

    void unitRightAfterTheValue()
    {
        QFETCH(bool, tcp);
        TDriverRig rig(2, {tcp ? TTransport::TcpIp : TTransport::Serial});
        QCOMPARE(rig.poll(), QByteArray("21050026;"));
        rig.feed("81050026:-  1.25kg  N\r\n");
        QCOMPARE(rig.poll(), QByteArray("21050028;"));
        rig.feed("81050028:   0.50kg \r\n");
        QCOMPARE(rig.events.size(), 2);
        QVERIFY(rig.driver().IsWeightValid);
        QCOMPARE(rig.driver().NetValue, -1.25);
        QCOMPARE(rig.driver().TareValue, 0.5);
        QCOMPARE(rig.driver().GrossValue, -0.75);
    }

    void stabilityIsJudgedBeforeTheUpdate_data()
    {
        QTest::addColumn<int>("sameFor");
        QTest::addColumn<bool>("stable");
        QTest::newRow("3000 ms") << 3000 << false;
        QTest::newRow("3001 ms") << 3001 << true;
    }

    void stabilityIsJudgedBeforeTheUpdate()
    {
        QFETCH(int, sameFor);
        QFETCH(bool, stable);
        R420 r;
        QVERIFY(r.exchange(kGross5)); // the change: at 300
        const qint64 changedAt = r.clock.ElapsedMs();
        while (r.clock.ElapsedMs() + 300 < changedAt + 3000) {
            QVERIFY(r.exchange(kGross5));
            QVERIFY(!r.driver.IsStable);
        }
        r.poll(); // at changedAt + 3000; the answer comes sameFor after the change
        r.clock.Advance(changedAt + sameFor - r.clock.ElapsedMs());
        r.link->feed(kGross5);
        QCOMPARE(r.driver.IsStable, stable);

        // A new value still reports the stability from before it; the reading after it does not.
        QVERIFY(r.exchange(kGross7));
        QVERIFY(r.driver.IsStable);
        QVERIFY(r.exchange(kGross7));
        QVERIFY(!r.driver.IsStable);
    }

    void motionCountsAsAChange()
    {
        R420 r;
        while (r.clock.ElapsedMs() < 4000)
            QVERIFY(r.exchange(kGross5));
        QVERIFY(r.driver.IsStable);
        // The load moves to 7: the indicator reports motion, then the settled weight.
        QCOMPARE(r.driver.ReadState(), 1);
        QVERIFY(r.exchange("81050027:   7.00 kg M\r\n"));
        QVERIFY(!r.driver.IsStable);
        QVERIFY(r.exchange("81050028:   0.00 kg\r\n"));
        QVERIFY(r.exchange(kGross7));
        QVERIFY(!r.driver.IsStable); // 600 ms after the weight moved
    }

    void timeoutClearsTheStabilityTracker()
    {
        R420 r;
        while (r.clock.ElapsedMs() < 4000)
            QVERIFY(r.exchange(kGross5));
        QVERIFY(r.driver.IsStable);
        r.clock.Advance(300 + 1500); // one lost answer: the tracker is back at 0
        r.link->takeWritten();
        r.link->feed(kGross5);
        QVERIFY(r.driver.IsStable); // judged from the cleared tracker, before the update
        QVERIFY(r.exchange(kGross5));
        QVERIFY(!r.driver.IsStable); // the same value counted as a change after the lost answer
    }

    void alibi_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("number");
        QTest::newRow("73 characters") << AlibiAnswer(73) << true << 1234;
        QTest::newRow("75 characters") << AlibiAnswer(75) << true << 1234;
        QTest::newRow("74 characters") << AlibiAnswer(74) << false << 0;
        QByteArray wrongRegister = AlibiAnswer(73);
        wrongRegister[12] = '1';
        QTest::newRow("other register") << wrongRegister << false << 0;
        QByteArray notANumber = AlibiAnswer(73);
        notANumber[20] = 'x';
        QTest::newRow("not a whole number") << notANumber << true << 0;
    }

    void alibi()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, taken);
        QFETCH(int, number);
        R420 r;
        r.driver.AlibiNbr = 99;
        r.driver.AlibiRequested = true;
        QCOMPARE(r.poll(), QByteArray("20120008:0E;"));
        QCOMPARE(r.driver.AlibiNbr, 0); // cleared before the request goes out
        r.link->feed(answer);
        QCOMPARE(r.events, taken ? 1 : 0);
        QCOMPARE(r.driver.AlibiNbr, number);
        if (!taken)
            return;
        QCOMPARE(r.driver.PendingRequest, TRequestKind::rkRead);
        QVERIFY(r.exchange(kGross5));
        QCOMPARE(r.driver.AlibiNbr, 0); // every reading resets it
    }

    void answerSplitOverTwoBatches()
    {
        R420 r;
        r.poll();
        r.link->feed(kGross5.left(10));
        QCOMPARE(r.events, 0);
        QVERIFY(r.driver.ResponseTimer->Enabled());
        r.clock.Advance(1400);
        r.link->feed(kGross5.mid(10));
        QCOMPARE(r.events, 1);
        QCOMPARE(r.driver.GrossValue, 5.0);
        QCOMPARE(r.driver.RetryCount, 0);
    }

    void tcpIgnoresMaximumNotice()
    {
        TManualClock clock;
        auto *link = new TMemoryTcpLink;
        TTcpIp_RinstrumR420 driver(link);
        int events = 0;
        connect(&driver, &TTransmission::OnChange, this, [&] { ++events; });
        driver.SetHost("127.0.0.1");
        driver.SetPort(4001);
        QVERIFY(driver.Connect());
        link->completeConnect();
        clock.Advance(300);
        QCOMPARE(link->takeWritten(), QByteArray("20050026;"));
        link->feed("maXimum clients\r\n");
        link->feed(kGross5); // still behind the notice: no answer
        QCOMPARE(events, 0);
        clock.Advance(1500); // the retry empties the buffer
        QCOMPARE(link->takeWritten(), QByteArray("20050026;"));
        link->feed(kGross5);
        QCOMPARE(events, 1);
        QCOMPARE(driver.GrossValue, 5.0);
        QVERIFY(driver.IsCommunicationOk);
        QCOMPARE(driver.RetryCount, 0);
        // "Maximum" without its blank is an ordinary answer's text.
        clock.Advance(300);
        link->takeWritten();
        link->feed("81050027: MAXIMUMkg  G\r\n");
        QCOMPARE(events, 2);
    }
};

QTEST_GUILESS_MAIN(TestRinstrumR420)
#include "TestRinstrumR420.moc"
