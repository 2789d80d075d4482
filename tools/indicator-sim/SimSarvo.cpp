/*
 * Simulates the Sarvo KM7, which answers bracketed requests, and the Sarvo display, which streams
 * frames. For the KM7, Receive hands the requests to Answer, which works the keys on m_scale,
 * returns one weight or has AlibiRecord build a record. Both models read the weights from m_scale
 * at the moment of sending and test an error before an overload, so the error mark wins when both
 * are set.
 */
#include "SimSarvo.h"

// KM7 -----------------------------------------------------------------------------------------------------------------

QList<QByteArray> TSimSarvoKM7::Receive(const QByteArray &bytes)
{
    return AnswerBracketed(bytes, [this](const QByteArray &request) { return Answer(request); });
}

QByteArray TSimSarvoKM7::Answer(const QByteArray &request)
{
    if (request == "FZ") {
        m_scale.Zero();
        return "<FZ>";
    }
    if (request == "FT" || request == "Ft") {
        m_scale.TakeTare();
        return '<' + request + '>';
    }
    if (request == "FP")
        return AlibiRecord();
    // A weight request needs "G", a kind letter and at least one address character, as in "GB1".
    if (request.size() < 3 || request[0] != 'G')
        return {};
    bool ok = false;
    const int address = request.mid(2).toInt(&ok);
    // A negative m_address accepts any address that parses as a number.
    if (!ok || (m_address >= 0 && address != m_address))
        return {};
    double value;
    switch (request[1]) {
    case 'B':
        value = m_scale.Gross();
        break;
    case 'N':
        value = m_scale.Net();
        break;
    case 'T':
        value = m_scale.Tare;
        break;
    default:
        return {};
    }
    // The tag drops the address: "GB1" is answered with "<GB>".
    const QByteArray tag = QByteArray("<G") + request[1] + '>';
    QByteArray field;
    if (m_scale.Error)
        return "___" + tag;
    if (m_scale.Overload || !SignedField(value, m_scale.Decimals, 8, &field))
        return "---" + tag;
    return field + tag;
}

QByteArray TSimSarvoKM7::AlibiRecord()
{
    ++m_alibiNbr;
    QByteArray gross;
    QByteArray tare;
    QByteArray net;
    SignedField(m_scale.Gross(), m_scale.Decimals, 8, &gross);
    SignedField(m_scale.Tare, m_scale.Decimals, 8, &tare);
    SignedField(m_scale.Net(), m_scale.Decimals, 8, &net);
    // STX, a blank, the number at 3-12, the record's date and time at 13-49, gross at 50-57, tare at 59-66, net at
    // 68-75, the unit at 76-77 and CR LF: 79 characters.
    QByteArray record = QByteArray("\x02 ") + QByteArray::number(m_alibiNbr).rightJustified(10, ' ');
    record += QByteArray(" 2026-01-15 10:00:00").leftJustified(37, ' ');
    // Each weight is padded or cut to exactly 8 characters, so an empty field becomes eight dashes
    // and the later columns stay in place.
    record += gross.leftJustified(8, '-', true) + ' ' + tare.leftJustified(8, '-', true) + ' ' +
              net.leftJustified(8, '-', true);
    return record + "kg\r\n";
}

// Display -------------------------------------------------------------------------------------------------------------

QByteArray TSimSarvoDisplay::StreamFrame()
{
    const bool net = m_scale.Tare != 0;
    QByteArray field;
    if (m_scale.Error)
        field = "@@@@@@";
    else if (m_scale.Overload || !SignedField(net ? m_scale.Net() : m_scale.Gross(), m_scale.Decimals, 6, &field))
        field = "______";
    const char statusA = m_scale.Motion ? '!' : '&';
    // STX, 6 value characters and 5 of unit and blanks make 12, which puts statusA at 13; four
    // blanks later the net flag stands at 18.
    return QByteArray("\x02") + field + " kg  " + statusA + "    " + (net ? '1' : '0') + ' ' + "\r\n\x04";
}
