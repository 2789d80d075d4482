/*
 * Splits the buffer into STX to ETX frames, resynchronising after noise or a broken frame, and
 * passes those of an accepted length to ReadFrame. A frame that ReadFrame refuses is still
 * reported and still counts as consumed.
 */
#include "indSerial_RinstrumAuto.h"

#include "RinstrumR420Protocol.h"

namespace {
constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr int kLongestFrame = 17;
} // namespace

TSerialRinstrum_Auto::TSerialRinstrum_Auto(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::Continuous, link, clock, parent)
{
    ValueKind = 1;
}

bool TSerialRinstrum_Auto::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    bool consumed = false;
    QByteArray &buffer = Buffer();
    while (!buffer.isEmpty()) {
        // Bytes before a frame start belong to no frame.
        const qsizetype start = buffer.indexOf(STX);
        if (start < 0) {
            buffer.clear();
            break;
        }
        buffer.remove(0, start);
        const qsizetype end = buffer.indexOf(ETX, 1);
        const qsizetype restart = buffer.indexOf(STX, 1);
        // In STX 1 2 STX ... ETX the first three bytes are dropped and the loop starts over at the
        // second STX.
        if (restart > 0 && (end < 0 || restart < end)) {
            buffer.remove(0, restart); // a new frame began before this one ended
            continue;
        }
        if (end < 0) {
            // Without an ETX, 17 bytes still wait for more input, while 18 are discarded.
            if (buffer.size() > kLongestFrame)
                buffer.clear(); // too long to be a frame any more
            break;
        }
        const QByteArray frame = buffer.left(end + 1);
        buffer.remove(0, end + 1);
        // A frame of any other length has already left the buffer and is skipped without a report.
        if (frame.size() == 11 || frame.size() == kLongestFrame) {
            ReadFrame(frame);
            consumed = true;
            ReportFrame();
        }
    }
    return consumed;
}

void TSerialRinstrum_Auto::ReadFrame(const QByteArray &frame)
{
    // Index 9 is position 10, just after the sign at position 2 and the value at 3-9.
    const char status = frame[9];
    if (!TRinstrumR420Protocol::TakeStatus(*this, status))
        return;
    double value = 0;
    if (!ConvertSignedValue(Field(frame, 2), Field(frame, 3, 7), value)) {
        IsWeightValid = false;
        return;
    }
    IsWeightValid = true;
    SetSingleValue(value);
    if (status == 'M') {
        IsStable = false;
    } else {
        IsStable = true;
        // Reached only for a status other than 'M', so a moving weight keeps the previous
        // ValueKind.
        ValueKind = status == 'N' ? 1 : 2;
    }
}
