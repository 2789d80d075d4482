#pragma once

#include "indSerial_RVK_LineFrame.h"

// RVK VX 9.1 in command mode: "RW" CR LF asks for one line frame (indicator type 14).
class TSerialRVK_VX_9_1_CommandMode : public TSerialRVK_LineFrame
{
    Q_OBJECT
public:
    explicit TSerialRVK_VX_9_1_CommandMode(TSerialLink *link = nullptr, TClock *clock = nullptr,
                                           QObject *parent = nullptr);
};
