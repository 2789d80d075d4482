/*
 * Drives one TCP connection through connecting, polling, timing out and reconnecting. A successful
 * connect starts the poll timer, whose tick calls SendRequest; that starts the response timer, and
 * a completed answer stops it and starts the poll timer again. While the socket is closed, the
 * same response timer serves as the delay before the next connection attempt. Failures therefore
 * close the socket and leave that timer running, and Disconnect ends the cycle by stopping both.
 */
#include "TcpIpTransmission.h"

#include "TcpSocketLink.h"
#include "uTimer.h"

TTcpIpTransmission::TTcpIpTransmission(TTcpLink *link, TClock *clock, QObject *parent, TTcpShape shape)
    : TTransmission(clock, parent)
    , Socket(link ? link : new TTcpSocketLink)
    , m_shape(shape)
{
    Socket->setParent(this);
    ValueKind = 1;
    connect(Socket, &TTcpLink::connected, this, &TTcpIpTransmission::SocketConnected);
    connect(Socket, &TLink::received, this, &TTcpIpTransmission::OnReceived);
    connect(Socket, &TLink::lineLost, this, &TTcpIpTransmission::ReportLinkLost);
    connect(ResponseTimer, &TTimer::timeout, this, &TTcpIpTransmission::OnResponseTimeout);
}

TTcpIpTransmission::~TTcpIpTransmission()
{
    // Detached first, so that closing the socket cannot call slots of an object already being
    // destroyed.
    Socket->disconnect(this);
    TTcpIpTransmission::Disconnect();
}

void TTcpIpTransmission::SetHost(const QString &host)
{
    if (Socket->State() == TTcpLinkState::Closed)
        Host = host;
}

void TTcpIpTransmission::SetPort(quint16 port)
{
    if (Socket->State() == TTcpLinkState::Closed)
        Port = port;
}

bool TTcpIpTransmission::Connect()
{
    // An attempt still under way counts as success too, so a second call does not start it over.
    if (Socket->State() != TTcpLinkState::Closed)
        return true;
    Socket->ConnectToHost(Host, Port);
    return true;
}

void TTcpIpTransmission::Disconnect()
{
    ResponseTimer->Stop();
    CloseSocket();
}

void TTcpIpTransmission::CloseSocket()
{
    PollTimer->Stop();
    IsCommunicationOk = false;
    IsWeightValid = false;
    Socket->Close();
}

void TTcpIpTransmission::SocketConnected(int errorCode)
{
    ResetLinkState();
    // A refused connection takes the same path as a lost line, so the response timer started there
    // brings the next attempt.
    if (errorCode != 0) {
        ReportLinkLost(Socket->ErrorString().isEmpty()
                           ? QStringLiteral("Connecting to the indicator failed (error %1).").arg(errorCode)
                           : Socket->ErrorString());
        return;
    }
    LastError.clear();
    // The reconnect guard has done its work; the first request runs its own response interval.
    ResponseTimer->Stop();
    PollTimer->Start();
}

bool TTcpIpTransmission::SendRequest()
{
    // No request is chosen here, so raised zero, tare and alibi flags stay raised.
    if (m_shape == TTcpShape::Continuous) {
        if (!IsLinkOpen())
            return false;
        Buffer().clear();
        ResponseTimer->Start();
        return true;
    }
    return SendPolledRequest();
}

bool TTcpIpTransmission::WriteToLink(const QByteArray &bytes)
{
    if (Socket->Write(bytes))
        return true;
    ReportLinkLost(Socket->ErrorString());
    return false;
}

void TTcpIpTransmission::ReportLinkLost(const QString &reason)
{
    // The validity flags fall, but the last values stay readable; only running out of retries
    // clears them.
    CloseSocket();
    LastError = reason;
    // The timer runs before the event, so a consumer that disconnects inside the event stops it.
    ResponseTimer->Start();
    emit OnChange();
}

void TTcpIpTransmission::OnReceived(const QByteArray &batch)
{
    if (!IsLinkOpen())
        return;
    TakeAnswer(batch, m_shape != TTcpShape::Continuous);
}

void TTcpIpTransmission::OnResponseTimeout()
{
    // With an open socket that stays silent after a request at 0 ms, retries go out at 1500, 3000
    // and 4500 ms without an event. At 6000 ms the reading is invalidated and the socket closed,
    // and at 7500 ms a new connection is tried.
    ResponseTimer->Stop();
    IsCommunicationOk = false;
    IsOutOfRange = false;
    ResetAfterTimeout();
    if (Socket->State() == TTcpLinkState::Closed) {
        Connect();
        ResponseTimer->Start();
        emit OnChange();
        return;
    }
    if (RetryCount < kMaxRetries) {
        ++RetryCount;
        // Not sent while still connecting: wait for the next timeout. A write that failed closed the socket and
        // already armed the timer, unless the consumer disconnected inside that report.
        if (!SendRequest() && Socket->State() != TTcpLinkState::Closed)
            ResponseTimer->Start();
        return;
    }
    // RetryCount stays at 3 until a connect outcome resets it, so a reconnect still pending at the
    // timeout after it began is given up as well.
    IsWeightValid = false;
    ResetReadState();
    ClearValues();
    CloseSocket();
    ResponseTimer->Start();
    emit OnChange();
}
