#pragma once

#include "SerialTransmission.h"

// IHG TMI LP7510 with continuous output on a serial port (indicator type 23): a batch that makes the buffer exactly
// one 18-character frame is read; a buffer that grows beyond it is dropped whole. Stability is the indicator's.
class TSerial_IHG_TMI_LP7510_Auto : public TSerialTransmission
{
    Q_OBJECT
public:
    explicit TSerial_IHG_TMI_LP7510_Auto(TSerialLink *link = nullptr, TClock *clock = nullptr,
                                         QObject *parent = nullptr);

protected:
    bool Parse(const QByteArray &batch) override;
};
