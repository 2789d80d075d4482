#pragma once

#include "indSerial_RVK_LineFrame.h"

// RVK indicator with continuous output of the line frame (indicator type 4).
class TSerialRVK_Cont : public TSerialRVK_LineFrame
{
    Q_OBJECT
public:
    explicit TSerialRVK_Cont(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);
};
