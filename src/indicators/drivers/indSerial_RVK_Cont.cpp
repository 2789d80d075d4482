/*
 * Fixes the shape to continuous; framing and reading are inherited from TSerialRVK_LineFrame.
 */
#include "indSerial_RVK_Cont.h"

TSerialRVK_Cont::TSerialRVK_Cont(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialRVK_LineFrame(TSerialShape::Continuous, link, clock, parent)
{}
