/*
 * Checks the driver of type 18 with frames built by Frame(), on a serial and a TCP rig, and once
 * over a real socket on the loopback. Most table rows exist for both transports, but the two
 * differ in how they find the start of a frame, so some rows belong to one of them. The rig's
 * clock moves only when a test advances it, which makes the stability and timeout limits exact to
 * the millisecond. The loopback test runs on the system clock instead and has to wait for its
 * events.
 */
#include "DriverRig.h"
#include "LoopbackServer.h"
#include "indTcpIp_SarvoDisplay.h"
#include "uClock.h"
#include "uTimer.h"

#include <QTest>

namespace {
// STX, the value in 6 characters, 5 unread, status A at 13, 4 unread, status B at 18, 1 unread, CR LF, EOT.
QByteArray Frame(const QByteArray &value, char statusA = '&', char statusB = '0', const QByteArray &end = "\r\n")
{
    // Adds up to 1 + 6 + 5 + 1 + 4 + 1 + 1 + 2 + 1 = 22 characters. rightJustified() pads but does
    // not cut, so a value of more than 6 characters would push both status characters out of
    // place. The end can be replaced to build a frame without its CR LF.
    return "\x02" + value.rightJustified(6, ' ') + " kg  " + statusA + "    " + statusB + ' ' + end + "\x04";
}

// Lets a table carry the transport as a plain bool column.
TTransport TransportOf(bool tcp)
{
    return tcp ? TTransport::TcpIp : TTransport::Serial;
}
} // namespace

// The Sarvo display output over both transports: framing, values, out of range, the value kind and stability.
class TestSarvoDisplay : public QObject
{
    Q_OBJECT
private slots:
    void frames_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("events");
        QTest::addColumn<QString>("reading");

