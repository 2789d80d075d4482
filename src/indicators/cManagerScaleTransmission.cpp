/*
 * Makes the driver for one scale and fills it with that scale's settings. Create picks the
 * registry row and makes the driver, and the private constructor then sets the values common to
 * all drivers, those of the serial or TCP/IP transport, and those that depend on the indicator
 * type. The settings are in place before a consumer connects the driver. Describe reads them back
 * from the driver itself, so it shows what was applied and not what the scale holds.
 */
#include "cManagerScaleTransmission.h"

#include "SerialTransmission.h"
#include "TcpIpTransmission.h"
#include "Transmission.h"
#include "cItemScale.h"
#include "cManagerMeasurers.h"

namespace {

constexpr int kTestScaleId = 2;
constexpr int kLastTypeId = 40;

bool IsNoType(int typeId)
{
    // Tested before the rows are searched, so a row registered for one of these types would not be
    // used.
    return typeId < 0 || typeId > kLastTypeId || typeId == 0 || typeId == 1 || typeId == 3;
}

QString SerialText(const TSerialSettings &settings)
{
    // These arrays are indexed by the enum values, so their order must follow the enums; a new
    // enum value needs a text here too.
    static const char *const dataBits[] = {"5", "6", "7", "8"};
    static const char *const flow[] = {"hardware", "software", "none", "custom"};
    static const char *const parity[] = {"none", "odd", "even", "mark", "space"};
    static const char *const stopBits[] = {"1", "1.5", "2"};
    // A rate of 0 has no number to show and is printed as "custom"; a usual line starts "9600
    // baud, 8 data bits, parity none".
    const int baud = TSerialSettings::BaudRateValue(settings.BaudRate);
    return QStringLiteral("%1 baud, %2 data bits, parity %3, %4 stop bits, flow control %5")
        .arg(baud ? QString::number(baud) : QStringLiteral("custom"), QLatin1String(dataBits[int(settings.DataBits)]),
             QLatin1String(parity[int(settings.Parity)]), QLatin1String(stopBits[int(settings.StopBits)]),
             QLatin1String(flow[int(settings.FlowControl)]));
}

} // namespace

// Delegates so that one call of Create supplies both const members; they cannot be assigned later
// in a constructor body.
TManagerScaleTransmission::TManagerScaleTransmission(const TScale &scale, std::span<const TDriverEntry> drivers)
    : TManagerScaleTransmission(scale, Create(scale, drivers))
{}

TManagerScaleTransmission::TManagerScaleTransmission(const TScale &scale, TCreated created)
    : Driver(created.Driver)
    , Entry(created.Entry)
{
    if (!Driver)
        return;
    Driver->Decimals = scale.Accuracy();
    // The driver's class decides which settings apply; a driver of neither class gets only the
    // common ones.
    if (auto *serial = qobject_cast<TSerialTransmission *>(Driver)) {
        serial->PortName = scale.PortCom();
        serial->SetBaudRate(TManagerMeasurers::BaudRateFromId(scale.IdMeasurerBaudRate()));
        serial->SetDataBits(TManagerMeasurers::DataBitsFromId(scale.IdMeasurerDataBits()));
        serial->SetFlowControl(TManagerMeasurers::FlowControlFromId(scale.IdMeasurerFlowControl()));
        serial->SetParity(TManagerMeasurers::ParityFromId(scale.IdMeasurerParity()));
        serial->SetStopBits(TManagerMeasurers::StopBitsFromId(scale.IdMeasurerStopBits()));
    } else if (auto *tcp = qobject_cast<TTcpIpTransmission *>(Driver)) {
        tcp->SetHost(scale.TcpIp());
        tcp->SetPort(quint16(scale.TcpIpPort()));
    }
    // Types that are not offered keep the driver's own address and no alibi requirement.
    if (const TMeasurer *measurer = TManagerMeasurers::Instance()->FindMeasurer(scale.IdMeasurer())) {
        // A fixed address wins over the scale's own number: type 19 gets 1 whatever the scale
        // says, while type 15, with -1, gets MeasurePortNbr.
        Driver->Address = measurer->FixedAddress >= 0 ? measurer->FixedAddress : scale.MeasurePortNbr();
        Driver->IsAlibiRequired = measurer->HasAlibiMemory && scale.IsAlibiEnabled();
    }
}

TManagerScaleTransmission::~TManagerScaleTransmission()
{
    if (!Driver)
        return;
    // Must come before Disconnect, or the receivers would still hear a change that the disconnect
    // causes.
    QObject::disconnect(Driver, &TTransmission::OnChange, nullptr, nullptr);
    Driver->Disconnect();
    Driver->deleteLater();
}

TManagerScaleTransmission::TCreated TManagerScaleTransmission::Create(const TScale &scale,
                                                                      std::span<const TDriverEntry> drivers)
{
    if (scale.Id() == kTestScaleId || IsNoType(scale.IdMeasurer()))
        return {};
    TTransport transport;
    switch (scale.IdMeasurerConnection()) {
    case 1:
        transport = TTransport::Serial;
        break;
    case 2:
        transport = TTransport::TcpIp;
        break;
    default:
        return {};
    }
    for (const TDriverEntry &entry : drivers) {
        // Type and transport must both match, since a type can have one row for serial and another
        // for TCP/IP.
        if (entry.TypeId != scale.IdMeasurer() || entry.Transport != transport)
            continue;
        if (TTransmission *driver = entry.Create(nullptr, nullptr, nullptr))
            return {driver, &entry};
        // The first matching row decides: when it yields no driver, later rows are not tried.
        return {};
    }
    return {};
}

QString TManagerScaleTransmission::Describe() const
{
    if (!Driver)
        return QStringLiteral("no driver");
    // Entry is set whenever Driver is, because Create returns both or neither.
    QString line = QLatin1String(Entry->ClassName);
    if (const auto *serial = qobject_cast<const TSerialTransmission *>(Driver)) {
        line += QStringLiteral(" port %1, %2").arg(serial->PortName, SerialText(serial->SerialSettings()));
    } else if (const auto *tcp = qobject_cast<const TTcpIpTransmission *>(Driver)) {
        line += QStringLiteral(" host %1:%2").arg(tcp->Host).arg(tcp->Port);
    }
    line += QStringLiteral(", Decimals %1, Address %2, IsAlibiRequired %3")
                .arg(Driver->Decimals)
                .arg(Driver->Address)
                .arg(Driver->IsAlibiRequired ? QStringLiteral("true") : QStringLiteral("false"));
    return line;
}
