/*
 * Applies the rules for weighings before they reach the store behind Service. The load calls pass
 * straight through, while SaveWeighing first decides whether the weighing is new or an edit,
 * checks it accordingly, stores it and then prints a receipt if the scale wants one.
 * CountingCalibration works on the scale's current weighing in memory and stores nothing. Outcomes
 * travel back in the caller's TResultRec, which the checks reset at their start. One shared
 * manager owns Service and lives until FreeManagerCustomScale.
 */
#include "cManagerCustomScale.h"

#include "cItemCustomScale.h"
#include "cManagerReceipt.h"
#include "cManagerSettings.h"
#include "cManagerWeightingTypes.h"
#include "cServiceCustomScale.h"
#include "uAccessCheck.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <utility>

namespace {

TManagerCustomScale *g_instance = nullptr;

constexpr int TestScaleId = 2;

} // namespace

// The receipt manager is looked up when a receipt is printed, so setting up this static member
// does not create it.
TManagerCustomScale::TReceiptPrinter TManagerCustomScale::ReceiptPrinter = [](int weighingId, bool isSeries,
                                                                              bool direct) {
    TManagerReceipt::Instance()->PrintReceipt(weighingId, isSeries, direct);
};

void TManagerCustomScale::PrintReceipt(int weighingId, bool isSeries, bool direct)
{
    if (ReceiptPrinter)
        ReceiptPrinter(weighingId, isSeries, direct);
}

TManagerCustomScale *TManagerCustomScale::Instance()
{
    if (!g_instance)
        g_instance = new TManagerCustomScale();
    return g_instance;
}

void FreeManagerCustomScale()
{
    // The pointer is cleared before the destructor runs, so a later Instance() builds a new
    // manager instead of returning a deleted one.
    delete std::exchange(g_instance, nullptr);
}

TManagerCustomScale::TManagerCustomScale()
    : Service(new TServiceCustomScale())
{}

TManagerCustomScale::~TManagerCustomScale()
{
    delete Service;
}

void TManagerCustomScale::SaveWeighing(int actionType, int userId, const QString &seriesText, TCustomScale &scale,
                                       TResultRec &result)
{
    result = TResultRec();
    // Read before the store call, so the receipt decision at the end rests on what the weighing
    // was on entry, whatever id it carries afterwards.
    const bool isNew = scale.WeightingItem()->Id() <= 0;
    if (isNew) {
        ValidateScaleForWeighing(scale, result);
        if (!result.Ok)
            return;
        // A window opened before its type was deactivated or taken off the scale, or a terminal configured so, may
        // still ask for it.
        const int weightingTypeId = scale.WeightingItem()->IdWeightingType();
        if (weightingTypeId > 0 &&
            !TManagerWeightingTypes::Instance()->IsWeightingTypeOffered(scale.Id(), weightingTypeId)) {
            // ValidateScaleForWeighing has already set Ok to true, so it must be taken back here.
            result.Ok = false;
            result.Message = strtxtManagerCustomScale004;
            return;
        }
    } else if (actionType == TServiceCustomScale::ActionScaleWindow &&
               !TAccessCheck::CanModifyRecord(scale.WeightingItem()->IdAuthor(), RightWeighings)) {
        // The viewer's edit of a stored weighing follows the weighings right, as the viewer's save button does.
        result.Message = strtxtManagerAccessGroup006;
        return;
    }
    Service->SaveWeighting(actionType, userId, TManagerSettings::Instance()->Settings->IdSeriesFormatNum(), seriesText,
                           scale, result);
    // After a successful store, Code is used as the weighing's id. An edit prints nothing, even
    // with automatic receipts switched on.
    if (isNew && result.Ok && scale.ReceiptAutoPrint())
        PrintReceipt(result.Code, false, true);
}

void TManagerCustomScale::ValidateScaleForWeighing(const TCustomScale &scale, TResultRec &result)
{
    result = TResultRec();
    // The test scale skips the indicator and connection checks but still needs a unit.
    if (scale.Id() != TestScaleId) {
        if (scale.IdMeasurer() <= 0) {
            result.Message = strtxtManagerCustomScale001;
            return;
        }
        if (scale.IdMeasurerConnection() <= 0) {
            result.Message = strtxtManagerCustomScale002;
            return;
        }
    }
    if (scale.IdUnit() <= 0) {
        result.Message = strtxtManagerCustomScale003;
        return;
    }
    result.Ok = true;
}

void TManagerCustomScale::CountingCalibration(TCustomScale &scale, int valueKind, TResultRec &result)
{
    result = TResultRec();
    TCustomWeighting *weighing = scale.WeightingItem();
    if (!weighing)
        return;
    // Cleared before any check, so each early return below leaves the weighing uncalibrated.
    // UnitMass keeps its old value then, so read it only while IsCalibrated is set.
    weighing->IsCalibrated = false;
    if (weighing->CountingCalibAmount <= 0)
        return;
    double mass = 0;
    switch (valueKind) {
    case 1:
    case 3:
        mass = weighing->ValueNet();
        break;
    case 2:
        mass = weighing->ValueGross();
        break;
    default:
        return;
    }
    // A mass of 2.5 with 50 counted pieces gives 0.05 per piece. The amount is above 0 here, and
    // the negated test below also turns away a NaN, which a plain "<= 0" would let through.
    const double unitMass = mass / weighing->CountingCalibAmount;
    // An empty scale gives no unit mass to count with.
    if (!(unitMass > 0))
        return;
    weighing->UnitMass = unitMass;
    weighing->IsCalibrated = true;
    result.Ok = true;
}

void TManagerCustomScale::LoadScale(TCustomScale &scale, TResultRec &result)
{
    Service->LoadScale(scale, result);
}

void TManagerCustomScale::LoadWeighing(TCustomScale &scale, TResultRec &result)
{
    Service->LoadWeighting(scale, result);
}

void TManagerCustomScale::LoadAttributeValues(int weighingTypeId, TObjectList<TWeightingAttribTypeValue> &values)
{
    Service->LoadWeightingTypeAttributes(weighingTypeId, values);
}

void TManagerCustomScale::LoadPhotos(int weighingId, TObjectList<TFilePicture> &pictures)
{
    // The outcome stays here, as this method has no result parameter; the caller sees just the
    // pictures.
    TResultRec dropped;
    Service->LoadWeightingPhotos(weighingId, pictures, dropped);
}
