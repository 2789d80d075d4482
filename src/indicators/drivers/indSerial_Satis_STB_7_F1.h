#pragma once

#include "SerialTransmission.h"

// Satis STB-7 sending its first continuous format on a serial port (indicator type 29): the T-Scale line of 18
// characters, whose status "OL" reports out of range. Stable after 1500 ms without a change and status "ST".
class TSerial_Satis_STB_7_F1 : public TSerialTransmission
{
    Q_OBJECT
public:
    explicit TSerial_Satis_STB_7_F1(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

protected:
    bool Parse(const QByteArray &batch) override;
    void ResetAfterTimeout() override { m_tracker.Reset(); }

private:
    TStabilityTracker m_tracker;
};
