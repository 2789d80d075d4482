#pragma once

#include "IT3000Protocol.h"
#include "SerialTransmission.h"

// IT3000 in command mode on a serial port (indicator type 19): reads gross, tare and net in one answer, sends zero,
// tare and alibi commands; stability from the indicator.
class TSerial_IT3000 : public TSerialTransmission
{
    Q_OBJECT
public:
    explicit TSerial_IT3000(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

protected:
    bool HasCommand(TRequestKind) const override { return true; }
    QByteArray RequestBytes(TRequestKind kind) override { return m_protocol.Request(*this, kind); }
    bool Parse(const QByteArray &batch) override;

private:
    TIT3000Protocol m_protocol;
};
