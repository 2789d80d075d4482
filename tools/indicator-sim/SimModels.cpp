#include "SimIndicator.h"
#include "SimRinstrum.h"

// The simulated indicator types. A driver issue that adds a type adds its model and its row here.
const QList<TSimModelRow> &SimModels()
{
    static const QList<TSimModelRow> rows = {
        {2, "Rinstrum R420", true, true, [] { return std::make_unique<TSimRinstrumR420>(); }},
        {15, "Rinstrum R320", true, false, [] { return std::make_unique<TSimRinstrumR320>(); }},
        {22, "Rinstrum Auto", true, false, [] { return std::make_unique<TSimRinstrumAuto>(); }},
    };
    return rows;
}
