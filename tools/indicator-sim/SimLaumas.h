#pragma once

#include "SimIndicator.h"

// Laumas WDESK-L continuous output, frames 1 to 4:
// - frame 1: the gross in counts of the last digit, six characters ("-00325"), CR LF; "^^^^^^" out of range;
// - frames 2 and 3: 19 characters, "&" first, CR LF last, the gross in counts at 3-8 (frame 2) or 10-15 (frame 3);
//   "O-L" out of range;
// - frame 4: as frame 3 with the gross as shown (" 12.50"); "######" out of range.
// An indicator error sends "ERR" in place of the value.
class TSimLaumasContinuous : public TSimIndicator
{
public:
    explicit TSimLaumasContinuous(int frameNumber)
        : m_frameNumber(frameNumber)
    {}
    QList<QByteArray> Receive(const QByteArray &) override { return {}; }
    double DisplayMax() const override;
    bool IsContinuous() const override { return true; }
    QByteArray StreamFrame() override;

private:
    int m_frameNumber;
};

// Laumas WDESK-L over Modbus RTU, slave 1. Requests with a wrong CRC are not answered.
// - function 3, 8 registers from 6: 01 03 10, the status word (bits 0 overload, 1 error, 7 gross negative, 8 net
//   negative, 10 net shown, 11 stable), gross and net in counts (unsigned 32-bit), two empty registers, the division
//   code in the low byte of register 13 (4, 7, 10, 13, 16 for 0 to 4 decimals), CRC;
// - function 16, 100 written to register 5: zeroes; the echo of the first six bytes with its CRC.
class TSimLaumasModbus : public TSimIndicator
{
public:
    QList<QByteArray> Receive(const QByteArray &bytes) override;
    double DisplayMax() const override { return CountsMax(4294967295.0); }

private:
    QByteArray ReadAnswer() const;
};

// Laumas WDESK-L over its ASCII protocol, address 1; requests end with CR:
// - "$01D45": the decimals, "&01" and the digit, four more characters, CR (9 characters);
// - "$01n6F": the weight, "&01", six characters of counts, "n" for net while a tare is held or "t" for gross, three
//   more characters, CR (14 characters); "O-L" on overload, "O-F" on an error;
// - "$01ZERO03": zeroes; "&01OK" CR.
class TSimLaumasAscii : public TSimIndicator
{
public:
    QList<QByteArray> Receive(const QByteArray &bytes) override;
    double DisplayMax() const override { return CountsMax(999999); }

private:
    QByteArray Answer(const QByteArray &request);
};
