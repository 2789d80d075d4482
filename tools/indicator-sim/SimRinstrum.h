#pragma once

#include "SimIndicator.h"

// R420 in command mode. Requests are "<prefix><command>;" with the prefix the address plus 32 in two hexadecimal
// digits; answers carry the address plus 128 and end in CR LF.
// - 050026 gross reading, 050027 net reading (23 characters: sign at 10, value at 11-16, status at 21);
// - 050028 tare reading (21 characters, no status);
// - 120008:0B zero, 120008:0C tare (15-character acknowledgement), 120008:0E alibi (73 characters, the alibi number
//   at 16-24).
class TSimRinstrumR420 : public TSimIndicator
{
public:
    QList<QByteArray> Receive(const QByteArray &bytes) override;
    double DisplayMax() const override { return FieldMax(6); }

private:
    QByteArray Answer(const QByteArray &request);
    QByteArray WeightReading(const QByteArray &header, double value, char kind) const;
    QByteArray TareReading(const QByteArray &header) const;
    QByteArray Alibi(const QByteArray &header);

    int m_alibiNbr = 0;
};

// R320 in command mode: fixed requests beginning with "20", each ended by LF CR; answers end in CR LF.
// - 20050021: status (22 characters: 2 at 16 out of range; at 17 8 error, 1 motion, 0 steady);
// - 20050026: gross "G", 20050027: net "N", 20050028: tare "T" (22 characters: sign at 10, value at 11-16, the
//   letter at 20; dashes when the value does not fit);
// - 20120008:8002:: zero, 20120008:8003 tare (a short acknowledgement).
class TSimRinstrumR320 : public TSimIndicator
{
public:
    QList<QByteArray> Receive(const QByteArray &bytes) override;
    double DisplayMax() const override { return FieldMax(6); }

private:
    QByteArray Answer(const QByteArray &request);
};

// Continuous output: STX, sign, seven value characters, status (O/U overload, E error, M motion, N net, G gross), ETX.
// Net is sent while a tare is held, gross otherwise.
class TSimRinstrumAuto : public TSimIndicator
{
public:
    QList<QByteArray> Receive(const QByteArray &bytes) override;
    double DisplayMax() const override { return FieldMax(7); }
    bool IsContinuous() const override { return true; }
    QByteArray StreamFrame() override;
};
