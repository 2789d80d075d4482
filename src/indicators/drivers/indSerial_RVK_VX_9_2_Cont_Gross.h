#pragma once

#include "indSerial_RVK_LineFrame.h"

// RVK VX 9.2 with continuous output of the gross value in the line frame (indicator type 7).
class TSerialRVK_VX_9_2_Cont_Gross : public TSerialRVK_LineFrame
{
    Q_OBJECT
public:
    explicit TSerialRVK_VX_9_2_Cont_Gross(TSerialLink *link = nullptr, TClock *clock = nullptr,
                                          QObject *parent = nullptr);
};
