/*
 * Prints the gross; a value wider than eight characters becomes dashes.
 */
#include "SimAxis.h"

QByteArray TSimAxisLong::StreamFrame()
{
    char sign;
    QByteArray digits;
    FormatValue(m_scale.Gross(), m_scale.Decimals, 8, &sign, &digits);
    return sign + QByteArray(" ") + digits + " kg \r\n";
}
