#pragma once

#include "LaumasContinuous.h"

// Laumas WDESK-L sending continuous frame 4 on a serial port (indicator type 36).
class TSerial_Laumas_WDESK_L_Continuous_4 : public TSerial_Laumas_WDESK_L_Continuous
{
    Q_OBJECT
public:
    explicit TSerial_Laumas_WDESK_L_Continuous_4(TSerialLink *link = nullptr, TClock *clock = nullptr,
                                                 QObject *parent = nullptr)
        : TSerial_Laumas_WDESK_L_Continuous(4, link, clock, parent)
    {}
};
