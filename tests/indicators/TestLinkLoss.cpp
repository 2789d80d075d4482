/*
 * Drives the R420 drivers over in-memory serial and TCP links and checks what happens when a link
 * fails, drops or is closed on purpose. A rig holds one driver, its link and a manual clock, and
 * records the state seen at each change event. Tests bring the link up, cause a fault, then step
 * the clock to the millisecond around the poll, answer and reopen times. The requests taken from
 * the link and its count of open attempts show what the driver did. Further tests check that
 * settings change only while the link is closed and that unusable serial settings are refused.
 */
#include "InMemoryLinks.h"
#include "TManualClock.h"
#include "indSerial_RinstrumR420.h"
#include "indTcpIp_RinstrumR420.h"
#include "uTimer.h"

#include <QTest>

#include <memory>

namespace {
// FailedOpen and RefusedConnect strike before a link is up; the others need a working link that
// has already given a reading.
enum class Loss
{
    FailedOpen,
    SerialLineDropped,
    SerialWriteFailed,
    RefusedConnect,
    PeerClose,
    TcpLineDropped,
    TcpWriteFailed,
};

// The sign stands apart from the digits, and the driver must still read this as -1.25.
const QByteArray kAnswer("81050026:-  1.25 kg G\r\n");

// An R420 on an in-memory serial or TCP link, with every change event recorded.
struct Rig
{
    // Declared before the driver, so it is built first and destroyed last.
    TManualClock clock;
    // Exactly one of serial and tcp is set, by the constructor. The helpers below choose their
    // branch by testing serial or tcp for null.
    TMemorySerialLink *serial = nullptr;
    TMemoryTcpLink *tcp = nullptr;
    std::unique_ptr<TTransmission> driver;
    // The state as it was while the event was being handled, with the clock's time in
    // milliseconds.
    struct Event
    {
        qint64 at;
        bool comm;
        bool valid;
    };
    QList<Event> events;

    // The link is not opened here, so a test can change settings or arm a failure before it calls
    // Connect.
    explicit Rig(bool overTcp)
    {
        if (overTcp) {
            tcp = new TMemoryTcpLink;
            auto *d = new TTcpIp_RinstrumR420(tcp);
            d->SetHost("127.0.0.1");
            d->SetPort(4001);
            driver.reset(d);
        } else {
            serial = new TMemorySerialLink;
            auto *d = new TSerialRinstrum_R420(serial);
            d->PortName = "/dev/ttyTEST";
            driver.reset(d);
        }
        // This is the first slot on OnChange, and Qt calls slots in the order they were connected.
        // An event is therefore recorded before a slot added later by a test can change the
        // driver's state.
        QObject::connect(driver.get(), &TTransmission::OnChange, [this] {
            events << Event{clock.ElapsedMs(), driver->IsCommunicationOk, driver->IsWeightValid};
        });
    }
    // The cast gives both branches a common type; without it the two unrelated pointer types would
    // not compile in one conditional.
    TLink *link() const { return serial ? static_cast<TLink *>(serial) : tcp; }
    int attempts() const { return serial ? serial->openAttempts() : tcp->connectCount(); }
    // A TCP Connect only starts the connection, which opens when this is called. On a serial rig
    // it does nothing, so shared tests can call it for both.
    void completeConnect()
    {
        if (tcp)
            tcp->completeConnect();
    }
    // Connects and takes one reading.
    bool bringUp()
    {
        if (!driver->Connect())
            return false;
        completeConnect();
        return readingArrives();
    }
    // The poll 300 ms later sends a request; its answer gives a valid reading.
    bool readingArrives()
    {
        clock.Advance(300);
        // 0026 at first, 0027 once a gross reading came in.
        const QByteArray request = serial ? serial->takeWritten() : tcp->takeWritten();
        // The whole written text must be a single request. Requests left over from before would
        // make this fail, so a test that leaves one unanswered has to take it out first.
        if (request != "20050026;" && request != "20050027;")
            return false;
        // Cleared just before the answer is fed, so the single event expected below can only come
        // from that answer.
        events.clear();
        if (serial)
            serial->feed(kAnswer);
        else
            tcp->feed(kAnswer);
        return events.size() == 1 && events[0].comm && events[0].valid && driver->GrossValue == -1.25;
    }
};
} // namespace

