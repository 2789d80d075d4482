#pragma once

#include "SerialTransmission.h"

// RVK VZ with continuous output (indicator type 31): frames of 102 characters from a "G", gross at 5-11 and net at
// 56-62 (sign and six characters each). The indicator reports no stability; the driver judges it in software.
// RVK link rules: a lost indicator zeroes the values but leaves IsWeightValid as it was.
class TSerialRVK_VZ_Continuous : public TSerialTransmission
{
    Q_OBJECT
public:
    static constexpr int kFrameLength = 102;

    explicit TSerialRVK_VZ_Continuous(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

protected:
    bool Parse(const QByteArray &batch) override;
    void ResetAfterTimeout() override { m_tracker.Reset(); }

private:
    void ReadFrame(const QByteArray &frame);

    TStabilityTracker m_tracker;
};
