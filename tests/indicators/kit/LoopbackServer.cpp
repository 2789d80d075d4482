/*
 * Accepts TCP connections on the local host and keeps the newest one as the current client, whose
 * bytes are both collected and signalled. Sockets report through the event loop, so the blocking
 * waits spin a nested loop until their condition holds. Reconnect tests rely on the port staying
 * the same after the first listen.
 */
#include "LoopbackServer.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTimer>

LoopbackServer::LoopbackServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackServer::OnNewConnection);
    listen();
}

LoopbackServer::~LoopbackServer()
{
    if (m_client)
        m_client->abort();
}

bool LoopbackServer::isListening() const
{
    return m_server->isListening();
}

bool LoopbackServer::listen()
{
    if (m_server->isListening())
        return true;
    // The port is 0 on the first call, which lets the system choose; after that the stored port is
    // asked for again.
    if (!m_server->listen(QHostAddress::LocalHost, m_port)) {
        m_error = m_server->errorString();
        return false;
    }
    m_port = m_server->serverPort();
    return true;
}

void LoopbackServer::stopListening()
{
    m_server->close();
}

void LoopbackServer::OnNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        ++m_accepted;
        socket->setParent(this);
        m_client = socket;
        // Bytes not yet taken from the previous client are dropped here, so the buffer never mixes
        // two connections.
        m_received.clear();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            const QByteArray batch = socket->readAll();
            // A replaced client may still deliver bytes; they are read off its socket but not
            // recorded.
            if (socket != m_client || batch.isEmpty())
                return;
            m_received.append(batch);
            emit received(batch);
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        emit clientConnected();
    }
}

template <typename Condition> bool LoopbackServer::WaitFor(Condition condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so a timeout of 0 still gives one check. Each
    // round then runs events for about 10 ms.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

bool LoopbackServer::waitForClient(int timeoutMs)
{
    return WaitFor([this] { return !m_client.isNull(); }, timeoutMs);
}

bool LoopbackServer::waitForAccepted(int count, int timeoutMs)
{
    // Pass the count taken before the reconnect: with 1, the wait ends at the second connection.
    return WaitFor([this, count] { return m_accepted > count; }, timeoutMs);
}

qint64 LoopbackServer::write(const QByteArray &bytes)
{
    if (!m_client)
        return -1;
    return m_client->write(bytes);
}

QByteArray LoopbackServer::takeReceived()
{
    QByteArray out;
    out.swap(m_received);
    return out;
}

bool LoopbackServer::waitForReceived(int minBytes, int timeoutMs)
{
    return WaitFor([this, minBytes] { return m_received.size() >= minBytes; }, timeoutMs);
}

void LoopbackServer::closeClient()
{
    if (m_client)
        m_client->disconnectFromHost();
}

bool LoopbackServer::waitForClientClosed(int timeoutMs)
{
    return WaitFor([this] { return !m_client || m_client->state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
}
