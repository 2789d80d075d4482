/*
 * Keeps cached lists of element types and attribute types, offers copies of them for editing and
 * writes the edited copies back. The caches load on first use; asking for a data source refills
 * its edit list from the cache, and adding, deleting and moving then work on that edit list after
 * a check of rights. The attribute source follows the master row of the element type source, so it
 * is detached before the element types are replaced. Save runs the checks in order, rights first
 * and then content, and writes rows and attribute order together.
 */
#include "cManagerElemAttribTypes.h"

#include "cDataSourceElementTypes.h"
#include "uAccessCheck.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <utility>

// The program's message box (frmAppMessages); declared here so that the manager includes no window header.
void ShowWarningMessage(const QString &text);

namespace {

// Created by the first Instance call and deleted by FreeManagerElemAttribTypes. Pointers taken
// before that are dead afterwards, and a later Instance call builds a new manager with unloaded or
// newly loaded lists of its own.
TManagerElemAttribTypes *g_instance = nullptr;

// The id alone decides. Built-in rows cannot be deleted through the manager, and CheckRowRights
// refuses changed built-in types.
bool IsBuiltIn(const TItemDBBase &row)
{
    return !THelpFunctions::IsUserDefinedId(row.Id());
}

// A name made of blanks alone counts as missing.
bool HasName(const TItemDBBase &row)
{
    return !THelpFunctions::StripBlanks(row.Name()).isEmpty();
}

// SaveElementsAndAttributes answers true here and in WithAttributeTypes, so both lists are then
// checked.
bool WithElementTypes(TElemAttribSaveMode mode)
{
    return mode == SaveElementsAndAttributes || mode == SaveElementTypesOnly;
}

bool WithAttributeTypes(TElemAttribSaveMode mode)
{
    return mode == SaveElementsAndAttributes || mode == SaveAttributeTypesOnly;
}

} // namespace

TManagerElemAttribTypes *TManagerElemAttribTypes::Instance()
{
    if (!g_instance)
        g_instance = new TManagerElemAttribTypes();
    return g_instance;
}

void FreeManagerElemAttribTypes()
{
    // The pointer is cleared before the destructor runs, so it does not lead to a half-destroyed
    // manager. A second call deletes a null pointer, which does nothing.
    delete std::exchange(g_instance, nullptr);
}

// ElemAttribTypesDataSource receives the value of ElementTypesDataSource, so that member must be
// declared earlier in the class: members are initialised in declaration order, not in the order
// written here.
TManagerElemAttribTypes::TManagerElemAttribTypes()
    : Service(new TServiceElementType())
    , ElementTypesDataSource(new TDataSourceElementTypes(&EditElementTypes))
    , ElemAttribTypesDataSource(new TDataSourceElemAttribTypes(ElementTypesDataSource))
    , AttributeTypesDataSource(new TDataSourceAttributeTypes(&EditAttributeTypes))
{}

TManagerElemAttribTypes::~TManagerElemAttribTypes()
{
    // The dependent source goes first, then its master, and the lists they were given pointers to
    // are emptied after them.
    delete ElemAttribTypesDataSource;
    delete ElementTypesDataSource;
    delete AttributeTypesDataSource;
    EditElementTypes.Clear();
    ElementTypes.Clear();
    EditAttributeTypes.Clear();
    AttributeTypes.Clear();
    delete Service;
}

// ---- Caches and copies --------------------------------------------------------------------------------------------

const TObjectList<TElementType> &TManagerElemAttribTypes::GetElementTypes()
{
    // A list that could not be read (no connection yet) is read again on the next call instead of staying empty.
    if (ElementTypesNeedLoad)
        ElementTypesNeedLoad = !Service->LoadElementTypes(ElementTypes);
    // This is the cache itself, handed out read-only; callers that want to change entries take
    // copies, as CopyElementTypes makes them.
    return ElementTypes;
}

