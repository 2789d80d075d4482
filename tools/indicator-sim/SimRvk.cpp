/*
 * Builds the fixed-width RVK frames from the weights, tare, motion and overload in m_scale.
 * Receive answers requests in command mode only; the other frames are fetched through StreamFrame.
 * The line frame and the VY frame join their fields in order, while the VZ and three-value layouts
 * overwrite slots in a line of blanks, so a slot's text must have exactly the slot's length.
 */
#include "SimRvk.h"

namespace {

// The sign ('+' or '-') and the magnitude in width characters; dashes when it does not fit or on overload.
QByteArray SignAndValue(const TSimScale &scale, double value, int width)
{
    char sign;
    QByteArray digits;
    // FormatValue comes before the overload test because sign is read below even on overload. The
    // result has width + 1 characters, 7 for width 6, which fills the 7-byte slots without
    // shifting what follows.
    const bool fits = TSimIndicator::FormatValue(value, scale.Decimals, width, &sign, &digits) && !scale.Overload;
    if (!fits)
        digits = QByteArray(width, '-');
    return (sign == '-' ? '-' : '+') + digits;
}

} // namespace

TSimRvkLineFrame::TSimRvkLineFrame(Mode mode, Value value)
    : m_mode(mode)
    , m_value(value)
{}

QList<QByteArray> TSimRvkLineFrame::Receive(const QByteArray &bytes)
{
    if (m_mode != Mode::Command)
        return {};
    QList<QByteArray> answers;
    for (const QByteArray &request : TakeRequests(bytes, '\n'))
        if (request.trimmed() == "RW")
            answers.append(Frame());
    return answers;
}

QByteArray TSimRvkLineFrame::Frame() const
{
    const bool net = m_value == Value::Net || (m_value == Value::Shown && m_scale.Tare != 0);
    const QByteArray status = m_scale.Overload || IsBeyondDisplay() ? "OL" : m_scale.Motion ? "US" : "ST";
    char sign;
    QByteArray digits;
    FormatValue(net ? m_scale.Net() : m_scale.Gross(), m_scale.Decimals, 7, &sign, &digits);
    return status + (net ? ",NT," : ",GS,") + (sign == '-' ? '-' : '+') + digits + "kg\r\n";
}

QByteArray TSimRvkVz::StreamFrame()
{
    QByteArray frame(102, ' ');
    frame[0] = 'G';
    frame.replace(4, 7, SignAndValue(m_scale, m_scale.Gross(), 6));
    frame.replace(55, 7, SignAndValue(m_scale, m_scale.Net(), 6));
    return frame;
}

QByteArray TSimRvkVy::StreamFrame()
{
    const bool net = m_scale.Tare != 0;
    char sign;
    QByteArray digits;
    FormatValue(net ? m_scale.Net() : m_scale.Gross(), m_scale.Decimals, 7, &sign, &digits);
    // Seven characters keep the frame length; "OL" at offsets 4-5 lands on positions 12-13, after
    // the seven characters before the field.
    if (m_scale.Overload || IsBeyondDisplay())
        digits = "    OL ";
    const QByteArray status = m_scale.Motion ? "US" : "ST";
    return status + (net ? ",NT," : ",GS,") + (sign == '-' ? '-' : '+') + digits + " kg\r\n";
}

QByteArray TSimRvkVzPrintout::StreamFrame()
{
    // Counts 1 to 9999 and then returns to 1 (9999 % 9999 + 1), so the number stays within four
    // digits and 0000 is not printed.
    m_number = m_number % 9999 + 1;
    QByteArray printout(120, ' ');
    printout.replace(0, 7, "NO." + QByteArray::number(m_number).rightJustified(4, '0'));
    printout.replace(16, 7, SignAndValue(m_scale, m_scale.Gross(), 6));
    printout.replace(67, 7, SignAndValue(m_scale, m_scale.Net(), 6));
    return printout;
}

QByteArray TSimRvkThreeValues::StreamFrame()
{
    auto field = [this](double value) {
        QByteArray text;
        // Twelve dashes fill the whole slot, so the fields after it keep their positions.
        if (!SignedField(value, m_scale.Decimals, 12, &text) || m_scale.Overload)
            return QByteArray(12, '-');
        return text;
    };
    QByteArray printout(69, ' ');
    printout.replace(17, 12, field(m_scale.Gross()));
    printout.replace(34, 12, field(m_scale.Tare));
    printout.replace(51, 12, field(m_scale.Net()));
    return printout;
}
