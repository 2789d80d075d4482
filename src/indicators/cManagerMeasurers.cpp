/*
 * Holds the indicator types, connection kinds and serial choices in one shared manager and answers
 * questions about them. The type and connection lists come from Service at the first request,
 * guarded by a flag each, and the lookups by type all go through FindMeasurer, so a caller never
 * has to load anything first. The serial choices are numbered by position in the constructor, and
 * the static FromId functions turn such a number back into a port setting. The names in the
 * constructor and the values of the enums must therefore stay in the same order.
 */
#include "cManagerMeasurers.h"

#include "uMessageKeys.h"

#include <initializer_list>

namespace {

TManagerMeasurers *g_instance = nullptr;

// Numbers the names from 1 in the given order, so "8" in the data bits list gets id 4. A name
// inserted in the middle shifts the ids behind it, and with them the setting a stored id stands
// for.
void FillChoices(TObjectList<TItemDBBase> &list, std::initializer_list<const char *> names)
{
    int id = 0;
    for (const char *name : names) {
        auto *item = new TItemDBBase();
        item->SetId(++id);
        item->SetName(QLatin1String(name));
        // Cleared after the setters, so a fresh choice does not count as edited.
        item->SetIsModified(false);
        list.Add(item);
    }
}

// Menu settings of the offered types on a serial connection, in the order the indicator's menu shows them.
struct TMenuRow
{
    int TypeId;
    const char *Name;
    const char *Value;
};

// A type may have several rows, which are shown in table order, or none: type 37 has three and
// type 15 has none.
constexpr TMenuRow MenuRows[] = {
    {23, "Communication", "C18=4"},
    {24, "Communication", "C18=3"},
    {27, "Mode", "ASf"},
    {28, "Mode", "Cont"},
    {29, "UF-6", "2"},
    {30, "UF-6", "5"},
    {33, "SErIAL/RS232/ContIn", "nod t"},
    {33, "SErIAL/RS232/ContIn/HErtZ", "10"},
    {34, "SErIAL/RS232/ContIn", "nod td"},
    {34, "SErIAL/RS232/ContIn/HErtZ", "10"},
    {35, "SErIAL/RS232/ContIn", "rIP"},
    {36, "SErIAL/RS232/ContIn", "HdrIP, HdrIPn"},
    {37, "SErIAL/RS232", "MOdbuS"},
    {37, "SErIAL/RS232/MOdbuS/ADR", "1"},
    {37, "SErIAL/RS232/MOdbuS/Delay", "0"},
    {38, "SErIAL/RS232", "ASCII"},
    {38, "SErIAL/RS232/ASCII", "nodU60, nod td"},
    {38, "SErIAL/RS232/ASCII/ADR", "1"},
    {38, "SErIAL/RS232/ASCII/Delay", "0"},
};

} // namespace

TManagerMeasurers *TManagerMeasurers::Instance()
{
    if (!g_instance)
        g_instance = new TManagerMeasurers();
    return g_instance;
}

void FreeManagerMeasurers()
{
    TManagerMeasurers *instance = g_instance;
    // The pointer is cleared before the delete, so it never refers to a manager that is being
    // destroyed.
    g_instance = nullptr;
    delete instance;
}

TManagerMeasurers::TManagerMeasurers()
{
    // "Custom" takes id 1, which puts 9600 at id 8; BaudRateFromId subtracts 1 again and gets enum
    // value 7.
    FillChoices(BaudRates, {"Custom", "110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400",
                            "56000", "57600", "115200", "128000", "256000"});
    FillChoices(DataBits, {"5", "6", "7", "8"});
    FillChoices(FlowControls, {"Hardware", "Software", "None", "Custom"});
    FillChoices(Parities, {"None", "Odd", "Even", "Mark", "Space"});
    FillChoices(StopBits, {"1", "1.5", "2"});
}

TManagerMeasurers::~TManagerMeasurers() = default;

const TObjectList<TMeasurer> &TManagerMeasurers::GetMeasurers()
{
    // FindMeasurer hands out pointers into this list, so they rely on the list not being filled a
    // second time.
    if (MeasurersNeedLoad) {
        Service.GetMeasurers(Measurers);
        MeasurersNeedLoad = false;
    }
    return Measurers;
}