// Lets a test data column hold the enum. The macro has to stand at global scope, after the enum
// and before its first use as a column.
Q_DECLARE_METATYPE(Loss)

// A link that fails or goes away is reported and reopened every 1500 ms until it is back or the consumer
// disconnects.
class TestLinkLoss : public QObject
{
    Q_OBJECT
private slots:
    void lostLinkIsReportedAndReopened_data()
    {
        QTest::addColumn<Loss>("loss");
        QTest::addColumn<bool>("overTcp");
        QTest::newRow("serial: port does not open") << Loss::FailedOpen << false;
        QTest::newRow("serial: line dropped") << Loss::SerialLineDropped << false;
        QTest::newRow("serial: write fails") << Loss::SerialWriteFailed << false;
        QTest::newRow("tcp: connect refused") << Loss::RefusedConnect << true;
        QTest::newRow("tcp: peer closes") << Loss::PeerClose << true;
        QTest::newRow("tcp: line dropped") << Loss::TcpLineDropped << true;
        QTest::newRow("tcp: write fails") << Loss::TcpWriteFailed << true;
    }

    void lostLinkIsReportedAndReopened()
    {
        QFETCH(Loss, loss);
        QFETCH(bool, overTcp);
        Rig rig(overTcp);
        // These two cases skip bringUp and cause the fault during the first Connect.
        const bool failsToOpen = loss == Loss::FailedOpen || loss == Loss::RefusedConnect;
        if (!failsToOpen)
            QVERIFY(rig.bringUp());
        // Drops the event left by bringUp, so the count below covers the loss alone.
        rig.events.clear();

        switch (loss) {
        case Loss::FailedOpen:
            // The serial port keeps refusing to open until failOpen(false), so the attempt 1500 ms
            // later fails without being armed again. A TCP refusal has to be given anew for each
            // attempt.
            rig.serial->failOpen();
            QVERIFY(!rig.driver->Connect());
            break;
        case Loss::RefusedConnect:
            QVERIFY(rig.driver->Connect()); // under way
            rig.tcp->refuseConnect();
            break;
        case Loss::SerialLineDropped:
            rig.serial->dropLine();
            break;
        case Loss::TcpLineDropped:
            rig.tcp->dropLine();
            break;
        case Loss::PeerClose:
            rig.tcp->closeByPeer();
            break;
        case Loss::SerialWriteFailed:
            // A failing write shows only when the driver next sends something, which is the poll
            // 300 ms later.
            rig.serial->failNextWrite();
            rig.clock.Advance(300);
            break;
        case Loss::TcpWriteFailed:
            rig.tcp->failNextWrite();
            rig.clock.Advance(300);
            break;
        }
        QCOMPARE(rig.events.size(), 1);
        QVERIFY(!rig.events[0].comm);
        QVERIFY(!rig.events[0].valid);
        QVERIFY(!rig.driver->LastError.isEmpty());
        QVERIFY(!rig.link()->IsOpen());
        // Taken after the fault has struck, so for a failed write it includes the 300 ms wait for
        // the poll.
        const qint64 lostAt = rig.clock.ElapsedMs();
        int attempts = rig.attempts();

        if (failsToOpen) {
            // Still down at the next attempt: reported again, 1500 ms later.
            rig.clock.Advance(1500);
            // The expected count is raised in place, so the checks further down continue from the
            // second attempt.
            QCOMPARE(rig.attempts(), ++attempts);
            if (rig.tcp)
                rig.tcp->refuseConnect();
            QVERIFY(rig.events.size() >= 2);
            QCOMPARE(rig.events.last().at, lostAt + 1500);
            QVERIFY(!rig.events.last().comm);
            // From here the port opens again. The conditional does nothing on a TCP rig, where
            // serial is null.
            rig.serial ? rig.serial->failOpen(false) : void();
        }
        const qint64 before = rig.clock.ElapsedMs();
        // Stops 1 ms before the next attempt. After a loss, the step is 1500 - 0 - 1 = 1499 ms.
        // After a failed open, 1500 ms have already passed, so it is 3000 - 1500 - 1 = 1499 ms as
        // well. The attempt must come with the one millisecond that follows.
        rig.clock.Advance(lostAt + (failsToOpen ? 3000 : 1500) - before - 1);
        QCOMPARE(rig.attempts(), attempts);
        rig.clock.Advance(1);
        QCOMPARE(rig.attempts(), attempts + 1);
        rig.completeConnect();
        QVERIFY(rig.link()->IsOpen());
        QVERIFY(rig.readingArrives());
        QCOMPARE(rig.driver->RetryCount, 0);
    }

