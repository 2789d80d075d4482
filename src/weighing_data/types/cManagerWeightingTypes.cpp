/*
 * Keeps two levels of data for weighing types and for the links of scales to them: a cache filled
 * on demand from the service, and an edit copy that the grid sources work on. The readers load
 * what they need and hand out copies or items of the cache. Editing starts by asking for a master
 * data source, which rebuilds the edit copy from the cache; the add, delete and move methods then
 * check the user's right and pass the work to the sources. Save checks rights, validates and
 * writes the edit copies inside one transaction.
 */
#include "cManagerWeightingTypes.h"

#include "cDataSourceWeightingTypes.h"
#include "uAccessCheck.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <utility>

// The program's message box (frmAppMessages); declared here so that the manager includes no window header.
void ShowWarningMessage(const QString &text);

namespace {

TManagerWeightingTypes *g_instance = nullptr;

// True for the modes that write weighing type rows. In any other mode CheckRowRights and Validate
// pass at once, without looking at a row.
bool WithWeightingTypes(TWeightingTypeSaveMode mode)
{
    return mode == SaveWeightingTypesAndLinks || mode == SaveWeightingTypesOnly;
}

TWeightingType *CopyOf(const TWeightingType &weightingType)
{
    auto *copy = new TWeightingType();
    copy->Assign(weightingType);
    return copy;
}

} // namespace

TManagerWeightingTypes *TManagerWeightingTypes::Instance()
{
    if (!g_instance)
        g_instance = new TManagerWeightingTypes();
    return g_instance;
}

void FreeManagerWeightingTypes()
{
    // The pointer is already null when the destructor runs, so a later Instance() builds a new
    // manager instead of returning the freed one. Deleting null does nothing, which covers a
    // manager that was never created.
    delete std::exchange(g_instance, nullptr);
}

// Members are initialised in the order the class declares them, whatever the order written here.
// The lists must stay declared before the sources that take their address, and each master source
// before the detail source that takes its pointer; otherwise a detail source would be built on an
// uninitialised pointer.
TManagerWeightingTypes::TManagerWeightingTypes()
    : Service(new TServiceWeightingType())
    , WeightingTypesDataSource(new TDataSourceWeightingTypes(&EditWeightingTypes))
    , WeightingAttribTypesDataSource(new TDataSourceWeightingAttribType(WeightingTypesDataSource))
    , ScalesDataSource(new TDataSourceScaleWeighting(&EditScaleLinks))
    , WeightingForScaleDataSource(new TDataSourceWeightingForScale(ScalesDataSource))
{}

TManagerWeightingTypes::~TManagerWeightingTypes()
{
    // Taken down against the direction of dependence: each detail source before the master it was
    // built on, and the sources before the edit lists they point to.
    delete WeightingAttribTypesDataSource;
    delete WeightingTypesDataSource;
    delete WeightingForScaleDataSource;
    delete ScalesDataSource;
    EditWeightingTypes.Clear();
    WeightingTypes.Clear();
    EditScaleLinks.Clear();
    ScaleLinks.Clear();
    delete Service;
}

// ---- Readers ------------------------------------------------------------------------------------------------------

const TObjectList<TWeightingType> &TManagerWeightingTypes::GetWeightingTypes()
{
    if (NeedsLoadWeightingTypes) {
        // With false the service reads all the weighing types; LoadSeriesWeightingTypes passes
        // true for the series ones. The flag is cleared after the load, so an exception thrown by
        // the load leaves it set and the next call tries again.
        Service->LoadWeightingTypes(WeightingTypes, false);
        NeedsLoadWeightingTypes = false;
    }
    return WeightingTypes;
}

void TManagerWeightingTypes::LoadScaleLinksIfNeeded()
{
    if (!NeedsLoadScaleLinks)
        return;
    Service->LoadScaleLinks(ScaleLinks);
    NeedsLoadScaleLinks = false;
}

const TWeightingType *TManagerWeightingTypes::FindWeightingType(int weightingTypeId) const
{
    // A linear search by id. The result points into the cache, so it must not be used after a
    // reload.
    for (const TWeightingType *weightingType : WeightingTypes)
        if (weightingType->Id() == weightingTypeId)
            return weightingType;
    return nullptr;
}

QString TManagerWeightingTypes::GetWeightingTypeName(int weightingTypeId) const
{
    const TWeightingType *weightingType = FindWeightingType(weightingTypeId);
    return weightingType ? weightingType->Name() : QString();
}

