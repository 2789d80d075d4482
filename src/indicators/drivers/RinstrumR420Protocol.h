#pragma once

#include "Transmission.h"

// The R420 command protocol, shared by the serial and the TCP driver. The read state selects the register the next
// read asks for: 0 or 3 the displayed weight (0026), 1 the net weight (0027), 2 the tare (0028). A weight reading
// whose status is not one of "O", "U", "E", "M", "N" and "G" is no reading.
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
    // sign at 10, the value at 11-16 and a blank at 17 before the unit. False when the answer does not have that
    // shape (a character lost or gained shifts the ":" or the blank) or the value does not convert.
    static bool ReadingValue(const QByteArray &answer, double &value);

private:
    bool ParseWeight(TTransmission &driver, const QByteArray &buffer);
};
