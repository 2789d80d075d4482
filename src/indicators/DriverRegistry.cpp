/*
 * Finds a driver's row by a linear search of the table, the first match winning, and makes the
 * driver through that row's function.
 */
#include "DriverRegistry.h"

std::span<const TDriverEntry> TDriverRegistry::Entries()
{
    return DriverTable();
}

const TDriverEntry *TDriverRegistry::Find(int typeId, TTransport transport)
{
    for (const TDriverEntry &entry : DriverTable()) {
        if (entry.TypeId == typeId && entry.Transport == transport)
            return &entry;
    }
    return nullptr;
}

// Null also comes back when the row's creator refuses the link.
TTransmission *TDriverRegistry::Create(int typeId, TTransport transport, TLink *link, TClock *clock, QObject *parent)
{
    const TDriverEntry *entry = Find(typeId, transport);
    return entry ? entry->Create(link, clock, parent) : nullptr;
}
