#pragma once

#include "indSerial_RVK_LineFrame.h"

// RVK VX 9.2 with continuous output of the net value in the line frame (indicator type 8).
class TSerialRVK_VX_9_2_Cont_Net : public TSerialRVK_LineFrame
{
    Q_OBJECT
public:
    explicit TSerialRVK_VX_9_2_Cont_Net(TSerialLink *link = nullptr, TClock *clock = nullptr,
                                        QObject *parent = nullptr);
};
