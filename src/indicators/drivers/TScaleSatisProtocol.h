#pragma once

#include "Transmission.h"

// What the T-Scale BWS-M and Satis STB-7 drivers share: their line framing and how a reading is taken.
namespace TScaleSatis {
// Stability thresholds: with the indicator's status, and of the Satis value line without one.
constexpr qint64 kStableAfterMs = 1500;
constexpr qint64 kValueLineStableAfterMs = 2000;
// The continuous frames: the status frame (T-Scale, Satis format 1) and the Satis value line (format 2).
constexpr int kStatusFrameLength = 18;
constexpr int kValueLineLength = 12;

// Takes the next line of exactly length characters, its LF last, off the front of the buffer; lines of any other
// length are dropped at their LF. A line that has grown too long without its LF is kept short so that it is still
// dropped when its LF comes. False while no such line is complete.
bool TakeLine(QByteArray &buffer, int length, QByteArray &line);

// Takes a converted value: "NT" in kind reads it as the net weight (value kind 1), anything else as the gross weight
// (value kind 2); the tare is 0. Stable once the weight has stayed the same for longer than thresholdMs, and only
// while the indicator's status is "ST".
void ApplyValue(TTransmission &driver, TStabilityTracker &tracker, double value, const QByteArray &kind,
                const QByteArray &status, qint64 thresholdMs);

// Reads the value of an 18-character status frame (status 1-2, "NT" 4-5, sign 7, value 8-14) into the driver; false
// when it does not convert, which clears IsWeightValid.
bool ReadStatusFrame(TTransmission &driver, TStabilityTracker &tracker, const QByteArray &frame);
} // namespace TScaleSatis
