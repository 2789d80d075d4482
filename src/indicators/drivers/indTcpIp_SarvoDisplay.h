#pragma once

#include "SarvoDisplayProtocol.h"
#include "TcpIpTransmission.h"

// Sarvo display output over TCP/IP (indicator type 18): continuous 22-byte frames, nothing is written; a frame
// starts only at the first STX the buffer holds.
class TTcpIpSarvo_Display : public TTcpIpTransmission
{
    Q_OBJECT
public:
    explicit TTcpIpSarvo_Display(TTcpLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

protected:
    bool Parse(const QByteArray &batch) override;
    void ResetAfterTimeout() override { m_protocol.Tracker.Reset(); }

private:
    TSarvoDisplayProtocol m_protocol;
};
