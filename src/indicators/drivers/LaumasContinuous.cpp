#include "LaumasContinuous.h"

namespace {
const TSerial_Laumas_WDESK_L_Continuous::TFrame kFrames[] = {
    {8, 1, "^^^^^^", true},
    {19, 3, "O-L", true},
    {19, 10, "O-L", true},
    {19, 10, "######", false},
};
constexpr int kValueLength = 6;
} // namespace

const TSerial_Laumas_WDESK_L_Continuous::TFrame &TSerial_Laumas_WDESK_L_Continuous::FrameOf(int frameNumber)
{
    return kFrames[qBound(1, frameNumber, 4) - 1];
}

TSerial_Laumas_WDESK_L_Continuous::TSerial_Laumas_WDESK_L_Continuous(int frameNumber, TSerialLink *link, TClock *clock,
                                                                     QObject *parent)
    : TSerialTransmission(TSerialShape::Continuous, link, clock, parent)
    , m_frameNumber(qBound(1, frameNumber, 4))
    , m_frame(FrameOf(frameNumber))
{
    SetRvkLinkRules(true);
}

bool TSerial_Laumas_WDESK_L_Continuous::Parse(const QByteArray &batch)
{
    // The indicator sends the gross weight only.
    ValueKind = 2;
    AppendToBuffer(batch);
    bool consumed = false;
    QByteArray frame;
    while (TakeFrame(frame)) {
        ReadFrame(frame);
        consumed = true;
        ReportFrame();
    }
    return consumed;
}

bool TSerial_Laumas_WDESK_L_Continuous::TakeFrame(QByteArray &frame)
{
    QByteArray &buffer = Buffer();
    if (m_frameNumber == 1) {
        // Six characters before a CR LF; a shorter line is dropped at its CR LF.
        for (;;) {
            const qsizetype end = buffer.indexOf("\r\n");
            if (end < 0) {
                // Only the last six characters and a CR can still become a frame.
                if (buffer.size() > m_frame.Length - 1)
                    buffer.remove(0, buffer.size() - (m_frame.Length - 1));
                return false;
            }
            if (end < kValueLength) {
                buffer.remove(0, end + 2);
                continue;
            }
            frame = buffer.mid(end - kValueLength, m_frame.Length);
            buffer.remove(0, end + 2);
            return true;
        }
    }
    // 19 characters from an "&", whatever ends them; what stands before the "&" belongs to no frame.
    for (;;) {
        const qsizetype start = buffer.indexOf('&');
        if (start < 0) {
            buffer.clear();
            return false;
        }
        buffer.remove(0, start);
        // Another "&" within them: this frame lost characters and the next one has begun.
        const qsizetype next = buffer.indexOf('&', 1);
        if (next > 0 && next < m_frame.Length) {
            buffer.remove(0, next);
            continue;
        }
        if (buffer.size() < m_frame.Length)
            return false;
        frame = buffer.left(m_frame.Length);
        buffer.remove(0, m_frame.Length);
        return true;
    }
}

void TSerial_Laumas_WDESK_L_Continuous::ReadFrame(const QByteArray &frame)
{
    const QByteArray field = Field(frame, m_frame.ValuePosition, kValueLength);
    if (TrimBytes(field) == m_frame.OutOfRangeText) {
        IsOutOfRange = true;
        return;
    }
    IsOutOfRange = false;
    double value = 0;
    if (!ConvertValue(field, value, m_frame.Scaled ? TNumber::Count : TNumber::Decimal)) {
        IsWeightValid = false;
        return;
    }
    IsWeightValid = true;
    if (m_frame.Scaled)
        value *= GetDecimalFactor();
    SetSingleValue(value);
    const qint64 now = MillisecondsSinceStart();
    m_tracker.Update(GrossValue, NetValue, now);
    IsStable = m_tracker.IsStableAt(now, kStableAfterMs);
}
