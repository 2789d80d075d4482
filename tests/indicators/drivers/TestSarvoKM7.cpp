/*
 * Feeds the KM7 driver literal answers and compares the requests it writes and the readings it
 * reports. The rig tests use a line in memory and a clock moved by hand: a poll lets time pass and
 * sends the request, a feed delivers the answer. A shared table of answers runs over serial and
 * TCP, and its outcomes depend on what is set before the poll: address, stored tare and requested
 * commands. Further tests follow the clock through stability, lost answers and reconnecting, and
 * one runs a real socket against a local server in real time.
 */
#include "DriverRig.h"
#include "LoopbackServer.h"
#include "TcpIpTransmission.h"
#include "indSerial_SarvoKM7.h"
#include "indTcpIp_SarvoKM7.h"
#include "uClock.h"
#include "uTimer.h"

#include <QTest>

namespace {
// Eight characters of right-aligned value followed by a four-character tag, 12 in all.
const QByteArray kGross1250("   12.50<GB>");

// An alibi record: STX, a blank, the number at 3-12, filler to 49, gross at 50-57, tare at 59-66, net at 68-75, the
// unit and CR LF: 79 characters.
QByteArray AlibiRecord(const QByteArray &number, const QByteArray &gross, const QByteArray &tare, const QByteArray &net)
{
    // The blank after \x02 also ends the hex escape; a hex digit in its place would become part of
    // the escape. Before the gross come 2 + 10 + 37 = 49 characters. rightJustified pads but does
    // not cut, so a number over 10 characters or a weight over 8 would shift all the fields behind
    // it.
    QByteArray record = "\x02 " + number.rightJustified(10, ' ') + QByteArray(37, '.');
    record += gross.rightJustified(8, ' ') + ' ' + tare.rightJustified(8, ' ') + ' ' + net.rightJustified(8, ' ');
    return record + "kg\r\n";
}

TTransport TransportOf(bool tcp)
{
    return tcp ? TTransport::TcpIp : TTransport::Serial;
}

// Reaches the read state through the concrete type, as the rig hands out the base class. The
// argument must be one of these two drivers, since the second cast is used without a null test.
// The tests see 0 when the gross is due next, 1 for the net and 2 for the tare.
int ReadStateOf(const TTransmission &driver)
{
    if (auto *serial = qobject_cast<const TSerialSarvo_KM7 *>(&driver))
        return serial->ReadState();
    return qobject_cast<const TTcpIpSarvo_KM7 *>(&driver)->ReadState();
}
} // namespace

// The KM7 in command mode over both transports: requests, the read cycle, framing of every answer, stability.
class TestSarvoKM7 : public QObject
{
    Q_OBJECT
private slots:
    // Pins the lengths and offsets of the test data, so that a slip in a helper shows here and not
    // as a puzzling driver failure. The positions in the record count from 1 but mid() counts from
    // 0: the gross at 50 is mid(49, 8), the net at 68 is mid(67, 8).
    void literalFrames()
    {
        QCOMPARE(kGross1250.size(), 12);
        const QByteArray record = AlibiRecord("123", "10.00", "2.00", "8.00");
        QCOMPARE(record.size(), 79);
        QCOMPARE(record.mid(49, 8), QByteArray("   10.00"));
        QCOMPARE(record.mid(67, 8), QByteArray("    8.00"));
    }

    // One row is one poll and its answer. The weight requests end in the address, 3 in these rows,
    // while the zero, tare and alibi requests carry none. In rows with 0 events the request is
    // still open afterwards, so their empty "next" is not compared.
    void answers_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<QByteArray>("flags"); // Z zero, T tare, A alibi requested before the poll
        QTest::addColumn<double>("tare");      // the stored tare before the poll
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("events");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QByteArray>("next"); // the request of the following poll
        QTest::addColumn<bool>("replays");    // stray bytes and doubling keep the outcome

