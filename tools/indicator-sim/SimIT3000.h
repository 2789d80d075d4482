#pragma once

#include "SimIndicator.h"

// IT3000 in command mode. Requests are "<..>": "<RM>" reads, "<RN>" reads with the next alibi number, "<SZ>"
// zeroes, "<TA>" and "<TC>" work the tare key (a short acknowledgement ending in CR LF). A reading is 49 characters:
// "<", two digits, motion at 4 ("1" moving), the alibi number at 19-22, gross at 24-31, tare at 32-39, net at 40-47,
// CR LF; "<12>" and CR LF when the weight is out of range.
class TSimIT3000 : public TSimIndicator
{
public:
    QList<QByteArray> Receive(const QByteArray &bytes) override;
    double DisplayMax() const override { return FieldMax(8); }

private:
    QByteArray Answer(const QByteArray &request);
    QByteArray Reading(int alibiNbr) const;

    int m_alibiNbr = 0;
};

// IT 3000 Auto: 17-character lines, status "SD" in motion ("ST" at rest), the shown value in 10 characters (eight
// dashes when out of range), " kg" and CR LF. Net while a tare is held, gross otherwise.
class TSimIT3000Auto : public TSimIndicator
{
public:
    QList<QByteArray> Receive(const QByteArray &) override { return {}; }
    double DisplayMax() const override { return FieldMax(10); }
    bool IsContinuous() const override { return true; }
    QByteArray StreamFrame() override;
};

// The Toledo byte frame: STX, status A (decimal code 2), status B (bit 0 net, 1 negative, 2 out of range, 3
// motion), status C, the weight and the tare in 6 characters each, CR and a checksum byte: 18 bytes.
class TSimIT3000Toledo : public TSimIndicator
{
public:
    QList<QByteArray> Receive(const QByteArray &) override { return {}; }
    double DisplayMax() const override { return FieldMax(6); }
    bool IsContinuous() const override { return true; }
    QByteArray StreamFrame() override;
};
