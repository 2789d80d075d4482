/*
 * Plays two forms of the Caisun protocol: answers to requests picked out of a byte stream, and a
 * frame streamed without any request. Received bytes gather in m_input until seven of them form a
 * valid request; the scale is then read or changed, and Reading() wraps a value for the line. Both
 * forms get their digits from ZeroPadded(), which leaves its output untouched when it fails, so
 * the callers put the dashes there themselves.
 */
#include "SimCaisun.h"

#include "indSerial_Caisun_XK315A1.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char STX = 0x02;
constexpr char CR = 0x0D;

// The value with the decimals, zero-padded to width with its sign in front; false when it does not fit.
bool ZeroPadded(double value, int decimals, int width, QByteArray *text)
{
    char sign;
    QByteArray digits;
    if (!TSimIndicator::FormatValue(value, decimals, width, &sign, &digits))
        return false;
    digits = digits.trimmed();
    // The sign takes one of the places: -3.25 in width 7 leaves 6 and gives "-003.25", while
    // -123.45 in width 6 leaves 5 and fails, although its magnitude alone passed FormatValue().
    const int room = sign == '-' ? width - 1 : width;
    if (digits.size() > room)
        return false;
    *text = (sign == '-' ? "-" : "") + digits.rightJustified(room, '0');
    return true;
}

} // namespace

QList<QByteArray> TSimCaisun::Receive(const QByteArray &bytes)
{
    m_input.append(bytes);
    QList<QByteArray> answers;
    for (;;) {
        const qsizetype start = m_input.indexOf(STX);
        if (start < 0) {
            m_input.clear();
            break;
        }
        m_input.remove(0, start);
        if (m_input.size() < 7)
            break;
        const QByteArray command = m_input.mid(1, 3);
        const int address = quint8(m_input[4]);
        if (m_input[6] != CR || quint8(m_input[5]) != TSerial_Caisun_XK315A1::Checksum(command, address)) {
            // One byte goes, not seven, since the STX of a good request may stand inside the
            // rejected bytes.
            m_input.remove(0, 1);
            continue;
        }
        const QByteArray request = m_input.left(7);
        m_input.remove(0, 7);
        if (m_address >= 0 && address != m_address)
            continue;
        if (command == "RDN") {
            answers.append(Reading(command, m_scale.Net()));
        } else if (command == "RDT") {
            answers.append(Reading(command, m_scale.Tare));
        } else if (command == "ZER" || command == "TAR") {
            if (command == "ZER")
                m_scale.Zero();
            else
                m_scale.TakeTare();
            answers.append(request);
        }
    }
    return answers;
}

QByteArray TSimCaisun::Reading(const QByteArray &command, double value) const
{
    QByteArray text;
    const bool fits = ZeroPadded(value, m_scale.Decimals, 6, &text);
    quint8 status = 0x20;
    if (m_scale.Overload || !fits)
        status |= 0x10;
    if (!m_scale.Motion)
        status |= 0x40;
    // An overload alone keeps its digits; the status bit then carries it.
    if (m_scale.Error || !fits)
        text = "------";
    std::reverse(text.begin(), text.end());
    const QByteArray body = command.mid(1) + text + char(status);
    quint8 sum = 0;
    for (const char byte : body)
        sum = quint8(sum + quint8(byte));
    // The checksum must not look like a frame delimiter, so 2 goes out as 3 and 13 as 14.
    if (sum == quint8(STX) || sum == quint8(CR))
        ++sum;
    return STX + body + char(sum) + CR;
}

QByteArray TSimCaisunAuto::StreamFrame()
{
    QByteArray text;
    if (m_scale.Error || m_scale.Overload || !ZeroPadded(m_scale.Gross(), m_scale.Decimals, 7, &text))
        text = "-------";
    return "=" + text;
}
