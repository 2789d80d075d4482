#pragma once

#include "SerialTransmission.h"

// Rinstrum indicators sending continuously on a serial port (indicator type 22): STX, sign, value, status, ETX.
// Only whole frames of 11 or 17 characters are read; every frame of a batch is read in turn. The status letters are
// the R420's; any other is no reading.
class TSerialRinstrum_Auto : public TSerialTransmission
{
    Q_OBJECT
public:
    explicit TSerialRinstrum_Auto(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

protected:
    bool Parse(const QByteArray &batch) override;

private:
    void ReadFrame(const QByteArray &frame);
};
