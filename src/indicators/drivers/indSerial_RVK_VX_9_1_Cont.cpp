/*
 * Selects the continuous shape; every frame goes through the inherited Parse.
 */
#include "indSerial_RVK_VX_9_1_Cont.h"

TSerialRVK_VX_9_1_Cont::TSerialRVK_VX_9_1_Cont(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialRVK_LineFrame(TSerialShape::Continuous, link, clock, parent)
{}
