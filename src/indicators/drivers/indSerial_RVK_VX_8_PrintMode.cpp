/*
 * Fixes the shape to print mode, for which the base constructor skips SetRvkLinkRules.
 */
#include "indSerial_RVK_VX_8_PrintMode.h"

TSerialRVK_VX_8_PrintMode::TSerialRVK_VX_8_PrintMode(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialRVK_LineFrame(TSerialShape::PrintMode, link, clock, parent)
{}
