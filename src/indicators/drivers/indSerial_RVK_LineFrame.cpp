/*
 * Gathers batches in the buffer, cuts out CR-terminated frames within the protocol's length limits
 * and lets TRvkProtocol write each one into the driver's values.
 */
#include "indSerial_RVK_LineFrame.h"

#include "FrameScanner.h"
#include "RvkProtocol.h"

TSerialRVK_LineFrame::TSerialRVK_LineFrame(TSerialShape shape, TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(shape, link, clock, parent)
{
    // ValueKind stays 0 until the port opens.
    if (shape != TSerialShape::PrintMode)
        SetRvkLinkRules(true);
}

bool TSerialRVK_LineFrame::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    const QList<QByteArray> frames = TFrameScanner::StatusWords().TakeTerminated(
        Buffer(), QByteArrayLiteral("\r"), TRvkProtocol::kLineFrameMin, TRvkProtocol::kLineFrameMax);
    for (const QByteArray &frame : frames) {
        TRvkProtocol::ReadLineFrame(*this, frame);
        // Reported inside the loop, because the next frame overwrites the same value fields.
        ReportFrame();
    }
    return !frames.isEmpty();
}
