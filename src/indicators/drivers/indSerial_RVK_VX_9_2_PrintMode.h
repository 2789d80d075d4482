#pragma once

#include "indSerial_RVK_LineFrame.h"

// RVK VX 9.2 in print mode: one line frame per press of the PRINT key (indicator type 9).
class TSerialRVK_VX_9_2_PrintMode : public TSerialRVK_LineFrame
{
    Q_OBJECT
public:
    explicit TSerialRVK_VX_9_2_PrintMode(TSerialLink *link = nullptr, TClock *clock = nullptr,
                                         QObject *parent = nullptr);
};
