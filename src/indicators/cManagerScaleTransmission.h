#pragma once

#include "DriverRegistry.h"

#include <QString>

#include <span>

class TScale;
class TTransmission;

// The holder of the one indicator driver of a scale window. The constructor is the driver factory: from the scale's
// indicator type and connection kind it picks the driver row, creates the driver and copies the port or host,
// decimals, serial settings, indicator address and alibi requirement into it. It does not connect the driver.
//
// No driver (Driver is nullptr) for the built-in test scale (id 2), a type outside 0 to 40, the types 0, 1 and 3, or
// a connection kind the type has no driver for (1 serial port, 2 TCP/IP; the virtual kind never has one). Settings
// the port or socket refuses show only when the consumer calls Connect.
class TManagerScaleTransmission
{
public:
    // drivers: the rows to pick from, which outlive the holder; the program's registry unless a test gives its own.
    explicit TManagerScaleTransmission(const TScale &scale,
                                       std::span<const TDriverEntry> drivers = TDriverRegistry::Entries());
    // Stops the driver without a change event: its OnChange receivers are disconnected, the driver disconnects and
    // is deleted from the event loop (a consumer may free the holder inside the driver's own event).
    ~TManagerScaleTransmission();
    TManagerScaleTransmission(const TManagerScaleTransmission &) = delete;
    TManagerScaleTransmission &operator=(const TManagerScaleTransmission &) = delete;

    // Owned; nullptr when the scale gets no driver.
    TTransmission *const Driver;
    // The row the driver was made from; nullptr with no driver.
    const TDriverEntry *const Entry;

    // What the factory applied, on one line: the class, the port with its serial settings or host:port, the
    // decimals, the address and the alibi requirement; "no driver" without one.
    QString Describe() const;

private:
    struct TCreated
    {
        TTransmission *Driver = nullptr;
        const TDriverEntry *Entry = nullptr;
    };
    TManagerScaleTransmission(const TScale &scale, TCreated created);
    static TCreated Create(const TScale &scale, std::span<const TDriverEntry> drivers);
};
