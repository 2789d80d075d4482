#pragma once

#include "Transmission.h"

#include <functional>

// The IT3000 command protocol, shared by the serial and the TCP driver. Requests: "<SZ>" zero, "<TA>" tare ("<TC>"
// when a tare is known), "<RN>" alibi, "<RM>" read. An answer runs from "<" to the first CR LF after it and is longer
// than 4 characters: motion at 4 ("1"), the alibi number at 19-22, gross at 24-31, tare at 32-39, net at 40-47;
// "<12>" reports the weight out of range; any answer acknowledges a zero or tare command. Stability comes from the
// indicator.
class TIT3000Protocol
{
public:
    // An answer without CR LF this many characters after its "<" is dropped.
    static constexpr int kLongestAnswer = 132;
    // The last position of the net field.
    static constexpr int kNetEnd = 47;

    QByteArray Request(const TTransmission &driver, TRequestKind kind) const;
    // Reads every complete answer of the buffer in order, calling frameDone after each; stops early when frameDone
    // returns false. Bytes before a "<" are dropped, a started answer waits. True when an answer was read.
    bool Parse(TTransmission &driver, QByteArray &buffer, const std::function<bool()> &frameDone);

private:
    void ReadAnswer(TTransmission &driver, const QByteArray &answer);
};
