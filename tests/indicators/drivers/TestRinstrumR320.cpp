#include "InMemoryLinks.h"
#include "TManualClock.h"
#include "indSerial_RinstrumR320.h"

#include <QTest>

namespace {
// Readings: sign at 10, value at 11-16; the status at 21 when the answer has 23 characters, else at 20.
const QByteArray kNet3("20050027:   3.00 kg N\r\n");
const QByteArray kTare2("20050028:   2.00 kg T\r\n");
const QByteArray kGross5("20050026:   5.00 kg G\r\n");

// A status answer: position 16 the range digit, position 17 the state digit.
QByteArray Status(char range, char state)
{
    QByteArray answer = "20050021:000000??000\r\n";
    answer[15] = range;
    answer[16] = state;
    return answer;
}

struct R320
{
    TManualClock clock;
    TMemorySerialLink *link = new TMemorySerialLink;
    TSerialRinstrum_R320 driver{link};
    int events = 0;

    R320()
    {
        driver.PortName = "/dev/ttyTEST";
        QObject::connect(&driver, &TTransmission::OnChange, [this] { ++events; });
        driver.Connect();
    }
    QByteArray poll()
    {
        clock.Advance(300);
        return link->takeWritten();
    }
    // Answers the next request with the indicator of the tests: net 3, tare 2, gross 5, steady.
    QByteArray cycleOnce(char state = '0')
    {
        const QByteArray request = poll();
        answer(request, state);
        return request;
    }
    void answer(const QByteArray &request, char state = '0')
    {
        if (request.startsWith("20050021"))
            link->feed(Status('0', state));
        else if (request.startsWith("20050027"))
            link->feed(kNet3);
        else if (request.startsWith("20050028"))
            link->feed(kTare2);
        else if (request.startsWith("20050026"))
            link->feed(kGross5);
    }
};
} // namespace

class TestRinstrumR320 : public QObject
{
    Q_OBJECT
private slots:
    void framesOfTheTests()
    {
        QCOMPARE(kNet3.size(), 23);
        QCOMPARE(Status('0', '0').size(), 22);
    }

    void requests()
    {
        R320 r;
        QCOMPARE(r.poll(), QByteArray("20050021:\n\r")); // status first, LF before CR
        r.link->feed(Status('0', '0'));
        r.driver.ZeroRequested = true;
        r.driver.AlibiRequested = true; // no alibi command: never looked at
        const QByteArray zero = r.poll();
        QCOMPARE(zero, QByteArray("20120008:8002::\n\r"));
        QCOMPARE(zero.size(), 17);
        r.link->feed("?"); // any answer acknowledges
        QCOMPARE(r.events, 2);
        r.driver.TareRequested = true;
        QCOMPARE(r.poll(), QByteArray("20120008:8003\n\r"));
        QCOMPARE(r.driver.ReadState(), 1);
        r.link->feed("x");
        QCOMPARE(r.poll(), QByteArray("20050027:\n\r"));
        QVERIFY(r.driver.AlibiRequested);
    }

    void readCycle()
    {
        R320 r;
        QCOMPARE(r.cycleOnce(), QByteArray("20050021:\n\r"));
        QCOMPARE(r.cycleOnce(), QByteArray("20050027:\n\r"));
        QCOMPARE(r.driver.NetValue, 3.0);
        QCOMPARE(r.driver.GrossValue, 3.0);
        QCOMPARE(r.cycleOnce(), QByteArray("20050028:\n\r"));
        QCOMPARE(r.driver.TareValue, 2.0);
        QCOMPARE(r.driver.GrossValue, 5.0);
        QCOMPARE(r.cycleOnce(), QByteArray("20050026:\n\r"));
        QCOMPARE(r.driver.GrossValue, 5.0);
        QCOMPARE(r.driver.NetValue, 3.0);
        QCOMPARE(r.driver.ReadState(), 0);
        QCOMPARE(r.cycleOnce(), QByteArray("20050021:\n\r"));
        QCOMPARE(r.events, 5);
        QVERIFY(r.driver.IsWeightValid);

        // A new connection starts with the status read again.
        r.cycleOnce();
        QCOMPARE(r.driver.ReadState(), 2);
        r.driver.Disconnect();
        QVERIFY(r.driver.Connect());
        QCOMPARE(r.poll(), QByteArray("20050021:\n\r"));
    }

