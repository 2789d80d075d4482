/*
 * Cuts fixed-length frames at their start letter, reads gross and net from each, and derives
 * stability from how long the tracker has seen no change.
 */
#include "indSerial_RVK_VZ_Cont.h"

#include "FrameScanner.h"
#include "RvkProtocol.h"

TSerialRVK_VZ_Continuous::TSerialRVK_VZ_Continuous(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::Continuous, link, clock, parent)
{
    SetRvkLinkRules(true);
}

bool TSerialRVK_VZ_Continuous::Parse(const QByteArray &batch)
{
    static const TFrameScanner scanner({"G"});
    AppendToBuffer(batch);
    const QList<QByteArray> frames = scanner.TakeFixed(Buffer(), kFrameLength);
    for (const QByteArray &frame : frames) {
        ReadFrame(frame);
        ReportFrame();
    }
    return !frames.isEmpty();
}

void TSerialRVK_VZ_Continuous::ReadFrame(const QByteArray &frame)
{
    // 5 and 56 are the one-based positions of gross and net. A refused frame returns before the
    // tracker is updated.
    if (!TRvkProtocol::ReadVzReading(*this, frame, 5, 56))
        return;
    const qint64 now = MillisecondsSinceStart();
    m_tracker.Update(GrossValue, NetValue, now);
    IsStable = m_tracker.IsStableAt(now, kStableAfterMs);
}
