#pragma once

#include "Transmission.h"

// The R420 command protocol, shared by the serial and the TCP driver. The read state selects the register the next
// read asks for: 0 or 3 the displayed weight (0026), 1 the net weight (0027), 2 the tare (0028). A weight reading
// whose status is not one of the status letters is no reading.
class TRinstrumR420Protocol
{
public:
    int ReadState = 0;
    TStabilityTracker Tracker;

    // The request for the kind, with the address prefix ("21" for address 1). A tare request moves the read state
    // to the tare register when a tare is known, else to the net register.
    QByteArray Request(const TTransmission &driver, TRequestKind kind);
    // Reads a complete answer to the pending request from the buffer into the driver's fields; false while the
    // buffer holds no such answer.
    bool Parse(TTransmission &driver, const QByteArray &buffer);

    // The value of a reading of the Rinstrum command protocols (R420 and R320): the register and ":" at 1-9, the
    // sign at 10 and the value at 11-16; what follows (unit, status) differs with the reading's length. False when the
    // ":" is not at 9 (a character lost or gained before the value) or the value does not convert.
    static bool ReadingValue(const QByteArray &answer, double &value);

    // The status letter of an R420 weight reading and of the continuous output: "O" and "U" out of range, "E" error,
    // "M" motion, "N" net, "G" gross. Sets the range and validity the letter gives; true when the value is to be read
    // ("M", "N" and "G"). A letter the indicator does not send makes the reading not valid.
    static bool TakeStatus(TTransmission &driver, char status);

private:
    bool ParseWeight(TTransmission &driver, const QByteArray &buffer);
};
