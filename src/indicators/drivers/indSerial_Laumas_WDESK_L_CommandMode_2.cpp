/*
 * Alternates between asking for the decimals and the weight, as m_readState directs. The state
 * chosen for a request also tells Parse which answer length to expect and which reader to call,
 * and the reader then sets the state for the next request. The decimals must come first, since
 * ReadWeight scales whole counts by them.
 */
#include "indSerial_Laumas_WDESK_L_CommandMode_2.h"

namespace {
// Both lengths include the leading "&" and the closing CR.
constexpr int kWeightLength = 14;
constexpr int kDecimalsLength = 9;
} // namespace

TSerial_Laumas_WDESK_L_CommandMode_2::TSerial_Laumas_WDESK_L_CommandMode_2(TSerialLink *link, TClock *clock,
                                                                           QObject *parent)
    : TSerialTransmission(TSerialShape::Polled, link, clock, parent)
{
    ValueKind = 1;
    PendingRequest = TRequestKind::rkRead;
}

QByteArray TSerial_Laumas_WDESK_L_CommandMode_2::RequestBytes(TRequestKind kind)
{
    if (kind == TRequestKind::rkZero)
        return "$01ZERO03\r";
    return ReadsWeight() ? "$01n6F\r" : "$01D45\r";
}

bool TSerial_Laumas_WDESK_L_CommandMode_2::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    if (PendingRequest == TRequestKind::rkZero) {
        // Whatever comes back acknowledges the zero.
        ReportFrame();
        return true;
    }
    QByteArray &buffer = Buffer();
    bool consumed = false;
    for (;;) {
        // An answer runs from an "&" to the next CR; nothing before an "&" belongs to one.
        const qsizetype start = buffer.indexOf('&');
        if (start < 0) {
            buffer.clear();
            break;
        }
        buffer.remove(0, start);
        const qsizetype end = buffer.indexOf('\r');
        // Searched from index 1, since index 0 is the "&" of the answer under way.
        const qsizetype restart = buffer.indexOf('&', 1);
        if (restart > 0 && (end < 0 || restart < end)) {
            buffer.remove(0, restart); // a new answer began before this one ended
            continue;
        }
        // Worked out anew on each pass, because reading an answer can change m_readState.
        const int expected = ReadsWeight() ? kWeightLength : kDecimalsLength;
        // 14 bytes without a CR would make at least 15 with it. Dropping the "&" gives the answer
        // up: no second one follows here, so the next pass clears the rest.
        if (end < 0) {
            if (buffer.size() >= expected)
                buffer.remove(0, 1); // too long to be the answer any more
            else
                break;
            continue;
        }
        const QByteArray answer = buffer.left(end + 1);
        // Removed before the length check, so an answer of the wrong length is dropped and the
        // state stays for another try.
        buffer.remove(0, end + 1);
        if (answer.size() != expected)
            continue;
        if (ReadsWeight())
            ReadWeight(answer);
        else
            ReadDecimals(answer);
        consumed = true;
        ReportFrame();
    }
    return consumed;
}

void TSerial_Laumas_WDESK_L_CommandMode_2::ReadWeight(const QByteArray &answer)
{
    const QByteArray field = Field(answer, 4, 6);
    const QByteArray text = TrimBytes(field);
    if (text == "O-L" || text == "O-F") {
        IsOutOfRange = true;
        // The next request asks for the weight again, without a detour through the decimals.
        m_readState = 2;
        return;
    }
    IsOutOfRange = false;
    double value = 0;
    // Read as a whole number and scaled afterwards: with one decimal, 1234 becomes 123.4.
    if (!ConvertValue(field, value, TNumber::Count)) {
        IsWeightValid = false;
        return;
    }
    value *= GetDecimalFactor();
    // Index 9 is the character right behind the six of the weight field. It tells gross from net
    // and picks the next read; any other letter leaves the state as it is.
    const char kind = answer[9];
    if (kind == 't') {
        // The gross weight; the indicator's tare is not part of the answer.
        IsWeightValid = true;
        SetSingleValue(value);
        m_readState = 1;
    } else if (kind == 'n') {
        IsWeightValid = true;
        NetValue = value;
        GrossValue = NetValue;
        m_readState = 0;
    } else {
        IsWeightValid = false;
    }
    const qint64 now = MillisecondsSinceStart();
    m_tracker.Update(GrossValue, NetValue, now);
    IsStable = m_tracker.IsStableAt(now, kStableAfterMs);
}

void TSerial_Laumas_WDESK_L_CommandMode_2::ReadDecimals(const QByteArray &answer)
{
    const char digit = answer[3];
    if (digit >= '0' && digit <= '4') {
        Decimals = digit - '0';
        // Survives a reopening, which resets only m_readState, so an unreadable answer after that
        // can fall back on the decimals already known.
        m_decimalsRead = true;
    } else if (!m_decimalsRead) {
        return; // no weight is scaled by decimals the indicator has not given: ask for them again
    }
    GrossValue = NetValue + TareValue;
    NetValue = GrossValue - TareValue;
    // Leaving state 0 only here or after a readable earlier answer is what keeps weights from
    // being requested too soon.
    m_readState = 2;
}
