#pragma once

#include "indSerial_RVK_LineFrame.h"

// RVK VX 8 in print mode: one line frame per press of the PRINT key (indicator type 5).
class TSerialRVK_VX_8_PrintMode : public TSerialRVK_LineFrame
{
    Q_OBJECT
public:
    explicit TSerialRVK_VX_8_PrintMode(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);
};
