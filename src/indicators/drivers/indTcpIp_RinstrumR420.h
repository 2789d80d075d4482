#pragma once

#include "RinstrumR420Protocol.h"
#include "TcpIpTransmission.h"

// Rinstrum R420 in command mode over TCP/IP (indicator type 2): the serial R420's protocol; a "Maximum ..." notice
// of the converter counts as no answer.
class TTcpIp_RinstrumR420 : public TTcpIpTransmission
{
    Q_OBJECT
public:
    explicit TTcpIp_RinstrumR420(TTcpLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

    int ReadState() const { return m_protocol.ReadState; }

protected:
    bool HasCommand(TRequestKind) const override { return true; }
    QByteArray RequestBytes(TRequestKind kind) override { return m_protocol.Request(*this, kind); }
    bool Parse(const QByteArray &batch) override;
    void ResetAfterTimeout() override { m_protocol.Tracker.Reset(); }
    void ResetReadState() override { m_protocol.ReadState = 0; }

private:
    TRinstrumR420Protocol m_protocol;
};
