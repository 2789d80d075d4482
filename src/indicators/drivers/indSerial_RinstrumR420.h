#pragma once

#include "RinstrumR420Protocol.h"
#include "SerialTransmission.h"

// Rinstrum R420 in command mode on a serial port (indicator type 2): polls net, tare and displayed weight, sends
// zero, tare and alibi commands, judges stability in software.
class TSerialRinstrum_R420 : public TSerialTransmission
{
    Q_OBJECT
public:
    explicit TSerialRinstrum_R420(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

    int ReadState() const { return m_protocol.ReadState; }

protected:
    bool HasCommand(TRequestKind) const override { return true; }
    QByteArray RequestBytes(TRequestKind kind) override { return m_protocol.Request(*this, kind); }
    bool Parse(const QByteArray &batch) override;
    void ResetAfterTimeout() override { m_protocol.Tracker.Reset(); }

private:
    TRinstrumR420Protocol m_protocol;
};
