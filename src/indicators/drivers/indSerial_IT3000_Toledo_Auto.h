#pragma once

#include "SerialTransmission.h"

// IT3000 continuous output in the Toledo byte frame on a serial port (indicator type 21): 18 bytes, STX, status A
// (low three bits: decimal code, 4 sends counts of ten: no point), status B (bit 0 net, 1 negative, 2 out of range,
// 3 motion), the weight at 5-10 and the tare at 11-16. A frame is taken into an empty buffer from the first STX of a
// batch and read at exactly 18 bytes; more without a frame are dropped.
class TSerial_IT3000_Toledo_Auto : public TSerialTransmission
{
    Q_OBJECT
public:
    static constexpr int kFrameLength = 18;

    explicit TSerial_IT3000_Toledo_Auto(TSerialLink *link = nullptr, TClock *clock = nullptr,
                                        QObject *parent = nullptr);

protected:
    bool Parse(const QByteArray &batch) override;

private:
    void ReadFrame(const QByteArray &frame);
};
