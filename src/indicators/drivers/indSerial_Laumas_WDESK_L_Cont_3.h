#pragma once

#include "LaumasContinuous.h"

// Laumas WDESK-L sending continuous frame 3 on a serial port (indicator type 35).
class TSerial_Laumas_WDESK_L_Continuous_3 : public TSerial_Laumas_WDESK_L_Continuous
{
    Q_OBJECT
public:
    explicit TSerial_Laumas_WDESK_L_Continuous_3(TSerialLink *link = nullptr, TClock *clock = nullptr,
                                                 QObject *parent = nullptr)
        : TSerial_Laumas_WDESK_L_Continuous(3, link, clock, parent)
    {}
};