    // insideTheEvent calls Disconnect from a slot while the loss is being reported; onRetry makes
    // the loss come from a failed re-send instead of a dropped line.
    void disconnectEndsEverything_data()
    {
        QTest::addColumn<bool>("overTcp");
        QTest::addColumn<bool>("insideTheEvent");
        QTest::addColumn<bool>("onRetry");
        QTest::newRow("serial") << false << false << false;
        QTest::newRow("tcp") << true << false << false;
        QTest::newRow("serial, inside the loss event") << false << true << false;
        QTest::newRow("tcp, inside the loss event") << true << true << false;
        QTest::newRow("serial, retry write fails, inside the event") << false << true << true;
        QTest::newRow("tcp, retry write fails, inside the event") << true << true << true;
    }

    void disconnectEndsEverything()
    {
        QFETCH(bool, overTcp);
        QFETCH(bool, insideTheEvent);
        QFETCH(bool, onRetry);
        Rig rig(overTcp);
        QVERIFY(rig.bringUp());
        // Connected only after bringUp, because this slot disconnects on any change event, a good
        // reading included.
        if (insideTheEvent)
            QObject::connect(rig.driver.get(), &TTransmission::OnChange, rig.driver.get(), &TTransmission::Disconnect);
        if (onRetry) {
            // The request goes unanswered and the re-send 1500 ms later cannot be written.
            rig.clock.Advance(300);
            // Armed after the first request has gone out, so the write that fails is the re-send.
            overTcp ? rig.tcp->failNextWrite() : rig.serial->failNextWrite();
            rig.clock.Advance(1500);
            QCOMPARE(rig.driver->RetryCount, 1);
            // Takes out the unanswered request, which would otherwise spoil the exact comparison
            // in the second bringUp.
            overTcp ? rig.tcp->takeWritten() : rig.serial->takeWritten();
        } else {
            overTcp ? rig.tcp->dropLine() : rig.serial->dropLine();
        }
        // In the other rows the slot has already disconnected the driver during the loss event.
        if (!insideTheEvent)
            rig.driver->Disconnect();
        const int attempts = rig.attempts();
        rig.events.clear();
        // Long enough for thirteen reopen intervals of 1500 ms, so a timer left running would show
        // as an event or an attempt.
        rig.clock.Advance(20000);
        QVERIFY(rig.events.isEmpty());
        QCOMPARE(rig.attempts(), attempts);
        QVERIFY(!rig.driver->PollTimer->Enabled() && !rig.driver->ResponseTimer->Enabled());

        // A connected driver that is disconnected stays silent too, while answers still come in.
        QVERIFY(rig.bringUp());
        rig.driver->Disconnect();
        QVERIFY(!rig.driver->IsCommunicationOk && !rig.driver->IsWeightValid);
        rig.events.clear();
        // An answer that arrives after Disconnect must not raise an event.
        overTcp ? rig.tcp->feed(kAnswer) : rig.serial->feed(kAnswer);
        rig.clock.Advance(20000);
        QVERIFY(rig.events.isEmpty());
    }

