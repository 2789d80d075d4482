#pragma once

#include "Transmission.h"

// The frames of the RVK indicators, read into a driver's fields. Positions count from 1.
class TRvkProtocol
{
public:
    // Line frame, up to its CR: status "ST", "US" or "OL" at 1-2, separators (any character, commas as a rule) at 3
    // and 6, value kind "GS", "NT" or "TR" at 4-5, sign "+", "-" or blank at 7, value at 8-14 (blanks around the
    // number, a short value followed by the unit), unit and the like from 15 on. 14 to 30 characters. A frame whose
    // value does not convert, or whose minus stands at 6 before a blank sign (a character lost before the sign),
    // clears the values and IsWeightValid.
    static constexpr int kLineFrameMin = 14;
    static constexpr int kLineFrameMax = 30;
    static void ReadLineFrame(TTransmission &driver, const QByteArray &frame);

    // VY line, up to its CR LF: as the line frame (separators and sign included), the value at 8-14 with blanks
    // around it and no unit in it, and "OL" or "UL" at 12-13 for out of range. 16 to 30 characters.
    static constexpr int kVyFrameMin = 16;
    static constexpr int kVyFrameMax = kLineFrameMax;
    static void ReadVyFrame(TTransmission &driver, const QByteArray &frame);

    // Gross and net of a VZ frame or printout, each a sign ("+", "-" or blank) and a 6-character value behind it,
    // with the tare as their difference; never out of range. False when either does not convert: IsWeightValid is
    // then cleared and the values stay.
    static bool ReadVzReading(TTransmission &driver, const QByteArray &frame, int grossSignPos, int netSignPos);

private:
    // The value of a line frame or VY line as gross and net, tare 0; one that did not convert clears the values.
    static void TakeLineValue(TTransmission &driver, bool converted, double value);
    // "NT" 1, "GS" 2, "TR" 3; anything else leaves the kind as it was.
    static void ReadValueKind(TTransmission &driver, const QByteArray &frame);
};
