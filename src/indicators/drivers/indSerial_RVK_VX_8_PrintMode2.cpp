/*
 * Frames printouts purely by counting buffered characters: whole multiples of the printout length
 * are cut up and read in order, a shorter remainder waits for more input under the flush timer.
 */
#include "indSerial_RVK_VX_8_PrintMode2.h"

#include "uTimer.h"

#include <utility>

TSerialRVK_VX_8_PrintMode2::TSerialRVK_VX_8_PrintMode2(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::PrintMode, link, clock, parent)
{
    EnableFlushTimer(kFlushAfterMs);
}

bool TSerialRVK_VX_8_PrintMode2::Parse(const QByteArray &batch)
{
    // Stopped here and started again below, so the waiting time counts from the latest batch.
    FlushTimer->Stop();
    AppendToBuffer(batch);
    QByteArray &buffer = Buffer();
    QByteArray printouts;
    // 138 characters give two printouts, 40 stay buffered, and 100 are dropped because no boundary
    // can be found in them.
    if (buffer.size() % kPrintoutLength == 0)
        printouts = std::exchange(buffer, {});
    else if (buffer.size() > kPrintoutLength)
        buffer.clear();
    if (IsLinkOpen())
        FlushTimer->Start();
    for (qsizetype at = 0; at < printouts.size(); at += kPrintoutLength) {
        ReadPrintout(printouts.mid(at, kPrintoutLength));
        ReportFrame();
    }
    return !printouts.isEmpty();
}

void TSerialRVK_VX_8_PrintMode2::ReadPrintout(const QByteArray &printout)
{
    // A printout is stored at once: it counts only with all three values readable.
    double gross = 0;
    double tare = 0;
    double net = 0;
    // Converts into locals first, so a failure in the third value cannot leave a new gross beside
    // an old net.
    IsWeightValid = ConvertValue(Field(printout, 18, 12), gross) && ConvertValue(Field(printout, 35, 12), tare) &&
                    ConvertValue(Field(printout, 52, 12), net);
    if (IsWeightValid) {
        GrossValue = gross;
        TareValue = tare;
        NetValue = net;
    }
    IsOutOfRange = false;
    IsStable = true;
}