    void tcpGivesUpAfterThreeRetriesAndReconnects()
    {
        Rig rig(true);
        QVERIFY(rig.bringUp());
        auto *driver = static_cast<TTcpIp_RinstrumR420 *>(rig.driver.get());
        QCOMPARE(driver->ReadState(), 1);
        rig.events.clear();
        // The request goes out at 300 ms and the retries at 1800, 3300 and 4800 ms. The driver
        // gives up at 6300 ms: four writes, one event.
        rig.clock.Advance(300 + 4 * 1500); // the request and three retries go unanswered
        QCOMPARE(rig.tcp->takeWrites().size(), 4);
        QCOMPARE(rig.events.size(), 1);
        QVERIFY(!rig.events[0].comm && !rig.events[0].valid);
        QCOMPARE(driver->GrossValue, 0.0);
        // Giving up also takes ReadState from 1 back to 0, so the next connection starts as the
        // first one did.
        QCOMPARE(driver->ReadState(), 0);
        QCOMPARE(rig.tcp->State(), TTcpLinkState::Closed);
        // The socket is closed by now, but the second connect does not come until the following
        // timeout.
        QCOMPARE(rig.tcp->connectCount(), 1);
        rig.clock.Advance(1500); // the next timeout finds the socket closed and reconnects
        QCOMPARE(rig.tcp->connectCount(), 2);
        QCOMPARE(rig.events.size(), 2);
        // A slow connect: the first request still gets its full 1500 ms, counted from the request.
        rig.clock.Advance(1000);
        rig.tcp->completeConnect();
        rig.clock.Advance(300);
        QCOMPARE(rig.tcp->takeWrites().size(), 1);
        // 2799 ms after the reconnect began, but only 1499 ms after the request. A timeout counted
        // from the reconnect would have re-sent the request 200 ms after it was first written.
        rig.clock.Advance(1499);
        QVERIFY(rig.tcp->takeWrites().isEmpty());
        QCOMPARE(driver->RetryCount, 0);
        // An answer in the last millisecond before the timeout still counts.
        rig.tcp->feed(kAnswer);
        QVERIFY(rig.events.last().comm && rig.events.last().valid);
        QVERIFY(rig.readingArrives());
    }

    void serialSettingsChangeOnlyWhileClosed()
    {
        Rig rig(false);
        auto *driver = static_cast<TSerialTransmission *>(rig.driver.get());
        driver->SetBaudRate(TBaudRate::br19200);
        driver->SetParity(TParity::prEven);
        // ParityCheck follows the parity: on for even, off again once the parity is set to none.
        QVERIFY(driver->SerialSettings().ParityCheck);
        QVERIFY(driver->Connect());
        QCOMPARE(rig.serial->lastSettings().BaudRate, TBaudRate::br19200);
        QCOMPARE(rig.serial->lastSettings().Parity, TParity::prEven);
        QCOMPARE(rig.serial->lastSettings().PortName, QStringLiteral("/dev/ttyTEST"));

        // Five setters are called on the open port and none of them takes effect. Baud rate and
        // parity keep the values set before Connect; data bits, stop bits and flow control keep
        // those the driver was created with.
        driver->SetBaudRate(TBaudRate::br115200);
        driver->SetDataBits(TDataBits::dbSeven);
        driver->SetParity(TParity::prNone);
        driver->SetStopBits(TStopBits::sbTwo);
        driver->SetFlowControl(TFlowControl::fcHardware);
        const TSerialSettings &now = driver->SerialSettings();
        QCOMPARE(now.BaudRate, TBaudRate::br19200);
        QCOMPARE(now.DataBits, TDataBits::dbEight);
        QCOMPARE(now.Parity, TParity::prEven);
        QVERIFY(now.ParityCheck);
        QCOMPARE(now.StopBits, TStopBits::sbOne);
        QCOMPARE(now.FlowControl, TFlowControl::fcNone);

        driver->Disconnect();
        // The same setters work again after Disconnect, and the next open receives the new rate.
        driver->SetBaudRate(TBaudRate::br115200);
        driver->SetParity(TParity::prNone);
        QVERIFY(!driver->SerialSettings().ParityCheck);
        QVERIFY(driver->Connect());
        QCOMPARE(rig.serial->lastSettings().BaudRate, TBaudRate::br115200);
    }

