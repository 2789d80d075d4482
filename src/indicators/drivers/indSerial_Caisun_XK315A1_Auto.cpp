#include "indSerial_Caisun_XK315A1_Auto.h"

namespace {
constexpr int kFrameLength = 8;
} // namespace

TSerial_Caisun_XK315A1_Auto::TSerial_Caisun_XK315A1_Auto(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::Continuous, link, clock, parent)
{
    ValueKind = 1;
}

bool TSerial_Caisun_XK315A1_Auto::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    QByteArray &buffer = Buffer();
    if (buffer.size() != kFrameLength) {
        if (buffer.size() > kFrameLength)
            buffer.clear();
        return false;
    }
    // The frame stays in the buffer until the next poll tick empties it: what arrives before makes it too long.
    IsOutOfRange = false;
    double value = 0;
    if (ConvertValue(Field(buffer, 2, 7), value)) {
        IsWeightValid = true;
        SetSingleValue(value);
        const qint64 now = MillisecondsSinceStart();
        m_tracker.Update(GrossValue, GrossValue, now); // judged on the gross alone
        IsStable = m_tracker.IsStableAt(now, kStableAfterMs);
    } else {
        IsWeightValid = false;
    }
    ReportFrame();
    return true;
}
