#include "RvkProtocol.h"

namespace {

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The value field of a line frame (positions 8-14): the number, and behind a short one the start of the unit. Once
// the unit has begun only letters and blanks follow; no digit or point may stand after it.
bool ConvertLineValue(const QByteArray &sign, const QByteArray &field, double &value)
{
    qsizetype unit = 0;
    while (unit < field.size() && !IsLetter(field[unit]))
        ++unit;
    for (qsizetype i = unit; i < field.size(); ++i)
        if (!IsLetter(field[i]) && field[i] != ' ')
            return false;
    return TTransmission::ConvertSignedValue(sign, field.left(unit), value);
}

// The separators at 3 and 6 may be any character, but a minus at 6 before a blank sign is a negative value padded
// with blanks whose frame lost a character before the sign: read from 7, it would be positive.
bool SignSlipped(const QByteArray &frame)
{
    return frame.size() > 6 && frame[5] == '-' && frame[6] == ' ';
}

} // namespace

void TRvkProtocol::ReadValueKind(TTransmission &driver, const QByteArray &frame)
{
    const QByteArray kind = TTransmission::Field(frame, 4, 2);
    if (kind == "NT")
        driver.ValueKind = 1;
    else if (kind == "GS")
        driver.ValueKind = 2;
    else if (kind == "TR")
        driver.ValueKind = 3;
}

void TRvkProtocol::ReadLineFrame(TTransmission &driver, const QByteArray &frame)
{
    const QByteArray status = frame.left(2);
    if (status == "OL") {
        driver.IsOutOfRange = true;
        driver.IsStable = false;
        driver.IsWeightValid = false;
        return;
    }
    driver.IsOutOfRange = false;
    driver.IsStable = status == "ST";
    ReadValueKind(driver, frame);
    double value = 0;
    const bool converted = !SignSlipped(frame) &&
                           ConvertLineValue(TTransmission::Field(frame, 7), TTransmission::Field(frame, 8, 7), value);
    TakeLineValue(driver, converted, value);
}

void TRvkProtocol::ReadVyFrame(TTransmission &driver, const QByteArray &frame)
{
    const QByteArray inner = TTransmission::Field(frame, 12, 2);
    const QByteArray status = frame.left(2);
    if (inner == "OL" || inner == "UL" || status == "OL") {
        driver.IsOutOfRange = true;
        driver.IsStable = false;
        driver.IsWeightValid = false;
        return;
    }
    driver.IsOutOfRange = false;
    driver.IsStable = status == "ST";
    ReadValueKind(driver, frame);
    double value = 0;
    const bool converted =
        !SignSlipped(frame) &&
        TTransmission::ConvertSignedValue(TTransmission::Field(frame, 7), TTransmission::Field(frame, 8, 7), value);
    TakeLineValue(driver, converted, value);
}

void TRvkProtocol::TakeLineValue(TTransmission &driver, bool converted, double value)
{
    if (!converted) {
        driver.ClearValues();
        driver.IsWeightValid = false;
        return;
    }
    driver.SetSingleValue(value);
    driver.IsWeightValid = true;
}

bool TRvkProtocol::ReadVzReading(TTransmission &driver, const QByteArray &frame, int grossSignPos, int netSignPos)
{
    driver.IsOutOfRange = false;
    // The sign stands apart from its right-aligned value: "-" before "  12.5" is -12.5.
    auto value = [&frame](int signPos, double &out) {
        return TTransmission::ConvertSignedValue(TTransmission::Field(frame, signPos),
                                                 TTransmission::Field(frame, signPos + 1, 6), out);
    };
    double gross = 0;
    double net = 0;
    if (!value(grossSignPos, gross) || !value(netSignPos, net)) {
        driver.IsWeightValid = false;
        return false;
    }
    driver.IsWeightValid = true;
    driver.GrossValue = gross;
    driver.NetValue = net;
    driver.TareValue = gross - net;
    return true;
}
