/*
 * Has no net-specific step: the shared line-frame reading handles the value.
 */
#include "indSerial_RVK_VX_9_2_Cont_Net.h"

TSerialRVK_VX_9_2_Cont_Net::TSerialRVK_VX_9_2_Cont_Net(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialRVK_LineFrame(TSerialShape::Continuous, link, clock, parent)
{}
