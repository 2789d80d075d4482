/*
 * Gives access to dictionaries through a cache filled on first use, and lets a window edit the
 * user's own ones on a separate copy. GetDataSource loads the cache, rebuilds the edit copy from
 * it and returns the master grid; the add and delete methods then change the copy, and Save checks
 * rights and names before handing it to the service. Lookups read the cache, and the methods that
 * fill a caller's list put copies in it. Outcomes are reported in a TResultRec, whose Code often
 * holds a grid row.
 */
#include "cManagerDictionaries.h"

#include "cDataSourceDictionaries.h"
#include "cServiceDictionary.h"
#include "uAccessCheck.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <utility>

namespace {

TManagerDictionaries *g_instance = nullptr;

// Ids up to and including 300 are left out of the edit copy and of GetUserDictionaries; 301 is the
// first one included.
constexpr int UserDictionaryIdsAbove = 300;

} // namespace

TManagerDictionaries *TManagerDictionaries::Instance()
{
    if (!g_instance)
        g_instance = new TManagerDictionaries();
    return g_instance;
}

void FreeManagerDictionaries()
{
    // The pointer is cleared before the object is destroyed, so a second call deletes null, which
    // does nothing, and a later Instance() makes a new manager.
    delete std::exchange(g_instance, nullptr);
}

TManagerDictionaries::TManagerDictionaries()
    : Service(new TServiceDictionary())
    , DictionariesDataSource(new TDataSourceDictionaries(&EditDictionaries))
    , ItemsDataSource(new TDataSourceDictionaryItems(DictionariesDataSource))
{}

TManagerDictionaries::~TManagerDictionaries()
{
    // The detail grid refers to the master grid, and the master grid to EditDictionaries, so each
    // goes before what it points at.
    delete ItemsDataSource;
    delete DictionariesDataSource;
    EditDictionaries.Clear();
    Dictionaries.Clear();
    delete Service;
}

TObjectList<TDictionary> &TManagerDictionaries::GetDictionaries()
{
    // Loads once, until NeedsLoad is set again. The returned reference is the cache itself, so
    // changes made through it are seen by every later lookup.
    if (NeedsLoad) {
        Service->LoadDictionaries(Dictionaries);
        NeedsLoad = false;
    }
    return Dictionaries;
}

TDictionary *TManagerDictionaries::FindDictionary(int id)
{
    // A linear search that loads the cache when needed. The result belongs to the cache: don't
    // free it or hold it across a reload.
    for (TDictionary *dictionary : GetDictionaries())
        if (dictionary->Id() == id)
            return dictionary;
    return nullptr;
}

TDataSourceDictionaries *TManagerDictionaries::GetDataSource()
{
    // The load comes first because CopyDictionariesToEdit reads the cache without loading it. Each
    // call discards unsaved edits, so both grids then start as unmodified.
    GetDictionaries();
    CopyDictionariesToEdit();
    DictionariesDataSource->SetModified(false);
    ItemsDataSource->SetModified(false);
    return DictionariesDataSource;
}

void TManagerDictionaries::CopyDictionariesToEdit()
{
    // Detaches the items grid before its dictionary is cleared from the list; otherwise it could
    // still refer to a row that is about to go.
    ItemsDataSource->SetMasterRow(-1);
    DictionariesDataSource->ResetWith([this] {
        EditDictionaries.Clear();
        for (const TDictionary *dictionary : Dictionaries) {
            if (dictionary->Id() <= UserDictionaryIdsAbove)
                continue;
            auto *copy = new TDictionary();
            copy->Assign(*dictionary);
            EditDictionaries.Add(copy);
        }
    });
}

void TManagerDictionaries::ClearEditList()
{
    // The same order as in CopyDictionariesToEdit: the items grid lets go first.
    ItemsDataSource->SetMasterRow(-1);
    DictionariesDataSource->ResetWith([this] { EditDictionaries.Clear(); });
}

bool TManagerDictionaries::IsModified() const
{
    return DictionariesDataSource->Modified() || ItemsDataSource->Modified();
}

bool TManagerDictionaries::CanChange(TResultRec &result)
{
    // Viewing alone is not enough; a level above it is needed. On refusal the result is filled in
    // here, so callers just return.
    if (TAccessCheck::RightLevel(RightDictionaries) > AccessViewLevel)
        return true;
    result.Code = -1;
    result.Message = strtxtFormMain007;
    return false;
}

