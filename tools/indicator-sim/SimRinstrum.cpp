#include "SimRinstrum.h"

namespace {

const QByteArray kCrLf("\r\n");

// The status letter of a reading, in the order the indicator gives its conditions precedence.
char StatusOf(const TSimScale &scale, bool fits, double value, char kind)
{
    if (scale.Error)
        return 'E';
    if (scale.Overload)
        return 'O';
    if (!fits)
        return value < 0 ? 'U' : 'O';
    if (scale.Motion)
        return 'M';
    return kind;
}

} // namespace

// R420 ----------------------------------------------------------------------------------------------------------------

QList<QByteArray> TSimRinstrumR420::Receive(const QByteArray &bytes)
{
    QList<QByteArray> answers;
    for (const QByteArray &request : TakeRequests(bytes, ';')) {
        const QByteArray answer = Answer(request.trimmed());
        if (!answer.isEmpty())
            answers.append(answer);
    }
    return answers;
}

QByteArray TSimRinstrumR420::Answer(const QByteArray &request)
{
    if (request.size() < 3)
        return {};
    bool ok = false;
    const int prefix = request.left(2).toInt(&ok, 16);
    if (!ok || prefix < 0x20 || prefix > 0x7F)
        return {};
    const int address = prefix - 0x20;
    if (m_address >= 0 && address != m_address)
        return {};
    const QByteArray header = QByteArray::number(0x80 + address, 16).toUpper();
    const QByteArray command = request.mid(2);

    if (command == "050026")
        return WeightReading(header + "050026:", m_scale.Gross(), 'G');
    if (command == "050027")
        return WeightReading(header + "050027:", m_scale.Net(), 'N');
    if (command == "050028")
        return TareReading(header + "050028:");
    if (command == "120008:0B" || command == "120008:0C") {
        if (command.endsWith("0B"))
            m_scale.Zero();
        else
            m_scale.TakeTare();
        return header + "120008:00" + command.right(2) + kCrLf;
    }
    if (command == "120008:0E")
        return Alibi(header);
    return {};
}

QByteArray TSimRinstrumR420::WeightReading(const QByteArray &header, double value, char kind) const
{
    char sign;
    QByteArray digits;
    const bool fits = FormatValue(value, m_scale.Decimals, 6, &sign, &digits);
    const char status = StatusOf(m_scale, fits, value, kind);
    if (status == 'E' || status == 'O' || status == 'U') {
        sign = ' ';
        digits = "------";
    }
    // 9 header characters, sign, 6 value characters, " kg ", status, CR LF: 23 characters.
    return header + sign + digits + " kg " + status + kCrLf;
}

QByteArray TSimRinstrumR420::TareReading(const QByteArray &header) const
{
    char sign;
    QByteArray digits;
    FormatValue(m_scale.Tare, m_scale.Decimals, 6, &sign, &digits);
    // 9 header characters, sign, 6 value characters, " kg", CR LF: 21 characters.
    return header + sign + digits + " kg" + kCrLf;
}

QByteArray TSimRinstrumR420::Alibi(const QByteArray &header)
{
    ++m_alibiNbr;
    char sign;
    QByteArray gross;
    QByteArray net;
    FormatValue(m_scale.Gross(), m_scale.Decimals, 6, &sign, &gross);
    QByteArray body = header + "120008:0000  " + QByteArray::number(m_alibiNbr).rightJustified(9, '0');
    body += QByteArray(" G") + sign + gross;
    FormatValue(m_scale.Net(), m_scale.Decimals, 6, &sign, &net);
    body += QByteArray(" N") + sign + net + " kg";
    // The record is 71 characters and CR LF.
    return body.leftJustified(71, ' ', true) + kCrLf;
}

// R320 ----------------------------------------------------------------------------------------------------------------

QList<QByteArray> TSimRinstrumR320::Receive(const QByteArray &bytes)
{
    QList<QByteArray> answers;
    // Requests end in LF CR: the CR of one request is the first character of the next and is stripped with the blanks.
    for (const QByteArray &request : TakeRequests(bytes, '\n')) {
        const QByteArray answer = Answer(request.trimmed());
        if (!answer.isEmpty())
            answers.append(answer);
    }
    return answers;
}

QByteArray TSimRinstrumR320::Answer(const QByteArray &request)
{
    if (request == "20120008:8002::") {
        m_scale.Zero();
        return "80120008:" + kCrLf;
    }
    if (request == "20120008:8003") {
        m_scale.TakeTare();
        return "80120008:" + kCrLf;
    }
    if (request == "20050021:") {
        const char range =
            (m_scale.Overload || !FormatValue(m_scale.Gross(), m_scale.Decimals, 6, nullptr, nullptr)) ? '2' : '0';
        const char state = m_scale.Error ? '8' : m_scale.Motion ? '1' : '0';
        // 9 header characters, 6 status digits, range at 16, state at 17, 3 digits, CR LF: 22 characters.
        return QByteArray("80050021:000000") + range + state + "000" + kCrLf;
    }
    double value;
    char kind;
    if (request == "20050026:") {
        value = m_scale.Gross();
        kind = 'G';
    } else if (request == "20050027:") {
        value = m_scale.Net();
        kind = 'N';
    } else if (request == "20050028:") {
        value = m_scale.Tare;
        kind = 'T';
    } else {
        return {};
    }
    char sign;
    QByteArray digits;
    // Error and overload show in the status answer only; a value too wide for the field comes as dashes.
    if (!FormatValue(value, m_scale.Decimals, 6, &sign, &digits))
        sign = ' ';
    // 9 header characters, sign, 6 value characters, the unit right after them, a blank, the letter at 20, CR LF: 22
    // characters (the R420 model puts a blank before its unit).
    return "80" + request.mid(2) + sign + digits + "kg " + kind + kCrLf;
}

// Rinstrum Auto -------------------------------------------------------------------------------------------------------

QList<QByteArray> TSimRinstrumAuto::Receive(const QByteArray &)
{
    return {}; // the continuous output does not listen
}

QByteArray TSimRinstrumAuto::StreamFrame()
{
    const bool net = m_scale.Tare != 0;
    const double value = net ? m_scale.Net() : m_scale.Gross();
    char sign;
    QByteArray digits;
    const bool fits = FormatValue(value, m_scale.Decimals, 7, &sign, &digits);
    const char status = StatusOf(m_scale, fits, value, net ? 'N' : 'G');
    return QByteArray(1, '\x02') + sign + digits + status + '\x03';
}