void TManagerWeightingTypes::GetWeightingTypeAttributes(int weightingTypeId, TObjectList<TWeightingAttribType> &list)
{
    list.Clear();
    // FindWeightingType never loads, so the cache has to be filled first. An unknown id leaves the
    // caller's list empty.
    GetWeightingTypes();
    const TWeightingType *weightingType = FindWeightingType(weightingTypeId);
    if (!weightingType)
        return;
    for (const TWeightingAttribType *attribute : weightingType->Attributes) {
        auto *copy = new TWeightingAttribType();
        copy->Assign(*attribute);
        list.Add(copy);
    }
}

bool TManagerWeightingTypes::IsOffered(const TWeightingForScale &link)
{
    // The link's own state is tested first, so an inactive link is answered without loading the
    // weighing types.
    if (!link.IsActive())
        return false;
    GetWeightingTypes();
    const TWeightingType *weightingType = FindWeightingType(link.IdWeightingType());
    // A link whose weighing type is not in the cache offers nothing.
    return weightingType && weightingType->IsActive();
}

bool TManagerWeightingTypes::IsWeightingTypeOffered(int scaleId, int weightingTypeId)
{
    LoadScaleLinksIfNeeded();
    for (const TScaleWeighting *scale : ScaleLinks) {
        if (scale->Id() != scaleId)
            continue;
        // The ids are compared before IsOffered is asked, so only links to the wanted type are
        // examined. An inactive link does not end the search: another link to the same type may
        // still offer it.
        for (const TWeightingForScale *link : scale->Links)
            if (link->IdWeightingType() == weightingTypeId && IsOffered(*link))
                return true;
    }
    return false;
}

void TManagerWeightingTypes::GetScaleWeightingTypes(int scaleId, int keepWeightingTypeId,
                                                    TObjectList<TWeightingForScale> &list)
{
    list.Clear();
    LoadScaleLinksIfNeeded();
    for (const TScaleWeighting *scale : ScaleLinks) {
        if (scale->Id() != scaleId)
            continue;
        bool kept = false;
        for (const TWeightingForScale *link : scale->Links) {
            // An id of 0 or less means that no type has to be kept. Example: with active links to
            // types 5 and 8 and an inactive one to 7, keeping 7 lists all three in link order,
            // while keeping 0 lists 5 and 8.
            const bool keep = keepWeightingTypeId > 0 && link->IdWeightingType() == keepWeightingTypeId;
            if (!keep && !IsOffered(*link))
                continue;
            kept = kept || keep;
            auto *copy = new TWeightingForScale();
            copy->Assign(*link);
            list.Add(copy);
        }
        // The type of a stored weighing is shown even when it was taken off the scale since.
        if (!kept && keepWeightingTypeId > 0) {
            // The loop may have ended without loading the weighing types, since IsOffered is
            // skipped for the kept link and loads nothing for inactive ones. The search below
            // would then look through an empty cache.
            GetWeightingTypes();
            if (const TWeightingType *weightingType = FindWeightingType(keepWeightingTypeId)) {
                auto *standIn = new TWeightingForScale();
                standIn->AssignWeightingType(*weightingType);
                standIn->SetIdScale(scaleId);
                standIn->SetIsModified(false);
                list.Add(standIn);
            }
        }
        return;
    }
}

void TManagerWeightingTypes::GetWeightingTypesForScale(TObjectList<TWeightingType> &list, int scaleId, bool allScales)
{
    FillWeightingTypesForScale(list, scaleId, allScales, false);
}

void TManagerWeightingTypes::GetOfferedWeightingTypesForScale(TObjectList<TWeightingType> &list, int scaleId,
                                                              bool allScales)
{
    FillWeightingTypesForScale(list, scaleId, allScales, true);
}

