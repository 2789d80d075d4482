#pragma once

#include "LaumasContinuous.h"

// Laumas WDESK-L sending continuous frame 2 on a serial port (indicator type 34).
class TSerial_Laumas_WDESK_L_Continuous_2 : public TSerial_Laumas_WDESK_L_Continuous
{
    Q_OBJECT
public:
    explicit TSerial_Laumas_WDESK_L_Continuous_2(TSerialLink *link = nullptr, TClock *clock = nullptr,
                                                 QObject *parent = nullptr)
        : TSerial_Laumas_WDESK_L_Continuous(2, link, clock, parent)
    {}
};
