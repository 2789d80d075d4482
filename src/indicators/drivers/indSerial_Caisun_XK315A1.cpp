/*
 * Polls net and tare by turns and adds them up to the gross. RequestBytes picks the command from
 * m_readState and clears m_answered; Parse waits for a long enough answer, and ReadAnswer stores
 * it as the value m_readState names, then flips the state for the next request. An answer carries
 * no check here of which value it holds, so the pairing rests on reading one answer per request.
 */
#include "indSerial_Caisun_XK315A1.h"

#include <algorithm>

namespace {
constexpr char STX = 0x02;
constexpr char CR = 0x0D;
constexpr int kMinimumAnswer = 12;
} // namespace

TSerial_Caisun_XK315A1::TSerial_Caisun_XK315A1(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::Polled, link, clock, parent)
{
    ValueKind = 1;
}

quint8 TSerial_Caisun_XK315A1::Checksum(const QByteArray &command, int address)
{
    // "RDN" for address 1 gives 0x52 + 0x44 + 0x4E + 0x01 = 0xE5. A sum of 0x0D goes out as 0x0E,
    // so the checksum cannot pass for the end of the frame.
    quint8 sum = quint8(address);
    for (const char letter : command)
        sum = quint8(sum + quint8(letter));
    if (sum == quint8(STX) || sum == quint8(CR))
        ++sum;
    return sum;
}

QByteArray TSerial_Caisun_XK315A1::Request(const QByteArray &command, int address)
{
    return STX + command + char(quint8(address)) + char(Checksum(command, address)) + CR;
}

QByteArray TSerial_Caisun_XK315A1::RequestBytes(TRequestKind kind)
{
    m_answered = false;
    switch (kind) {
    case TRequestKind::rkZero:
        return Request("ZER", Address);
    case TRequestKind::rkTare:
        // The read after a tare command begins with the tare if a positive one is held, otherwise
        // with the net.
        m_readState = TareValue > 0 ? 1 : 0;
        return Request("TAR", Address);
    default:
        return Request(m_readState == 1 ? "RDT" : "RDN", Address);
    }
}

bool TSerial_Caisun_XK315A1::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    if (PendingRequest != TRequestKind::rkRead) {
        // Whatever comes back acknowledges a zero or tare.
        ReportFrame();
        return true;
    }
    // The buffer is emptied by the next request only.
    const QByteArray &buffer = ReceiveBuffer();
    // The 12 bytes also keep ReadAnswer's fixed positions, up to index 9, inside the buffer.
    if (m_answered || buffer.size() < kMinimumAnswer || buffer[0] != STX)
        return false;
    m_answered = true;
    ReadAnswer(buffer);
    ReportFrame();
    return true;
}

void TSerial_Caisun_XK315A1::ReadAnswer(const QByteArray &answer)
{
    const auto status = ByteToBits(quint8(answer[9]));
    // Returning here, or on a failed conversion below, leaves m_readState alone, so the same value
    // is asked for again.
    if (status[4]) {
        IsOutOfRange = true;
        return;
    }
    IsOutOfRange = false;
    QByteArray text = Field(answer, 4, 6);
    // "521000" on the wire becomes "000125" before it is converted.
    std::reverse(text.begin(), text.end());
    double value = 0;
    if (!ConvertValue(text, value)) {
        IsWeightValid = false;
        return;
    }
    IsWeightValid = true;
    if (m_readState == 1) {
        TareValue = value;
        m_readState = 0;
    } else {
        NetValue = value;
        m_readState = 1;
    }
    // One part is new, the other is from an earlier answer.
    GrossValue = NetValue + TareValue;
    const qint64 now = MillisecondsSinceStart();
    m_tracker.Update(GrossValue, NetValue, now);
    IsStable = m_tracker.IsStableAt(now, kStableAfterMs) && status[6];
}
