#include "indSerial_TScale_BWS_M.h"

#include "TScaleSatisProtocol.h"

namespace {
constexpr int kMinimumAnswer = 17;
} // namespace

TSerial_TScale_BWS_M::TSerial_TScale_BWS_M(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::Polled, link, clock, parent)
{
    ValueKind = 1;
    PendingRequest = TRequestKind::rkRead;
}

QByteArray TSerial_TScale_BWS_M::RequestBytes(TRequestKind kind)
{
    // A command is followed by a read in the same poll; the answer is always a weight.
    PendingRequest = TRequestKind::rkRead;
    switch (kind) {
    case TRequestKind::rkZero:
        return "ZR";
    case TRequestKind::rkTare:
        return "TR";
    default:
        return "R";
    }
}

bool TSerial_TScale_BWS_M::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    QByteArray &buffer = Buffer();
    bool consumed = false;
    for (;;) {
        // An answer is the text up to an LF; a shorter line is dropped at its LF.
        const qsizetype end = buffer.indexOf('\n');
        if (end < 0)
            break;
        const QByteArray answer = buffer.left(end + 1);
        buffer.remove(0, end + 1);
        if (answer.size() < kMinimumAnswer)
            continue;
        double value = 0;
        if (ConvertSignedValue(Field(answer, 6), Field(answer, 7, 7), value)) {
            IsWeightValid = true;
            IsOutOfRange = false;
            TScaleSatis::ApplyValue(*this, m_tracker, value, Field(answer, 4, 2), Field(answer, 1, 2),
                                    TScaleSatis::kStableAfterMs);
        } else {
            IsWeightValid = false;
        }
        consumed = true;
        ReportFrame();
    }
    return consumed;
}
