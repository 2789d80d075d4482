#pragma once

#include "SimIndicator.h"

// Caisun XK315A1 addressed by commands: STX, three letters, the address byte, the checksum of the driver, CR. A
// request with a wrong checksum or for another address is not answered.
// - "RDN" net, "RDT" tare: STX, the command's last two letters, six value characters last digit first ("05.210" for
//   12.50), the status byte (40 hex stable, 10 hex out of range, on 20 hex), the checksum of bytes 2 to 10, CR
//   (12 bytes); an error sends dashes for the value;
// - "ZER" zero, "TAR" tare: the request echoed.
class TSimCaisun : public TSimIndicator
{
public:
    QList<QByteArray> Receive(const QByteArray &bytes) override;
    double DisplayMax() const override { return FieldMax(6); }

private:
    QByteArray Reading(const QByteArray &command, double value) const;
};

// Caisun XK315A1 continuous output: "=" and the gross in seven characters with leading zeros ("0012.50",
// "-003.25"); dashes when it does not fit or on an error.
class TSimCaisunAuto : public TSimIndicator
{
public:
    QList<QByteArray> Receive(const QByteArray &) override { return {}; }
    double DisplayMax() const override { return FieldMax(7); }
    bool IsContinuous() const override { return true; }
    QByteArray StreamFrame() override;
};
