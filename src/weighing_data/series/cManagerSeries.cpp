/*
 * Keeps the one shared list of series, lends it to the grid source for editing and sends it to the
 * service for loading and saving. The window first calls GetDataSource, which loads on demand and
 * starts with a clear Modified flag; edits then go through the source, and Save checks that flag,
 * the rights and the names before the service writes. Refusals are reported through the result
 * record.
 */
#include "cManagerSeries.h"

#include "cDataSourceSeries.h"
#include "cManagerSettings.h"
#include "cServiceWeightingSeries.h"
#include "uAccessCheck.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <utility>

namespace {

TManagerSeries *g_instance = nullptr;

} // namespace

TManagerSeries *TManagerSeries::Instance()
{
    if (!g_instance)
        g_instance = new TManagerSeries();
    return g_instance;
}

void FreeManagerSeries()
{
    // The pointer is cleared before the manager is destroyed, so a later Instance call creates a
    // new one.
    delete std::exchange(g_instance, nullptr);
}

// The grid source takes the address of SeriesList, which is declared before both pointers and so
// already exists here.
TManagerSeries::TManagerSeries()
    : Service(new TServiceSeries())
    , DataSource(new TDataSourceSeries(&SeriesList))
{}

TManagerSeries::~TManagerSeries()
{
    // The source goes first because it points into the list.
    delete DataSource;
    SeriesList.Clear();
    delete Service;
}

TDataSourceSeries *TManagerSeries::GetDataSource()
{
    if (NeedsLoad) {
        DataSource->ResetWith([this] { Service->LoadSeriesList(0, false, SeriesList); });
        NeedsLoad = false;
    }
    // The flag is cleared on each call, even without a reload. Save relies on it, so this must not
    // be called between editing and saving.
    DataSource->SetModified(false);
    return DataSource;
}

bool TManagerSeries::CanChange(TResultRec &result)
{
    // The level must be strictly above viewing. On refusal the result is filled in completely, so
    // callers just return.
    if (TAccessCheck::RightLevel(RightMeasurementSeries) > AccessViewLevel)
        return true;
    result.Code = -1;
    result.Message = strtxtManagerAccessGroup006;
    result.Ok = false;
    return false;
}

void TManagerSeries::AddSeries(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (!CanChange(result))
        return;
    result.Code = DataSource->AppendRecord();
    result.Ok = result.Code >= 0;
}

void TManagerSeries::DeleteSeries(int row, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    const TWeighingSeries *series = DataSource->GetItem(row);
    if (!series) {
        result.Message = strtxtDeleteMessage001;
        return;
    }
    // The author decides here, not the level alone, so a user may be able to delete one row and be
    // refused at the next.
    if (!TAccessCheck::CanModifyRecord(series->IdAuthor(), RightMeasurementSeries)) {
        result.Code = row;
        result.Message = strtxtManagerAccessGroup004;
        return;
    }
    DataSource->DeleteRecord(row);
    result.Ok = true;
}

bool TManagerSeries::IsModified() const
{
    return DataSource->Modified();
}

void TManagerSeries::Validate(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    result.Ok = true;
    for (int row = 0; row < SeriesList.Count(); ++row) {
        const TWeighingSeries *series = SeriesList.At(row);
        // An unmodified series with a blank name does not block saving. If row 0 is such a series
        // and row 1 is modified and blank, Code becomes 1.
        if (!series->IsDeleted() && series->IsModified() && THelpFunctions::StripBlanks(series->Name()).isEmpty()) {
            result.Code = row;
            result.Message = strtxtManagerWeightingSeries001;
            result.Ok = false;
            return;
        }
    }
}

void TManagerSeries::Save(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (!DataSource->Modified()) {
        result.Ok = true;
        return;
    }
    if (!CanChange(result))
        return;
    // All modified rows are checked before anything is written, so a single refused row stops the
    // whole save.
    for (int row = 0; row < SeriesList.Count(); ++row) {
        const TWeighingSeries *series = SeriesList.At(row);
        if (!series->IsModified())
            continue;
        if (!THelpFunctions::IsUserDefinedId(series->Id()) ||
            !TAccessCheck::CanModifyRecord(series->IdAuthor(), RightMeasurementSeries)) {
            result.Code = row;
            result.Message = strtxtManagerAccessGroup006;
            return;
        }
    }
    Validate(result);
    if (!result.Ok)
        return;
    Service->SaveSeriesList(TManagerSettings::Instance()->Settings->IdSeriesFormatNum(), SeriesList, result);
}

void TManagerSeries::LoadSeries(int seriesId, bool onlyActive, TObjectList<TWeighingSeries> &list)
{
    Service->LoadSeriesList(seriesId, onlyActive, list);
}

void TManagerSeries::ClearList()
{
    // Emptying goes through the source's reset, since the source reads this same list.
    DataSource->ResetWith([this] { SeriesList.Clear(); });
}
