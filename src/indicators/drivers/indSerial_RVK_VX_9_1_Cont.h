#pragma once

#include "indSerial_RVK_LineFrame.h"

// RVK VX 9.1 with continuous output of the line frame (indicator type 11).
class TSerialRVK_VX_9_1_Cont : public TSerialRVK_LineFrame
{
    Q_OBJECT
public:
    explicit TSerialRVK_VX_9_1_Cont(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);
};