void TManagerWeightingTypes::FillWeightingTypesForScale(TObjectList<TWeightingType> &list, int scaleId, bool allScales,
                                                        bool offeredOnly)
{
    list.Clear();
    LoadScaleLinksIfNeeded();
    // Scale id 0 stands for any scale only together with allScales; without it the list stays
    // empty. A scale id other than 0 restricts the list to that scale even when allScales is set.
    const bool anyScale = allScales && scaleId == 0;
    if (!anyScale && scaleId == 0)
        return;
    GetWeightingTypes();
    QList<int> listed;
    for (const TScaleWeighting *scale : ScaleLinks) {
        if (!anyScale && scale->Id() != scaleId)
            continue;
        for (const TWeightingForScale *link : scale->Links) {
            // This test comes before the type is noted as listed, so a type skipped on one scale
            // because its link is inactive can still be added from another scale that offers it.
            if (offeredOnly && !IsOffered(*link))
                continue;
            const TWeightingType *weightingType = FindWeightingType(link->IdWeightingType());
            // Duplicates are dropped only across scales. Example: scale 1 linked to types 5 and 7
            // and scale 2 to 7 and 9 give 5, 7, 9 for any scale; for a single scale each of its
            // links to a known type adds a copy.
            if (!weightingType || (anyScale && listed.contains(weightingType->Id())))
                continue;
            listed.append(weightingType->Id());
            list.Add(CopyOf(*weightingType));
        }
        if (!anyScale)
            return;
    }
}

void TManagerWeightingTypes::LoadSeriesWeightingTypes(TObjectList<TWeightingType> &list)
{
    Service->LoadWeightingTypes(list, true);
}

// ---- Edit copies --------------------------------------------------------------------------------------------------

TDataSourceWeightingTypes *TManagerWeightingTypes::GetWeightingTypesDataSource()
{
    GetWeightingTypes();
    // The attributes source has to let go of its master row before the edit list is emptied,
    // because the weighing type behind that row is about to be replaced.
    WeightingAttribTypesDataSource->SetMasterRow(-1);
    // The edit list is changed inside ResetWith, so the source that shows it goes through one
    // reset with the list. Edits not yet saved are lost here, because the rows are copied anew
    // from the cache.
    WeightingTypesDataSource->ResetWith([this] {
        EditWeightingTypes.Clear();
        for (const TWeightingType *weightingType : WeightingTypes)
            EditWeightingTypes.Add(CopyOf(*weightingType));
    });
    // Cleared after the rebuild, so that IsWeightingTypesModified reports only what the user
    // changes from here on.
    WeightingTypesDataSource->SetModified(false);
    WeightingAttribTypesDataSource->SetModified(false);
    return WeightingTypesDataSource;
}

TDataSourceScaleWeighting *TManagerWeightingTypes::GetScalesDataSource()
{
    LoadScaleLinksIfNeeded();
    // As for the weighing types, the detail source leaves its master row before the scale entry
    // behind it is replaced.
    WeightingForScaleDataSource->SetMasterRow(-1);
    ScalesDataSource->ResetWith([this] {
        EditScaleLinks.Clear();
        for (const TScaleWeighting *scale : ScaleLinks) {
            auto *copy = new TScaleWeighting();
            copy->Assign(*scale);
            EditScaleLinks.Add(copy);
        }
    });
    ScalesDataSource->SetModified(false);
    WeightingForScaleDataSource->SetModified(false);
    return ScalesDataSource;
}

void TManagerWeightingTypes::ClearEditLists()
{
    // Both detail sources drop their master rows first, since the resets below remove the items
    // those rows stand for.
    WeightingAttribTypesDataSource->SetMasterRow(-1);
    WeightingForScaleDataSource->SetMasterRow(-1);
    WeightingTypesDataSource->ResetWith([this] { EditWeightingTypes.Clear(); });
    ScalesDataSource->ResetWith([this] { EditScaleLinks.Clear(); });
}

bool TManagerWeightingTypes::IsWeightingTypesModified() const
{
    return WeightingTypesDataSource->Modified() || WeightingAttribTypesDataSource->Modified();
}

bool TManagerWeightingTypes::IsScalesModified() const
{
    return ScalesDataSource->Modified() || WeightingForScaleDataSource->Modified();
}

// ---- Rights -------------------------------------------------------------------------------------------------------

bool TManagerWeightingTypes::CanChange(TResultRec &result)
{
    // A level equal to the view level is refused; only a higher one passes. On refusal Code is -1,
    // as no single row is to blame.
    if (TAccessCheck::RightLevel(RightWeighingTypes) > AccessViewLevel)
        return true;
    result.Code = -1;
    result.Message = strtxtManagerAccessGroup006;
    result.Ok = false;
    return false;
}

