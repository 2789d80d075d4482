#pragma once

#include "SerialTransmission.h"

// Caisun XK315A1 sending continuously on a serial port (indicator type 26): 8 characters, the value at 2-8. The frame
// has no start or end mark, so only the end of a read can delimit it: a frame split over reads is assembled, two
// frames in one read (or a frame before the poll tick empties the buffer) are dropped together. Stable after the gross
// has stayed the same for more than 3000 ms.
class TSerial_Caisun_XK315A1_Auto : public TSerialTransmission
{
    Q_OBJECT
public:
    explicit TSerial_Caisun_XK315A1_Auto(TSerialLink *link = nullptr, TClock *clock = nullptr,
                                         QObject *parent = nullptr);

protected:
    bool Parse(const QByteArray &batch) override;
    void ResetAfterTimeout() override { m_tracker.Reset(); }

private:
    TStabilityTracker m_tracker;
};
