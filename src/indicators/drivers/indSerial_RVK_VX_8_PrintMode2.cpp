#include "indSerial_RVK_VX_8_PrintMode2.h"

#include "uTimer.h"

TSerialRVK_VX_8_PrintMode2::TSerialRVK_VX_8_PrintMode2(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::PrintMode, link, clock, parent)
{
    EnableFlushTimer(kFlushAfterMs);
}

bool TSerialRVK_VX_8_PrintMode2::Parse(const QByteArray &batch)
{
    FlushTimer->Stop();
    AppendToBuffer(batch);
    bool consumed = false;
    QByteArray &buffer = Buffer();
    if (buffer.size() == kPrintoutLength) {
        // A printout is stored at once: it counts only with all three values readable.
        double gross = 0;
        double tare = 0;
        double net = 0;
        IsWeightValid = ConvertValue(Field(buffer, 18, 12), gross) && ConvertValue(Field(buffer, 35, 12), tare) &&
                        ConvertValue(Field(buffer, 52, 12), net);
        if (IsWeightValid) {
            GrossValue = gross;
            TareValue = tare;
            NetValue = net;
        }
        IsOutOfRange = false;
        IsStable = true;
        buffer.clear();
        consumed = true;
        ReportFrame();
    } else if (buffer.size() > kPrintoutLength) {
        buffer.clear();
    }
    if (IsLinkOpen())
        FlushTimer->Start();
    return consumed;
}
