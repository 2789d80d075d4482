#pragma once

#include "SerialTransmission.h"

// RVK VY with continuous output (indicator type 40): lines ending in CR LF, read from their status word ("ST",
// "US", "OL"); "OL" or "UL" inside the value field means out of range. RVK link rules: a lost indicator zeroes the
// values but leaves IsWeightValid as it was.
class TSerialRVK_VY_Cont : public TSerialTransmission
{
    Q_OBJECT
public:
    explicit TSerialRVK_VY_Cont(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

protected:
    bool Parse(const QByteArray &batch) override;
};
