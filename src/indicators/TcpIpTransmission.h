#pragma once

#include "Transmission.h"
#include "TransmissionLink.h"

// Continuous over TCP: the indicator streams on its own and nothing is written; the poll tick only empties the
// buffer and starts the response timer, and bytes that complete no frame do not restart that timer (as on a
// continuous serial line). Polled: the TCP drivers that ask and wait for answers.
enum class TTcpShape
{
    Polled,
    Continuous,
};

// The base of the drivers on a TCP connection. The indicator is a plain TCP peer without any check of who
// answers: such indicators belong on a closed network segment.
class TTcpIpTransmission : public TTransmission
{
    Q_OBJECT
public:
    // link: nullptr uses a real TCP socket with keep-alive. The driver owns the link.
    TTcpIpTransmission(TTcpLink *link, TClock *clock, QObject *parent, TTcpShape shape = TTcpShape::Polled);
    ~TTcpIpTransmission() override;

    QString Host;
    quint16 Port = 0;
    TTcpLink *const Socket;

    // Both change only while the socket is closed.
    void SetHost(const QString &host);
    void SetPort(quint16 port);

    TTcpShape Shape() const { return m_shape; }

    bool SendRequest() override;
    // True when connected or connecting; the outcome arrives later. A refused connection is reported and tried
    // again every 1500 ms.
    bool Connect() override;
    void Disconnect() override;

protected:
    void SocketConnected(int errorCode);
    // The read state a driver goes back to after the third unanswered retry.
    virtual void ResetReadState() {}

    bool IsLinkOpen() const override { return Socket->State() == TTcpLinkState::Connected; }
    bool WriteToLink(const QByteArray &bytes) override;
    void ReportLinkLost(const QString &reason) override;

private:
    void OnReceived(const QByteArray &batch);
    void OnResponseTimeout();
    // Stops polling and closes the socket; the response timer is left to the caller.
    void CloseSocket();

    const TTcpShape m_shape;
};