    void tcpAddressChangesOnlyWhileClosed()
    {
        Rig rig(true);
        auto *driver = static_cast<TTcpIpTransmission *>(rig.driver.get());
        QVERIFY(driver->Connect());
        driver->SetHost("10.0.0.9"); // connecting counts as not closed
        rig.tcp->completeConnect();
        // Here the connection is fully open, while SetHost above was called as it was still being
        // made; both calls are ignored.
        driver->SetPort(9);
        QCOMPARE(driver->Host, QStringLiteral("127.0.0.1"));
        QCOMPARE(driver->Port, quint16(4001));
        QCOMPARE(rig.tcp->lastHost(), QStringLiteral("127.0.0.1"));
        driver->Disconnect();
        driver->SetHost("10.0.0.9");
        driver->SetPort(9);
        QVERIFY(driver->Connect());
        QCOMPARE(rig.tcp->lastHost(), QStringLiteral("10.0.0.9"));
        QCOMPARE(rig.tcp->lastPort(), quint16(9));
    }

    // Each row spoils one setting and leaves the others usable, so the refusal can only come from
    // that one. The reason column is a part of LastError, not its full text.
    void refusedSerialSettings_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<TBaudRate>("baud");
        QTest::addColumn<TFlowControl>("flow");
        QTest::addColumn<TStopBits>("stopBits");
        QTest::addColumn<QString>("reason");
        QTest::newRow("windows port name")
            << "COM3" << TBaudRate::br9600 << TFlowControl::fcNone << TStopBits::sbOne << "\"COM3\"";
        QTest::newRow("lower-case windows name")
            << "com12" << TBaudRate::br9600 << TFlowControl::fcNone << TStopBits::sbOne << "\"com12\"";
        QTest::newRow("no port") << "" << TBaudRate::br9600 << TFlowControl::fcNone << TStopBits::sbOne << "No serial";
        QTest::newRow("custom baud rate")
            << "/dev/ttyS0" << TBaudRate::brCustom << TFlowControl::fcNone << TStopBits::sbOne << "baud rate";
        QTest::newRow("custom flow control")
            << "/dev/ttyS0" << TBaudRate::br9600 << TFlowControl::fcCustom << TStopBits::sbOne << "flow control";
        QTest::newRow("1.5 stop bits") << "/dev/ttyS0" << TBaudRate::br9600 << TFlowControl::fcNone
                                       << TStopBits::sbOneAndHalf << "1.5 stop bits";
    }

    void refusedSerialSettings()
    {
        QFETCH(QString, port);
        QFETCH(TBaudRate, baud);
        QFETCH(TFlowControl, flow);
        QFETCH(TStopBits, stopBits);
        QFETCH(QString, reason);
        Rig rig(false);
        auto *driver = static_cast<TSerialTransmission *>(rig.driver.get());
        // The driver has never been connected, so the setters take effect and the refusal comes
        // from Connect itself.
        driver->PortName = port;
        driver->SetBaudRate(baud);
        driver->SetFlowControl(flow);
        driver->SetStopBits(stopBits);
        QVERIFY(!driver->Connect());
        QVERIFY2(driver->LastError.contains(reason), qPrintable(driver->LastError));
        QCOMPARE(rig.serial->openAttempts(), 0); // never handed to the port
        // A refusal is reported through the same change event as a lost link.
        QCOMPARE(rig.events.size(), 1);
        QVERIFY(!rig.events[0].comm);
    }
};

QTEST_GUILESS_MAIN(TestLinkLoss)
#include "TestLinkLoss.moc"
