#pragma once

#include "indSerial_RVK_LineFrame.h"

// RVK VX 9.2 in command mode: "RW" CR LF asks for one line frame (indicator type 10).
class TSerialRVK_VX_9_2_CommandMode : public TSerialRVK_LineFrame
{
    Q_OBJECT
public:
    explicit TSerialRVK_VX_9_2_CommandMode(TSerialLink *link = nullptr, TClock *clock = nullptr,
                                           QObject *parent = nullptr);
};