const TObjectList<TMeasurerConnection> &TManagerMeasurers::GetConnections()
{
    if (ConnectionsNeedLoad) {
        Service.GetConnections(Connections);
        ConnectionsNeedLoad = false;
    }
    return Connections;
}

TMeasurer *TManagerMeasurers::FindMeasurer(int typeId)
{
    for (TMeasurer *measurer : GetMeasurers())
        if (measurer->Id() == typeId)
            return measurer;
    return nullptr;
}

bool TManagerMeasurers::SupportsAlibi(int typeId)
{
    const TMeasurer *measurer = FindMeasurer(typeId);
    return measurer && measurer->HasAlibiMemory;
}

bool TManagerMeasurers::SupportsTare(int typeId)
{
    const TMeasurer *measurer = FindMeasurer(typeId);
    return measurer && measurer->HasTaring;
}

bool TManagerMeasurers::SupportsZero(int typeId)
{
    const TMeasurer *measurer = FindMeasurer(typeId);
    return measurer && measurer->HasZeroing;
}

QString TManagerMeasurers::GetHelpText(int typeId, int connectionKind) const
{
    return Service.GetHelpText(typeId, connectionKind);
}

void TManagerMeasurers::GetRecommendedSettings(int typeId, int connectionKind, TObjectList<TItemMeasurerSetting> &list)
{
    // Cleared before the lookup, so an unknown type leaves an empty list and not the rows of the
    // type shown before.
    list.Clear();
    const TMeasurer *measurer = FindMeasurer(typeId);
    if (!measurer)
        return;
    auto yesNo = [](bool value) { return value ? strtxtServiceMeasurer_003 : strtxtServiceMeasurer_004; };
    // A fixed address of -1 means the type has none, and a text takes the place of the number;
    // type 19 shows "1".
    list.Add(new TItemMeasurerSetting(strtxtServiceMeasurer_001, measurer->FixedAddress == -1
                                                                     ? strtxtServiceMeasurer_011
                                                                     : QString::number(measurer->FixedAddress)));
    list.Add(new TItemMeasurerSetting(strtxtServiceMeasurer_002, yesNo(measurer->HasAlibiMemory)));
    list.Add(new TItemMeasurerSetting(strtxtServiceMeasurer_012, yesNo(measurer->HasTaring)));
    list.Add(new TItemMeasurerSetting(strtxtServiceMeasurer_013, yesNo(measurer->HasZeroing)));
    list.Add(new TItemMeasurerSetting(strtxtServiceMeasurer_014, yesNo(measurer->HasTcpIp)));
    if (connectionKind != 1)
        return;
    // On a serial connection type 37 ends up with eight rows, five general ones and three from the
    // table; over TCP/IP it would stop at the five.
    for (const TMenuRow &row : MenuRows)
        if (row.TypeId == typeId)
            list.Add(new TItemMeasurerSetting(QLatin1String(row.Name), QLatin1String(row.Value)));
}

TBaudRate TManagerMeasurers::BaudRateFromId(int id)
{
    // The range is checked before the cast, so ids such as 0 or 17 cannot become a value outside
    // the enum.
    if (id >= 1 && id <= int(TBaudRate::br256000) + 1)
        return TBaudRate(id - 1);
    return TBaudRate::br9600;
}

TDataBits TManagerMeasurers::DataBitsFromId(int id)
{
    if (id >= 1 && id <= int(TDataBits::dbEight) + 1)
        return TDataBits(id - 1);
    return TDataBits::dbEight;
}

TFlowControl TManagerMeasurers::FlowControlFromId(int id)
{
    switch (id) {
    case 1:
        return TFlowControl::fcHardware;
    case 2:
        return TFlowControl::fcSoftware;
    case 4:
        return TFlowControl::fcCustom;
    // Id 3, "None", has no case of its own and lands here together with the unknown ids.
    default:
        return TFlowControl::fcNone;
    }
}

TParity TManagerMeasurers::ParityFromId(int id)
{
    if (id >= 1 && id <= int(TParity::prSpace) + 1)
        return TParity(id - 1);
    return TParity::prNone;
}

TStopBits TManagerMeasurers::StopBitsFromId(int id)
{
    // Ids start at 1 and the enum at 0: id 3, the choice "2", becomes TStopBits(2).
    if (id >= 1 && id <= int(TStopBits::sbTwo) + 1)
        return TStopBits(id - 1);
    return TStopBits::sbOne;
}
