#pragma once

#include "SerialTransmission.h"

// T-Scale BWS-M sending continuously on a serial port (indicator type 28): 18-character lines, status at 1-2 ("ST"
// stable), "NT" at 4-5 for net, sign at 7, value at 8-14, LF last. Stable after 1500 ms without a change.
class TSerial_TScale_BWS_M_Auto : public TSerialTransmission
{
    Q_OBJECT
public:
    explicit TSerial_TScale_BWS_M_Auto(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

protected:
    bool Parse(const QByteArray &batch) override;
    void ResetAfterTimeout() override { m_tracker.Reset(); }

private:
    TStabilityTracker m_tracker;
};
