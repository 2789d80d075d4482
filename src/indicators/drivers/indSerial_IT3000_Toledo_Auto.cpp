/*
 * Assembles one 18-byte frame at a time and works out gross, net and tare from the two values it
 * carries. Parse aligns the buffer on an STX and gives complete frames to ReadFrame, where the
 * status bytes decide the sign, the scaling and whether the weight is net or gross.
 */
#include "indSerial_IT3000_Toledo_Auto.h"

namespace {
constexpr char STX = 0x02;
} // namespace

TSerial_IT3000_Toledo_Auto::TSerial_IT3000_Toledo_Auto(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::Continuous, link, clock, parent)
{
    ValueKind = 1;
}

bool TSerial_IT3000_Toledo_Auto::Parse(const QByteArray &batch)
{
    // An STX is looked for only when no frame is under way; later batches are appended whole.
    if (ReceiveBuffer().isEmpty()) {
        const qsizetype start = batch.indexOf(STX);
        if (start < 0)
            return false;
        AppendToBuffer(batch.mid(start));
    } else {
        AppendToBuffer(batch);
    }
    QByteArray &buffer = Buffer();
    if (buffer.size() == kFrameLength && buffer[0] == STX) {
        const QByteArray frame = buffer;
        buffer.clear();
        ReadFrame(frame);
        ReportFrame();
        return true;
    }
    // A shorter buffer waits for more; two frames in one batch, 36 bytes, are dropped together.
    if (buffer.size() > kFrameLength)
        buffer.clear();
    return false;
}

void TSerial_IT3000_Toledo_Auto::ReadFrame(const QByteArray &frame)
{
    // Indexes count from 0 but Field positions from 1, so this is the third byte.
    const auto statusB = ByteToBits(quint8(frame[2]));
    if (statusB[2]) {
        IsOutOfRange = true; // the values and the other flags stay
        return;
    }
    IsOutOfRange = false;
    // The sign is status B's; decimal code 4 sends counts of ten, which hold no point.
    const bool tens = (quint8(frame[1]) & 0x07) == 4;
    const TNumber kind = tens ? TNumber::Count : TNumber::Decimal;
    double weight = 0;
    double tare = 0;
    // Both fields must convert before either is stored, so a bad tare does not leave a new weight
    // beside an old tare. The sign applies to the weight alone.
    if (!ConvertSignedValue(statusB[1] ? "-" : "", Field(frame, 5, 6), weight, kind) ||
        !ConvertSignedValue({}, Field(frame, 11, 6), tare, kind)) {
        IsWeightValid = false;
        return;
    }
    IsWeightValid = true;
    // With code 4, "001234" is read as 1234 and becomes 12340.
    if (tens) {
        weight *= 10;
        tare *= 10;
    }
    // Net 500 with tare 200 gives gross 700; with the bit clear, 700 is the gross and the net
    // becomes 500.
    if (statusB[0]) {
        NetValue = weight;
        TareValue = tare;
        GrossValue = NetValue + TareValue;
    } else {
        GrossValue = weight;
        TareValue = tare;
        NetValue = GrossValue - TareValue;
    }
    IsStable = !statusB[3];
}