const TObjectList<TAttributeType> &TManagerElemAttribTypes::GetAttributeTypes()
{
    // A failed load keeps the flag set, so the next call tries again.
    if (AttributeTypesNeedLoad)
        AttributeTypesNeedLoad = !Service->LoadAttributeTypes(AttributeTypes);
    return AttributeTypes;
}

void TManagerElemAttribTypes::CopyElementTypes(TObjectList<TElementType> &list)
{
    list.Clear();
    for (const TElementType *elementType : GetElementTypes()) {
        auto *copy = new TElementType();
        copy->Assign(*elementType);
        list.Add(copy);
    }
}

bool TManagerElemAttribTypes::IsElementTypeOffered(int elementTypeId)
{
    for (const TElementType *elementType : GetElementTypes())
        if (elementType->Id() == elementTypeId)
            return elementType->IsActive();
    // An unknown id counts as not offered, and so does any id while the list could not be loaded.
    return false;
}

void TManagerElemAttribTypes::GetActiveElementTypes(int keepId, TObjectList<TElementType> &list)
{
    list.Clear();
    for (const TElementType *elementType : GetElementTypes()) {
        // An inactive type stays in the list when it is the one already in use. With type 1
        // active, 2 and 3 inactive and keepId 3, the list holds 1 and 3; a keepId that matches
        // nothing leaves the active types.
        if (!elementType->IsActive() && elementType->Id() != keepId)
            continue;
        auto *copy = new TElementType();
        copy->Assign(*elementType);
        list.Add(copy);
    }
}

void TManagerElemAttribTypes::LoadElementAttributeValues(TObjectList<TElemAttribTypeValue> &list, int elementTypeId)
{
    list.Clear();
    // Called to fill the cache. The search below goes through the member list because the type
    // found may have its attributes loaded into it.
    GetElementTypes();
    GetAttributeTypes();
    TElementType *found = nullptr;
    for (TElementType *elementType : ElementTypes) {
        if (elementType->Id() == elementTypeId) {
            found = elementType;
            break;
        }
    }
    // An unknown element type leaves the caller with an empty list.
    if (!found)
        return;
    // Attributes are read at the first request for their element type; later requests work from
    // the cached type.
    if (found->AttributesNeedLoad) {
        Service->LoadElementTypeAttributes(found->Id(), found->Attributes);
        found->AttributesNeedLoad = false;
    }
    // The list gets one new value object per attribute, in the attributes' order, so the caller's
    // changes do not reach the cache.
    for (const TElemAttribType *attribute : found->Attributes) {
        auto *value = new TElemAttribTypeValue();
        value->CopyDefinition(*attribute);
        list.Add(value);
    }
}

// ---- Edit copies --------------------------------------------------------------------------------------------------

TDataSourceElementTypes *TManagerElemAttribTypes::GetElementTypesDataSource()
{
    GetElementTypes();
    // Detached first, because the master row refers to an edit copy that the reset below removes.
    ElemAttribTypesDataSource->SetMasterRow(-1);
    // The list is replaced inside the callback, so the data source controls when its rows change.
    ElementTypesDataSource->ResetWith([this] {
        EditElementTypes.Clear();
        for (const TElementType *elementType : ElementTypes) {
            auto *copy = new TElementType();
            copy->Assign(*elementType);
            EditElementTypes.Add(copy);
        }
    });
    // The copies now match the cache, so both sources start as unmodified. Edits not saved before
    // this call are gone.
    ElementTypesDataSource->SetModified(false);
    ElemAttribTypesDataSource->SetModified(false);
    return ElementTypesDataSource;
}

TDataSourceAttributeTypes *TManagerElemAttribTypes::GetAttributeTypesDataSource()
{
    GetAttributeTypes();
    // Replaces the attribute type copies alone; pending edits of element types stay.
    AttributeTypesDataSource->ResetWith([this] {
        EditAttributeTypes.Clear();
        for (const TAttributeType *attributeType : AttributeTypes) {
            auto *copy = new TAttributeType();
            copy->Assign(*attributeType);
            EditAttributeTypes.Add(copy);
        }
    });
    AttributeTypesDataSource->SetModified(false);
    return AttributeTypesDataSource;
}

