/*
 * Turns fixed tables into the item lists that the indicator manager keeps, and picks the help text
 * for a serial indicator. The list functions empty their target and add new items, so a repeated
 * call gives no duplicates. The ids are shared with the driver factory and the stored scale
 * settings, so they must keep their meaning, while the order of the rows affects only the display.
 */
#include "cServiceMeasurer.h"

#include "uMessageKeys.h"

namespace {

struct TMeasurerRow
{
    int Id;
    const char *Name;
    bool Alibi;
    bool Taring;
    bool Zeroing;
    bool TcpIp;
    // The address the driver must use, or -1 when it comes from the scale's own settings.
    int FixedAddress;
};

// The offered indicator types in display order. The types 4 to 14, 16, 21, 31, 32 and 40 have drivers but are not
// offered: a scale has one of them only when its settings file names it. The Laumas names have two blanks.
constexpr TMeasurerRow Measurers[] = {
    {15, "Rinstrum R320", false, true, true, false, -1},
    {2, "Rinstrum R420", true, true, true, true, -1},
    {22, "Rinstrum Auto", false, false, false, false, -1},
    {17, "Sarvo KM7", true, true, true, true, -1},
    {18, "Sarvo Display", false, false, false, true, -1},
    {19, "IT 3000", true, true, true, true, 1},
    {20, "IT 3000 Auto", false, false, false, false, 1},
    {24, "IHG TMI LP7510", false, true, true, false, -1},
    {23, "IHG TMI LP7510 Auto", false, false, false, false, -1},
    {25, "Caisun XK315A1", false, true, true, false, -1},
    {26, "Caisun XK315A1 Auto", false, false, false, false, -1},
    {27, "T-Scale BWS-M", false, false, true, false, -1},
    {28, "T-Scale BWS-M Auto", false, false, false, false, -1},
    {29, "Satis STB-7 Auto Format1", false, false, false, false, -1},
    {30, "Satis STB-7 Auto Format2", false, false, false, false, -1},
    {39, "Axis LONG print mode", false, false, false, false, -1},
    {37, "Laumas WDESK-L  command mode v1", false, false, true, false, 1},
    {38, "Laumas WDESK-L  command mode v2", false, false, true, false, 1},
    {33, "Laumas WDESK-L  continuous v1", false, false, false, false, 1},
    {34, "Laumas WDESK-L  continuous v2", false, false, false, false, 1},
    {35, "Laumas WDESK-L  continuous v3", false, false, false, false, 1},
    {36, "Laumas WDESK-L  continuous v4", false, false, false, false, 1},
};

// Creates an item with id and name for the caller to put into a list. The modified flag is cleared
// last, because setting the values may raise it.
template <typename T> T *NewItem(int id, const QString &name)
{
    auto *item = new T();
    item->SetId(id);
    item->SetName(name);
    item->SetIsModified(false);
    return item;
}

} // namespace

void TServiceMeasurer::GetConnections(TObjectList<TMeasurerConnection> &list) const
{
    list.Clear();
    // The factory picks the transport by these ids: 1 gives a serial driver, 2 a TCP/IP one, and 3
    // gets no driver.
    list.Add(NewItem<TMeasurerConnection>(1, QStringLiteral("Port COM")));
    list.Add(NewItem<TMeasurerConnection>(2, QStringLiteral("TCP/IP")));
    list.Add(NewItem<TMeasurerConnection>(3, QStringLiteral("Virtual")));
}

void TServiceMeasurer::GetMeasurers(TObjectList<TMeasurer> &list) const
{
    list.Clear();
    for (const TMeasurerRow &row : Measurers) {
        auto *measurer = NewItem<TMeasurer>(row.Id, QLatin1String(row.Name));
        // The abilities are copied one by one, so a new column in TMeasurerRow needs its own line
        // here. They decide what the settings page shows and, for the alibi memory, what the
        // driver is told to require.
        measurer->HasAlibiMemory = row.Alibi;
        measurer->HasTaring = row.Taring;
        measurer->HasZeroing = row.Zeroing;
        measurer->HasTcpIp = row.TcpIp;
        measurer->FixedAddress = row.FixedAddress;
        list.Add(measurer);
    }
}

QString TServiceMeasurer::GetHelpText(int typeId, int connectionKind) const
{
    if (connectionKind != 1)
        return QString();
    // The cases cover types that have drivers but are not in the offered table, and types with the
    // same text share a case. An offered type such as 15 therefore gets an empty string.
    switch (typeId) {
    case 4:
        return strtxtFormOneScaleSettings003;
    case 5:
    case 9:
    case 16:
        return strtxtFormOneScaleSettings008;
    case 6:
    case 11:
        return strtxtFormOneScaleSettings010;
    case 7:
    case 12:
    case 40:
        return strtxtFormOneScaleSettings016;
    case 8:
    case 13:
        return strtxtFormOneScaleSettings017;
    case 10:
    case 14:
        return strtxtFormOneScaleSettings018;
    default:
        return QString();
    }
}