bool TManagerWeightingTypes::CheckRowRights(TWeightingTypeSaveMode mode, TResultRec &result) const
{
    if (!WithWeightingTypes(mode))
        return true;
    // Rows the window would not let this user edit; deleted rows have passed the delete rules already.
    auto refused = [](const TItemDBBase &row, int author) {
        return row.IsModified() && !row.IsDeleted() && !TAccessCheck::CanModifyRecord(author, RightWeighingTypes);
    };
    for (int row = 0; row < EditWeightingTypes.Count(); ++row) {
        const TWeightingType *weightingType = EditWeightingTypes.At(row);
        // A weighing type is refused for its own changes or for those of one of its attributes.
        // Attributes are judged by the weighing type's author, and Code names the weighing type's
        // row in both cases.
        bool denied = refused(*weightingType, weightingType->IdAuthor());
        for (const TWeightingAttribType *attribute : weightingType->Attributes)
            denied = denied || refused(*attribute, weightingType->IdAuthor());
        if (denied) {
            result.Code = row;
            result.Message = strtxtManagerAccessGroup006;
            result.Ok = false;
            return false;
        }
    }
    return true;
}

bool TManagerWeightingTypes::CanMove(const TWeightingType *weightingType) const
{
    if (TAccessCheck::CanModifyRecord(weightingType->IdAuthor(), RightWeighingTypes))
        return true;
    // The warning is shown here because the move methods return only a bool and have no result
    // record to carry a message.
    ShowWarningMessage(strtxtManagerAccessGroup006);
    return false;
}

// ---- Adding, deleting, moving -------------------------------------------------------------------------------------

void TManagerWeightingTypes::AddWeightingType(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (!CanChange(result))
        return;
    // A negative row from the source means that nothing was appended, and leaves Ok false.
    result.Code = WeightingTypesDataSource->AppendRecord();
    result.Ok = result.Code >= 0;
}

void TManagerWeightingTypes::AddWeightingTypeAttribute(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (!CanChange(result))
        return;
    result.Code = WeightingAttribTypesDataSource->AddAttribute();
    if (result.Code < 0) {
        result.Message = strtxtManagerWeightingTypes004;
        return;
    }
    result.Ok = true;
}

void TManagerWeightingTypes::AddScaleWeightingType(const TWeightingType &weightingType, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    const TScaleWeighting *scale = WeightingForScaleDataSource->GetMasterScale();
    if (!scale) {
        result.Message = strtxtManagerWeightingTypes005;
        return;
    }
    // The author of the scale entry decides, not that of the weighing type, because the link
    // belongs to the scale. On this refusal Code holds the weighing type's id, since there is no
    // link row yet.
    if (!TAccessCheck::CanModifyRecord(scale->IdAuthor(), RightWeighingTypes)) {
        result.Code = weightingType.Id();
        result.Message = strtxtManagerAccessGroup006;
        return;
    }
    result.Code = WeightingForScaleDataSource->AddLink(weightingType);
    if (result.Code < 0) {
        result.Message = strtxtManagerWeightingTypes005;
        return;
    }
    result.Ok = true;
}

void TManagerWeightingTypes::DeleteWeightingType(int row, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    const TWeightingType *weightingType = WeightingTypesDataSource->GetItem(row);
    if (!weightingType) {
        result.Message = strtxtDeleteMessage001;
        return;
    }
    if (!TAccessCheck::CanModifyRecord(weightingType->IdAuthor(), RightWeighingTypes)) {
        result.Code = row;
        result.Message = strtxtManagerAccessGroup006;
        return;
    }
    // What DeleteRecord did with the row is not reported back, so Ok only says that the row exists
    // and the right was given.
    WeightingTypesDataSource->DeleteRecord(row);
    result.Ok = true;
}

void TManagerWeightingTypes::DeleteWeightingTypeAttribute(int row, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    const TWeightingType *weightingType = WeightingAttribTypesDataSource->GetMasterWeightingType();
    // Without a master row there is no weighing type whose author could be checked, so this test
    // must come before the one on the right.
    if (row < 0 || !weightingType) {
        result.Message = strtxtDeleteMessage001;
        return;
    }
    if (!TAccessCheck::CanModifyRecord(weightingType->IdAuthor(), RightWeighingTypes)) {
        result.Code = row;
        result.Message = strtxtManagerAccessGroup006;
        return;
    }
    WeightingAttribTypesDataSource->DeleteRecord(row);
    result.Ok = true;
}

void TManagerWeightingTypes::DeleteScaleWeightingType(int row, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    const TScaleWeighting *scale = WeightingForScaleDataSource->GetMasterScale();
    // The scale entry supplies the author for the next test, so it must be known first.
    if (row < 0 || !scale) {
        result.Message = strtxtDeleteMessage001;
        return;
    }
    if (!TAccessCheck::CanModifyRecord(scale->IdAuthor(), RightWeighingTypes)) {
        result.Code = row;
        result.Message = strtxtManagerAccessGroup006;
        return;
    }
    WeightingForScaleDataSource->DeleteRecord(row);
    result.Ok = true;
}

