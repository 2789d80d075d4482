#pragma once

#include "SerialTransmission.h"

// RVK VZ in print mode (indicator type 32): printouts of 120 characters from "NO.", gross at 17-23 and net at 68-74
// (sign and six characters each). Every printout is a stable reading of its own.
class TSerialRVK_VZ_PrintMode : public TSerialTransmission
{
    Q_OBJECT
public:
    static constexpr int kPrintoutLength = 120;

    explicit TSerialRVK_VZ_PrintMode(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

protected:
    bool Parse(const QByteArray &batch) override;

private:
    void ReadPrintout(const QByteArray &printout);
};
