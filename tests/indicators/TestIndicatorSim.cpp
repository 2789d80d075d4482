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

// The simulator in-process on a new pseudo-terminal or a loopback port, and the program's driver of the same type
// on the system clock with short intervals.
struct Rig
{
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
            TDriverRegistry::Create(typeId, tcp ? TTransport::TcpIp : TTransport::Serial, nullptr, TClock::System()));
        if (!driver) {
            *error = QStringLiteral("no driver");
            return false;
        }
        driver->PollTimer->SetInterval(kPollMs);
        driver->ResponseTimer->SetInterval(kResponseMs);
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
        rig.command("w 12.5");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(12.5, 12.5, 0), kWaitMs);
        rig.command("w -3.25");
        QTRY_VERIFY_WITH_TIMEOUT(rig.reads(-3.25, -3.25, 0), kWaitMs);
        QCOMPARE(rig.lost, 0);
        QCOMPARE(rig.invalid, 0);
    }

    // The driver's zero and tare requests reach the indicator, which zeroes and tares; the alibi request is answered.
    void requestsOfTheDriver_data() { AddTypes({2, 15, 17, 19}, true); }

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
