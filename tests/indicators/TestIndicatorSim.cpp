#include "DriverRegistry.h"
#include "IndicatorSim.h"
#include "SerialTransmission.h"
#include "TcpIpTransmission.h"
#include "uClock.h"
#include "uTimer.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
constexpr int kPollMs = 20;
constexpr int kResponseMs = 200;
constexpr int kWaitMs = 5000;
// How much faster the driver's clock runs in the rig: its thresholds of software stability (2 or 3 seconds of the
// same weight) pass in a tenth of the time, while it polls and times out at the same real pace.
constexpr int kDriverClockFactor = 10;

// The simulator in-process on a new pseudo-terminal or a loopback port, and the program's driver of the same type
// on the system clock run ten times as fast, with short intervals.
struct Rig
{
    TSystemClock driverClock{kDriverClockFactor};
    std::unique_ptr<TIndicatorSim> sim;
    std::unique_ptr<TTransmission> driver;
    int events = 0;
    int lost = 0;
    // Events with the line alive but no valid value, counted from the first valid reading on.
    int invalid = 0;
    bool seenValid = false;
    int alibiNbr = 0;
    // Events reporting out of range, and an indicator error (out of range and no valid value).
    int outOfRange = 0;
    int indicatorErrors = 0;
    // The first report of a lost line: its retry count and whether it carried a valid, non-zero value.
    int firstLostRetries = -1;
    bool firstLostHadValue = false;
    bool firstLostValid = false;
    double firstLostGross = -1;

    bool start(int typeId, bool tcp, QString *error)
    {
        sim = TIndicatorSim::Create(typeId, tcp, error, TClock::System());
        if (!sim)
            return false;
        sim->SetRateMs(50);
        sim->SetSplitMs(30);
        if (tcp ? !sim->ListenTcp(QHostAddress::LocalHost, 0, error) : !sim->OpenPty(QString(), error))
            return false;
        driver.reset(
            TDriverRegistry::Create(typeId, tcp ? TTransport::TcpIp : TTransport::Serial, nullptr, &driverClock));
        if (!driver) {
            *error = QStringLiteral("no driver");
            return false;
        }
        driver->PollTimer->SetInterval(kPollMs * kDriverClockFactor);
        driver->ResponseTimer->SetInterval(kResponseMs * kDriverClockFactor);
        driver->Decimals = 2;
        if (auto *serial = qobject_cast<TSerialTransmission *>(driver.get())) {
            serial->PortName = sim->SlavePath();
        } else if (auto *socket = qobject_cast<TTcpIpTransmission *>(driver.get())) {
            socket->SetHost(QStringLiteral("127.0.0.1"));
            socket->SetPort(sim->TcpPort());
        }
        QObject::connect(driver.get(), &TTransmission::OnChange, [this] {
            ++events;
            alibiNbr = qMax(alibiNbr, driver->AlibiNbr);
            outOfRange += driver->IsOutOfRange ? 1 : 0;
            indicatorErrors += driver->IsCommunicationOk && driver->IsOutOfRange && !driver->IsWeightValid ? 1 : 0;
            if (!driver->IsCommunicationOk) {
                if (lost++ == 0) {
                    firstLostRetries = driver->RetryCount;
                    firstLostHadValue = driver->IsWeightValid || driver->GrossValue != 0 || driver->NetValue != 0;
                    firstLostValid = driver->IsWeightValid;
                    firstLostGross = driver->GrossValue;
                }
            } else if (driver->IsWeightValid) {
                seenValid = true;
            } else if (seenValid) {
                ++invalid;
            }
        });
        if (!driver->Connect()) {
            *error = driver->LastError;
            return false;
        }
        return true;
    }

    void command(const char *line) { sim->Command(QString::fromLatin1(line)); }
    // A command that changes the weight; a print-mode indicator then prints it.
    void weigh(const char *line)
    {
        command(line);
        if (sim->Model().IsPrintMode())
            command("print");
    }
    bool reads(double gross, double net, double tare) const
    {
        return driver->IsCommunicationOk && driver->IsWeightValid && driver->GrossValue == gross &&
               driver->NetValue == net && driver->TareValue == tare;
    }

