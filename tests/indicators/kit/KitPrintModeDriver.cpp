/*
 * Turns buffered serial bytes into readings: every complete CR LF line becomes one reported frame,
 * valid or not.
 */
#include "KitPrintModeDriver.h"

TKitPrintModeDriver::TKitPrintModeDriver(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::PrintMode, link, clock, parent)
{
    ValueKind = 2;
}

bool TKitPrintModeDriver::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    bool consumed = false;
    qsizetype end;
    while ((end = ReceiveBuffer().indexOf("\r\n")) >= 0) {
        const QByteArray line = ReceiveBuffer().left(end);
        // The line leaves the buffer with its CR LF, so an unfinished tail waits for the next
        // batch.
        Buffer().remove(0, end + 2);
        double value = 0;
        IsWeightValid = ConvertValue(line, value);
        if (IsWeightValid) {
            GrossValue = value;
            NetValue = value;
            TareValue = 0;
            IsStable = true;
        }
        consumed = true;
        ReportFrame();
    }
    return consumed;
}
