#pragma once

#include "SarvoKM7Protocol.h"
#include "SerialTransmission.h"

// Sarvo KM7 in command mode on a serial port (indicator type 17): reads gross, net and tare in turn, sends zero,
// tare and alibi commands, judges stability in software.
class TSerialSarvo_KM7 : public TSerialTransmission
{
    Q_OBJECT
public:
    explicit TSerialSarvo_KM7(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

    int ReadState() const { return m_protocol.ReadState; }

protected:
    bool HasCommand(TRequestKind) const override { return true; }
    QByteArray RequestBytes(TRequestKind kind) override { return m_protocol.Request(*this, kind); }
    bool Parse(const QByteArray &batch) override;
    void ResetAfterTimeout() override { m_protocol.AnswerLost(); }

private:
    TSarvoKM7Protocol m_protocol;
};