void TManagerElemAttribTypes::ClearEditLists()
{
    // Same order as in GetElementTypesDataSource: the attribute source lets go before its element
    // types disappear.
    ElemAttribTypesDataSource->SetMasterRow(-1);
    ElementTypesDataSource->ResetWith([this] { EditElementTypes.Clear(); });
    AttributeTypesDataSource->ResetWith([this] { EditAttributeTypes.Clear(); });
}

bool TManagerElemAttribTypes::IsElementTypesModified() const
{
    // Attributes belong to their element type, so a change in either source counts.
    return ElementTypesDataSource->Modified() || ElemAttribTypesDataSource->Modified();
}

bool TManagerElemAttribTypes::IsAttributeTypesModified() const
{
    return AttributeTypesDataSource->Modified();
}

// ---- Rights -------------------------------------------------------------------------------------------------------

bool TManagerElemAttribTypes::CanChange(TResultRec &result)
{
    // General right, checked before the rights on single rows. A refusal sets just Code and
    // Message, so callers run InitResultRec first.
    if (TAccessCheck::RightLevel(RightElementTypes) > AccessViewLevel)
        return true;
    result.Code = -1;
    result.Message = strtxtManagerAccessGroup006;
    return false;
}

bool TManagerElemAttribTypes::CheckRowRights(TElemAttribSaveMode mode, TResultRec &result) const
{
    // Rows the window would not let this user edit; deleted rows have passed the delete rules already.
    auto refused = [](const TItemDBBase &row, int author) {
        return row.IsModified() && !row.IsDeleted() && !TAccessCheck::CanModifyRecord(author, RightElementTypes);
    };
    // Code carries the list index of the refused row; for an attribute it is the index of the
    // element type that owns it.
    auto refuse = [&result](int row) {
        result.Code = row;
        result.Message = strtxtManagerAccessGroup006;
        result.Ok = false;
        return false;
    };
    if (WithElementTypes(mode)) {
        for (int row = 0; row < EditElementTypes.Count(); ++row) {
            const TElementType *elementType = EditElementTypes.At(row);
            // A changed built-in type is refused whatever rights the user has on its author's
            // records.
            bool denied = refused(*elementType, elementType->IdAuthor()) ||
                          (elementType->IsModified() && IsBuiltIn(*elementType));
            // Attributes are judged by the author of their element type, not by an author of their
            // own.
            for (const TElemAttribType *attribute : elementType->Attributes)
                denied = denied || refused(*attribute, elementType->IdAuthor());
            if (denied)
                return refuse(row);
        }
    }
    if (WithAttributeTypes(mode)) {
        for (int row = 0; row < EditAttributeTypes.Count(); ++row) {
            const TAttributeType *attributeType = EditAttributeTypes.At(row);
            if (refused(*attributeType, attributeType->IdAuthor()) ||
                (attributeType->IsModified() && IsBuiltIn(*attributeType)))
                return refuse(row);
        }
    }
    return true;
}

bool TManagerElemAttribTypes::CanMove(const TElementType *elementType) const
{
    if (TAccessCheck::CanModifyRecord(elementType->IdAuthor(), RightElementTypes))
        return true;
    // The move methods return just a bool, so the reason for the refusal is shown here.
    ShowWarningMessage(strtxtManagerAccessGroup006);
    return false;
}

// ---- Adding, deleting, moving -------------------------------------------------------------------------------------

void TManagerElemAttribTypes::AddElementType(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (!CanChange(result))
        return;
    // Zero or more is a success; a negative code is passed on with Ok false.
    result.Code = ElementTypesDataSource->AppendRecord();
    result.Ok = result.Code >= 0;
}

void TManagerElemAttribTypes::AddAttributeType(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (!CanChange(result))
        return;
    result.Code = AttributeTypesDataSource->AppendRecord();
    result.Ok = result.Code >= 0;
}