void TManagerDictionaries::AddDictionary(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (!CanChange(result))
        return;
    // On success Code is the new dictionary's row in the grid, which may be 0, so Ok is tested
    // with >= 0.
    result.Code = DictionariesDataSource->AppendRecord();
    result.Ok = result.Code >= 0;
}

void TManagerDictionaries::AddDictionaryItem(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (!CanChange(result))
        return;
    // Code is the new item's row or a negative reason: -1 without a dictionary at the master row,
    // -2 for the attribute data types. Each reason gets its own message, and other negative values
    // a general one.
    result.Code = ItemsDataSource->AppendRecord();
    if (result.Code >= 0)
        result.Ok = true;
    else if (result.Code == TDataSourceDictionaryItems::NoMasterDictionary)
        result.Message = strtxtManagerDictionaries007;
    else if (result.Code == TDataSourceDictionaryItems::DictionaryTakesNoItems)
        result.Message = strtxtManagerDictionaries001;
    else
        result.Message = strtxtManagerDictionaries002;
}

void TManagerDictionaries::DeleteDictionary(int row, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    const TDictionary *dictionary = DictionariesDataSource->GetItem(row);
    if (!dictionary) {
        result.Message = strtxtDeleteMessage001;
        return;
    }
    // The id is tested before the rights, so for a built-in dictionary the user reads that reason
    // whatever his rights are. Only a refusal for lack of rights returns the row in Code.
    if (!THelpFunctions::IsUserDefinedId(dictionary->Id())) {
        result.Message = strtxtManagerDictionaries003;
        return;
    }
    if (!TAccessCheck::CanModifyRecord(dictionary->IdAuthor(), RightDictionaries)) {
        result.Code = row;
        result.Message = strtxtManagerAccessGroup004;
        return;
    }
    // Acts on the edit copy; the stored dictionary is untouched until Save.
    DictionariesDataSource->DeleteRecord(row);
    result.Ok = true;
}

void TManagerDictionaries::DeleteDictionaryItem(int row, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    // Without a selected item or dictionary there is nothing to delete. This comes before the row
    // is used as an index into Items.
    if (row < 0 || ItemsDataSource->GetMasterIndex() < 0) {
        result.Message = strtxtDeleteMessage001;
        return;
    }
    const TDictionary *dictionary = ItemsDataSource->GetMasterDictionary();
    if (!dictionary || row >= dictionary->Items.Count())
        return;
    const TDictionaryItem *item = dictionary->Items.At(row);
    if (!THelpFunctions::IsUserDefinedId(item->Id())) {
        result.Message = strtxtManagerDictionaries004;
        return;
    }
    if (!TAccessCheck::CanModifyRecord(item->IdAuthor(), RightDictionaries)) {
        result.Code = row;
        result.Message = strtxtManagerAccessGroup004;
        return;
    }
    // The row counts within the master dictionary's items, the same list the item was checked in
    // above.
    ItemsDataSource->DeleteRecord(row);
    result.Ok = true;
}

void TManagerDictionaries::Validate(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    result.Ok = true;
    for (int row = 0; row < EditDictionaries.Count(); ++row) {
        const TDictionary *dictionary = EditDictionaries.At(row);
        // A row about to be deleted may have a blank name, and an unmodified one is not checked
        // again.
        if (!dictionary->IsModified() || dictionary->IsDeleted())
            continue;
        QString message;
        if (THelpFunctions::StripBlanks(dictionary->Name()).isEmpty()) {
            message = strtxtManagerDictionaries005;
        } else {
            for (const TDictionaryItem *item : dictionary->Items) {
                // A name of blanks alone counts as empty, as StripBlanks leaves nothing of it.
                if (item->IsModified() && !item->IsDeleted() && THelpFunctions::StripBlanks(item->Name()).isEmpty()) {
                    message = strtxtManagerDictionaries006;
                    break;
                }
            }
        }
        if (!message.isEmpty()) {
            // Stops at the first error. Code is the dictionary's row even when one of its items
            // lacks the name, so the caller can select that dictionary.
            result.Code = row;
            result.Message = message;
            result.Ok = false;
            return;
        }
    }
}

