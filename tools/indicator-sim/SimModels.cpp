#include "SimIndicator.h"
#include "SimRinstrum.h"

#include "SimIT3000.h"
#include "SimSarvo.h"

// The simulated indicator types. A driver issue that adds a type adds its model and its row here.
const QList<TSimModelRow> &SimModels()
{
    static const QList<TSimModelRow> rows = {
        {2, "Rinstrum R420", true, true, [] { return std::make_unique<TSimRinstrumR420>(); }},
        {15, "Rinstrum R320", true, false, [] { return std::make_unique<TSimRinstrumR320>(); }},
        {17, "Sarvo KM7", true, true, [] { return std::make_unique<TSimSarvoKM7>(); }},
        {18, "Sarvo display", true, true, [] { return std::make_unique<TSimSarvoDisplay>(); }},
        {19, "IT3000", true, true, [] { return std::make_unique<TSimIT3000>(); }},
        {20, "IT 3000 Auto", true, false, [] { return std::make_unique<TSimIT3000Auto>(); }},
        {21, "IT3000 Toledo Auto", true, false, [] { return std::make_unique<TSimIT3000Toledo>(); }},
        {22, "Rinstrum Auto", true, false, [] { return std::make_unique<TSimRinstrumAuto>(); }},
    };
    return rows;
}
