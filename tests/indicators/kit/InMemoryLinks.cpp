/*
 * Takes the place of the serial port or socket under a driver, so that a test plays both the
 * indicator and the line. Fed bytes go up through the received signal, and written ones are stored
 * until a take call empties the store. Bytes pass only while the link is open or connected, and a
 * loss or refusal changes the state before its signal goes out. TMemoryDriver picks the link for
 * the entry's transport and forwards the controls to it.
 */
#include "InMemoryLinks.h"

#include "DriverRegistry.h"
#include "SerialTransmission.h"
#include "TcpIpTransmission.h"

#include <utility>

bool TMemorySerialLink::Open(const TSerialSettings &settings)
{
    // A call on an open port succeeds without counting as an attempt and without taking the new
    // settings.
    if (m_open)
        return true;
    ++m_openAttempts;
    if (m_failOpen) {
        m_error = QStringLiteral("The port %1 did not open (test).").arg(settings.PortName);
        return false;
    }
    m_settings = settings;
    ++m_openCount;
    m_open = true;
    return true;
}

bool TMemorySerialLink::Write(const QByteArray &bytes)
{
    // Checked before the armed failure, so a write to a closed port does not use it up.
    if (!m_open) {
        m_error = QStringLiteral("The port is closed.");
        return false;
    }
    if (m_failNextWrite) {
        m_failNextWrite = false;
        m_error = QStringLiteral("Writing failed (test).");
        return false;
    }
    m_writes << bytes;
    return true;
}

void TMemorySerialLink::feed(const QByteArray &bytes)
{
    if (m_open && !bytes.isEmpty())
        emit received(bytes);
}

// Shares its store with takeWrites(), so whichever is called first leaves nothing for the other:
// writes AB and C come back as ABC here, as two entries there.
QByteArray TMemorySerialLink::takeWritten()
{
    const QByteArray all = m_writes.join();
    m_writes.clear();
    return all;
}

QList<QByteArray> TMemorySerialLink::takeWrites()
{
    return std::exchange(m_writes, {});
}

void TMemorySerialLink::dropLine()
{
    if (!m_open)
        return;
    // Closed before the signal, so a slot that reopens the port in response is not answered by the
    // already-open shortcut in Open().
    m_open = false;
    m_error = QStringLiteral("The line was dropped (test).");
    emit lineLost(m_error);
}

void TMemoryTcpLink::ConnectToHost(const QString &host, quint16 port)
{
    if (m_state != TTcpLinkState::Closed)
        return;
    m_host = host;
    m_port = port;
    ++m_connectCount;
    // Set before completeConnect(), which does nothing in any other state. With auto-complete the
    // connected signal is out before this method returns.
    m_state = TTcpLinkState::Connecting;
    if (m_autoComplete)
        completeConnect();
}

bool TMemoryTcpLink::Write(const QByteArray &bytes)
{
    if (m_state != TTcpLinkState::Connected) {
        m_error = QStringLiteral("Not connected.");
        return false;
    }
    if (m_failNextWrite) {
        m_failNextWrite = false;
        m_error = QStringLiteral("Sending failed (test).");
        return false;
    }
    m_writes << bytes;
    return true;
}

void TMemoryTcpLink::feed(const QByteArray &bytes)
{
    if (m_state == TTcpLinkState::Connected && !bytes.isEmpty())
        emit received(bytes);
}

QByteArray TMemoryTcpLink::takeWritten()
{
    const QByteArray all = m_writes.join();
    m_writes.clear();
    return all;
}

QList<QByteArray> TMemoryTcpLink::takeWrites()
{
    return std::exchange(m_writes, {});
}

void TMemoryTcpLink::completeConnect()
{
    if (m_state != TTcpLinkState::Connecting)
        return;
    m_state = TTcpLinkState::Connected;
    m_error.clear();
    emit connected(0);
}

void TMemoryTcpLink::refuseConnect()
{
    if (m_state != TTcpLinkState::Connecting)
        return;
    m_state = TTcpLinkState::Closed;
    m_error = QStringLiteral("Connection refused (test).");
    emit connected(1);
}

void TMemoryTcpLink::closeByPeer()
{
    Lose(QStringLiteral("The peer closed the connection (test)."));
}

void TMemoryTcpLink::dropLine()
{
    Lose(QStringLiteral("The line was dropped (test)."));
}

void TMemoryTcpLink::Lose(const QString &reason)
{
    // A connection still under way is not lost here; refuseConnect() ends that one.
    if (m_state != TTcpLinkState::Connected)
        return;
    m_state = TTcpLinkState::Closed;
    m_error = reason;
    emit lineLost(reason);
}

TMemoryDriver::TMemoryDriver(const TDriverEntry &entry, TClock *clock)
{
    TLink *link;
    if (entry.Transport == TTransport::Serial) {
        link = m_serial = new TMemorySerialLink;
    } else {
        link = m_tcp = new TMemoryTcpLink;
        m_tcp->setAutoComplete(true);
    }
    m_driver.reset(entry.Create(link, clock, nullptr));
    if (!m_driver) {
        // With no driver made, the link is freed here and both pointers are cleared, so later
        // calls find no line and do nothing. Otherwise this class keeps plain pointers and never
        // deletes the link.
        delete link;
        m_serial = nullptr;
        m_tcp = nullptr;
        return;
    }
    m_driver->Decimals = 2;
    m_driver->Address = 1;
    if (auto *serial = qobject_cast<TSerialTransmission *>(m_driver.get()))
        serial->PortName = QStringLiteral("/dev/ttyMEMORY");
    if (auto *tcp = qobject_cast<TTcpIpTransmission *>(m_driver.get())) {
        tcp->SetHost(QStringLiteral("127.0.0.1"));
        tcp->SetPort(4001);
    }
}

// Defined here because the header only declares TTransmission, and unique_ptr needs the complete
// type to delete it.
TMemoryDriver::~TMemoryDriver() = default;

void TMemoryDriver::feed(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return; // a real line never delivers an empty batch
    if (m_serial)
        m_serial->feed(bytes);
    else if (m_tcp)
        m_tcp->feed(bytes);
}

QByteArray TMemoryDriver::takeWritten()
{
    return m_serial ? m_serial->takeWritten() : m_tcp ? m_tcp->takeWritten() : QByteArray();
}

QList<QByteArray> TMemoryDriver::takeWrites()
{
    return m_serial ? m_serial->takeWrites() : m_tcp ? m_tcp->takeWrites() : QList<QByteArray>();
}

void TMemoryDriver::failNextWrite()
{
    if (m_serial)
        m_serial->failNextWrite();
    else if (m_tcp)
        m_tcp->failNextWrite();
}

void TMemoryDriver::dropLine()
{
    if (m_serial)
        m_serial->dropLine();
    else if (m_tcp)
        m_tcp->dropLine();
}
