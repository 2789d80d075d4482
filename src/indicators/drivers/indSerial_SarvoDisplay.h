#pragma once

#include "SarvoDisplayProtocol.h"
#include "SerialTransmission.h"

// Sarvo display output on a serial port (indicator type 18): continuous 22-byte frames, nothing is sent.
class TSerialSarvo_Display : public TSerialTransmission
{
    Q_OBJECT
public:
    explicit TSerialSarvo_Display(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

protected:
    bool Parse(const QByteArray &batch) override;
    void ResetAfterTimeout() override { m_protocol.Tracker.Reset(); }

private:
    TSarvoDisplayProtocol m_protocol;
};
