#pragma once

#include "SarvoKM7Protocol.h"
#include "TcpIpTransmission.h"

// Sarvo KM7 in command mode over TCP/IP (indicator type 17): the serial KM7's protocol; after the third unanswered
// retry the reads start again with the gross.
class TTcpIpSarvo_KM7 : public TTcpIpTransmission
{
    Q_OBJECT
public:
    explicit TTcpIpSarvo_KM7(TTcpLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

    int ReadState() const { return m_protocol.ReadState; }

    // Empties the receive buffer also when the socket is not connected.
    bool SendRequest() override;

protected:
    bool HasCommand(TRequestKind) const override { return true; }
    QByteArray RequestBytes(TRequestKind kind) override { return m_protocol.Request(*this, kind); }
    bool Parse(const QByteArray &batch) override;
    void ResetAfterTimeout() override { m_protocol.AnswerLost(); }
    void ResetReadState() override { m_protocol.ReadState = 0; }

private:
    TSarvoKM7Protocol m_protocol;
};
