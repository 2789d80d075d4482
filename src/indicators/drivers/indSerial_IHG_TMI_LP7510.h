#pragma once

#include "SerialTransmission.h"

// IHG TMI LP7510 polled on a serial port (indicator type 24): "R", "Z" and "T", each followed by LF CR, ask for a
// reading, zero and tare the indicator. Any answer acknowledges zero and tare. Stability is judged in software
// while the indicator reports a stable weight.
class TSerial_IHG_TMI_LP7510 : public TSerialTransmission
{
    Q_OBJECT
public:
    explicit TSerial_IHG_TMI_LP7510(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

protected:
    bool HasCommand(TRequestKind kind) const override { return kind != TRequestKind::rkAlibi; }
    QByteArray RequestBytes(TRequestKind kind) override;
    bool Parse(const QByteArray &batch) override;
    void ResetAfterTimeout() override { m_tracker.Reset(); }

private:
    TStabilityTracker m_tracker;
};
