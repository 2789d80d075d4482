/*
 * Plays three IT3000 outputs from the same kind of scale state. In command mode Receive() has the
 * bracketed requests cut out of the input, and Answer() works the keys or lets Reading() build a
 * fixed-width reply; an empty reply is not sent. The two streaming models build a whole frame per
 * call and choose net over gross by a nonzero tare, so taking a tare changes what the next frame
 * carries.
 */
#include "SimIT3000.h"

// Command mode --------------------------------------------------------------------------------------------------------

QList<QByteArray> TSimIT3000::Receive(const QByteArray &bytes)
{
    return AnswerBracketed(bytes, [this](const QByteArray &request) { return Answer(request); });
}

QByteArray TSimIT3000::Answer(const QByteArray &request)
{
    if (request == "SZ") {
        m_scale.Zero();
        return "<SZ00>\r\n";
    }
    if (request == "TA" || request == "TC") {
        m_scale.TakeTare();
        return '<' + request + "00>\r\n";
    }
    if (request == "RM")
        return Reading(0);
    if (request == "RN")
        return Reading(++m_alibiNbr);
    return {};
}

QByteArray TSimIT3000::Reading(int alibiNbr) const
{
    QByteArray gross;
    QByteArray tare;
    QByteArray net;
    if (m_scale.Overload || m_scale.Error || !SignedField(m_scale.Gross(), m_scale.Decimals, 8, &gross) ||
        !SignedField(m_scale.Tare, m_scale.Decimals, 8, &tare) ||
        !SignedField(m_scale.Net(), m_scale.Decimals, 8, &net))
        return "<12>\r\n";
    // "<", two status digits, motion, 14 status characters, the alibi number, a blank, the three values, CR LF.
    QByteArray answer = QByteArray("<00") + (m_scale.Motion ? '1' : '0') + "00000000000000";
    // Four places hold the number: 10000 goes out as a blank-padded 0, and the values keep their
    // offsets.
    answer += QByteArray::number(alibiNbr % 10000).rightJustified(4, ' ') + ' ';
    return answer + gross + tare + net + "\r\n";
}

// IT 3000 Auto --------------------------------------------------------------------------------------------------------

QByteArray TSimIT3000Auto::StreamFrame()
{
    const double value = m_scale.Tare != 0 ? m_scale.Net() : m_scale.Gross();
    QByteArray field;
    if (m_scale.Overload || m_scale.Error || !SignedField(value, m_scale.Decimals, 10, &field))
        field = QByteArray(8, '-').rightJustified(10, ' ');
    return QByteArray(m_scale.Motion ? "SD" : "ST") + field + " kg\r\n";
}

// Toledo --------------------------------------------------------------------------------------------------------------

QByteArray TSimIT3000Toledo::StreamFrame()
{
    const bool net = m_scale.Tare != 0;
    const double value = net ? m_scale.Net() : m_scale.Gross();
    char sign;
    QByteArray weight;
    QByteArray tare;
    const bool weightFits = FormatValue(value, m_scale.Decimals, 6, &sign, &weight);
    // The tare call stands first on purpose: behind a false weightFits it would be skipped,
    // leaving the tare empty and the frame six bytes short.
    const bool fits = FormatValue(m_scale.Tare, m_scale.Decimals, 6, nullptr, &tare) && weightFits;
    quint8 statusB = 0x20;
    if (net)
        statusB |= 0x01;
    if (sign == '-')
        statusB |= 0x02;
    if (m_scale.Overload || m_scale.Error || !fits)
        statusB |= 0x04;
    if (m_scale.Motion)
        statusB |= 0x08;
    QByteArray frame = QByteArray("\x02") + char(0x22) + char(statusB) + ' ' + weight + tare + '\r';
    quint8 sum = 0;
    for (char c : frame)
        sum += quint8(c);
    // Brings the low seven bits of the sum over the whole frame to zero: a sum of 0x83 gives 0x7D.
    return frame + char((-sum) & 0x7F);
}
