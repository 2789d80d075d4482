/*
 * Wraps a QTcpSocket so that a driver gets either a connect outcome or, once connected, a
 * lost-line report. m_connectReported separates the two phases: an error before it is set is a
 * failed connect, a later one is a broken line. m_closing silences the signals that the link's own
 * aborts raise. Outcomes go through PostReport, while received bytes are passed on directly from
 * readyRead.
 */
#include "TcpSocketLink.h"

TTcpSocketLink::TTcpSocketLink(QObject *parent)
    : TTcpLink(parent)
{
    m_socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    connect(&m_socket, &QTcpSocket::connected, this, &TTcpSocketLink::OnConnected);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &TTcpSocketLink::OnError);
    connect(&m_socket, &QTcpSocket::disconnected, this, &TTcpSocketLink::OnDisconnected);
    connect(&m_socket, &QTcpSocket::readyRead, this, &TTcpSocketLink::OnReadyRead);
}

TTcpSocketLink::~TTcpSocketLink()
{
    m_socket.disconnect(this);
    Close();
}

void TTcpSocketLink::ConnectToHost(const QString &host, quint16 port)
{
    if (State() != TTcpLinkState::Closed)
        return;
    // The flag and the text are reset before the socket starts, so an error raised inside
    // connectToHost already counts as this attempt's failure.
    NewSession();
    m_connectReported = false;
    m_error.clear();
    m_socket.connectToHost(host, port);
}

TTcpLinkState TTcpSocketLink::State() const
{
    switch (m_socket.state()) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        return TTcpLinkState::Connecting;
    case QAbstractSocket::ConnectedState:
        return TTcpLinkState::Connected;
    default:
        return TTcpLinkState::Closed;
    }
}

void TTcpSocketLink::Close()
{
    // abort drops unsent bytes and can emit disconnected before it returns; the flag keeps
    // OnDisconnected from reporting a close the driver asked for.
    m_closing = true;
    m_socket.abort();
    m_closing = false;
    NewSession();
}

bool TTcpSocketLink::Write(const QByteArray &bytes)
{
    if (m_socket.state() != QAbstractSocket::ConnectedState) {
        m_error = QStringLiteral("The connection to the indicator is closed.");
        return false;
    }
    // A full count means Qt has queued the bytes, not that the indicator received them. A failure
    // is only recorded in m_error; the caller reports it.
    if (m_socket.write(bytes) != bytes.size()) {
        m_error = QStringLiteral("Sending to the indicator failed: %1").arg(m_socket.errorString());
        return false;
    }
    return true;
}

void TTcpSocketLink::OnConnected()
{
    // Set again on the live socket: an option given before the connection exists may not reach it.
    m_socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    // Set before the report is delivered, so an error in between is handled as a lost line and not
    // as a second connect outcome.
    m_connectReported = true;
    PostReport([this] { emit connected(0); });
}

void TTcpSocketLink::OnError(QAbstractSocket::SocketError error)
{
    if (m_closing)
        return;
    if (!m_connectReported) {
        // The connection never came up: refused, unreachable, unknown host, timed out.
        m_connectReported = true;
        m_error = QStringLiteral("Connecting to the indicator failed: %1").arg(m_socket.errorString());
        m_closing = true;
        m_socket.abort();
        m_closing = false;
        const int code = int(error) + 1; // never 0, which means success
        PostReport([this, code] { emit connected(code); });
        return;
    }
    if (m_socket.state() == QAbstractSocket::ConnectedState) {
        m_error = QStringLiteral("The connection to the indicator failed: %1").arg(m_socket.errorString());
        // m_closing stays false here: the abort raises disconnected, and OnDisconnected then
        // reports the loss with the text just stored.
        m_socket.abort();
    }
}

void TTcpSocketLink::OnDisconnected()
{
    if (m_closing || !m_connectReported)
        return;
    // A text left by OnError or a failed Write takes precedence over this general one.
    if (m_error.isEmpty())
        m_error = QStringLiteral("The indicator closed the connection.");
    // The report runs later, when a new ConnectToHost may have cleared m_error, so it carries its
    // own copy.
    const QString reason = m_error;
    PostReport([this, reason] { emit lineLost(reason); });
}

void TTcpSocketLink::OnReadyRead()
{
    const QByteArray batch = m_socket.readAll();
    if (!batch.isEmpty())
        emit received(batch);
}