        const QByteArray record = AlibiRecord("123", "10.00", "2.00", "8.00");
        for (bool tcp : {false, true}) {
            const char *t = tcp ? "tcp" : "serial";
            // A gross alone is completed with the stored tare: net = 12.5 - 1 = 11.5. The next
            // request moves on to the net.
            QTest::addRow("%s gross", t) << tcp << QByteArray() << 1.0 << QByteArray("<GB3>") << kGross1250 << 1
                                         << "gross=12.5 net=11.5 tare=1 valid=1 stable=0 range=0 kind=1 alibi=0 "
                                            "pending=read"
                                         << QByteArray("<GN3>") << true;
            // All three tags in one read give three events, and the text shows the state after the
            // last. The received tare of 2.5 replaces the stored 1, and the cycle is back at the
            // gross.
            QTest::addRow("%s gross net tare in one read", t)
                << tcp << QByteArray() << 1.0 << QByteArray("<GB3>")
                << QByteArray("   12.50<GB>   10.00<GN>    2.50<GT>") << 3
                << "gross=12.5 net=10 tare=2.5 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read"
                << QByteArray("<GB3>") << true;
            // A net answers the gross request here. The driver goes by the tag it receives: the
            // value is taken as a net, gross = -1.25 + 0, and the next request is the tare, which
            // follows the net. The row also covers the decimal comma.
            QTest::addRow("%s negative net", t)
                << tcp << QByteArray() << 0.0 << QByteArray("<GB3>") << QByteArray("   -1,25<GN>") << 1
                << "gross=-1.25 net=-1.25 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read"
                << QByteArray("<GT3>") << true;
            // The stored tare picks the command: with 0 stored the request is FT, with 2.5 in the
            // next row it is Ft. The echo completes the command without bringing a weight, so the
            // reading is not valid yet.
            QTest::addRow("%s tare, none stored", t)
                << tcp << QByteArray("T") << 0.0 << QByteArray("<FT>") << QByteArray("<FT>") << 1
                << "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read" << QByteArray("<GN3>")
                << true;
            QTest::addRow("%s tare, one stored", t)
                << tcp << QByteArray("T") << 2.5 << QByteArray("<Ft>") << QByteArray("<Ft>") << 1
                << "gross=0 net=0 tare=2.5 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read" << QByteArray("<GT3>")
                << true;
            // With both flags set the zero goes first and the tare waits for the following poll,
            // so two commands are never open together.
            QTest::addRow("%s zero before tare", t)
                << tcp << QByteArray("ZT") << 0.0 << QByteArray("<FZ>") << QByteArray("<FZ>") << 1
                << "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read" << QByteArray("<FT>")
                << true;
            // An echo has to match the command that is open. FT does not answer FZ, so there is no
            // event and the zero stays pending.
            QTest::addRow("%s zero answered as a tare", t)
                << tcp << QByteArray("Z") << 0.0 << QByteArray("<FZ>") << QByteArray("<FT>") << 0
                << "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=zero" << QByteArray() << true;
            // The record brings all three weights and the number at once, and it counts as stable
            // immediately, without the waiting time that weight frames need.
            QTest::addRow("%s alibi record", t)
                << tcp << QByteArray("A") << 0.0 << QByteArray("<FP>") << record << 1
                << "gross=10 net=8 tare=2 valid=1 stable=1 range=0 kind=1 alibi=123 pending=read" << QByteArray("<GB3>")
                << true;
            // The frame behind the record is handled in the same read. It keeps the record's tare,
            // net = 12.5 - 2 = 10.5, and drops both the alibi number and the stable flag.
            QTest::addRow("%s alibi record, then a weight frame", t)
                << tcp << QByteArray("A") << 0.0 << QByteArray("<FP>") << record + kGross1250 << 2
                << "gross=12.5 net=10.5 tare=2 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read"
                << QByteArray("<GN3>") << true;
            // One unreadable field spoils the whole record: the gross, the tare and the number 124
            // are readable but are not taken over. The request still counts as answered, so
            // polling goes on.
            QTest::addRow("%s alibi record with an unreadable net", t)
                << tcp << QByteArray("A") << 0.0 << QByteArray("<FP>") << AlibiRecord("124", "10.00", "2.00", "8.x0")
                << 1 << "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read"
                << QByteArray("<GB3>") << true;
            // Three dashes, or underscores as in the next row, in front of a tag report out of
            // range instead of a value. The frame has only 7 characters, so it must be recognised
            // without waiting for the 12 of a weight frame.
            QTest::addRow("%s range frame", t)
                << tcp << QByteArray() << 0.0 << QByteArray("<GB3>") << QByteArray("---<GN>") << 1
                << "gross=0 net=0 tare=0 valid=0 stable=0 range=1 kind=1 alibi=0 pending=read" << QByteArray("<GB3>")
                << true;
            QTest::addRow("%s range frame behind stray bytes", t)
                << tcp << QByteArray() << 0.0 << QByteArray("<GB3>") << QByteArray("xyz___<GT>") << 1
                << "gross=0 net=0 tare=0 valid=0 stable=0 range=1 kind=1 alibi=0 pending=read" << QByteArray("<GB3>")
                << true;
            QTest::addRow("%s seven characters, no range frame", t)
                << tcp << QByteArray() << 0.0 << QByteArray("<GB3>") << QByteArray("abcdefg") << 0
                << "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read" << QByteArray() << true;
            // With its 7 characters doubled, the second tag has 8 characters before it: no replays.
            QTest::addRow("%s tag with a short value", t)
                << tcp << QByteArray() << 0.0 << QByteArray("<GB3>") << QByteArray("1234<GB>") << 0
                << "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read" << QByteArray() << false;
            // An unreadable value under a known tag is an answer: it raises an event, clears the
            // valid flag and lets polling continue with the gross. An unknown tag, as in the next
            // row, is no answer and leaves the request open.
            QTest::addRow("%s unreadable value", t)
                << tcp << QByteArray() << 0.0 << QByteArray("<GB3>") << QByteArray("   12.x0<GB>") << 1
                << "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read" << QByteArray("<GB3>")
                << true;
            QTest::addRow("%s unknown tag", t)
                << tcp << QByteArray() << 0.0 << QByteArray("<GB3>") << QByteArray("   12.50<GX>") << 0
                << "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read" << QByteArray() << true;

            // Damaged on the line: no reading, the values stay.
            QTest::addRow("%s NUL for the first digit", t)
                << tcp << QByteArray() << 1.0 << QByteArray("<GB3>") << WithNul("   ~2.50<GB>") << 1
                << "gross=0 net=0 tare=1 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read" << QByteArray("<GB3>")
                << true;
            // An ordinary number parser would accept "+.25" as 0.25, so this damage has to be
            // refused by its form.
            QTest::addRow("%s a leading digit turned into a sign", t)
                << tcp << QByteArray() << 1.0 << QByteArray("<GB3>") << QByteArray("    +.25<GB>") << 1
                << "gross=0 net=0 tare=1 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read" << QByteArray("<GB3>")
                << true;
            // Three answers in one read, the net's damaged: the tare after it has no net read in its cycle to give
            // the gross, so that reading is not valid either until the net is read again.
            QTest::addRow("%s net value damaged among three answers", t)
                << tcp << QByteArray() << 1.0 << QByteArray("<GB3>")
                << QByteArray("   12.50<GB>   1#.00<GN>    2.50<GT>") << 3
                << "gross=12.5 net=11.5 tare=2.5 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read"
                << QByteArray("<GB3>") << true;
            // The damaged tag raises no event, hence 2 instead of 3, yet the outcome equals the
            // row above: net 11.5 still comes from 12.5 - 1, the new tare 2.5 does not fit it, and
            // the reading is not valid.
            QTest::addRow("%s net tag damaged among three answers", t)
                << tcp << QByteArray() << 1.0 << QByteArray("<GB3>")
                << QByteArray("   12.50<GB>   10.00<GX>    2.50<GT>") << 2
                << "gross=12.5 net=11.5 tare=2.5 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read"
                << QByteArray("<GB3>") << true;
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
        QFETCH(bool, replays);

        QByteArray written;
        // Builds a fresh driver that has just sent its request. The flags and the tare must be set
        // before poll(), because poll() picks the request from them. It is a function so that the
        // replays below can start again from the same state.
        auto make = [&] {
            auto rig = std::make_unique<TDriverRig>(17, TRigSetup{TransportOf(tcp)});
            TTransmission &d = rig->driver();
            d.Address = 3;
            d.TareValue = tare;
            d.ZeroRequested = flags.contains('Z');
            d.TareRequested = flags.contains('T');
            d.AlibiRequested = flags.contains('A');
            d.AlibiNbr = flags.contains('A') ? 99 : 0; // an older number, cleared by the alibi request
            written = rig->poll();
            return rig;
        };
        std::unique_ptr<TDriverRig> rig = make();
        QCOMPARE(written, sent);
        // In the alibi rows this shows that sending the request already clears the old 99, before
        // any answer arrives.
        QCOMPARE(rig->driver().AlibiNbr, 0);
        rig->feed(answer);
        QCOMPARE(rig->events.size(), events);
        QCOMPARE(ReadingText(rig->driver()), reading);
        // After an answer the next poll may send. Without one, the driver must not have written
        // anything beyond the first request.
        if (events > 0) {
            QVERIFY(rig->driver().IsCommunicationOk);
            QCOMPARE(rig->poll(), next);
        } else {
            QVERIFY(rig->line.takeWritten().isEmpty());
        }
        CheckReplays(make, {answer}, "zz", replays);
    }

