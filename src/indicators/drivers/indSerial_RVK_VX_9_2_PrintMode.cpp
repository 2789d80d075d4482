/*
 * Selects print mode; frames are still parsed by the inherited Parse.
 */
#include "indSerial_RVK_VX_9_2_PrintMode.h"

TSerialRVK_VX_9_2_PrintMode::TSerialRVK_VX_9_2_PrintMode(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialRVK_LineFrame(TSerialShape::PrintMode, link, clock, parent)
{}
