#pragma once

#include "SerialTransmission.h"

// RVK indicators that send the line frame (status, value kind, signed value, unit, CR) on a serial port, in one of
// three shapes: continuous output, command mode (the driver asks with "RW" CR LF) or print mode (a frame on the
// indicator's PRINT key). Every complete frame of a batch is read in turn. The continuous and command-mode drivers
// follow the RVK link rules: a lost indicator zeroes the values but leaves IsWeightValid as it was.
class TSerialRVK_LineFrame : public TSerialTransmission
{
    Q_OBJECT
public:
    TSerialRVK_LineFrame(TSerialShape shape, TSerialLink *link, TClock *clock, QObject *parent);

protected:
    QByteArray RequestBytes(TRequestKind) override { return QByteArrayLiteral("RW\r\n"); }
    bool Parse(const QByteArray &batch) override;
};
