/*
 * Exchanges Modbus RTU frames with the indicator and takes status, gross, net and decimals from
 * one answer. RequestBytes sends a read or a zero; Parse then expects either the echo of the write
 * or read answers, which it finds by their header and confirms by CRC before ReadAnswer decodes
 * them. Bytes that fail are skipped until the next header, so the stream realigns itself after
 * noise.
 */
#include "indSerial_Laumas_WDESK_L_CommandMode_1.h"

#include "ModbusCrc.h"

namespace {
// Address, function and byte count, then 16 data bytes for eight registers, then two CRC bytes: 3
// + 16 + 2.
constexpr int kAnswerLength = 21;
constexpr int kEchoLength = 8;
const QByteArray kAnswerHeader("\x01\x03\x10", 3);
const QByteArray kEchoHeader("\x01\x10", 2);

quint32 UInt32At(const QByteArray &bytes, int index)
{
    // Each byte passes through quint8 first, or one from 0x80 up could be sign-extended and spoil
    // the higher bits. High byte first: 00 00 04 D2 is 1234.
    return (quint32(quint8(bytes[index])) << 24) | (quint32(quint8(bytes[index + 1])) << 16) |
           (quint32(quint8(bytes[index + 2])) << 8) | quint32(quint8(bytes[index + 3]));
}
} // namespace

TSerial_Laumas_WDESK_L_CommandMode_1::TSerial_Laumas_WDESK_L_CommandMode_1(TSerialLink *link, TClock *clock,
                                                                           QObject *parent)
    : TSerialTransmission(TSerialShape::Polled, link, clock, parent)
{
    ValueKind = 1;
}

QByteArray TSerial_Laumas_WDESK_L_CommandMode_1::ReadRequest()
{
    // The length is given because the bytes hold zeros, at which a plain C string would end.
    return WithModbusCrc(QByteArray("\x01\x03\x00\x06\x00\x08", 6));
}

QByteArray TSerial_Laumas_WDESK_L_CommandMode_1::ZeroRequest()
{
    return WithModbusCrc(QByteArray("\x01\x10\x00\x05\x00\x01\x02\x00\x64", 9));
}

int TSerial_Laumas_WDESK_L_CommandMode_1::DecimalsOfDivisionCode(int code)
{
    if (code < 0 || code > 18)
        return -1;
    // Codes 0 to 6 give 0 decimals, then every three codes add one: 7 to 9 give 1, 10 to 12 give
    // 2, and 16 to 18 give 4.
    return code < 7 ? 0 : (code - 7) / 3 + 1;
}

QByteArray TSerial_Laumas_WDESK_L_CommandMode_1::RequestBytes(TRequestKind kind)
{
    return kind == TRequestKind::rkZero ? ZeroRequest() : ReadRequest();
}

bool TSerial_Laumas_WDESK_L_CommandMode_1::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    QByteArray &buffer = Buffer();
    if (PendingRequest == TRequestKind::rkZero) {
        // The echo of the write; anything else waits for the next request to empty the buffer.
        if (buffer.size() != kEchoLength || !buffer.startsWith(kEchoHeader) || !HasValidModbusCrc(buffer))
            return false;
        // From here on bytes are parsed as read answers, no longer as an echo.
        PendingRequest = TRequestKind::rkRead;
        ReportFrame();
        return true;
    }
    bool consumed = false;
    for (;;) {
        const qsizetype start = buffer.indexOf(kAnswerHeader);
        if (start < 0) {
            // Only the last two bytes can still begin an answer.
            if (buffer.size() > kAnswerHeader.size() - 1)
                buffer.remove(0, buffer.size() - (kAnswerHeader.size() - 1));
            break;
        }
        buffer.remove(0, start);
        if (buffer.size() < kAnswerLength)
            break;
        if (!HasValidModbusCrc(QByteArrayView(buffer).first(kAnswerLength))) {
            // Only one byte goes, because a real header may begin inside the 21 bytes just
            // rejected.
            buffer.remove(0, 1); // not an answer: look for the next header
            continue;
        }
        const QByteArray answer = buffer.left(kAnswerLength);
        buffer.remove(0, kAnswerLength);
        ReadAnswer(answer);
        consumed = true;
        ReportFrame();
    }
    return consumed;
}

void TSerial_Laumas_WDESK_L_CommandMode_1::ReadAnswer(const QByteArray &answer)
{
    const quint16 status = quint16((quint8(answer[3]) << 8) | quint8(answer[4]));
    // Any of the low seven bits means out of range; weights and stability keep their last values.
    if (status & 0x7F) {
        IsOutOfRange = true;
        return;
    }
    IsOutOfRange = false;
    IsWeightValid = true;
    // The data begins at index 3 with register 6, two bytes each, so index 18 is the low byte of
    // register 13. An unknown code keeps the decimals in use.
    const int decimals = DecimalsOfDivisionCode(quint8(answer[18]));
    if (decimals >= 0)
        Decimals = decimals;
    const double factor = GetDecimalFactor();
    GrossValue = UInt32At(answer, 5) * factor;
    NetValue = UInt32At(answer, 9) * factor;
    // The weights arrive as magnitudes and their signs as status bits. They must be applied before
    // the tare is taken: gross 100 and net -50 give tare 150.
    if (status & (1 << 7))
        GrossValue = -GrossValue;
    if (status & (1 << 8))
        NetValue = -NetValue;
    TareValue = GrossValue - NetValue;
    ValueKind = (status & (1 << 10)) ? 1 : 2;
    IsStable = (status & (1 << 11)) != 0;
}
