#pragma once

#include "SerialTransmission.h"

// T-Scale BWS-M polled on a serial port (indicator type 27): single-byte requests without terminator, "R" to read;
// a zero ("Z") or tare ("T") is followed at once by "R", so every answer is a weight: status at 1-2 ("ST" stable),
// "NT" at 4-5 for net, sign at 6, value at 7-13, LF last. Stable after 1500 ms without a change.
class TSerial_TScale_BWS_M : public TSerialTransmission
{
    Q_OBJECT
public:
    explicit TSerial_TScale_BWS_M(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

protected:
    bool HasCommand(TRequestKind kind) const override { return kind != TRequestKind::rkAlibi; }
    QByteArray RequestBytes(TRequestKind kind) override;
    bool Parse(const QByteArray &batch) override;
    void ResetAfterTimeout() override { m_tracker.Reset(); }

private:
    TStabilityTracker m_tracker;
};
