/*
 * Cuts lines of one fixed length out of a receive buffer and turns a status frame into a weight,
 * value kind and stability flag on the driver. ReadStatusFrame converts the fields and passes only
 * a good value on to ApplyValue, which feeds the tracker. Nothing is kept here between calls:
 * buffer, driver and tracker belong to the caller.
 */
#include "TScaleSatisProtocol.h"

namespace TScaleSatis {

bool TakeLine(QByteArray &buffer, int length, QByteArray &line)
{
    for (;;) {
        const qsizetype end = buffer.indexOf('\n');
        if (end < 0) {
            // Already too long for a line: its LF will find it longer still.
            if (buffer.size() > length)
                buffer.truncate(length);
            return false;
        }
        line = buffer.left(end + 1);
        // Removed before its length is judged, so a line of the wrong length is gone and the loop
        // moves on.
        buffer.remove(0, end + 1);
        if (line.size() == length)
            return true;
    }
}

void ApplyValue(TTransmission &driver, TStabilityTracker &tracker, double value, const QByteArray &kind,
                const QByteArray &status, qint64 thresholdMs)
{
    driver.ValueKind = kind == "NT" ? 1 : 2;
    driver.SetSingleValue(value);
    const qint64 now = driver.MillisecondsSinceStart();
    // Fed whatever the status says: the status gates only the result below, not the tracker's
    // timing.
    tracker.Update(driver.GrossValue, driver.NetValue, now);
    driver.IsStable = tracker.IsStableAt(now, thresholdMs) && status == "ST";
}

bool ReadStatusFrame(TTransmission &driver, TStabilityTracker &tracker, const QByteArray &frame)
{
    double value = 0;
    // On failure the tracker and IsStable are left as the last good frame set them.
    if (!TTransmission::ConvertSignedValue(TTransmission::Field(frame, 7), TTransmission::Field(frame, 8, 7), value)) {
        driver.IsWeightValid = false;
        return false;
    }
    driver.IsWeightValid = true;
    ApplyValue(driver, tracker, value, TTransmission::Field(frame, 4, 2), TTransmission::Field(frame, 1, 2),
               kStableAfterMs);
    return true;
}

} // namespace TScaleSatis
