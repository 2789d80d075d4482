/*
 * Cuts display frames out of the received bytes and turns each into range, validity, value kind,
 * weight and stability on the driver. The serial path works through a stream and keeps an
 * unfinished tail, while the TCP path takes at most one frame per call and then empties the
 * buffer. Both end in ReadFrame and share the tracker, which carries the stability history from
 * frame to frame.
 */
#include "SarvoDisplayProtocol.h"

namespace {
constexpr char STX = 0x02;
constexpr char EOT = 0x04;

bool AtRest(char status)
{
    return status == '&' || status == '\'' || status == '%';
}
} // namespace

bool TSarvoDisplayProtocol::ParseSerial(TTransmission &driver, QByteArray &buffer,
                                        const std::function<bool()> &frameDone)
{
    bool consumed = false;
    for (;;) {
        const qsizetype start = buffer.indexOf(STX);
        if (start < 0) {
            buffer.clear();
            return consumed;
        }
        buffer.remove(0, start);
        // CR, LF and EOT at 20-22, as far as they have arrived.
        bool fits = true;
        for (int i = 19; i < kFrameLength && i < buffer.size(); ++i)
            fits = fits && buffer[i] == "\r\n\x04"[i - 19];
        if (!fits) {
            // Removing just this byte lets a later STX among the same bytes be tried as the real
            // start.
            buffer.remove(0, 1); // this STX begins no frame
            continue;
        }
        if (buffer.size() < kFrameLength)
            return consumed;
        const QByteArray frame = buffer.left(kFrameLength);
        buffer.remove(0, kFrameLength);
        ReadFrame(driver, frame);
        consumed = true;
        // The frame is already off the buffer here, so stopping loses nothing: later frames stay
        // for the next call.
        if (!frameDone())
            return consumed;
    }
}

bool TSarvoDisplayProtocol::ParseTcp(TTransmission &driver, QByteArray &buffer)
{
    const qsizetype start = buffer.indexOf(STX);
    if (start >= 0) {
        const qsizetype end = buffer.indexOf(EOT, start + 1);
        // Both ends count: an STX at index 3 needs its EOT at index 24.
        if (end >= 0 && end - start + 1 == kFrameLength)
            buffer = buffer.mid(start, kFrameLength);
    }
    if (buffer.size() == kFrameLength) {
        if (buffer[19] != '\r' || buffer[20] != '\n')
            return false;
        ReadFrame(driver, buffer);
        buffer.clear();
        return true;
    }
    if (buffer.size() > kMaxUnframed)
        buffer.clear();
    return false;
}

void TSarvoDisplayProtocol::ReadFrame(TTransmission &driver, const QByteArray &frame)
{
    const QByteArray field = TTransmission::Field(frame, 2, 6);
    if (field == "______" || field == "@@@@@@") {
        driver.IsOutOfRange = true; // the last values, stability and tracker stay
        return;
    }
    driver.IsOutOfRange = false;
    double value = 0;
    if (!TTransmission::ConvertValue(field, value)) {
        // The last weight stays in place but is marked not valid, and the tracker does not see
        // this frame.
        driver.IsWeightValid = false;
        return;
    }
    driver.IsWeightValid = true;
    const char kind = frame[17];
    if (kind == '1')
        driver.ValueKind = 1;
    else if (kind == '0')
        driver.ValueKind = 2;
    driver.SetSingleValue(value);
    const qint64 now = driver.MillisecondsSinceStart();
    // The tracker takes the new weight before it is asked, so the stability answer already
    // includes this reading.
    Tracker.Update(driver.GrossValue, driver.NetValue, now);
    driver.IsStable = AtRest(frame[12]) && Tracker.IsStableAt(now, kStableAfterMs);
}