    ~Rig()
    {
        if (driver)
            driver->Disconnect();
    }
};

void AddTypes(std::initializer_list<int> types, bool withTcp)
{
    QTest::addColumn<int>("typeId");
    QTest::addColumn<bool>("tcp");
    for (int typeId : types) {
        const TSimModelRow *row = FindSimModel(typeId);
        QTest::addRow("%d %s serial", typeId, row->Name) << typeId << false;
        if (withTcp && row->Tcp)
            QTest::addRow("%d %s tcp", typeId, row->Name) << typeId << true;
    }
}
} // namespace

// The simulator against the drivers of the program: what one sends the other must read, over real lines.
class TestIndicatorSim : public QObject
{
    Q_OBJECT
private slots:
    void everySimulatedTypeHasItsDrivers()
    {
        for (const TSimModelRow &row : SimModels()) {
            if (row.Serial)
                QVERIFY2(TDriverRegistry::Find(row.TypeId, TTransport::Serial), row.Name);
            if (row.Tcp)
                QVERIFY2(TDriverRegistry::Find(row.TypeId, TTransport::TcpIp), row.Name);
        }
    }

    void readingsWholeAndSplit_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<bool>("split");
        for (const TSimModelRow &row : SimModels()) {
            for (bool split : {false, true}) {
                // The Caisun continuous frame has no start or end mark: only the end of a read delimits it, so
                // halves 30 ms apart with a poll tick between them are misread by design (its own test covers a
                // split within one poll interval).
                if (split && row.TypeId == 26)
                    continue;
                const char *how = split ? "split" : "whole";
                if (row.Serial)
                    QTest::addRow("%d serial %s", row.TypeId, how) << row.TypeId << false << split;
                if (row.Tcp)
                    QTest::addRow("%d tcp %s", row.TypeId, how) << row.TypeId << true << split;
            }
        }
    }

    void readingsWholeAndSplit()
    {
        QFETCH(int, typeId);
        QFETCH(bool, tcp);
        QFETCH(bool, split);
        Rig rig;
        QString error;
        QVERIFY2(rig.start(typeId, tcp, &error), qPrintable(error));
        rig.sim->SetSplit(split);
        // The continuous IHG output is read only as buffers of exactly one frame: the poll tick that empties the
        // buffer must fall between two frames, not between the halves of one.
        if (typeId == 23)
            rig.sim->SetSplitMs(10);
        rig.weigh("w 12.5");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(12.5, 12.5, 0), kWaitMs);
        rig.weigh("w -3.25");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(-3.25, -3.25, 0), kWaitMs);
        QCOMPARE(rig.lost, 0);
        QCOMPARE(rig.invalid, 0);
    }

    // The whole display of every simulated type: the largest weight its frame holds with two decimals is read as it
    // is; one last digit more is beyond the display: the simulator says overload and the driver reads no such weight.
    void wholeDisplayRange_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<double>("largest");
        // From each frame's value field: its characters with the decimal point, a sign in it or beside it; counts
        // without a point (Laumas frames 1 to 3 and ASCII: six digits; Modbus: 32 bits).
        const QHash<int, double> largest = {
            {2, 999.99},    {15, 999.99},       {17, 99999.99}, {18, 999.99},   {19, 99999.99},    {20, 9999999.99},
            {21, 999.99},   {22, 9999.99},      {4, 9999.99},   {5, 9999.99},   {6, 9999.99},      {7, 9999.99},
            {8, 9999.99},   {9, 9999.99},       {10, 9999.99},  {11, 9999.99},  {12, 9999.99},     {13, 9999.99},
            {14, 9999.99},  {16, 999999999.99}, {23, 9999.99},  {24, 9999.99},  {25, 999.99},      {26, 9999.99},
            {27, 9999.99},  {28, 9999.99},      {29, 9999.99},  {30, 99999.99}, {31, 999.99},      {32, 999.99},
            {33, 9999.99},  {34, 9999.99},      {35, 9999.99},  {36, 999.99},   {37, 42949672.95}, {38, 9999.99},
            {39, 99999.99}, {40, 9999.99},
        };
        for (const TSimModelRow &row : SimModels()) {
            QVERIFY2(largest.contains(row.TypeId), row.Name);
            if (row.Serial)
                QTest::addRow("%d serial", row.TypeId) << row.TypeId << false << largest.value(row.TypeId);
            if (row.Tcp)
                QTest::addRow("%d tcp", row.TypeId) << row.TypeId << true << largest.value(row.TypeId);
        }
    }

    void wholeDisplayRange()
    {
        QFETCH(int, typeId);
        QFETCH(bool, tcp);
        QFETCH(double, largest);
        Rig rig;
        QString error;
        QVERIFY2(rig.start(typeId, tcp, &error), qPrintable(error));
        const auto readsNear = [&rig](double value) {
            const TTransmission &d = *rig.driver;
            return d.IsCommunicationOk && d.IsWeightValid && !d.IsOutOfRange && qFuzzyCompare(d.GrossValue, value) &&
                   qFuzzyCompare(d.NetValue, value) && d.TareValue == 0;
        };
        rig.weigh(qPrintable(QStringLiteral("w %1").arg(largest, 0, 'f', 2)));
        QTRY_VERIFY_WITH_TIMEOUT(readsNear(largest), kWaitMs);
        QVERIFY2(rig.sim->StateText().contains(QLatin1String("overload off")), qPrintable(rig.sim->StateText()));

        const double beyond = largest + 0.01;
        rig.weigh(qPrintable(QStringLiteral("w %1").arg(beyond, 0, 'f', 2)));
        QVERIFY2(rig.sim->StateText().contains(QLatin1String("overload on")), qPrintable(rig.sim->StateText()));
        const int events = rig.events;
        QTRY_VERIFY_WITH_TIMEOUT(rig.events >= events + (rig.sim->Model().IsPrintMode() ? 1 : 3), kWaitMs);
        QVERIFY(!readsNear(beyond));
        QCOMPARE(rig.lost, 0);
    }

    // The driver's zero and tare requests reach the indicator, which zeroes and tares; the alibi request is answered.
    void requestsOfTheDriver_data() { AddTypes({2, 15, 17, 19, 25}, true); }

    void requestsOfTheDriver()
    {
        QFETCH(int, typeId);
        QFETCH(bool, tcp);
        Rig rig;
        QString error;
        QVERIFY2(rig.start(typeId, tcp, &error), qPrintable(error));
        rig.command("w 12.5");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(12.5, 12.5, 0), kWaitMs);

        rig.driver->TareRequested = true;
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(12.5, 0, 12.5), kWaitMs);
        QCOMPARE(rig.sim->Model().Scale().Tare, 12.5);

        rig.command("w 20");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(20, 7.5, 12.5), kWaitMs);

        rig.driver->ZeroRequested = true;
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(0, 0, 0), kWaitMs);
        QCOMPARE(rig.sim->Model().Scale().Gross(), 0.0);

        if (typeId == 2 || typeId == 17 || typeId == 19) {
            rig.driver->AlibiRequested = true;
            QTRY_VERIFY_WITH_TIMEOUT(rig.alibiNbr > 0, kWaitMs); // the next reading sets it back to 0
        }
        QCOMPARE(rig.lost, 0);
    }

    // Drivers with a zero command but no tare the indicator keeps (the T-Scale's net answers carry no tare).
    void zeroOfTheDriver_data() { AddTypes({27, 37, 38}, false); }

    void zeroOfTheDriver()
    {
        QFETCH(int, typeId);
        Rig rig;
        QString error;
        QVERIFY2(rig.start(typeId, false, &error), qPrintable(error));
        rig.command("w 12.5");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(12.5, 12.5, 0), kWaitMs);
        rig.driver->ZeroRequested = true;
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(0, 0, 0), kWaitMs);
        QCOMPARE(rig.sim->Model().Scale().Gross(), 0.0);
        QCOMPARE(rig.lost, 0);
    }

    void conditionsOfTheIndicator_data() { AddTypes({2, 15, 22}, false); }

    void conditionsOfTheIndicator()
    {
        QFETCH(int, typeId);
        Rig rig;
        QString error;
        QVERIFY2(rig.start(typeId, false, &error), qPrintable(error));
        rig.command("w 5");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(5, 5, 0), kWaitMs);

        QCOMPARE(rig.outOfRange, 0);
        rig.command("o");
        QTRY_VERIFY_WITH_TIMEOUT(rig.outOfRange > 0, kWaitMs);
        QCOMPARE(rig.indicatorErrors, 0);
        rig.command("o");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(5, 5, 0) && !rig.driver->IsOutOfRange, kWaitMs);

        // The R320 reports the error only in its status answer; its next reading is valid again.
        rig.command("e");
        QTRY_VERIFY_WITH_TIMEOUT(rig.indicatorErrors > 0, kWaitMs);
        rig.command("e");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(5, 5, 0) && !rig.driver->IsOutOfRange, kWaitMs);

        if (typeId == 22) { // the only one whose stability comes from the indicator at once
            QTRY_VERIFY_WITH_TIMEOUT(rig.driver->IsStable, kWaitMs);
            rig.command("m");
            QTRY_VERIFY_WITH_TIMEOUT(!rig.driver->IsStable, kWaitMs);
            rig.command("m");
            QTRY_VERIFY_WITH_TIMEOUT(rig.driver->IsStable, kWaitMs);
        }
    }

    // Silence: three retries, then "no communication" reports with cleared values; speaking again brings readings.
    void silenceAndBack_data() { AddTypes({2, 15, 17, 18, 19, 20, 21, 22}, true); }

    void silenceAndBack()
    {
        QFETCH(int, typeId);
        QFETCH(bool, tcp);
        Rig rig;
        QString error;
        QVERIFY2(rig.start(typeId, tcp, &error), qPrintable(error));
        rig.command("w 12.5");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(12.5, 12.5, 0), kWaitMs);

        rig.command("s");
        QTRY_VERIFY_WITH_TIMEOUT(rig.lost >= 2, kWaitMs);
        QCOMPARE(rig.firstLostRetries, 3);
        QVERIFY(!rig.firstLostHadValue);

        rig.command("s");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(12.5, 12.5, 0), kWaitMs);
        QCOMPARE(rig.driver->RetryCount, 0);
    }

    // A garbled frame is an invalid reading, and the next good one is read again.
    void garbledFrame_data() { AddTypes({2, 17, 19, 20, 21, 22}, false); }

    void garbledFrame()
    {
        QFETCH(int, typeId);
        Rig rig;
        QString error;
        QVERIFY2(rig.start(typeId, false, &error), qPrintable(error));
        rig.command("w 12.5");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(12.5, 12.5, 0), kWaitMs);
        QCOMPARE(rig.invalid, 0);
        rig.command("g");
        QTRY_VERIFY_WITH_TIMEOUT(rig.invalid == 1, kWaitMs);
        const int events = rig.events;
        QTRY_VERIFY_WITH_TIMEOUT(rig.events > events && rig.reads(12.5, 12.5, 0), kWaitMs);
        QCOMPARE(rig.invalid, 1);
        QCOMPARE(rig.lost, 0);
    }

    // The middle third of the Sarvo display frame is its unit and status byte, not its value: garbled there, the
    // frame still holds the weight, which is read, but no longer at rest.
    void garbledDisplayFrameStillHoldsItsWeight()
    {
        Rig rig;
        QString error;
        QVERIFY2(rig.start(18, false, &error), qPrintable(error));
        QByteArray garbled;
        connect(rig.sim.get(), &TIndicatorSim::frameSent, this, [&garbled](const QByteArray &frame) {
            if (frame.contains('#'))
                garbled = frame;
        });
        bool unsteady = false;
        connect(rig.driver.get(), &TTransmission::OnChange, this,
                [&] { unsteady = unsteady || (rig.reads(12.5, 12.5, 0) && !rig.driver->IsStable); });
        rig.command("w 12.5");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(12.5, 12.5, 0) && rig.driver->IsStable, kWaitMs);
        unsteady = false;
        rig.command("g");
        QTRY_VERIFY_WITH_TIMEOUT(!garbled.isEmpty() && unsteady, kWaitMs);
        QCOMPARE(garbled.mid(1, 6), QByteArray(" 12.50"));
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(12.5, 12.5, 0) && rig.driver->IsStable, kWaitMs);
        QCOMPARE(rig.invalid, 0);
    }

    // Out of range as each protocol reports it, and motion where the indicator reports it (the KM7 judges only by
    // time).
    void rangeAndMotion_data() { AddTypes({17, 18, 19, 20, 21}, true); }

    void rangeAndMotion()
    {
        QFETCH(int, typeId);
        QFETCH(bool, tcp);
        Rig rig;
        QString error;
        QVERIFY2(rig.start(typeId, tcp, &error), qPrintable(error));
        rig.command("w 5");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(5, 5, 0), kWaitMs);
        rig.command("o");
        QTRY_VERIFY_WITH_TIMEOUT(rig.outOfRange > 0, kWaitMs);
        rig.command("o");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(5, 5, 0) && !rig.driver->IsOutOfRange, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(rig.driver->IsStable, kWaitMs);
        if (typeId != 17) {
            rig.command("m");
            QTRY_VERIFY_WITH_TIMEOUT(!rig.driver->IsStable, kWaitMs);
            rig.command("m");
            QTRY_VERIFY_WITH_TIMEOUT(rig.driver->IsStable, kWaitMs);
        }
        QCOMPARE(rig.lost, 0);
    }

    // The TCP client goes away at the indicator's side: the driver reports it and connects again.
    void tcpClientDropped()
    {
        Rig rig;
        QString error;
        QVERIFY2(rig.start(2, true, &error), qPrintable(error));
        rig.command("w 1.5");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(1.5, 1.5, 0), kWaitMs);
        rig.sim->DropLine();
        QTRY_VERIFY_WITH_TIMEOUT(rig.lost >= 1, kWaitMs);
        rig.command("w 2.5");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(2.5, 2.5, 0), kWaitMs);
        QVERIFY(rig.sim->HasClient());
    }

    // The program itself: its first line names the line, its link follows the pseudo-terminal, commands on standard
    // input change what the driver reads, and "q" ends it and removes the link.
    void programWithLinkAndCommands_data() { AddTypes({2, 22}, true); }

    void programWithLinkAndCommands()
    {
        QFETCH(int, typeId);
        QFETCH(bool, tcp);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString link = dir.filePath(QStringLiteral("indicator"));
        QStringList args{QStringLiteral("--type"), QString::number(typeId), QStringLiteral("--weight"),
                         QStringLiteral("12.5")};
        if (tcp)
            args << QStringLiteral("--tcp") << QStringLiteral("0");
        else
            args << QStringLiteral("--link") << link;

        QProcess program;
        program.start(QStringLiteral(QUARVEL_INDICATOR_SIM), args);
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(program.canReadLine(), 10000);
        const QString line = QString::fromLocal8Bit(program.readLine()).trimmed();

        std::unique_ptr<TTransmission> driver(
            TDriverRegistry::Create(typeId, tcp ? TTransport::TcpIp : TTransport::Serial, nullptr, TClock::System()));
        QVERIFY(driver);
        driver->PollTimer->SetInterval(kPollMs);
        driver->ResponseTimer->SetInterval(kResponseMs);
        if (tcp) {
            QVERIFY2(line.startsWith(QLatin1String("tcp 127.0.0.1:")), qPrintable(line));
            auto *socket = qobject_cast<TTcpIpTransmission *>(driver.get());
            socket->SetHost(QStringLiteral("127.0.0.1"));
            socket->SetPort(quint16(line.section(QLatin1Char(':'), 1).toUInt()));
        } else {
            QVERIFY2(line.startsWith(QLatin1String("pty /dev/")), qPrintable(line));
            QCOMPARE(QFileInfo(link).symLinkTarget(), line.mid(4));
            qobject_cast<TSerialTransmission *>(driver.get())->PortName = link;
        }
        QVERIFY2(driver->Connect(), qPrintable(driver->LastError));
        QTRY_VERIFY_WITH_TIMEOUT(driver->IsWeightValid && driver->GrossValue == 12.5, 10000);

        program.write("w 7\n");
        QTRY_VERIFY_WITH_TIMEOUT(driver->IsWeightValid && driver->GrossValue == 7.0, 10000);

        driver->Disconnect();
        program.write("q\n");
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(link) && !QFileInfo(link).isSymLink());
    }

    // Motion and overload as the RVK and IHG indicators show them: "US", and "OL" as status or inside the value.
    void rvkAndIhgConditions_data() { AddTypes({4, 6, 7, 8, 10, 11, 12, 13, 14, 23, 24, 40}, false); }

    void rvkAndIhgConditions()
    {
        QFETCH(int, typeId);
        Rig rig;
        QString error;
        QVERIFY2(rig.start(typeId, false, &error), qPrintable(error));
        rig.command("w 5");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(5, 5, 0), kWaitMs);
        // The polled IHG judges stability over 3000 ms of the same values.
        QTRY_VERIFY_WITH_TIMEOUT(rig.driver->IsStable, 2 * kWaitMs);
        rig.command("m");
        QTRY_VERIFY_WITH_TIMEOUT(!rig.driver->IsStable, kWaitMs);
        rig.command("m");
        QTRY_VERIFY_WITH_TIMEOUT(rig.driver->IsStable, 2 * kWaitMs);

        rig.command("o");
        QTRY_VERIFY_WITH_TIMEOUT(rig.driver->IsOutOfRange, kWaitMs);
        rig.command("o");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(5, 5, 0) && !rig.driver->IsOutOfRange, kWaitMs);
        QCOMPARE(rig.lost, 0);
    }

    // Print mode: the line is alive from the open on, and every press of PRINT is one reading.
    void printModeTypes_data() { AddTypes({5, 9, 16, 32, 39}, false); }

    void printModeTypes()
    {
        QFETCH(int, typeId);
        Rig rig;
        QString error;
        QVERIFY2(rig.start(typeId, false, &error), qPrintable(error));
        QVERIFY(rig.driver->IsPrintMode);
        QVERIFY(rig.driver->IsCommunicationOk);
        rig.command("w 12.5");
        QTest::qWait(200);
        QCOMPARE(rig.events, 0);
        rig.command("print");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(12.5, 12.5, 0) && rig.driver->IsStable, kWaitMs);
        QCOMPARE(rig.events, 1);
        rig.command("w 7");
        rig.command("print");
        QTRY_VERIFY_WITH_TIMEOUT(rig.events == 2, kWaitMs);
        QVERIFY(rig.reads(7, 7, 0));
        QTest::qWait(200);
        QCOMPARE(rig.events, 2);
    }

    // The IHG zero and tare commands reach the indicator.
    void ihgZeroAndTare()
    {
        Rig rig;
        QString error;
        QVERIFY2(rig.start(24, false, &error), qPrintable(error));
        rig.command("w 12.5");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(12.5, 12.5, 0) && rig.driver->ValueKind == 2, kWaitMs);
        rig.driver->TareRequested = true;
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(0, 0, 0) && rig.driver->ValueKind == 1, kWaitMs);
        QCOMPARE(rig.sim->Model().Scale().Tare, 12.5);
        rig.driver->ZeroRequested = true;
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(0, 0, 0) && rig.driver->ValueKind == 2, kWaitMs);
        QCOMPARE(rig.sim->Model().Scale().Gross(), 0.0);
        QCOMPARE(rig.lost, 0);
    }

    // Silence: three retries, then reports with the values zeroed; the RVK drivers keep IsWeightValid.
    void rvkAndIhgSilence_data() { AddTypes({4, 10, 23, 24, 31, 40}, false); }

    void rvkAndIhgSilence()
    {
        QFETCH(int, typeId);
        Rig rig;
        QString error;
        QVERIFY2(rig.start(typeId, false, &error), qPrintable(error));
        rig.command("w 12.5");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(12.5, 12.5, 0), kWaitMs);
        rig.command("s");
        QTRY_VERIFY_WITH_TIMEOUT(rig.lost >= 2, kWaitMs);
        QCOMPARE(rig.firstLostRetries, 3);
        QCOMPARE(rig.firstLostGross, 0.0);
        QCOMPARE(rig.firstLostValid, typeId != 23 && typeId != 24);
        rig.command("s");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(12.5, 12.5, 0), kWaitMs);
    }

    // The program's "print" command sends one printout of a print-mode type.
    void programPrints()
    {
        QProcess program;
        program.start(QStringLiteral(QUARVEL_INDICATOR_SIM), {QStringLiteral("--type"), QStringLiteral("39"),
                                                              QStringLiteral("--weight"), QStringLiteral("4.5")});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(program.canReadLine(), 10000);
        const QString line = QString::fromLocal8Bit(program.readLine()).trimmed();
        QVERIFY2(line.startsWith(QLatin1String("pty /dev/")), qPrintable(line));
        std::unique_ptr<TTransmission> driver(
            TDriverRegistry::Create(39, TTransport::Serial, nullptr, TClock::System()));
        qobject_cast<TSerialTransmission *>(driver.get())->PortName = line.mid(4);
        int events = 0;
        connect(driver.get(), &TTransmission::OnChange, this, [&] { ++events; });
        QVERIFY2(driver->Connect(), qPrintable(driver->LastError));
        program.write("print\n");
        QTRY_VERIFY_WITH_TIMEOUT(events == 1 && driver->GrossValue == 4.5, 10000);
        driver->Disconnect();
        program.write("q\n");
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
    }

    // What the operator types: a weight with either decimal point, the panel keys, and nonsense refused.
    void operatorCommands()
    {
        QString error;
        std::unique_ptr<TIndicatorSim> sim = TIndicatorSim::Create(2, false, &error, TClock::System());
        QVERIFY(sim);
        const TSimScale &scale = sim->Model().Scale();
        sim->Command(QStringLiteral("w 12,5"));
        QCOMPARE(scale.Gross(), 12.5);
        sim->Command(QStringLiteral("t"));
        sim->Command(QStringLiteral("w 20"));
        QCOMPARE(scale.Net(), 7.5);
        sim->Command(QStringLiteral("z"));
        QCOMPARE(scale.Gross(), 0.0);
        QCOMPARE(scale.Tare, 0.0);
        sim->Command(QStringLiteral("w 3"));
        QCOMPARE(scale.Gross(), 3.0); // a weight counts from the indicator's zero
        for (const char *bad : {"w", "w abc", "w nan", "x", "z z"})
            QVERIFY2(sim->Command(QString::fromLatin1(bad)).startsWith(QLatin1String("u")), bad);
        QCOMPARE(scale.Gross(), 3.0);
        bool quit = false;
        sim->Command(QStringLiteral(" S "), &quit);
        QVERIFY(sim->IsSilent());
        QVERIFY(!quit);
        sim->Command(QStringLiteral("q"), &quit);
        QVERIFY(quit);
    }
};

QTEST_GUILESS_MAIN(TestIndicatorSim)
#include "TestIndicatorSim.moc"
