#include "SerialPortLink.h"

#include <QFile>

#include <cerrno>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

namespace {
QSerialPort::DataBits ToQt(TDataBits bits)
{
    switch (bits) {
    case TDataBits::dbFive:
        return QSerialPort::Data5;
    case TDataBits::dbSix:
        return QSerialPort::Data6;
    case TDataBits::dbSeven:
        return QSerialPort::Data7;
    case TDataBits::dbEight:
        break;
    }
    return QSerialPort::Data8;
}

QSerialPort::Parity ToQt(TParity parity)
{
    switch (parity) {
    case TParity::prOdd:
        return QSerialPort::OddParity;
    case TParity::prEven:
        return QSerialPort::EvenParity;
    case TParity::prMark:
        return QSerialPort::MarkParity;
    case TParity::prSpace:
        return QSerialPort::SpaceParity;
    case TParity::prNone:
        break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits ToQt(TStopBits bits)
{
    switch (bits) {
    case TStopBits::sbOneAndHalf:
        return QSerialPort::OneAndHalfStop;
    case TStopBits::sbTwo:
        return QSerialPort::TwoStop;
    case TStopBits::sbOne:
        break;
    }
    return QSerialPort::OneStop;
}

QSerialPort::FlowControl ToQt(TFlowControl flow)
{
    switch (flow) {
    case TFlowControl::fcHardware:
        return QSerialPort::HardwareControl;
    case TFlowControl::fcSoftware:
        return QSerialPort::SoftwareControl;
    case TFlowControl::fcNone:
    case TFlowControl::fcCustom:
        break;
    }
    return QSerialPort::NoFlowControl;
}

// The device a port name stands for: a path as it is, a bare name (ttyUSB0) under /dev.
QString DevicePath(const QString &portName)
{
    if (portName.startsWith(QLatin1Char('/')) || portName.startsWith(QLatin1String("./")) ||
        portName.startsWith(QLatin1String("../")))
        return portName;
    return QStringLiteral("/dev/") + portName;
}

QString InUseText(const QString &portName)
{
    return QStringLiteral("The serial port %1 is in use by another program.").arg(portName);
}

// Qt reports a port that another program holds (its lock file, or the exclusive mode of an open line) as a
// permission error, the same as a device this user may not open: the device's access rights tell the two apart.
QString OpenFailureText(const QString &portName, const QSerialPort &port)
{
    if (port.error() == QSerialPort::PermissionError) {
        const QByteArray device = QFile::encodeName(DevicePath(portName));
        if (::access(device.constData(), R_OK | W_OK) != 0 && errno == EACCES)
            return QStringLiteral("The serial port %1 did not open: this user may not read and write it (a serial "
                                  "adapter needs the user in the dialout group).")
                .arg(portName);
        return InUseText(portName);
    }
    return QStringLiteral("The serial port %1 did not open: %2").arg(portName, port.errorString());
}
} // namespace

TSerialPortLink::TSerialPortLink(QObject *parent)
    : TSerialLink(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &TSerialPortLink::OnReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &TSerialPortLink::OnError);
}

TSerialPortLink::~TSerialPortLink()
{
    NewSession();
    if (m_port.isOpen())
        m_port.close();
}

bool TSerialPortLink::Open(const TSerialSettings &settings)
{
    if (m_port.isOpen())
        return true;
    NewSession();
    const QString portName = settings.PortName.trimmed();
    m_port.setPortName(portName);
    // Settings given to a closed port take effect when it opens.
    m_port.setBaudRate(TSerialSettings::BaudRateValue(settings.BaudRate));
    m_port.setDataBits(ToQt(settings.DataBits));
    m_port.setParity(ToQt(settings.Parity));
    m_port.setStopBits(ToQt(settings.StopBits));
    m_port.setFlowControl(ToQt(settings.FlowControl));
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_error = OpenFailureText(portName, m_port);
        return false;
    }
    // Qt's lock file is named after the path given, and the exclusive mode does not stop the superuser: a lock on the
    // open device itself keeps a second link off the line, whatever path or user opens it.
    if (::flock(int(m_port.handle()), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        m_port.close();
        m_error = InUseText(portName);
        return false;
    }
    m_error.clear();
    return true;
}

void TSerialPortLink::Close()
{
    NewSession();
    if (m_port.isOpen())
        m_port.close();
}

bool TSerialPortLink::Write(const QByteArray &bytes)
{
    if (!m_port.isOpen()) {
        m_error = QStringLiteral("The serial port is closed.");
        return false;
    }
    if (m_port.write(bytes) != bytes.size()) {
        m_error = QStringLiteral("Writing to the serial port failed: %1").arg(m_port.errorString());
        return false;
    }
    return true;
}

void TSerialPortLink::Pause(int ms)
{
    if (m_port.isOpen()) {
        // Hands Qt's buffer to the driver, then waits until the line has sent it.
        m_port.flush();
        ::tcdrain(int(m_port.handle()));
    }
    TLink::Pause(ms);
}

void TSerialPortLink::OnReadyRead()
{
    const QByteArray batch = m_port.readAll();
    if (!batch.isEmpty())
        emit received(batch);
}

void TSerialPortLink::OnError(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ResourceError:
        Lose(QStringLiteral("The serial port went away (%1).").arg(m_port.errorString()));
        break;
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        if (m_port.isOpen())
            Lose(QStringLiteral("The serial line failed (%1).").arg(m_port.errorString()));
        break;
    default:
        break;
    }
}

void TSerialPortLink::Lose(const QString &reason)
{
    if (!m_port.isOpen())
        return;
    // Closing at once stops a read error from repeating; the report waits for the event loop, so the driver never
    // learns of the loss inside one of its own calls to this link.
    m_error = reason;
    m_port.close();
    NewSession();
    PostReport([this, reason] { emit lineLost(reason); });
}
