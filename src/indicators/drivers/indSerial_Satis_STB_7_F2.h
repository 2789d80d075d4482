#pragma once

#include "SerialTransmission.h"

// Satis STB-7 sending its second continuous format on a serial port (indicator type 30): 12-character lines, the
// signed value at 1-8, LF last, no status. Four unreadable lines in a row report out of range until a value reads
// again. Stable after 2000 ms without a change.
class TSerial_Satis_STB_7_F2 : public TSerialTransmission
{
    Q_OBJECT
public:
    explicit TSerial_Satis_STB_7_F2(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

    static constexpr qint64 kFailuresInRange = 3;

protected:
    bool Parse(const QByteArray &batch) override;
    void ResetAfterTimeout() override { m_tracker.Reset(); }

private:
    void ReadFrame(const QByteArray &frame);

    TStabilityTracker m_tracker;
    // Lines in a row whose value did not read.
    qint64 m_failures = 0;
};
