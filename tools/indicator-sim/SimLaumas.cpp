/*
 * Plays three Laumas protocols: continuous text frames, Modbus RTU and ASCII requests. The text
 * protocols send the weight in six characters, mostly as counts of the last decimal without a
 * point, and replace it with a fixed text when it cannot be shown. Modbus sends magnitudes as
 * 32-bit counts and moves sign, overload and error into a status word. Both request protocols keep
 * partial input in m_input between calls and leave unknown requests unanswered.
 */
#include "SimLaumas.h"

#include "ModbusCrc.h"

#include <cmath>

namespace {

// The value in counts of its last digit, six characters wide with leading zeros ("001250", "-00325"); false when it
// does not fit.
bool Counts(double value, int decimals, QByteArray *text)
{
    const double counts = std::round(std::fabs(value) * std::pow(10.0, qBound(0, decimals, 4)));
    // The sign is judged after rounding, so -0.004 with 2 decimals gives "000000" without a minus.
    const bool negative = value < 0 && counts != 0;
    const int width = negative ? 5 : 6;
    // Must come before the conversion to qint64, which is undefined for infinity and NaN. The
    // minus costs a digit, so the range runs from -99999 to 999999 counts.
    if (!std::isfinite(counts) || counts >= std::pow(10.0, width))
        return false;
    *text = (negative ? "-" : "") + QByteArray::number(qint64(counts)).rightJustified(width, '0');
    return true;
}

// The value as shown, sign and decimal point, right-aligned in six characters; false when it does not fit.
bool Shown(double value, int decimals, QByteArray *text)
{
    char sign;
    QByteArray digits;
    if (!TSimIndicator::FormatValue(value, decimals, 6, &sign, &digits))
        return false;
    const QByteArray signedText = (sign == '-' ? "-" : "") + digits.trimmed();
    // FormatValue() measured the magnitude alone: 123.45 fills the six places, -123.45 does not
    // fit.
    if (signedText.size() > 6)
        return false;
    *text = signedText.rightJustified(6, ' ');
    return true;
}

// Drops the sign, which ReadAnswer() puts into the status word, and holds larger values at the
// 32-bit maximum instead of letting them wrap.
quint32 RawCounts(double value, int decimals)
{
    const double counts = std::round(std::fabs(value) * std::pow(10.0, qBound(0, decimals, 4)));
    return counts > 4294967295.0 ? 0xFFFFFFFFu : quint32(counts);
}

// Highest byte first, as Modbus registers are sent: 1250 becomes 00 00 04 E2.
void AppendUInt32(QByteArray &bytes, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
}

} // namespace

// Continuous ----------------------------------------------------------------------------------------------------------

double TSimLaumasContinuous::DisplayMax() const
{
    // Frame 4 spends a place on the decimal point, the others send bare counts: with 2 decimals
    // the limits are 999.99 and 9999.99.
    return m_frameNumber == 4 ? FieldMax(6) : CountsMax(999999);
}

QByteArray TSimLaumasContinuous::StreamFrame()
{
    const double gross = m_scale.Gross();
    QByteArray value;
    bool readable = true;
    // An error goes first and leaves readable true, so its text is not replaced by an overload
    // text below.
    if (m_scale.Error) {
        value = "   ERR";
    } else if (m_frameNumber == 4) {
        readable = !m_scale.Overload && Shown(gross, m_scale.Decimals, &value);
    } else {
        readable = !m_scale.Overload && Counts(gross, m_scale.Decimals, &value);
    }
    if (!readable)
        value = m_frameNumber == 1 ? "^^^^^^" : m_frameNumber == 4 ? "######" : "   O-L";
    if (m_frameNumber == 1)
        return value + "\r\n";
    QByteArray frame = "&a000000b000000\\0\r\n"; // 19 characters
    // Six characters replace six, which keeps the length at 19. Frame 2 fills the field behind
    // "a", the remaining ones the field behind "b"; the other field stays zero.
    frame.replace(m_frameNumber == 2 ? 2 : 9, 6, value);
    return frame;
}

// Modbus RTU ----------------------------------------------------------------------------------------------------------

