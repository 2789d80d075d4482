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
    QList<QByteArray> lines;
    qsizetype unread = 0;
    for (qsizetype lf = buffer.indexOf('\n'); lf >= 0; lf = buffer.indexOf('\n', lf + 1)) {
        const qsizetype start = lf + 1 - kLineLength;
        // A line without CR before its LF is no printout: it stays until a later line takes it along.
        if (start >= unread && buffer[lf - 1] == '\r') {
            lines << buffer.mid(start, kLineLength);
            unread = lf + 1;
        }
    }
    buffer.remove(0, unread);
    if (buffer.lastIndexOf('\n') + 1 < kLineLength && buffer.size() > kLongestUnread)
        buffer.clear();
    for (const QByteArray &line : lines) {
        ReadLine(line);
        ReportFrame();
    }
    return !lines.isEmpty();
}

void TSerialAxis_Long_PrintMode::ReadLine(const QByteArray &line)
{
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
}