void TManagerElemAttribTypes::AddElementTypeAttribute(const TAttributeType &attributeType, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    // The attribute goes to the element type of the current master row, so one must be selected.
    const TElementType *elementType = ElemAttribTypesDataSource->GetMasterElementType();
    if (!elementType) {
        result.Message = strtxtManagerElemAttribTypes002;
        return;
    }
    if (!TAccessCheck::CanModifyRecord(elementType->IdAuthor(), RightElementTypes)) {
        // Here Code holds the attribute type's id, not a row.
        result.Code = attributeType.Id();
        result.Message = strtxtManagerAccessGroup006;
        return;
    }
    const int code = ElemAttribTypesDataSource->AddAttribute(attributeType);
    if (code >= 0) {
        result.Code = code;
        // SameElementType has a message of its own; other negative codes are reported like a
        // missing element type.
        result.Ok = true;
    } else if (code == TDataSourceElemAttribTypes::SameElementType) {
        result.Code = code;
        result.Message = strtxtManagerElemAttribTypes001;
    } else {
        result.Code = code;
        result.Message = strtxtManagerElemAttribTypes002;
    }
}

void TManagerElemAttribTypes::DeleteElementType(int row, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    const TElementType *elementType = ElementTypesDataSource->GetItem(row);
    if (!elementType) {
        result.Message = strtxtDeleteMessage001;
        return;
    }
    // Tested before the user's rights, so a built-in type gives its own message even to a user who
    // may not change the record.
    if (IsBuiltIn(*elementType)) {
        result.Message = strtxtManagerElemAttribTypes005;
        return;
    }
    if (!TAccessCheck::CanModifyRecord(elementType->IdAuthor(), RightElementTypes)) {
        result.Code = row;
        result.Message = strtxtManagerAccessGroup007;
        return;
    }
    // Acts on the edit list; the change is written with Save.
    ElementTypesDataSource->DeleteRecord(row);
    result.Ok = true;
}

void TManagerElemAttribTypes::DeleteAttributeType(int row, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    const TAttributeType *attributeType = AttributeTypesDataSource->GetItem(row);
    if (!attributeType) {
        result.Message = strtxtDeleteMessage001;
        return;
    }
    // Same order of tests as in DeleteElementType: existence, built-in, rights.
    if (IsBuiltIn(*attributeType)) {
        result.Message = strtxtManagerElemAttribTypes003;
        return;
    }
    if (!TAccessCheck::CanModifyRecord(attributeType->IdAuthor(), RightElementTypes)) {
        result.Code = row;
        result.Message = strtxtManagerAccessGroup008;
        return;
    }
    AttributeTypesDataSource->DeleteRecord(row);
    result.Ok = true;
}

void TManagerElemAttribTypes::DeleteElementTypeAttribute(int row, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    const TElementType *elementType = ElemAttribTypesDataSource->GetMasterElementType();
    if (row < 0 || !elementType) {
        result.Message = strtxtDeleteMessage001;
        return;
    }
    // A row past the end leaves the result as InitResultRec set it, without a message. The test
    // also has to come before At(row) below.
    if (row >= elementType->Attributes.Count())
        return;
    // The attribute's own id decides whether it is built in, while the rights come from its
    // element type.
    if (IsBuiltIn(*elementType->Attributes.At(row))) {
        result.Message = strtxtManagerElemAttribTypes004;
        return;
    }
    if (!TAccessCheck::CanModifyRecord(elementType->IdAuthor(), RightElementTypes)) {
        result.Code = row;
        result.Message = strtxtManagerAccessGroup006;
        return;
    }
    ElemAttribTypesDataSource->DeleteRecord(row);
    result.Ok = true;
}

bool TManagerElemAttribTypes::MoveAttributeUp(int row)
{
    const TElementType *elementType = ElemAttribTypesDataSource->GetMasterElementType();
    // The first row cannot move up. Impossible moves end here, before CanMove could show a warning
    // about rights.
    if (!elementType || row <= 0 || row >= elementType->Attributes.Count())
        return false;
    if (!CanMove(elementType))
        return false;
    return ElemAttribTypesDataSource->MoveUp(row);
}

