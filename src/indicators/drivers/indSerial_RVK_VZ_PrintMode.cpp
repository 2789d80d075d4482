/*
 * Cuts fixed-length printouts at their start mark and reads gross and net from each; no tracker is
 * involved.
 */
#include "indSerial_RVK_VZ_PrintMode.h"

#include "FrameScanner.h"
#include "RvkProtocol.h"

TSerialRVK_VZ_PrintMode::TSerialRVK_VZ_PrintMode(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::PrintMode, link, clock, parent)
{}

bool TSerialRVK_VZ_PrintMode::Parse(const QByteArray &batch)
{
    static const TFrameScanner scanner({"NO."});
    AppendToBuffer(batch);
    const QList<QByteArray> printouts = scanner.TakeFixed(Buffer(), kPrintoutLength);
    for (const QByteArray &printout : printouts) {
        ReadPrintout(printout);
        ReportFrame();
    }
    return !printouts.isEmpty();
}

void TSerialRVK_VZ_PrintMode::ReadPrintout(const QByteArray &printout)
{
    // Stability is set only when the reading succeeds; the printout is reported by Parse in either
    // case.
    if (TRvkProtocol::ReadVzReading(*this, printout, 17, 68))
        IsStable = true;
}
