#pragma once

#include "TransmissionLink.h"

#include <QTcpSocket>

// The TCP link over a client socket with keep-alive on. Its outcomes (connected, refused, closed by the peer) are
// reported from the event loop, never inside a call the driver made.
class TTcpSocketLink : public TTcpLink
{
    Q_OBJECT
public:
    explicit TTcpSocketLink(QObject *parent = nullptr);
    ~TTcpSocketLink() override;

    void ConnectToHost(const QString &host, quint16 port) override;
    TTcpLinkState State() const override;
    void Close() override;
    bool Write(const QByteArray &bytes) override;
    QString ErrorString() const override { return m_error; }

private:
    void OnConnected();
    void OnError(QAbstractSocket::SocketError error);
    void OnDisconnected();
    void OnReadyRead();

    QTcpSocket m_socket;
    QString m_error;
    bool m_connectReported = false;
    bool m_closing = false;
};
