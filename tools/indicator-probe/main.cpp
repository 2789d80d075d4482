// quarvel-indicator-probe: runs one indicator driver of the program on a real serial port or TCP connection and
// prints one line per change event. Keys on standard input (each followed by Enter): z zero, t tare, a alibi, q quit.
// With --scale and --settings the driver is the one the program's driver factory makes for that scale of a settings
// file, and the probe first prints what the factory applied.

#include "DriverRegistry.h"
#include "SerialTransmission.h"
#include "TcpIpTransmission.h"
#include "Transmission.h"
#include "cItemScale.h"
#include "cManagerMeasurers.h"
#include "cManagerScaleTransmission.h"
#include "cServiceScale.h"
#include "uIniXml.h"
#include "uTimer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

void Print(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int Fail(const QString &text)
{
    std::fputs(qPrintable(QStringLiteral("quarvel-indicator-probe: ") + text + QLatin1Char('\n')), stderr);
    return 2;
}

// Every field a consumer reads, on one line.
QString Describe(const TTransmission &d)
{
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    QString line = QStringLiteral("%1 ms comm=%2 retry=%3 valid=%4 stable=%5 range=%6 kind=%7 "
                                  "gross=%8 net=%9 tare=%10 ")
                       .arg(d.MillisecondsSinceStart())
                       .arg(flag(d.IsCommunicationOk))
                       .arg(d.RetryCount)
                       .arg(flag(d.IsWeightValid), flag(d.IsStable), flag(d.IsOutOfRange))
                       .arg(d.ValueKind)
                       .arg(d.GrossValue, 0, 'f', qMax(d.Decimals, 2))
                       .arg(d.NetValue, 0, 'f', qMax(d.Decimals, 2))
                       .arg(d.TareValue, 0, 'f', qMax(d.Decimals, 2));
    line += QStringLiteral("print=%1 alibi=%2 alibiOk=%3 zeroReq=%4 tareReq=%5 alibiReq=%6 pending=%7")
                .arg(flag(d.IsPrintMode))
                .arg(d.AlibiNbr)
                .arg(flag(d.IsAlibiOk()), flag(d.ZeroRequested), flag(d.TareRequested), flag(d.AlibiRequested),
                     RequestKindName(d.PendingRequest));
    if (!d.LastError.isEmpty())
        line += QStringLiteral(" error=\"%1\"").arg(d.LastError);
    if (!d.IsCommunicationOk)
        line += QStringLiteral(" -- no communication");
    return line;
}

bool BaudRateOf(int value, TBaudRate *rate)
{
    for (int i = int(TBaudRate::br110); i <= int(TBaudRate::br256000); ++i) {
        if (TSerialSettings::BaudRateValue(TBaudRate(i)) == value) {
            *rate = TBaudRate(i);
            return true;
        }
    }
    return false;
}

QString DriverList()
{
    QStringList rows;
    for (const TDriverEntry &entry : TDriverRegistry::Entries())
        rows << QStringLiteral("%1 %2 (%3)")
                    .arg(entry.TypeId)
                    .arg(QLatin1String(entry.ClassName),
                         entry.Transport == TTransport::Serial ? QStringLiteral("serial") : QStringLiteral("tcp"));
    return rows.join(QStringLiteral("; "));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quarvel-indicator-probe"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Runs one indicator driver and prints its change events.\n"
                                                    "Drivers: ") +
                                     DriverList() +
                                     QStringLiteral("\nKeys (then Enter): z zero, t tare, a alibi, q quit."));
    parser.addHelpOption();
    const QCommandLineOption typeOption(QStringLiteral("type"), QStringLiteral("Indicator type id."),
                                        QStringLiteral("id"));
    const QCommandLineOption serialOption(QStringLiteral("serial"), QStringLiteral("Serial port, e.g. /dev/ttyUSB0."),
                                          QStringLiteral("port"));
    const QCommandLineOption baudOption(QStringLiteral("baud"), QStringLiteral("Baud rate (default 9600)."),
                                        QStringLiteral("rate"), QStringLiteral("9600"));
    const QCommandLineOption tcpOption(QStringLiteral("tcp"), QStringLiteral("Indicator on TCP, host:port."),
                                       QStringLiteral("host:port"));
    const QCommandLineOption addressOption(QStringLiteral("address"), QStringLiteral("Indicator address (default 0)."),
                                           QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption decimalsOption(QStringLiteral("decimals"),
                                            QStringLiteral("Decimals of the scale, 0 to 4 (default 0)."),
                                            QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption alibiOption(QStringLiteral("alibi-required"),
                                         QStringLiteral("Every weighing needs an alibi number."));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Scale id: its driver as the program makes it from the "
                                                        "scale's keys in the --settings file."),
                                         QStringLiteral("id"));
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
                                            QStringLiteral("Workstation settings file (settings.kdx) for --scale."),
                                            QStringLiteral("file"));
    parser.addOptions({typeOption, serialOption, baudOption, tcpOption, addressOption, decimalsOption, alibiOption,
                       scaleOption, settingsOption});
    parser.process(app);

    bool ok = false;
    std::unique_ptr<TManagerScaleTransmission> holder;
    std::unique_ptr<TTransmission> driver;
    // The driver of the --type, --serial or --tcp options; 0 or the exit code of a refused option.
    auto makeDriverFromOptions = [&]() -> int {
        const int typeId = parser.value(typeOption).toInt(&ok);
        if (!parser.isSet(typeOption) || !ok)
            return Fail(QStringLiteral("--type is required; drivers: ") + DriverList());
        if (parser.isSet(serialOption) == parser.isSet(tcpOption))
            return Fail(QStringLiteral("give exactly one of --serial PORT and --tcp HOST:PORT"));
        const TTransport transport = parser.isSet(serialOption) ? TTransport::Serial : TTransport::TcpIp;
        if (!TDriverRegistry::Find(typeId, transport))
            return Fail(
                QStringLiteral("no driver for type %1 on %2; drivers: %3")
                    .arg(typeId)
                    .arg(transport == TTransport::Serial ? QStringLiteral("a serial port") : QStringLiteral("TCP"),
                         DriverList()));

        const int address = parser.value(addressOption).toInt(&ok);
        if (!ok)
            return Fail(QStringLiteral("--address takes a number"));
        const int decimals = parser.value(decimalsOption).toInt(&ok);
        if (!ok || decimals < 0 || decimals > 4)
            return Fail(QStringLiteral("--decimals takes 0 to 4"));

        driver.reset(TDriverRegistry::Create(typeId, transport));
        if (!driver)
            return Fail(QStringLiteral("the driver could not be created"));
        driver->Address = address;
        driver->Decimals = decimals;
        driver->IsAlibiRequired = parser.isSet(alibiOption);

        if (auto *serial = qobject_cast<TSerialTransmission *>(driver.get())) {
            TBaudRate rate;
            if (!BaudRateOf(parser.value(baudOption).toInt(), &rate))
                return Fail(QStringLiteral("--baud takes one of 110 300 600 1200 2400 4800 9600 14400 19200 38400 "
                                           "56000 57600 115200 128000 256000"));
            serial->PortName = parser.value(serialOption);
            serial->SetBaudRate(rate);
            serial->SetDataBits(TDataBits::dbEight);
            serial->SetParity(TParity::prNone);
            serial->SetStopBits(TStopBits::sbOne);
            serial->SetFlowControl(TFlowControl::fcNone);
        } else if (auto *tcp = qobject_cast<TTcpIpTransmission *>(driver.get())) {
            const QString target = parser.value(tcpOption);
            const qsizetype colon = target.lastIndexOf(QLatin1Char(':'));
            const int port = colon > 0 ? target.mid(colon + 1).toInt(&ok) : 0;
            if (colon <= 0 || !ok || port < 1 || port > 65535)
                return Fail(QStringLiteral("--tcp takes HOST:PORT"));
            tcp->SetHost(target.left(colon));
            tcp->SetPort(quint16(port));
        }
        return 0;
    };

    if (parser.isSet(scaleOption)) {
        const int scaleId = parser.value(scaleOption).toInt(&ok);
        if (!ok)
            return Fail(QStringLiteral("--scale takes a scale id"));
        const QString settings = parser.value(settingsOption);
        if (settings.isEmpty() || !QFileInfo::exists(settings))
            return Fail(QStringLiteral("--scale needs --settings naming an existing settings file"));
        // Read from a copy: reading a missing key adds it to the file.
        QTemporaryDir scratch;
        const QString copy = scratch.filePath(QStringLiteral("settings.kdx"));
        if (!scratch.isValid() || !QFile::copy(settings, copy))
            return Fail(QStringLiteral("cannot read ") + settings);
        TScale scale;
        scale.SetId(scaleId);
        {
            TIniXml file(copy);
            if (!file.IsUsable())
                return Fail(file.ErrorText());
            TServiceScale::ReadScaleKeys(scale, file);
        }
        holder = std::make_unique<TManagerScaleTransmission>(scale);
        TManagerMeasurers *measurers = TManagerMeasurers::Instance();
        const TMeasurer *measurer = measurers->FindMeasurer(scale.IdMeasurer());
        QString connection = QString::number(scale.IdMeasurerConnection());
        for (const TMeasurerConnection *kind : measurers->GetConnections())
            if (kind->Id() == scale.IdMeasurerConnection())
                connection = kind->Name();
        Print(QStringLiteral("scale %1: %2, connection %3")
                  .arg(scaleId)
                  .arg(measurer ? measurer->Name() : QStringLiteral("type %1, not in the list").arg(scale.IdMeasurer()),
                       connection));
        Print(holder->Describe());
        if (!holder->Driver)
            return 1;
    } else {
        const int rc = makeDriverFromOptions();
        if (rc != 0)
            return rc;
    }

    TTransmission *d = holder ? holder->Driver : driver.get();
    int lastRetry = 0;
    QObject::connect(d, &TTransmission::OnChange, &app, [d, &lastRetry] {
        lastRetry = d->RetryCount;
        Print(Describe(*d));
    });
    // Re-sends raise no change event; show them as they happen. Connected after the driver's own timeout handler,
    // so the count is already moved on.
    QObject::connect(d->ResponseTimer, &TTimer::timeout, &app, [d, &lastRetry] {
        if (d->RetryCount > lastRetry)
            Print(QStringLiteral("%1 ms no answer, retry %2").arg(d->MillisecondsSinceStart()).arg(d->RetryCount));
        lastRetry = d->RetryCount;
    });

    if (!d->Connect())
        Print(QStringLiteral("no connection: ") + d->LastError);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input, d] {
        char chunk[256];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        for (ssize_t i = 0; i < n; ++i) {
            switch (chunk[i]) {
            case 'z':
                d->ZeroRequested = true;
                Print(QStringLiteral("zero requested"));
                break;
            case 't':
                d->TareRequested = true;
                Print(QStringLiteral("tare requested"));
                break;
            case 'a':
                d->AlibiRequested = true;
                Print(QStringLiteral("alibi requested"));
                break;
            case 'q':
                QCoreApplication::quit();
                break;
            default:
                break;
            }
        }
    });

    const int rc = app.exec();
    QObject::disconnect(d, &TTransmission::OnChange, &app, nullptr);
    d->Disconnect();
    return rc;
}
