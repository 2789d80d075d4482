/*
 * Checks which request the IT3000 driver sends for the flags set on it, and what it makes of good,
 * damaged, short and overlong answers. A single table is run for serial and TCP: each row sets up
 * a driver, polls once, feeds one answer and compares the events, the reading and the request of
 * the next poll. The same answer is then replayed on fresh rigs. Two further tests cover an answer
 * arriving in pieces behind stray bytes, and the TCP driver on a real loopback socket with the
 * system clock.
 */
#include "DriverRig.h"
#include "LoopbackServer.h"
#include "indTcpIp_IT3000.h"
#include "uClock.h"
#include "uTimer.h"

#include <QTest>

namespace {
// "<", two unread, motion at 4, 14 unread, the alibi number at 19-22, a blank, gross at 24-31, tare at 32-39, net
// at 40-47, CR LF: 49 characters.
QByteArray Answer(char motion, const QByteArray &alibi, const QByteArray &gross, const QByteArray &tare,
                  const QByteArray &net)
{
    // rightJustified pads but does not cut, so a field longer than its width makes the answer
    // longer and shifts everything behind it. An empty alibi number leaves four blanks.
    return "<00" + QByteArray(1, motion) + QByteArray(14, '0') + alibi.rightJustified(4, ' ') + ' ' +
           gross.rightJustified(8, ' ') + tare.rightJustified(8, ' ') + net.rightJustified(8, ' ') + "\r\n";
}

// Differs from kMoving in the motion character alone, so any difference between their readings
// comes from that character.
const QByteArray kAtRest = Answer('0', "12", "10.00", "2.00", "8.00");
const QByteArray kMoving = Answer('1', "12", "10.00", "2.00", "8.00");

TTransport TransportOf(bool tcp)
{
    return tcp ? TTransport::TcpIp : TTransport::Serial;
}
} // namespace

// The IT3000 in command mode over both transports: requests, answers and their framing.
class TestIT3000 : public QObject
{
    Q_OBJECT
private slots:
    // Each row exists once per transport with the same expectations. A row with 0 events leaves
    // the next request empty, because it is not compared then.
    void answers_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<QByteArray>("flags"); // Z zero, T tare, A alibi requested before the poll
        QTest::addColumn<double>("tare");      // the stored tare before the poll
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("events");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QByteArray>("next");

