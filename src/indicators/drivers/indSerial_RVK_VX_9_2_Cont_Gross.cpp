/*
 * Has no gross-specific step: frames take the shared continuous line-frame path.
 */
#include "indSerial_RVK_VX_9_2_Cont_Gross.h"

TSerialRVK_VX_9_2_Cont_Gross::TSerialRVK_VX_9_2_Cont_Gross(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialRVK_LineFrame(TSerialShape::Continuous, link, clock, parent)
{}
