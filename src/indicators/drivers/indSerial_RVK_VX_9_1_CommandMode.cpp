/*
 * Fixes the shape to polled, the one that uses the inherited request.
 */
#include "indSerial_RVK_VX_9_1_CommandMode.h"

TSerialRVK_VX_9_1_CommandMode::TSerialRVK_VX_9_1_CommandMode(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialRVK_LineFrame(TSerialShape::Polled, link, clock, parent)
{}
