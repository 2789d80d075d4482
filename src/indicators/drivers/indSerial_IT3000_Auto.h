#pragma once

#include "SerialTransmission.h"

// IT3000 continuous text output on a serial port (indicator type 20): lines of exactly 17 characters ending in LF,
// status at 1-2 ("SD": in motion), the value at 3-12 (eight dashes: out of range). Other lines are dropped at
// their LF.
class TSerial_IT3000_Auto : public TSerialTransmission
{
    Q_OBJECT
public:
    static constexpr int kFrameLength = 17;

    explicit TSerial_IT3000_Auto(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

protected:
    void BeforeOpen() override { m_skipLine = false; }
    bool Parse(const QByteArray &batch) override;

private:
    void ReadFrame(const QByteArray &frame);

    // The line under way is already too long to be a frame: it is dropped up to its LF.
    bool m_skipLine = false;
};
