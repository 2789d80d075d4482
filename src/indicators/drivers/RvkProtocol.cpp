#include "RvkProtocol.h"

namespace {
double Negated(double value)
{
    return value == 0 ? 0 : -value;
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
    const bool converted = TTransmission::ConvertFieldValue(TTransmission::Field(frame, 8, 7), value);
    if (converted && TTransmission::Field(frame, 7) == "-")
        value = Negated(value);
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
    const bool converted = TTransmission::ConvertValue(
        TTransmission::SignedValue(TTransmission::Field(frame, 7), TTransmission::Field(frame, 8, 7)), value);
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
    // The sign goes in front of the trimmed value: "-" before "  12.5" is -12.5.
    auto value = [&frame](int signPos, double &out) {
        return TTransmission::ConvertValue(TTransmission::SignedValue(TTransmission::Field(frame, signPos),
                                                                      TTransmission::Field(frame, signPos + 1, 6)),
                                           out);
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
