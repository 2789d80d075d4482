#pragma once

#include "InMemoryLinks.h"
#include "TManualClock.h"
#include "Transmission.h"

#include <QStringList>

// What a consumer reads of a driver, on one line: "g=12.34 n=10 t=2.34 v=1 s=0 r=0 k=1".
inline QString ReadingText(const TTransmission &d)
{
    return QStringLiteral("g=%1 n=%2 t=%3 v=%4 s=%5 r=%6 k=%7")
        .arg(d.GrossValue)
        .arg(d.NetValue)
        .arg(d.TareValue)
        .arg(int(d.IsWeightValid))
        .arg(int(d.IsStable))
        .arg(int(d.IsOutOfRange))
        .arg(d.ValueKind);
}

// A serial driver on an in-memory line and a manual clock, connected, with the scale's decimals; every change event
// is logged as ReadingText.
template <typename Driver> struct TSerialDriverRig
{
    TManualClock clock;
    TMemorySerialLink *link = new TMemorySerialLink;
    Driver driver{link};
    QStringList events;

    explicit TSerialDriverRig(int decimals = 2, int address = 1)
    {
        driver.PortName = QStringLiteral("/dev/ttyTEST");
        driver.Decimals = decimals;
        driver.Address = address;
        QObject::connect(&driver, &TTransmission::OnChange, [this] { events << ReadingText(driver); });
        driver.Connect();
    }
    // The next poll tick; what the driver wrote on it.
    QByteArray poll()
    {
        clock.Advance(TTransmission::kPollIntervalMs);
        return link->takeWritten();
    }
    void feed(const QByteArray &bytes) { link->feed(bytes); }
    QString reading() const { return ReadingText(driver); }
};