void TManagerDictionaries::Save(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    // With nothing to save the call succeeds before rights are looked at, so a user who may only
    // view can still confirm the window.
    if (!IsModified()) {
        result.Ok = true;
        return;
    }
    if (!CanChange(result))
        return;
    // Rows the window would not let this user edit; deleted rows have passed the delete rules already.
    auto refused = [](const TItemDBBase &row) {
        return row.IsModified() && !row.IsDeleted() &&
               !TAccessCheck::CanModifyRecord(row.IdAuthor(), RightDictionaries);
    };
    for (int row = 0; row < EditDictionaries.Count(); ++row) {
        const TDictionary *dictionary = EditDictionaries.At(row);
        // A single refused item blocks the whole save: with one in the third dictionary, Code is 2
        // and nothing reaches the service, not even the two dictionaries before it.
        bool refuse = refused(*dictionary);
        for (const TDictionaryItem *item : dictionary->Items)
            refuse = refuse || refused(*item);
        if (refuse) {
            result.Code = row;
            result.Message = strtxtManagerAccessGroup006;
            return;
        }
    }
    // Validate starts the result afresh, so it has to follow the checks that return with their own
    // message.
    Validate(result);
    if (!result.Ok)
        return;
    Service->SaveDictionaries(EditDictionaries, result);
}

int TManagerDictionaries::SaveDictionaryItem(TDictionaryItem &item, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    // Saves one item directly, without the edit copy. An item not yet stored has id 0 and needs at
    // least the level for own records; the author check then applies to new and existing items
    // alike.
    if (item.Id() == 0 && TAccessCheck::RightLevel(RightDictionaries) < AccessOwnLevel) {
        result.Message = strtxtFormMain007;
    } else if (!TAccessCheck::CanModifyRecord(item.IdAuthor(), RightDictionaries)) {
        result.Message = strtxtManagerAccessGroup006;
    } else if (THelpFunctions::StripBlanks(item.Name()).isEmpty()) {
        // The same rule as the dictionaries window's save.
        result.Message = strtxtManagerDictionaries006;
    } else {
        Service->SaveDictionaryItem(item, result);
    }
    // Runs on refusal too: a refused new item gives 0, a refused existing one its own id. The id
    // alone therefore doesn't show success; result does.
    LastAddedItemId = item.Id();
    return LastAddedItemId;
}

void TManagerDictionaries::GetUserDictionaries(TObjectList<TDictionary> &list)
{
    list.Clear();
    for (const TDictionary *dictionary : GetDictionaries()) {
        if (dictionary->Id() <= UserDictionaryIdsAbove)
            continue;
        // Copies let the caller change or free the list without touching the cache. Inactive
        // dictionaries are included.
        auto *copy = new TDictionary();
        copy->Assign(*dictionary);
        list.Add(copy);
    }
}

void TManagerDictionaries::GetDictionaryItems(TObjectList<TDictionaryItem> &list, int dictionaryId)
{
    list.Clear();
    TDictionary *dictionary = FindDictionary(dictionaryId);
    if (!dictionary)
        return;
    // Items are read on the first request for their dictionary and stay in the cache; later calls
    // skip the service. An unknown id has already returned with an empty list.
    if (dictionary->ItemsNeedLoad) {
        Service->LoadDictionaryItems(dictionary->Id(), dictionary->Items);
        dictionary->ItemsNeedLoad = false;
    }
    for (const TDictionaryItem *item : dictionary->Items) {
        auto *copy = new TDictionaryItem();
        copy->Assign(*item);
        list.Add(copy);
    }
}

void TManagerDictionaries::GetActiveDictionaryItems(int dictionaryId, int keepId, TObjectList<TDictionaryItem> &list)
{
    list.Clear();
    const TDictionary *dictionary = FindDictionary(dictionaryId);
    if (!dictionary)
        return;
    for (const TDictionaryItem *item : dictionary->Items) {
        // keepId lets a record go on showing a value that has since been made inactive. If item
        // 412 is inactive, keepId 412 still lists it, while keepId 0 leaves it out.
        if (!item->IsActive() && item->Id() != keepId)
            continue;
        auto *copy = new TDictionaryItem();
        copy->Assign(*item);
        list.Add(copy);
    }
}

QString TManagerDictionaries::GetUnitName(int unitId)
{
    const TDictionary *units = FindDictionary(DictionaryUnits);
    if (!units)
        return {};
    // Inactive units are found as well, so older records keep their unit's name. An unknown id
    // gives an empty string.
    for (const TDictionaryItem *item : units->Items)
        if (item->Id() == unitId)
            return item->Name();
    return {};
}
