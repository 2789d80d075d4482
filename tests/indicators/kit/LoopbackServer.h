#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

class QTcpServer;

// A TCP server on 127.0.0.1 with a port the system chooses, standing in for a TCP indicator or converter. The last
// accepted connection is the current client; reads and writes go to it. The wait helpers run the event loop until
// the condition holds or the time is up.
class LoopbackServer : public QObject
{
    Q_OBJECT
public:
    explicit LoopbackServer(QObject *parent = nullptr);
    ~LoopbackServer() override;

    bool isListening() const;
    quint16 port() const { return m_port; }
    QString errorString() const { return m_error; }

    // Stops accepting: connects to the port are refused from now on. listen() takes the same port again.
    void stopListening();
    bool listen();

    // The current client, null before the first connection or after it closed.
    QTcpSocket *client() const { return m_client; }
    // Connections accepted so far.
    int acceptedCount() const { return m_accepted; }
    bool waitForClient(int timeoutMs = 5000);
    // Waits until the number of accepted connections exceeds count.
    bool waitForAccepted(int count, int timeoutMs = 5000);

    qint64 write(const QByteArray &bytes);
    // Bytes received from the current client since the last call.
    QByteArray takeReceived();
    bool waitForReceived(int minBytes = 1, int timeoutMs = 5000);

    // Closes the current client's connection from this side.
    void closeClient();
    // Waits until the current client has closed its side.
    bool waitForClientClosed(int timeoutMs = 5000);

signals:
    void clientConnected();
    void received(const QByteArray &bytes);

private:
    void OnNewConnection();
    template <typename Condition> bool WaitFor(Condition condition, int timeoutMs);

    QTcpServer *m_server;
    QPointer<QTcpSocket> m_client;
    QByteArray m_received;
    QString m_error;
    quint16 m_port = 0;
    int m_accepted = 0;
};
