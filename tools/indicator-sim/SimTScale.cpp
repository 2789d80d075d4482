/*
 * Sends the weight as one text line in three formats, all built by Line from m_scale. In the
 * polled format Receive works through the incoming bytes and calls Line on request; in the other
 * two, input is ignored and StreamFrame supplies the line.
 */
#include "SimTScale.h"

QList<QByteArray> TSimTScale::Receive(const QByteArray &bytes)
{
    if (m_format != TFormat::Polled)
        return {}; // the continuous output does not listen
    QList<QByteArray> answers;
    // Bytes take effect in order and need no terminator: in "TR" the line is built after the tare
    // is taken.
    for (const char byte : bytes) {
        if (byte == 'Z')
            m_scale.Zero();
        else if (byte == 'T')
            m_scale.TakeTare();
        else if (byte == 'R')
            answers.append(Line());
    }
    return answers;
}

QByteArray TSimTScale::StreamFrame()
{
    return Line();
}

double TSimTScale::DisplayMax() const
{
    return FieldMax(m_format == TFormat::ValueLine ? 8 : 7);
}

QByteArray TSimTScale::Line() const
{
    const bool net = m_scale.Tare != 0;
    const double value = net ? m_scale.Net() : m_scale.Gross();
    if (m_format == TFormat::ValueLine) {
        char sign;
        QByteArray digits;
        QByteArray text = "--------";
        if (!m_scale.Error && !m_scale.Overload && FormatValue(value, m_scale.Decimals, 8, &sign, &digits)) {
            const QByteArray signedText = (sign == '-' ? "-" : "") + digits.trimmed();
            // The minus sign shares the eight characters: "12345.67" fits, but "-12345.67" has
            // nine and leaves the dashes.
            if (signedText.size() <= 8)
                text = signedText.rightJustified(8, ' ');
        }
        return text + " kg\n";
    }
    char sign;
    QByteArray digits;
    if (!FormatValue(value, m_scale.Decimals, 7, &sign, &digits) || m_scale.Error) {
        sign = ' ';
        digits = "-------";
    }
    const QByteArray status = m_scale.Overload || IsBeyondDisplay() ? "OL" : m_scale.Motion ? "US" : "ST";
    const QByteArray kind = net ? "NT" : "GS";
    if (m_format == TFormat::Polled)
        return status + "," + kind + sign + digits + "kg\r\n";
    return status + "," + kind + "," + sign + digits + "kg\r\n";
}
