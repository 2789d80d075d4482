#include "IhgTmiProtocol.h"

void TIhgTmiProtocol::ReadFrame(TTransmission &driver, const QByteArray &frame, TStabilityTracker *tracker)
{
    const QByteArray status = frame.left(2);
    if (status == "OL") {
        driver.IsOutOfRange = true;
        return;
    }
    if (status != "ST" && status != "US")
        return;
    driver.IsOutOfRange = false;
    const QByteArray sign = TTransmission::Field(frame, 7) == "-" ? QByteArrayLiteral("-") : QByteArray();
    double value = 0;
    if (!TTransmission::ConvertValue(sign + TTransmission::TrimBytes(TTransmission::Field(frame, 8, 7)), value)) {
        driver.IsWeightValid = false;
        return;
    }
    if (value == 0)
        value = 0; // no negative zero
    driver.IsWeightValid = true;
    driver.ValueKind = TTransmission::Field(frame, 4, 2) == "NT" ? 1 : 2;
    driver.GrossValue = value;
    driver.NetValue = value;
    driver.TareValue = driver.GrossValue - driver.NetValue;
    if (!tracker) {
        driver.IsStable = status == "ST";
        return;
    }
    const qint64 now = driver.MillisecondsSinceStart();
    tracker->Update(driver.GrossValue, driver.NetValue, now);
    driver.IsStable = status == "ST" && tracker->IsStableAt(now, TTransmission::kStableAfterMs);
}
