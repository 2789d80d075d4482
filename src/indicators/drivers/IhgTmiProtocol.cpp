/*
 * Judges the status first, then reads the value, and only then sets kind, weights and stability.
 * An early return leaves the previous weights in the driver, so IsOutOfRange and IsWeightValid
 * have to be looked at before them.
 */
#include "IhgTmiProtocol.h"

void TIhgTmiProtocol::ReadFrame(TTransmission &driver, const QByteArray &frame, TStabilityTracker *tracker)
{
    const QByteArray status = frame.left(2);
    if (status == "OL") {
        driver.IsOutOfRange = true;
        return;
    }
    if (status != "ST" && status != "US") {
        driver.IsWeightValid = false; // no status the indicator sends: the frame was damaged
        return;
    }
    driver.IsOutOfRange = false;
    double value = 0;
    if (!TTransmission::ConvertSignedValue(TTransmission::Field(frame, 7), TTransmission::Field(frame, 8, 7), value)) {
        driver.IsWeightValid = false;
        return;
    }
    driver.IsWeightValid = true;
    driver.ValueKind = TTransmission::Field(frame, 4, 2) == "NT" ? 1 : 2;
    driver.GrossValue = value;
    driver.NetValue = value;
    // The frame carries one value, stored as both gross and net, so the tare comes out as 0.
    driver.TareValue = driver.GrossValue - driver.NetValue;
    if (!tracker) {
        driver.IsStable = status == "ST";
        return;
    }
    const qint64 now = driver.MillisecondsSinceStart();
    tracker->Update(driver.GrossValue, driver.NetValue, now);
    driver.IsStable = status == "ST" && tracker->IsStableAt(now, TTransmission::kStableAfterMs);
}