        // The reading of a driver that took no values: 7 and 5 are the gross and net the test
        // stores before the poll. The first arg call fills in the stored tare, the second the
        // pending request.
        const QString kept = "gross=7 net=5 tare=%1 valid=0 stable=0 range=0 kind=1 alibi=0 pending=%2";
        for (bool tcp : {false, true}) {
            const char *t = tcp ? "tcp" : "serial";
            QTest::addRow("%s reading", t) << tcp << QByteArray() << 2.0 << QByteArray("<RM>") << kAtRest << 1
                                           << "gross=10 net=8 tare=2 valid=1 stable=1 range=0 kind=1 alibi=0 "
                                              "pending=read"
                                           << QByteArray("<RM>");
            // An alibi request changes the command from <RM> to <RN>. At rest the number 12 is
            // taken and the request is done, so the next poll is a plain reading again.
            QTest::addRow("%s alibi at rest", t) << tcp << QByteArray("A") << 0.0 << QByteArray("<RN>") << kAtRest << 1
                                                 << "gross=10 net=8 tare=2 valid=1 stable=1 range=0 kind=1 alibi=12 "
                                                    "pending=read"
                                                 << QByteArray("<RM>");
            // The weights are taken in motion, but the alibi number 12 in the answer is not: alibi
            // stays 0 and the request stays pending, while the next poll sends <RM>.
            QTest::addRow("%s alibi in motion", t)
                << tcp << QByteArray("A") << 0.0 << QByteArray("<RN>") << kMoving << 1
                << "gross=10 net=8 tare=2 valid=1 stable=0 range=0 kind=1 "
                   "alibi=0 pending=alibi"
                << QByteArray("<RM>");
            // Unlike a damaged answer, this one clears the values. The stored tare of 2 is there
            // to show that the tare is cleared as well.
            QTest::addRow("%s out of range", t)
                << tcp << QByteArray() << 2.0 << QByteArray("<RM>") << QByteArray("<12>\r\n") << 1
                << "gross=0 net=0 tare=0 valid=0 stable=0 range=1 kind=1 alibi=0 pending=read" << QByteArray("<RM>");
            // One command goes out per poll and zero comes first; the alibi request waits and is
            // sent as <RN> after the zero is answered.
            QTest::addRow("%s zero and alibi together", t)
                << tcp << QByteArray("ZA") << 0.0 << QByteArray("<SZ>") << QByteArray("<SZ00>\r\n") << 1
                << kept.arg(0).arg("read") << QByteArray("<RN>");
            // The stored tare selects the command: 0 sends <TA>, while 2.5 in the next row sends
            // <TC>. The answer itself leaves the stored tare as it was, and a later reading has to
            // bring the new one.
            QTest::addRow("%s tare, none stored", t)
                << tcp << QByteArray("T") << 0.0 << QByteArray("<TA>") << QByteArray("<TA00>\r\n") << 1
                << kept.arg(0).arg("read") << QByteArray("<RM>");
            QTest::addRow("%s tare, one stored", t)
                << tcp << QByteArray("T") << 2.5 << QByteArray("<TC>") << QByteArray("<TC00>\r\n") << 1
                << kept.arg(2.5).arg("read") << QByteArray("<RM>");
            // The second character of the gross is the letter O, not a zero. Tare and net are
            // readable, yet they are not taken either.
            QTest::addRow("%s letters in the gross", t)
                << tcp << QByteArray() << 0.0 << QByteArray("<RM>") << Answer('0', "", "1O.00", "2.00", "8.00") << 1
                << kept.arg(0).arg("read") << QByteArray("<RM>");
            // The cut after 40 characters leaves gross and tare whole but only the first character
            // of the net. Nothing is taken from such an answer.
            QTest::addRow("%s too short for the net", t)
                << tcp << QByteArray() << 0.0 << QByteArray("<RM>") << kAtRest.left(40) + "\r\n"
                << 1 << kept.arg(0).arg("read") << QByteArray("<RM>");
            // The rest behind the answer has a CR LF of its own but must not count as a second
            // answer, hence the single event.
            QTest::addRow("%s stray bytes after the CR LF", t)
                << tcp << QByteArray() << 0.0 << QByteArray("<RM>") << kAtRest + "x\r\n"
                << 1 << "gross=10 net=8 tare=2 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read"
                << QByteArray("<RM>");
            // Raises no event, whereas the six characters of "<12>" with CR LF above do.
            QTest::addRow("%s four characters are no answer", t)
                << tcp << QByteArray() << 0.0 << QByteArray("<RM>") << QByteArray("<>\r\n") << 0
                << kept.arg(0).arg("read") << QByteArray();
            // Damaged on the line: no reading, the values stay.
            QTest::addRow("%s a gross digit lost: one character short", t)
                << tcp << QByteArray() << 0.0 << QByteArray("<RM>") << kAtRest.left(26) + kAtRest.mid(27) << 1
                << kept.arg(0).arg("read") << QByteArray("<RM>");
            // The gross would be 10.00 with its first digit intact; it must not pass as 0.00.
            QTest::addRow("%s NUL for the first gross digit", t) << tcp << QByteArray() << 0.0 << QByteArray("<RM>")
                                                                 << Answer('0', "12", WithNul("~0.00"), "2.00", "8.00")
                                                                 << 1 << kept.arg(0).arg("read") << QByteArray("<RM>");
            // The tare 2.00 has become "+.00", which must not be read as 0.
            QTest::addRow("%s a leading digit turned into a sign", t)
                << tcp << QByteArray() << 0.0 << QByteArray("<RM>") << Answer('0', "12", "10.00", "+.00", "8.00") << 1
                << kept.arg(0).arg("read") << QByteArray("<RM>");
            // The 133 characters in front hold no CR LF. They must be dropped without an event and
            // without taking the good answer behind them along.
            QTest::addRow("%s no CR LF within 132 characters", t)
                << tcp << QByteArray() << 0.0 << QByteArray("<RM>") << "<" + QByteArray(132, '0') + kAtRest << 1
                << "gross=10 net=8 tare=2 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read" << QByteArray("<RM>");
        }
    }

    void answers()
    {
        QFETCH(bool, tcp);
        QFETCH(QByteArray, flags);
        QFETCH(double, tare);
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, answer);
        QFETCH(int, events);
        QFETCH(QString, reading);
        QFETCH(QByteArray, next);

        // Lives outside the lambda because each call of make overwrites it; it has to be compared
        // before make runs again.
        QByteArray written;
        // Builds a rig in the row's starting state and polls it once. The flags and the tare must
        // be set before the poll, since they decide which command it sends.
        auto make = [&] {
            auto rig = std::make_unique<TDriverRig>(19, TRigSetup{TransportOf(tcp)});
            TTransmission &d = rig->driver();
            d.GrossValue = 7;
            d.NetValue = 5;
            d.TareValue = tare;
            d.ZeroRequested = flags.contains('Z');
            d.TareRequested = flags.contains('T');
            d.AlibiRequested = flags.contains('A');
            written = rig->poll();
            return rig;
        };
        std::unique_ptr<TDriverRig> rig = make();
        QCOMPARE(written, sent);
        rig->feed(answer);
        QCOMPARE(rig->events.size(), events);
        QCOMPARE(ReadingText(rig->driver()), reading);
        // Communication counts as good after any answer that raised an event, even one whose
        // values were refused. Without an event neither this nor the next request is checked.
        if (events > 0) {
            QVERIFY(rig->driver().IsCommunicationOk);
            QCOMPARE(rig->poll(), next);
        }
        // Takes the maker and not the rig above, which has already consumed the answer and may
        // have polled again.
        CheckReplays(make, {answer}, "zz\r\n");
    }

    void strayBytesBeforeTheAnswerInAnyRead()
    {
        // The 49 characters arrive as 20, 20 and 9 behind four stray ones. Only the last piece
        // holds the CR LF, so no event may come earlier, and afterwards neither noise nor answer
        // may remain in the buffer.
        TDriverRig rig(19);
        rig.poll();
        rig.feed("xx");
        rig.feed("yy" + kAtRest.left(20));
        rig.feed(kAtRest.mid(20, 20));
        QVERIFY(rig.events.isEmpty());
        rig.feed(kAtRest.mid(40));
        QCOMPARE(rig.events.size(), 1);
        QCOMPARE(rig.driver().NetValue, 8.0);
        QVERIFY(rig.driver().ReceiveBuffer().isEmpty());
    }

    void tcpOnTheLoopback()
    {
        LoopbackServer server;
        QVERIFY2(server.isListening(), qPrintable(server.errorString()));
        // The server answers only <RM>, the request of a driver with no flag set.
        connect(&server, &LoopbackServer::received, this, [&](const QByteArray &bytes) {
            if (bytes == "<RM>")
                server.write(kAtRest);
        });
        TTcpIP_IT3000 driver(nullptr, TClock::System());
        // Short intervals keep the test quick: a poll every 20 ms leaves room for many attempts
        // within the 5 seconds allowed below.
        driver.PollTimer->SetInterval(20);
        driver.ResponseTimer->SetInterval(200);
        driver.SetHost("127.0.0.1");
        driver.SetPort(server.port());
        QVERIFY(driver.Connect());
        // Keeps the event loop running while it waits, which the sockets and timers need. The
        // values are compared only after this, once a valid answer has been read.
        QTRY_VERIFY_WITH_TIMEOUT(driver.IsWeightValid, 5000);
        QCOMPARE(driver.GrossValue, 10.0);
        QCOMPARE(driver.TareValue, 2.0);
        QCOMPARE(driver.NetValue, 8.0);
        QVERIFY(driver.IsStable && driver.IsCommunicationOk);
        driver.Disconnect();
    }
};

QTEST_GUILESS_MAIN(TestIT3000)
#include "TestIT3000.moc"
