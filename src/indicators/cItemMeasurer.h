#pragma once

#include "uItemDbBase.h"

// An indicator type: Id is the type id, Name the display name.
class TMeasurer : public TItemDBBase
{
    Q_OBJECT
public:
    explicit TMeasurer(QObject *parent = nullptr);
    ~TMeasurer() override;

    // The indicator keeps an alibi (verification) memory and answers alibi requests.
    bool HasAlibiMemory = false;
    // The driver can send a tare command.
    bool HasTaring = false;
    // The driver can send a zero command.
    bool HasZeroing = false;
    // A TCP/IP driver exists besides the serial one.
    bool HasTcpIp = false;
    // The address the driver must use; -1: none, the scale's own address applies.
    int FixedAddress = -1;
};

// A connection kind of a scale: 1 serial port, 2 TCP/IP, 3 virtual.
class TMeasurerConnection : public TItemDBBase
{
    Q_OBJECT
public:
    explicit TMeasurerConnection(QObject *parent = nullptr);
    ~TMeasurerConnection() override;
};
