#pragma once

#include "Transmission.h"

#include <functional>

// The Sarvo display output, shared by the serial and the TCP driver: a continuous frame of 22 bytes, STX, the value
// in 6 characters (six underscores or six at signs: out of range), status A at 13 ("&", "'" or "%": at rest), status
// B at 18 ("1" net, "0" gross), CR LF at 20-21 and EOT at 22. Stability is judged in software with 2000 ms, and only
// while status A reports rest.
class TSarvoDisplayProtocol
{
public:
    static constexpr int kFrameLength = 22;
    // More bytes than this without a frame are dropped at once (TCP).
    static constexpr int kMaxUnframed = 150;
    static constexpr qint64 kStableAfterMs = 2000;

    TStabilityTracker Tracker;

    // Serial: every complete frame of the buffer, in order; an STX that does not begin a frame is dropped with the
    // bytes before it, a started frame waits. Calls frameDone after each frame and stops when it returns false.
    bool ParseSerial(TTransmission &driver, QByteArray &buffer, const std::function<bool()> &frameDone);
    // TCP: only the first STX of the buffer starts a frame, up to the first EOT after it; a buffer of 22 bytes with
    // CR LF at 20-21 is read. A malformed frame stays until the next poll tick or timeout empties the buffer.
    bool ParseTcp(TTransmission &driver, QByteArray &buffer);

private:
    void ReadFrame(TTransmission &driver, const QByteArray &frame);
};
