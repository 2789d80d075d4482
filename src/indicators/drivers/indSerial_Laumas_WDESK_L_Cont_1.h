#pragma once

#include "LaumasContinuous.h"

// Laumas WDESK-L sending continuous frame 1 (six value characters and CR LF) on a serial port (indicator type 33).
class TSerial_Laumas_WDESK_L_Continuous_1 : public TSerial_Laumas_WDESK_L_Continuous
{
    Q_OBJECT
public:
    explicit TSerial_Laumas_WDESK_L_Continuous_1(TSerialLink *link = nullptr, TClock *clock = nullptr,
                                                 QObject *parent = nullptr)
        : TSerial_Laumas_WDESK_L_Continuous(1, link, clock, parent)
    {}
};
