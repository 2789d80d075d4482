#pragma once

#include "SerialTransmission.h"

// A print-mode driver for testing the print-mode shape: the indicator sends one line per PRINT key press, a
// weight followed by CR LF; a line that is not a number is an invalid reading.
class TKitPrintModeDriver : public TSerialTransmission
{
    Q_OBJECT
public:
    explicit TKitPrintModeDriver(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

protected:
    bool Parse(const QByteArray &batch) override;
};