bool TManagerElemAttribTypes::MoveAttributeDown(int row)
{
    const TElementType *elementType = ElemAttribTypesDataSource->GetMasterElementType();
    // The last row passes this test: with three attributes, row 2 reaches MoveDown, and its answer
    // is returned.
    if (!elementType || row < 0 || row >= elementType->Attributes.Count())
        return false;
    if (!CanMove(elementType))
        return false;
    return ElemAttribTypesDataSource->MoveDown(row);
}

// ---- Validation and saving ----------------------------------------------------------------------------------------

void TManagerElemAttribTypes::Validate(TElemAttribSaveMode mode, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    // Starts as valid; a failed rule turns it off and leaves the row index in Code.
    result.Ok = true;
    auto fail = [&result](int row, const QString &message) {
        result.Code = row;
        result.Message = message;
        result.Ok = false;
    };
    if (WithElementTypes(mode)) {
        for (int row = 0; row < EditElementTypes.Count(); ++row) {
            const TElementType *elementType = EditElementTypes.At(row);
            // Just changed rows that will remain are tested, so an old row without a name does not
            // block saving others.
            if (elementType->IsModified() && !elementType->IsDeleted() && !HasName(*elementType)) {
                fail(row, strtxtManagerElemAttribTypes006);
                break;
            }
        }
    }
    // Runs even if an element type has failed; when both lists fail, the attribute type's row and
    // message are the ones reported.
    if (WithAttributeTypes(mode)) {
        for (int row = 0; row < EditAttributeTypes.Count(); ++row) {
            const TAttributeType *attributeType = EditAttributeTypes.At(row);
            if (!attributeType->IsModified() || attributeType->IsDeleted())
                continue;
            if (!HasName(*attributeType)) {
                fail(row, strtxtManagerElemAttribTypes007);
                break;
            }
            if (attributeType->IdDictDataType() <= 0) {
                fail(row, strtxtManagerElemAttribTypes008);
                break;
            }
            // The kind is required for data types that have one; others pass with kind 0.
            if (DataTypeHasKind(attributeType->IdDictDataType()) && attributeType->IdKind() <= 0) {
                fail(row, strtxtManagerElemAttribTypes009);
                break;
            }
        }
    }
}

void TManagerElemAttribTypes::Save(TElemAttribSaveMode mode, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    // Nothing to write is a success, and no transaction is opened.
    if (!IsElementTypesModified() && !IsAttributeTypesModified()) {
        result.Ok = true;
        return;
    }
    // Rights come before content, so a user who may not change a row is told that and not that its
    // name is missing.
    if (!CanChange(result) || !CheckRowRights(mode, result))
        return;
    Validate(mode, result);
    if (!result.Ok)
        return;
    // The rows and the attribute order are written in one transaction: the order update joins the rows' one, and
    // a failure of either rolls both back and puts the rows back as they were.
    TTransactionScope scope;
    if (!scope.IsActive()) {
        result.Ok = false;
        result.Message = scope.ErrorText();
        return;
    }
    // An early return from here on leaves the scope without a commit, which undoes what was
    // written.
    Service->SaveAll(EditElementTypes, EditAttributeTypes, result, mode);
    if (!result.Ok)
        return;
    // Kept aside because the same result object goes to the order update next, which may overwrite
    // it.
    const QString notice = result.Notice;
    Service->SaveAttributeOrder(EditElementTypes, result);
    if (!result.Ok)
        return;
    QString error;
    // The writes count once the commit succeeds, so a failed commit turns the earlier Ok back to
    // false.
    if (!scope.Commit(&error)) {
        result.Ok = false;
        result.Message = error;
        return;
    }
    // The notice from saving the rows is put back after the commit, when what it refers to has
    // been stored.
    result.Notice = notice;
}
