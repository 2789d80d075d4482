#pragma once

#include "TransmissionLink.h"

#include <QList>

#include <span>

class TClock;
class TTransmission;

enum class TTransport
{
    Serial,
    TcpIp,
};

// One driver class: the indicator type and transport it serves and how to make it. The creator takes a link of
// the transport's kind (nullptr: a real port or socket) and gives nullptr for a link of the other kind.
struct TDriverEntry
{
    int TypeId;
    TTransport Transport;
    const char *ClassName;
    TTransmission *(*Create)(TLink *link, TClock *clock, QObject *parent);
};

// Every driver the program has, looked up by indicator type and transport. The probe, the fuzz target, the
// benchmark and the driver factory read it.
class TDriverRegistry
{
public:
    static std::span<const TDriverEntry> Entries();
    // nullptr when no driver serves the type on that transport.
    static const TDriverEntry *Find(int typeId, TTransport transport);
    static TTransmission *Create(int typeId, TTransport transport, TLink *link = nullptr, TClock *clock = nullptr,
                                 QObject *parent = nullptr);
};

// The table itself, one row per driver class, kept with the drivers.
std::span<const TDriverEntry> DriverTable();

// A creator for the table: Driver(LinkType *link, TClock *clock, QObject *parent).
template <typename Driver, typename LinkType> TTransmission *MakeDriver(TLink *link, TClock *clock, QObject *parent)
{
    LinkType *typed = nullptr;
    if (link) {
        typed = qobject_cast<LinkType *>(link);
        if (!typed)
            return nullptr;
    }
    return new Driver(typed, clock, parent);
}
