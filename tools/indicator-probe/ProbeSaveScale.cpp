/*
 * Stores one scale in the workstation's scale list and then makes the built-in weighing type its
 * active default. SaveProbeScale reloads the scales, edits a matching or new entry among the
 * manager's edit copies and saves it. Only when that save succeeds does the scale's id go on to
 * LinkDefaultWeighingType, which works on the edit lists of the weighing types manager. Both
 * managers are shared instances, so each stage sets a reload flag before reading and clears its
 * edit copies before it returns.
 */
#include "ProbeSaveScale.h"

#include "cDataSourceWeightingTypes.h"
#include "cItemDictionaryItem.h"
#include "cItemScale.h"
#include "cItemWeightingType.h"
#include "cManagerDictionaries.h"
#include "cManagerScales.h"
#include "cManagerWeightingTypes.h"
#include "uHelpFunctions.h"
#include "uTypes.h"

namespace {

constexpr int UnitsDictionary = 5;
constexpr int BuiltInWeightingType = 1;

// Gives 0 when the dictionary has no active unit, a value SaveProbeScale itself counts as "no unit
// yet".
int FirstUnit()
{
    TObjectList<TDictionaryItem> units;
    TManagerDictionaries::Instance()->GetActiveDictionaryItems(UnitsDictionary, 0, units);
    return units.IsEmpty() ? 0 : units.At(0)->Id();
}

TScale *FindOrAddScale(const QString &name)
{
    TObjectList<TScale> &copies = TManagerScales::Instance()->GetEditCopies();
    // A deleted copy does not match, so its name gets a new scale. The comparison is
    // case-sensitive.
    for (TScale *scale : copies)
        if (!scale->IsDeleted() && scale->Name() == name)
            return scale;
    auto *scale = new TScale();
    copies.Add(scale);
    scale->SetName(name);
    return scale;
}

// Links the built-in weighing type to the scale as its active default.
void LinkDefaultWeighingType(int scaleId, TResultRec &result)
{
    TManagerWeightingTypes *types = TManagerWeightingTypes::Instance();
    // The flags must be set before the lists are fetched: lists loaded earlier would lack the
    // scale saved a moment ago.
    types->NeedsLoadWeightingTypes = true;
    types->NeedsLoadScaleLinks = true;
    types->GetWeightingTypesDataSource();
    TDataSourceScaleWeighting *scales = types->GetScalesDataSource();
    int scaleRow = -1;
    for (int row = 0; row < scales->GetRecordCount(); ++row)
        if (scales->GetItem(row)->Id() == scaleId)
            scaleRow = row;
    const TWeightingType *builtIn = nullptr;
    for (const TWeightingType *type : types->EditWeightingTypes)
        if (type->Id() == BuiltInWeightingType)
            builtIn = type;
    if (scaleRow < 0 || !builtIn) {
        // The result still carries the outcome of the scale save, so it is reset before the
        // message goes in.
        THelpFunctions::InitResultRec(result);
        result.Message = QStringLiteral("the scale or the built-in weighing type is not in the weighing types lists");
        types->ClearEditLists();
        return;
    }
    TDataSourceWeightingForScale *links = types->WeightingForScaleDataSource;
    links->SetMasterRow(scaleRow);
    int linkRow = -1;
    for (int row = 0; row < links->GetRecordCount(); ++row) {
        const auto *link = static_cast<const TWeightingForScale *>(links->GetRowItem(row));
        if (!link->IsDeleted() && link->IdWeightingType() == BuiltInWeightingType)
            linkRow = row;
    }
    if (linkRow < 0) {
        types->AddScaleWeightingType(*builtIn, result);
        if (!result.Ok) {
            types->ClearEditLists();
            return;
        }
        // After a successful add, Code is the row of the new link, so the two SetValue calls serve
        // new and existing links alike.
        linkRow = result.Code;
    }
    links->SetValue(linkRow, LinkColIsActive, true);
    links->SetValue(linkRow, LinkColIsDefault, true);
    types->Save(SaveScaleLinksOnly, result);
    types->ClearEditLists();
    types->NeedsLoadScaleLinks = true;
}

} // namespace

void SaveProbeScale(const TProbeScale &request, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    TManagerScales *manager = TManagerScales::Instance();
    manager->NeedsLoad = true;
    manager->GetScales();
    TScale *scale = FindOrAddScale(request.Name);
    scale->SetIsActive(true);
    scale->SetIdMeasurer(request.TypeId);
    if (!request.SerialPort.isEmpty()) {
        scale->SetIdMeasurerConnection(1);
        scale->SetPortCom(request.SerialPort);
    } else {
        scale->SetIdMeasurerConnection(2);
        scale->SetTcpIp(request.TcpHost);
        scale->SetTcpIpPort(request.TcpPort);
    }
    scale->SetAccuracy(request.Decimals);
    scale->SetIsTareEnabled(true);
    scale->SetIsZeroEnabled(true);
    if (scale->IdUnit() <= 0)
        scale->SetIdUnit(FirstUnit());
    manager->SaveScales(result);
    // Read after the save, so that a new scale's stored id is taken, and before the edit copies
    // that hold the scale are cleared.
    const int scaleId = scale->Id();
    manager->ClearEditCopies();
    manager->NeedsLoad = true;
    if (!result.Ok)
        return;
    LinkDefaultWeighingType(scaleId, result);
    // The links' lists read the scales again; the next reader must rebuild the active copies as well.
    manager->NeedsLoad = true;
    if (result.Ok)
        result.Code = scaleId;
}