    void stableOnlyAfterThreeSecondsUnchanged_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("serial") << false;
        QTest::newRow("tcp") << true;
    }

    void stableOnlyAfterThreeSecondsUnchanged()
    {
        QFETCH(bool, tcp);
        TDriverRig rig(17, {TransportOf(tcp)});
        // Gross, net and tare come in turn; with no tare all three keep gross and net at 5.
        const QByteArray answers[] = {"    5.00<GB>", "    5.00<GN>", "    0.00<GT>"};
        int turn = 0;
        auto exchange = [&](const QByteArray &answer) {
            rig.poll();
            rig.feed(answer);
            return rig.driver().IsStable;
        };
        QVERIFY(!exchange(answers[turn++ % 3])); // the change, at 300 ms
        // The condition looks one poll ahead, as an exchange moves the clock on by 300 ms. The
        // loop runs ten times, at 600 to 3300 ms, so its last check falls exactly 3000 ms after
        // the change: the limit itself is not yet stable.
        while (rig.clock.ElapsedMs() + 300 <= 3300)
            QVERIFY(!exchange(answers[turn++ % 3])); // up to 3000 ms after the change
        QCOMPARE(rig.clock.ElapsedMs(), 3300);
        QVERIFY(exchange(answers[turn++ % 3])); // 3300 ms after the change
        // Twelve answers have been given, so turn % 3 is 0 and the gross is due again.
        QCOMPARE(ReadStateOf(rig.driver()), turn % 3);
        // A changed value is never stable, however long the old one stood.
        rig.poll();
        // Either branch changes a value that belongs to the current read state.
        rig.feed(ReadStateOf(rig.driver()) == 2 ? QByteArray("    1.00<GT>") : QByteArray("    7.00<GB>"));
        QVERIFY(!rig.driver().IsStable);

        // A lost answer clears the tracker: the same value counts as a change again.
        rig.clock.Advance(300 + 1500);
        rig.line.takeWritten();
        rig.feed("    7.00<GB>");
        QVERIFY(!rig.driver().IsStable);
    }

    // An unanswered read: the net read before the silence gives no gross with the tare that follows it; the cycle
    // after it derives again.
    void noValueIsDerivedFromOneReadBeforeALostAnswer()
    {
        TDriverRig rig(17);
        rig.driver().Address = 3;
        auto exchange = [&rig](const QByteArray &answer) {
            rig.poll();
            rig.feed(answer);
            return rig.reading();
        };
        // Gives 12.5 with no tare. The net of 10 that follows sets the gross to 10 + 0, the value
        // the later steps start from.
        exchange(kGross1250);
        QCOMPARE(exchange("   10.00<GN>"),
                 QStringLiteral("gross=10 net=10 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read"));
        QCOMPARE(rig.poll(), QByteArray("<GT3>"));
        rig.clock.Advance(1500); // no answer: asked again
        QCOMPARE(rig.line.takeWritten(), QByteArray("<GT3>"));
        rig.feed("    2.50<GT>");
        // In an unbroken cycle the gross would now be 10 + 2.5 = 12.5. The net is from before the
        // silence, so the gross stays at 10 and the reading is not valid.
        QCOMPARE(rig.reading(),
                 QStringLiteral("gross=10 net=10 tare=2.5 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read"));
        // A gross needs only the tare just read: net = 12.5 - 2.5 = 10, valid again.
        QCOMPARE(exchange("   12.50<GB>"),
                 QStringLiteral("gross=12.5 net=10 tare=2.5 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read"));
    }

    void tcpStartsAgainWithTheGrossAfterThreeRetries()
    {
        TDriverRig rig(17, {TTransport::TcpIp});
        rig.driver().Address = 3;
        QCOMPARE(rig.poll(), QByteArray("<GB3>"));
        rig.feed(kGross1250);
        QCOMPARE(rig.poll(), QByteArray("<GN3>"));
        rig.line.feed("   12"); // a started answer, then silence
        rig.clock.Advance(3 * 1500);
        // Each timeout repeats the request that is open, not the next one in the cycle. The five
        // characters of the started answer are thrown away, so they cannot be joined to a later
        // answer.
        QCOMPARE(rig.line.takeWritten(), QByteArray("<GN3><GN3><GN3>"));
        QVERIFY(rig.driver().ReceiveBuffer().isEmpty());
        rig.clock.Advance(1500); // the third retry unanswered: values cleared, read state 0, socket closed
        QCOMPARE(rig.driver().RetryCount, 3);
        QCOMPARE(ReadStateOf(rig.driver()), 0);
        QCOMPARE(rig.driver().GrossValue, 0.0);
        QVERIFY(!rig.driver().IsWeightValid);
        rig.clock.Advance(1500); // reconnects (at once in memory), and asks for the gross again
        QCOMPARE(rig.poll(), QByteArray("<GB3>"));

        // The TCP driver empties its buffer before it looks at the socket.
        rig.feed("   1");
        rig.line.dropLine();
        // The send fails on the dropped line, but the leftover "   1" must be gone all the same.
        QVERIFY(!rig.driver().SendRequest());
        QVERIFY(rig.driver().ReceiveBuffer().isEmpty());
    }

    void tcpOnTheLoopback()
    {
        LoopbackServer server;
        QVERIFY2(server.isListening(), qPrintable(server.errorString()));
        bool answering = true;
        QList<QByteArray> requests;
        // Compares the received bytes with whole requests. This works because the driver has one
        // request open at a time and waits for its answer. The test object as context makes the
        // lambda run in the test's thread.
        connect(&server, &LoopbackServer::received, this, [&](const QByteArray &bytes) {
            requests << bytes;
            if (!answering)
                return;
            if (bytes == "<GB3>")
                server.write("   12.50<GB>");
            else if (bytes == "<GN3>")
                server.write("   12.50<GN>");
            else if (bytes == "<GT3>")
                server.write("    0.00<GT>");
        });
        TTcpIpSarvo_KM7 driver(nullptr, TClock::System());
        // Short intervals keep the test quick in real time: a loss takes the request and three
        // retries, about 4 x 200 ms.
        driver.PollTimer->SetInterval(20);
        driver.ResponseTimer->SetInterval(200);
        driver.Address = 3;
        driver.SetHost("127.0.0.1");
        driver.SetPort(server.port());
        int lost = 0;
        connect(&driver, &TTransmission::OnChange, this, [&] { lost += driver.IsCommunicationOk ? 0 : 1; });
        QVERIFY(driver.Connect());
        // A request for the tare shows that the gross and the net have been answered. With a tare
        // of 0 all three answers agree on 12.5, so the comparison below holds wherever the cycle
        // stands.
        QTRY_VERIFY_WITH_TIMEOUT(requests.contains("<GT3>") && driver.IsWeightValid, 5000);
        QCOMPARE(driver.GrossValue, 12.5);

        answering = false;
        // Requests received up to here were answered, so the list starts with the first one left
        // unanswered and the count of 4 is exact.
        requests.clear();
        QTRY_VERIFY_WITH_TIMEOUT(lost >= 1, 5000);
        QCOMPARE(requests.size(), 4); // the request and three retries
        QVERIFY(server.waitForClientClosed());
        // Cleared after the close, so that first() below is a request of the new connection.
        requests.clear();
        answering = true;
        QVERIFY(server.waitForAccepted(1));
        QTRY_VERIFY_WITH_TIMEOUT(!requests.isEmpty(), 5000);
        QCOMPARE(requests.first(), QByteArray("<GB3>"));
        QTRY_VERIFY_WITH_TIMEOUT(driver.IsCommunicationOk && driver.IsWeightValid, 5000);
        // Disconnects while "lost", which the lambda refers to, still exists; it is declared after
        // the driver and so destroyed before it.
        driver.Disconnect();
    }
};

QTEST_GUILESS_MAIN(TestSarvoKM7)
#include "TestSarvoKM7.moc"
