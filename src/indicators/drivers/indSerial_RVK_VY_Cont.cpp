/*
 * Buffers incoming batches, takes out the CR LF lines that fit the VY length limits, then reads
 * and reports them one by one.
 */
#include "indSerial_RVK_VY_Cont.h"

#include "FrameScanner.h"
#include "RvkProtocol.h"

TSerialRVK_VY_Cont::TSerialRVK_VY_Cont(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::Continuous, link, clock, parent)
{
    SetRvkLinkRules(true);
}

bool TSerialRVK_VY_Cont::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    const QList<QByteArray> frames = TFrameScanner::StatusWords().TakeTerminated(
        Buffer(), QByteArrayLiteral("\r\n"), TRvkProtocol::kVyFrameMin, TRvkProtocol::kVyFrameMax);
    for (const QByteArray &frame : frames) {
        TRvkProtocol::ReadVyFrame(*this, frame);
        ReportFrame();
    }
    // False means no complete line has arrived yet, not that a line was unreadable.
    return !frames.isEmpty();
}
