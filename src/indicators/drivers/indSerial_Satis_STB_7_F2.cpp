/*
 * Takes value lines from the buffer one by one; with no status in them, range is judged from
 * consecutive failures and stability from the tracker.
 */
#include "indSerial_Satis_STB_7_F2.h"

#include "TScaleSatisProtocol.h"

TSerial_Satis_STB_7_F2::TSerial_Satis_STB_7_F2(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::Continuous, link, clock, parent)
{
    ValueKind = 1;
}

bool TSerial_Satis_STB_7_F2::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    bool consumed = false;
    QByteArray frame;
    while (TScaleSatis::TakeLine(Buffer(), TScaleSatis::kValueLineLength, frame)) {
        ReadFrame(frame);
        consumed = true;
        ReportFrame();
    }
    return consumed;
}

void TSerial_Satis_STB_7_F2::ReadFrame(const QByteArray &frame)
{
    double value = 0;
    if (ConvertValue(Field(frame, 1, 8), value)) {
        m_failures = 0;
        IsWeightValid = true;
        SetSingleValue(value);
        const qint64 now = MillisecondsSinceStart();
        m_tracker.Update(GrossValue, NetValue, now);
        IsStable = m_tracker.IsStableAt(now, TScaleSatis::kValueLineStableAfterMs);
    } else {
        // The last weight and IsStable keep their values; only validity is withdrawn.
        IsWeightValid = false;
        ++m_failures;
    }
    // Failures one to three stay in range, the fourth exceeds the limit, and one readable line
    // resets the count to 0.
    IsOutOfRange = m_failures > kFailuresInRange;
}
