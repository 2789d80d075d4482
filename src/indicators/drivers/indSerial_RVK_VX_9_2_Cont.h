#pragma once

#include "indSerial_RVK_LineFrame.h"

// RVK VX 9.2 with continuous output of the line frame (indicator type 6).
class TSerialRVK_VX_9_2_Cont : public TSerialRVK_LineFrame
{
    Q_OBJECT
public:
    explicit TSerialRVK_VX_9_2_Cont(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);
};
