/*
 * Maps serial settings to a bit rate or a refusal text, and queues link reports. PostReport()
 * notes the session number, and the event loop runs the report later only if NewSession() has not
 * moved that number on.
 */
#include "TransmissionLink.h"

#include <QMetaObject>
#include <QRegularExpression>
#include <QThread>

#include <iterator>

int TSerialSettings::BaudRateValue(TBaudRate rate)
{
    static const int values[] = {0,     110,   300,   600,   1200,  2400,   4800,   9600,
                                 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};
    const int index = int(rate);
    // brCustom is index 0 and gives 0, br9600 is index 7 and gives 9600; a number cast from
    // outside the enum falls back to 9600 instead of reading past the table.
    return index >= 0 && index < int(std::size(values)) ? values[index] : 9600;
}

QString TSerialSettings::Refusal() const
{
    static const QRegularExpression windowsName(QStringLiteral("^COM[0-9]+$"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (PortName.trimmed().isEmpty())
        return QStringLiteral("No serial port is set for the indicator.");
    if (windowsName.match(PortName.trimmed()).hasMatch())
        return QStringLiteral("The serial port \"%1\" is a Windows port name; choose a device such as /dev/ttyUSB0.")
            .arg(PortName.trimmed());
    if (BaudRate == TBaudRate::brCustom)
        return QStringLiteral("The baud rate \"Custom\" has no value; choose a baud rate.");
    if (FlowControl == TFlowControl::fcCustom)
        return QStringLiteral("The flow control \"Custom\" is not supported; choose hardware, software or none.");
    if (StopBits == TStopBits::sbOneAndHalf)
        return QStringLiteral("1.5 stop bits are not supported on this system; choose 1 or 2 stop bits.");
    return {};
}

void TLink::PostReport(std::function<void()> report)
{
    // Copied now so the lambda can compare it with m_session when it runs: a report posted in
    // session 4 is dropped if NewSession() has made it 5.
    const quint64 session = m_session;
    QMetaObject::invokeMethod(
        this,
        [this, session, report = std::move(report)] {
            if (session == m_session)
                report();
        },
        Qt::QueuedConnection);
}

void TLink::Pause(int ms)
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}
