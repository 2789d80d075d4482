#include "indSerial_AxisLong_PrintMode.h"

namespace {
// Text without a usable line is dropped beyond this.
constexpr int kLongestUnread = 2 * TSerialAxis_Long_PrintMode::kLineLength;
} // namespace

TSerialAxis_Long_PrintMode::TSerialAxis_Long_PrintMode(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::PrintMode, link, clock, parent)
{}

bool TSerialAxis_Long_PrintMode::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    QByteArray &buffer = Buffer();
    const qsizetype lf = buffer.lastIndexOf('\n');
    if (lf + 1 < kLineLength) {
        if (buffer.size() > kLongestUnread)
            buffer.clear();
        return false;
    }
    const QByteArray line = buffer.mid(lf + 1 - kLineLength, kLineLength);
    if (line[14] != '\r')
        return false; // not a printout line: it stays until a later line or the buffer cap replaces it
    IsOutOfRange = false;
    IsStable = true;
    ValueKind = 1;
    double value = 0;
    if (ConvertSignedValue(Field(line, 1), Field(line, 3, 8), value)) {
        SetSingleValue(value);
        IsWeightValid = true;
    } else {
        ClearValues();
        IsWeightValid = false;
    }
    buffer.clear();
    ReportFrame();
    return true;
}
