/*
 * Answers polled requests or streams, both through Frame(). In continuous mode Receive() drops its
 * input unread, so "Z" and "T" have no effect there. In polled mode requests run in order, so an
 * "R" behind a "T" in the same batch already reads net.
 */
#include "SimIhg.h"

TSimIhgTmi::TSimIhgTmi(bool continuous)
    : m_continuous(continuous)
{}

QList<QByteArray> TSimIhgTmi::Receive(const QByteArray &bytes)
{
    if (m_continuous)
        return {};
    QList<QByteArray> answers;
    // Requests end in LF CR: the LF of one request stays with it and goes with the blanks.
    for (const QByteArray &request : TakeRequests(bytes, '\r')) {
        const QByteArray command = request.trimmed();
        if (command == "R") {
            answers.append(Frame());
        } else if (command == "Z") {
            m_scale.Zero();
            answers.append("Z\r\n");
        } else if (command == "T") {
            m_scale.TakeTare();
            answers.append("T\r\n");
        }
    }
    return answers;
}

QByteArray TSimIhgTmi::Frame() const
{
    const bool net = m_scale.Tare != 0;
    // Overload outranks motion. IsBeyondDisplay() checks gross and net, so "OL" can appear while
    // the shown one still fits.
    const QByteArray status = m_scale.Overload || IsBeyondDisplay() ? "OL" : m_scale.Motion ? "US" : "ST";
    char sign;
    QByteArray digits;
    FormatValue(net ? m_scale.Net() : m_scale.Gross(), m_scale.Decimals, 7, &sign, &digits);
    return status + (net ? ",NT," : ",GS,") + (sign == '-' ? '-' : '+') + digits + "kg\r\n";
}