QList<QByteArray> TSimLaumasModbus::Receive(const QByteArray &bytes)
{
    m_input.append(bytes);
    QList<QByteArray> answers;
    while (m_input.size() >= 2) {
        const quint8 function = quint8(m_input[1]);
        if (m_input[0] != '\x01' || (function != 0x03 && function != 0x10)) {
            m_input.remove(0, 1);
            continue;
        }
        // The length of a write depends on its byte count at index 6, so that byte must have
        // arrived first.
        if (function == 0x10 && m_input.size() < 7)
            break;
        const qsizetype length = function == 0x03 ? 8 : 9 + quint8(m_input[6]);
        if (m_input.size() < length)
            break;
        const QByteArray request = m_input.left(length);
        if (!HasValidModbusCrc(request)) {
            // Only one byte is dropped, so a good request that starts inside the rejected bytes is
            // still found.
            m_input.remove(0, 1);
            continue;
        }
        m_input.remove(0, length);
        // The explicit lengths matter: the patterns hold zero bytes, at which a plain string would
        // end.
        if (request.startsWith(QByteArray("\x01\x03\x00\x06\x00\x08", 6))) {
            answers.append(ReadAnswer());
        } else if (request.startsWith(QByteArray("\x01\x10\x00\x05\x00\x01\x02", 7))) {
            // Only the value 0x0064 zeroes the scale; a write of another value to this register is
            // acknowledged without effect. The acknowledgement repeats the first six bytes under a
            // new CRC.
            if (request.mid(7, 2) == QByteArray("\x00\x64", 2))
                m_scale.Zero();
            answers.append(WithModbusCrc(request.left(6)));
        }
    }
    if (m_input.size() > 256)
        m_input.clear();
    return answers;
}

QByteArray TSimLaumasModbus::ReadAnswer() const
{
    const double gross = m_scale.Gross();
    const double net = m_scale.Net();
    quint16 status = 0;
    if (m_scale.Overload || IsBeyondDisplay())
        status |= 1 << 0;
    if (m_scale.Error)
        status |= 1 << 1;
    if (gross < 0)
        status |= 1 << 7;
    if (net < 0)
        status |= 1 << 8;
    if (m_scale.Tare != 0)
        status |= 1 << 10;
    // Bit 11 is set at rest, not in motion: a resting scale with a tare and nothing else to report
    // sends 0C 00.
    if (!m_scale.Motion)
        status |= 1 << 11;
    const int decimals = qBound(0, m_scale.Decimals, 4);
    QByteArray answer("\x01\x03\x10", 3);
    answer.append(char(status >> 8)).append(char(status & 0xFF));
    AppendUInt32(answer, RawCounts(gross, decimals));
    AppendUInt32(answer, RawCounts(net, decimals));
    // The zeros fill the data up to the 16 bytes announced in the header: status 2, gross 4, net
    // 4, these 5 and the last byte.
    answer.append(QByteArray(5, '\0'));
    answer.append(char(decimals == 0 ? 4 : 3 * decimals + 4));
    return WithModbusCrc(answer);
}

// ASCII ---------------------------------------------------------------------------------------------------------------

QList<QByteArray> TSimLaumasAscii::Receive(const QByteArray &bytes)
{
    QList<QByteArray> answers;
    for (const QByteArray &request : TakeRequests(bytes, '\r')) {
        const QByteArray answer = Answer(request.trimmed());
        if (!answer.isEmpty())
            answers.append(answer);
    }
    return answers;
}

QByteArray TSimLaumasAscii::Answer(const QByteArray &request)
{
    // Requests are compared whole, including their last two characters, so one with a different
    // ending gets the empty answer that Receive() does not send.
    if (request == "$01ZERO03") {
        m_scale.Zero();
        return "&01OK\r";
    }
    if (request == "$01D45")
        return "&01" + QByteArray::number(qBound(0, m_scale.Decimals, 4)) + "0000\r";
    if (request != "$01n6F")
        return {};
    // The letter behind the value tells which weight it is: 12.50 without a tare gives
    // "&01001250t\00" and CR, with a tare the net goes out with "n".
    const bool net = m_scale.Tare != 0;
    QByteArray value;
    if (m_scale.Error)
        value = "   O-F";
    else if (m_scale.Overload || !Counts(net ? m_scale.Net() : m_scale.Gross(), m_scale.Decimals, &value))
        value = "   O-L";
    return "&01" + value + (net ? 'n' : 't') + "\\00\r";
}
