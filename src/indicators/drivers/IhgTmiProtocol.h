#pragma once

#include "Transmission.h"

// The 18-character frame of the IHG TMI LP7510 indicators, positions from 1: status "ST" (stable), "US" (unstable)
// or "OL" (out of range) at 1-2 (any other status is no reading), "NT" at 4-5 for net (anything else gross), the sign
// "+", "-" or blank at 7, the value at 8-14, unit and line end at 15-18.
class TIhgTmiProtocol
{
public:
    static constexpr int kFrameLength = 18;

    // Reads the frame into the driver's fields. With a tracker, stability is judged in software (and only while
    // the status says stable); without one, it is the status.
    static void ReadFrame(TTransmission &driver, const QByteArray &frame, TStabilityTracker *tracker);
};
