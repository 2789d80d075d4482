/*
 * Holds what the models share: the zero and tare keys, the number formatting with its limits, and
 * the buffering of requests. The formatters round to the scale's decimals, held to 0 to 4, and
 * report a misfit instead of cutting digits. TakeRequests() keeps an unfinished request in m_input
 * for the next call, and AnswerBracketed() builds on it.
 */
#include "SimIndicator.h"

#include <cmath>

void TSimScale::Zero()
{
    ZeroOffset = Load;
    Tare = 0;
}

void TSimScale::TakeTare()
{
    // Taring an empty (or negative) platform clears the tare, as on the indicator's panel.
    Tare = Gross() > 0 ? Gross() : 0;
}

TSimIndicator::~TSimIndicator() = default;

// The width counts the magnitude only: -12.5 with 2 decimals in width 8 gives the sign '-' and "
// 12.50". Infinity and NaN come out as dashes.
bool TSimIndicator::FormatValue(double value, int decimals, int width, char *sign, QByteArray *digits)
{
    decimals = qBound(0, decimals, 4);
    const double factor = std::pow(10.0, decimals);
    double rounded = std::round(value * factor) / factor;
    if (rounded == 0)
        rounded = 0; // no "-0.00"
    const QByteArray text = QByteArray::number(std::fabs(rounded), 'f', decimals);
    const bool fits = std::isfinite(rounded) && text.size() <= width;
    if (sign)
        *sign = rounded < 0 ? '-' : ' ';
    if (digits)
        *digits = fits ? text.rightJustified(width, ' ') : QByteArray(width, '-');
    return fits;
}

bool TSimIndicator::IsBeyondDisplay() const
{
    const double factor = std::pow(10.0, qBound(0, m_scale.Decimals, 4));
    const double largest = std::round(DisplayMax() * factor);
    // Compares whole counts, as shown after rounding: against 9999.99, 9999.994 still passes and
    // 9999.996 does not. The negated form makes NaN count as beyond.
    return !(std::fabs(std::round(m_scale.Gross() * factor)) <= largest &&
             std::fabs(std::round(m_scale.Net() * factor)) <= largest);
}

double TSimIndicator::FieldMax(int width) const
{
    const int decimals = qBound(0, m_scale.Decimals, 4);
    // The point costs one place: width 6 with 2 decimals leaves 5 digits, so 999.99.
    const int digits = width - (decimals > 0 ? 1 : 0);
    return (std::pow(10.0, digits) - 1) / std::pow(10.0, decimals);
}

double TSimIndicator::CountsMax(double counts) const
{
    return counts / std::pow(10.0, qBound(0, m_scale.Decimals, 4));
}

bool TSimIndicator::SignedField(double value, int decimals, int width, QByteArray *field)
{
    char sign;
    QByteArray digits;
    const bool fits = FormatValue(value, decimals, width, &sign, &digits);
    const QByteArray text = (sign == '-' ? QByteArray("-") : QByteArray()) + digits.trimmed();
    // A magnitude that fits can still fail with its sign: 99999.99 fills width 8, -99999.99 needs
    // 9.
    if (!fits || text.size() > width) {
        *field = QByteArray(width, '-');
        return false;
    }
    *field = text.rightJustified(width, ' ');
    return true;
}

QList<QByteArray> TSimIndicator::AnswerBracketed(const QByteArray &bytes,
                                                 const std::function<QByteArray(const QByteArray &)> &answer)
{
    QList<QByteArray> answers;
    for (const QByteArray &request : TakeRequests(bytes, '>')) {
        // The last "<" wins, so a request cut off by a new one is dropped: "<R<RM" yields "RM".
        const qsizetype start = request.lastIndexOf('<');
        const QByteArray text = start < 0 ? QByteArray() : answer(request.mid(start + 1));
        if (!text.isEmpty())
            answers.append(text);
    }
    return answers;
}

QList<QByteArray> TSimIndicator::TakeRequests(const QByteArray &bytes, char terminator, int maxLength)
{
    m_input.append(bytes);
    QList<QByteArray> requests;
    qsizetype end;
    while ((end = m_input.indexOf(terminator)) >= 0) {
        requests.append(m_input.left(end));
        m_input.remove(0, end + 1);
    }
    // Measured after the complete requests are gone, so a long batch of good ones loses nothing.
    if (m_input.size() > maxLength)
        m_input.clear();
    return requests;
}

const TSimModelRow *FindSimModel(int typeId)
{
    for (const TSimModelRow &row : SimModels())
        if (row.TypeId == typeId)
            return &row;
    return nullptr;
}
