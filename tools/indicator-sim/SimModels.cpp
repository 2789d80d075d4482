#include "SimCaisun.h"
#include "SimIndicator.h"
#include "SimLaumas.h"
#include "SimRinstrum.h"
#include "SimTScale.h"

// The simulated indicator types. A driver issue that adds a type adds its model and its row here.
const QList<TSimModelRow> &SimModels()
{
    static const QList<TSimModelRow> rows = {
        {2, "Rinstrum R420", true, true, [] { return std::make_unique<TSimRinstrumR420>(); }},
        {15, "Rinstrum R320", true, false, [] { return std::make_unique<TSimRinstrumR320>(); }},
        {22, "Rinstrum Auto", true, false, [] { return std::make_unique<TSimRinstrumAuto>(); }},
        {25, "Caisun XK315A1", true, false, [] { return std::make_unique<TSimCaisun>(); }},
        {26, "Caisun XK315A1 Auto", true, false, [] { return std::make_unique<TSimCaisunAuto>(); }},
        {27, "T-Scale BWS-M", true, false, [] { return std::make_unique<TSimTScale>(TSimTScale::TFormat::Polled); }},
        {28, "T-Scale BWS-M Auto", true, false,
         [] { return std::make_unique<TSimTScale>(TSimTScale::TFormat::StatusLine); }},
        {29, "Satis STB-7 F1", true, false,
         [] { return std::make_unique<TSimTScale>(TSimTScale::TFormat::StatusLine); }},
        {30, "Satis STB-7 F2", true, false,
         [] { return std::make_unique<TSimTScale>(TSimTScale::TFormat::ValueLine); }},
        {33, "Laumas WDESK-L frame 1", true, false, [] { return std::make_unique<TSimLaumasContinuous>(1); }},
        {34, "Laumas WDESK-L frame 2", true, false, [] { return std::make_unique<TSimLaumasContinuous>(2); }},
        {35, "Laumas WDESK-L frame 3", true, false, [] { return std::make_unique<TSimLaumasContinuous>(3); }},
        {36, "Laumas WDESK-L frame 4", true, false, [] { return std::make_unique<TSimLaumasContinuous>(4); }},
        {37, "Laumas WDESK-L Modbus", true, false, [] { return std::make_unique<TSimLaumasModbus>(); }},
        {38, "Laumas WDESK-L ASCII", true, false, [] { return std::make_unique<TSimLaumasAscii>(); }},
    };
    return rows;
}
