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
        auto take = [&buffer](int position, double &value) {
            double converted = 0;
            if (ConvertValue(Field(buffer, position, 12), converted))
                value = converted;
        };
        take(18, GrossValue);
        take(35, TareValue);
        take(52, NetValue);
        IsOutOfRange = false;
        IsStable = true;
        IsWeightValid = true;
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