        // The state that frames() presets before the input. No row sends these values, so 7, 7 and
        // 1 in a result mean that nothing was stored.
        const QString before = "gross=7 net=7 tare=1 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read";
        for (bool tcp : {false, true}) {
            const char *t = tcp ? "tcp" : "serial";
            // Status B '0' makes the value a gross one, kind 2. The single value goes to gross and
            // net, and the preset tare of 1 becomes 0.
            QTest::addRow("%s gross", t) << tcp << Frame("5.00") << 1
                                         << "gross=5 net=5 tare=0 valid=1 stable=0 range=0 kind=2 alibi=0 "
                                            "pending=read";
            // Status B '1' stands for net, kind 1, and the decimal comma is read like a point.
            QTest::addRow("%s net", t) << tcp << Frame("-1,25", '&', '1') << 1
                                       << "gross=-1.25 net=-1.25 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 "
                                          "pending=read";
            QTest::addRow("%s other status B keeps the kind", t)
                << tcp << Frame("5.00", '&', 'x') << 1
                << "gross=5 net=5 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read";
            // A value field full of fill characters is reported as out of range: the old values
            // stay and remain valid, unlike with an unreadable value.
            QTest::addRow("%s at signs", t) << tcp << Frame("@@@@@@") << 1
                                            << "gross=7 net=7 tare=1 valid=1 stable=0 range=1 kind=1 alibi=0 "
                                               "pending=read";
            QTest::addRow("%s underscores", t) << tcp << Frame("______") << 1
                                               << "gross=7 net=7 tare=1 valid=1 stable=0 range=1 kind=1 alibi=0 "
                                                  "pending=read";
            QTest::addRow("%s unreadable value", t) << tcp << Frame("5.x0") << 1
                                                    << "gross=7 net=7 tare=1 valid=0 stable=0 range=0 kind=1 "
                                                       "alibi=0 pending=read";
            QTest::addRow("%s 151 stray bytes", t) << tcp << QByteArray(151, 'x') << 0 << before;
            // Damaged on the line: no reading, the values stay.
            const QString kept = "gross=7 net=7 tare=1 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read";
            QTest::addRow("%s NUL for the first digit", t) << tcp << Frame(WithNul(" ~2.50")) << 1 << kept;
            // Taken as a plain number, "+.25" would be 0.25, so a sign without a digit before the
            // point has to be refused.
            QTest::addRow("%s a leading digit turned into a sign", t) << tcp << Frame("+.25") << 1 << kept;
        }
        // Two STX before the EOT: the serial frame starts at the second, over TCP only the first starts one.
        QTest::newRow("serial two STX") << false
                                        << "\x02"
                                           "ab" +
                                               Frame("5.00")
                                        << 1
                                        << "gross=5 net=5 tare=0 valid=1 stable=0 range=0 kind=2 alibi=0 pending=read";
        // The literal is split behind \x02 because a and b are hex digits and would otherwise
        // become part of the escape. Counted from the first STX, the EOT is the 25th character
        // instead of the 22nd.
        QTest::newRow("tcp two STX") << true
                                     << "\x02"
                                        "ab" +
                                            Frame("5.00")
                                     << 0 << before;
        // A frame without CR LF: skipped on serial; over TCP it stays and holds the next one off.
        QTest::newRow("serial no CR LF, then a frame")
            << false << Frame("9.00", '&', '0', "\n\r") + Frame("5.00") << 1
            << "gross=5 net=5 tare=0 valid=1 stable=0 range=0 kind=2 alibi=0 pending=read";
        QTest::newRow("tcp no CR LF, then a frame")
            << true << Frame("9.00", '&', '0', "\n\r") + Frame("5.00") << 0 << before;
        // Both frames are reported, and the state left is that of the second one, its kind
        // included.
        QTest::newRow("serial two frames in one read")
            << false << Frame("5.00") + Frame("6.00", '&', '1') << 2
            << "gross=6 net=6 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read";
    }

    void frames()
    {
        QFETCH(bool, tcp);
        QFETCH(QByteArray, input);
        QFETCH(int, events);
        QFETCH(QString, reading);
        // Guards the helper itself: with another length the rows would fail for reasons that have
        // nothing to do with the driver.
        QCOMPARE(Frame("5.00").size(), 22);
        // Builds a fresh rig for each run, so that no replay starts from the state another one
        // left. The fields are set directly, without a frame, and so add no event.
        auto make = [&] {
            auto rig = std::make_unique<TDriverRig>(18, TRigSetup{TransportOf(tcp)});
            TTransmission &d = rig->driver();
            d.GrossValue = 7;
            d.NetValue = 7;
            d.TareValue = 1;
            d.IsWeightValid = true;
            return rig;
        };
        std::unique_ptr<TDriverRig> rig = make();
        rig->feed(input);
        QCOMPARE(rig->events.size(), events);
        QCOMPARE(ReadingText(rig->driver()), reading);
        if (events > 0)
            QVERIFY(rig->driver().IsCommunicationOk);
        // Only the rows with 151 stray bytes are this long; the noise must be gone from the buffer
        // and not just unreported.
        if (input.size() > 150)
            QVERIFY(rig->driver().ReceiveBuffer().isEmpty());
        // Over TCP a frame starts only at the buffer's first STX: stray bytes and doubling are not replayed there.
        CheckReplays(make, {input}, "zz\r\n\x04", !tcp);
        QVERIFY(rig->line.takeWritten().isEmpty()); // nothing is ever sent
    }

    void outOfRangeKeepsTheValues()
    {
        TDriverRig rig(18);
        rig.feed(Frame("5.00"));
        // Status A '!' means motion; the frame is still taken as out of range.
        rig.feed(Frame("@@@@@@", '!'));
        QVERIFY(rig.driver().IsOutOfRange);
        QCOMPARE(rig.driver().GrossValue, 5.0);
        // The next readable value clears the flag by itself.
        rig.feed(Frame("5.00"));
        QVERIFY(!rig.driver().IsOutOfRange);
    }

    void stability_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<char>("statusA");
        QTest::addColumn<bool>("stable");
        for (bool tcp : {false, true}) {
            const char *t = tcp ? "tcp" : "serial";
            QTest::addRow("%s &", t) << tcp << '&' << true;
            QTest::addRow("%s '", t) << tcp << '\'' << true;
            // addRow() formats like printf, so the percent sign is doubled.
            QTest::addRow("%s %%", t) << tcp << '%' << true;
            QTest::addRow("%s motion", t) << tcp << '!' << false;
        }
    }

    void stability()
    {
        QFETCH(bool, tcp);
        QFETCH(char, statusA);
        QFETCH(bool, stable);
        TDriverRig rig(18, {TransportOf(tcp)});
        // Moves the first frame off time 0, so that the limit must be counted from the change and
        // not from the start: 100 ms here, 2100 ms at the end of the loop, which is 2000 ms of the
        // same value and not yet enough.
        rig.clock.Advance(100);
        rig.feed(Frame("5.00", statusA)); // the change, at 100 ms
        for (int at = 200; at <= 2100; at += 100) {
            rig.clock.Advance(100);
            rig.feed(Frame("5.00", statusA));
            QVERIFY2(!rig.driver().IsStable, qPrintable(QString::number(at)));
        }
        rig.clock.Advance(100); // 2100 ms after the change
        rig.feed(Frame("5.00", statusA));
        // Time alone is not enough: with '!' the value stays unstable however long it has been the
        // same.
        QCOMPARE(rig.driver().IsStable, stable);
        QCOMPARE(rig.driver().GrossValue, 5.0);
        QCOMPARE(rig.driver().ValueKind, 2);
        // A change of 0.01 ends the stability at once, without waiting for a limit.
        rig.feed(Frame("5.01", statusA));
        QVERIFY(!rig.driver().IsStable);
        QVERIFY(rig.driver().IsCommunicationOk);
    }

    void tcpWritesNothingAndTimesOut()
    {
        TDriverRig rig(18, {TTransport::TcpIp});
        int lost = 0;
        // Counts only the reports made while communication is down, so the reading below does not
        // add to it.
        connect(&rig.driver(), &TTransmission::OnChange, this, [&] { lost += rig.driver().IsCommunicationOk ? 0 : 1; });
        rig.feed(Frame("5.00"));
        QCOMPARE(rig.events.size(), 1);
        rig.feed(Frame("5.00").left(10));
        rig.clock.Advance(300); // the poll tick drops the started frame and waits for the next
        QVERIFY(rig.driver().ReceiveBuffer().isEmpty());
        QVERIFY(rig.driver().ResponseTimer->Enabled());
        // Noise does not hold the timeout off; three retries, then the socket is closed and connected anew.
        for (int i = 0; i < 4; ++i) {
            // Four rounds of 1500 ms: the first three timeouts pass silently, the fourth reports
            // the loss once and clears the values.
            rig.feed("noise");
            rig.clock.Advance(1500);
        }
        QCOMPARE(lost, 1);
        QCOMPARE(rig.driver().GrossValue, 0.0);
        // Leaves time for the new connection before the next frame is sent.
        rig.clock.Advance(1500);
        rig.feed(Frame("6.00"));
        QCOMPARE(rig.driver().GrossValue, 6.0);
        QVERIFY(rig.driver().IsCommunicationOk);
        QVERIFY(rig.line.takeWritten().isEmpty());
    }

    void tcpOnTheLoopback()
    {
        // Declared before the driver and so destroyed after it; the server outlives the socket
        // connected to it.
        LoopbackServer server;
        QVERIFY2(server.isListening(), qPrintable(server.errorString()));
        TTcpIpSarvo_Display driver(nullptr, TClock::System());
        // Shorter intervals, set before Connect(), keep the test quick in real time.
        driver.PollTimer->SetInterval(20);
        driver.ResponseTimer->SetInterval(200);
        driver.SetHost("127.0.0.1");
        driver.SetPort(server.port());
        int events = 0;
        connect(&driver, &TTransmission::OnChange, this, [&] { ++events; });
        QVERIFY(driver.Connect());
        QVERIFY(server.waitForClient());
        for (int i = 0; i < 5; ++i) {
            server.write(Frame("12.50", '&', '1'));
            // Waits for each frame's event before the next is written, so the frames do not pile
            // up in one read.
            QTRY_VERIFY_WITH_TIMEOUT(events > i, 5000);
        }
        QCOMPARE(driver.GrossValue, 12.5);
        QCOMPARE(driver.ValueKind, 1);
        QVERIFY(driver.IsCommunicationOk);
        // Covers two poll intervals of 20 ms, enough for a request sent by a poll to show up at
        // the server.
        QTest::qWait(50);
        QVERIFY(server.takeReceived().isEmpty());
        driver.Disconnect();
    }
};

// A QCoreApplication is enough here: it provides the event loop that the loopback sockets and
// waits need.
QTEST_GUILESS_MAIN(TestSarvoDisplay)
#include "TestSarvoDisplay.moc"
