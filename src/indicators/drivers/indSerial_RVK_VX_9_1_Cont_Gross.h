#pragma once

#include "indSerial_RVK_LineFrame.h"

// RVK VX 9.1 with continuous output of the gross value in the line frame (indicator type 12).
class TSerialRVK_VX_9_1_Cont_Gross : public TSerialRVK_LineFrame
{
    Q_OBJECT
public:
    explicit TSerialRVK_VX_9_1_Cont_Gross(TSerialLink *link = nullptr, TClock *clock = nullptr,
                                          QObject *parent = nullptr);
};
