/*
 * Selects the continuous shape and with it the RVK link rules.
 */
#include "indSerial_RVK_VX_9_2_Cont.h"

TSerialRVK_VX_9_2_Cont::TSerialRVK_VX_9_2_Cont(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialRVK_LineFrame(TSerialShape::Continuous, link, clock, parent)
{}