    void statusPositionByLength_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("22 characters: position 20") << QByteArray("20050027:-  1.25 kgN\r\n");
        QTest::newRow("23 characters: position 21") << QByteArray("20050027:-  1.25 kg N\r\n");
        QTest::newRow("24 characters: position 20") << QByteArray("20050027:-  1.25 kgN  \r\n");
        // The unit may follow the value at once: nothing is fixed between the value and the status.
        QTest::newRow("22 characters, unit at once: position 20") << QByteArray("20050027:-  1.25kg N\r\n");
        QTest::newRow("23 characters, unit at once: position 21") << QByteArray("20050027:-  1.25kg  N\r\n");
        QTest::newRow("24 characters, unit at once: position 20") << QByteArray("20050027:-  1.25kg N  \r\n");
    }

    void statusPositionByLength()
    {
        QFETCH(QByteArray, answer);
        QCOMPARE(answer.size(), QByteArray(QTest::currentDataTag()).left(2).toInt());
        R320 r;
        r.cycleOnce();
        r.driver.TareValue = 2.0;
        QCOMPARE(r.poll(), QByteArray("20050027:\n\r"));
        r.link->feed(answer);
        QCOMPARE(r.events, 2);
        QCOMPARE(r.driver.NetValue, -1.25);
        QCOMPARE(r.driver.GrossValue, 0.75); // taken as "N"
        QCOMPARE(r.driver.ReadState(), 2);
    }

    // Answers damaged on the line, each after good readings: a status letter the indicator does not send, a sign
    // position holding a digit, a reading that lost a character before its value (the register's ":" moves), a range
    // digit that is no digit (it may have said out of range). Each counts as an answer and gives no valid reading;
    // the values stay.
    void damagedAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("status damaged to a letter") << QByteArray("20050028:   2.00 kg X\r\n");
        QTest::newRow("status damaged to a sign") << QByteArray("20050028:   2.00 kg -\r\n");
        QTest::newRow("sign damaged to a digit") << QByteArray("20050028:1  2.00 kg T\r\n");
        // "20050028:-  2.00 kg T" without its ":": the minus moves to 9 and a blank stands at the sign.
        QTest::newRow("the register's colon lost") << QByteArray("20050028-  2.00 kg T\r\n");
        QTest::newRow("range digit damaged") << QByteArray("20050021:000000#0000\r\n");
    }

    void damagedAnswers()
    {
        QFETCH(QByteArray, answer);
        R320 r;
        // The indicator of the tests answers until the driver asks for the register of the damaged answer.
        QByteArray request;
        while (!(request = r.poll()).startsWith("20" + answer.mid(2, 6)) || r.events < 2)
            r.answer(request);
        QVERIFY(r.driver.IsWeightValid);
        const double gross = r.driver.GrossValue;
        const double net = r.driver.NetValue;
        const double tare = r.driver.TareValue;
        const int events = r.events;
        r.link->feed(answer);
        QCOMPARE(r.events, events + 1);
        QVERIFY(!r.driver.IsWeightValid);
        QCOMPARE(r.driver.GrossValue, gross);
        QCOMPARE(r.driver.NetValue, net);
        QCOMPARE(r.driver.TareValue, tare);
    }

    void incompleteAnswersWait()
    {
        R320 r;
        r.poll();
        r.link->feed(Status('0', '0').chopped(1)); // no LF yet
        QCOMPARE(r.events, 0);
        r.link->feed("\n");
        QCOMPARE(r.events, 1);
        r.poll();
        r.link->feed("20050027: 1.0 N\r\n"); // ends with LF but shorter than 22
        QCOMPARE(r.events, 1);
    }

    void statusRead()
    {
        R320 r;
        r.cycleOnce();
        QVERIFY(!r.driver.IsOutOfRange && !r.driver.IsStable);
        // A full cycle with the same weight, then status reads until 4 s passed without a change.
        while (r.clock.ElapsedMs() < 5000)
            r.cycleOnce();
        QVERIFY(r.driver.IsStable);
        while (r.driver.ReadState() != 0)
            r.cycleOnce();
        r.cycleOnce('1'); // motion
        QVERIFY(!r.driver.IsStable);

        struct Case
        {
            char range, state;
            bool outOfRange, valid;
        };
        for (const Case &c : {Case{'2', '0', true, true}, Case{'0', '8', true, false}, Case{'0', '0', false, true}}) {
            while (r.driver.ReadState() != 0)
                r.cycleOnce();
            r.driver.IsWeightValid = true;
            r.poll();
            r.link->feed(Status(c.range, c.state));
            QCOMPARE(r.driver.IsOutOfRange, c.outOfRange);
            QCOMPARE(r.driver.IsWeightValid, c.valid);
        }

        // Any change of the weight ends stability at once.
        QVERIFY(r.driver.IsStable);
        QCOMPARE(r.poll(), QByteArray("20050027:\n\r"));
        r.link->feed("20050027:   3.50 kg N\r\n");
        QVERIFY(!r.driver.IsStable);
    }
};

QTEST_GUILESS_MAIN(TestRinstrumR320)
#include "TestRinstrumR320.moc"