bool TManagerWeightingTypes::MoveAttributeDown(int row)
{
    const TWeightingType *weightingType = WeightingAttribTypesDataSource->GetMasterWeightingType();
    // Without a master weighing type nothing moves and no warning appears; CanMove warns only when
    // the right is missing.
    if (!weightingType || !CanMove(weightingType))
        return false;
    return WeightingAttribTypesDataSource->MoveDown(row);
}

bool TManagerWeightingTypes::MoveAttributeUp(int row)
{
    const TWeightingType *weightingType = WeightingAttribTypesDataSource->GetMasterWeightingType();
    if (!weightingType || !CanMove(weightingType))
        return false;
    return WeightingAttribTypesDataSource->MoveUp(row);
}

// ---- Validation and saving ----------------------------------------------------------------------------------------

void TManagerWeightingTypes::Validate(TWeightingTypeSaveMode mode, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    // Success is assumed, and the first failing row ends the test. Modes without weighing types
    // therefore succeed at once.
    result.Ok = true;
    if (!WithWeightingTypes(mode))
        return;
    auto fail = [&result](int row, const QString &message) {
        result.Code = row;
        result.Message = message;
        result.Ok = false;
    };
    for (int row = 0; row < EditWeightingTypes.Count(); ++row) {
        const TWeightingType *weightingType = EditWeightingTypes.At(row);
        // Blanks are stripped first, so a name made only of spaces counts as empty. Rows that are
        // unmodified or deleted are not tested.
        if (weightingType->IsModified() && !weightingType->IsDeleted() &&
            THelpFunctions::StripBlanks(weightingType->Name()).isEmpty())
            return fail(row, strtxtManagerWeightingTypes001);
        // Attributes are tested even when the weighing type itself is unmodified, since an
        // attribute can be changed alone. On failure Code is the attribute's row within its
        // weighing type: the second attribute gives 1.
        for (int j = 0; j < weightingType->Attributes.Count(); ++j) {
            const TWeightingAttribType *attribute = weightingType->Attributes.At(j);
            if (attribute->IsModified() && !attribute->IsDeleted() && attribute->IdAttributeType() <= 0)
                return fail(j, strtxtManagerWeightingTypes002);
        }
    }
}

void TManagerWeightingTypes::Save(TWeightingTypeSaveMode mode, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (!CanChange(result))
        return;
    const bool modified = IsWeightingTypesModified() || IsScalesModified();
    bool orderChanged = false;
    // A changed attribute order is kept as a flag on the weighing type, apart from the Modified
    // flags of the sources, so it has to be looked for separately.
    for (const TWeightingType *weightingType : EditWeightingTypes)
        orderChanged = orderChanged || weightingType->AttributeOrderChanged;
    if (!modified && !orderChanged) {
        result.Ok = true;
        return;
    }
    // When only the order changed, the row checks and SaveAll are skipped; the right to move was
    // already tested by CanMove at each move.
    if (modified) {
        // Rights come before validation, so a user who may not change a row is told that rather
        // than being asked to correct it. Both checks run before the transaction is opened.
        if (!CheckRowRights(mode, result))
            return;
        Validate(mode, result);
        if (!result.Ok)
            return;
    }
    // The rows and the attribute order are written in one transaction: the order update joins the rows' one, and
    // a failure of either rolls both back and puts the rows back as they were.
    TTransactionScope scope;
    if (!scope.IsActive()) {
        result.Ok = false;
        result.Message = scope.ErrorText();
        return;
    }
    QString notice;
    if (modified) {
        Service->SaveAll(EditWeightingTypes, EditScaleLinks, result, mode);
        if (!result.Ok)
            return;
        // Set aside because SaveAttributeOrder receives the same result record; the notice is put
        // back once the commit has succeeded.
        notice = result.Notice;
    }
    // This runs for row changes too, not only when orderChanged is set. When the order alone
    // changed, it is the call that decides Ok.
    Service->SaveAttributeOrder(EditWeightingTypes, result);
    if (!result.Ok)
        return;
    QString error;
    // Nothing is final until this commit: each return above leaves the scope uncommitted. A failed
    // commit turns the Ok of the previous step back into an error.
    if (!scope.Commit(&error)) {
        result.Ok = false;
        result.Message = error;
        return;
    }
    result.Notice = notice;
}
