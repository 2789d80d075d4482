/*
 * Loads attribute types, element types and their attributes from the database into the caller's
 * lists, and writes changed rows back through stored procedures. Loading turns each query row into
 * a new object, fills it, clears its modified flag and adds it to the list, so that a later save
 * picks up only what was edited since. The single-row saves build the procedure's parameters and
 * leave the write to TStatusReader::SaveItem. SaveAll runs these same saves inside one outer
 * transaction scope, an element type before its attributes. Ids and flags held in memory are
 * recorded before the writes, so that a rollback takes them back together with the database.
 */
#include "cServiceElementType.h"

#include "cAttributeOrder.h"
#include "cItemElementType.h"
#include "cManagerUsers.h"
#include "cTypeInUse.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uServiceHelper.h"
#include "uStatusReader.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QPointer>
#include <QSqlQuery>

namespace {

// Columns are read by name further down, so the order in which these procedures return them
// doesn't matter. A name after a colon is a bind value that is passed to Read.
const QString SelectAttributeTypes = QStringLiteral("select * from ATTRIBUTE_TYPE_SELECT_LIST");
const QString SelectElementTypes = QStringLiteral("select * from ELEMENT_TYPE_SELECT_LIST");
const QString SelectAttributes = QStringLiteral("select * from ELEM_ATTR_TYPE_SELECT_LIST(:ID_ELEMENT_TYPE)");
const QString SaveAttributeTypeProcedure = QStringLiteral("ATTRIBUTE_TYPE_INSERT_UPDATE");
const QString SaveElementTypeProcedure = QStringLiteral("ELEMENT_TYPE_INSERT_UPDATE");
const QString SaveAttributeProcedure = QStringLiteral("ELEM_ATTR_TYPE_INSERT_UPDATE");
const QString SaveOrderProcedure = QStringLiteral("ELEM_ATTR_TYPE_QUEUE_UPDATE");

// The kind as read: only data types 16 and 21 have one.
int KindOf(const QSqlQuery &query, int dataType)
{
    // With ID_KIND at 3, data type 16 gives 3 and data type 5 gives 0. A NULL kind reads as 0 too,
    // since toInt() on a null value returns 0.
    return DataTypeHasKind(dataType) ? query.value(QStringLiteral("ID_KIND")).toInt() : 0;
}

// The kind as written: NULL for every data type without one.
QVariant KindParam(const TAttributeType &attributeType)
{
    // The 0 that KindOf gives a row without a kind goes back as NULL, so it isn't stored as if it
    // were a real kind.
    return DataTypeHasKind(attributeType.IdDictDataType()) ? QVariant(attributeType.IdKind()) : DbNull<int>();
}

// Puts the element type's id and flag, and its attributes' ids, element type ids and flags, back as they are now
// when the transaction rolls back. The base setter for the element type's id, so that its attributes keep what
// they restore themselves.
void KeepElementTypeForRollback(TTransactionScope &scope, TElementType &elementType)
{
    struct TKept
    {
        // An attribute may be destroyed before the rollback runs. The QPointer is null by then,
        // and the restore passes over the entry instead of writing to freed memory.
        QPointer<TElemAttribType> Attribute;
        int Id;
        int IdElementType;
        bool Modified;
    };
    QList<TKept> kept;
    // The values are copied at the time of the call, so this has to run before the write that may
    // change them; afterwards it would record the new ids.
    for (TElemAttribType *attribute : elementType.Attributes)
        kept.append({attribute, attribute->Id(), attribute->IdElementType(), attribute->IsModified()});
    QPointer<TElementType> target(&elementType);
    // Captured by value, because the scope runs this function after the surrounding one has
    // returned. If the element type held id 0 and the save gave it 57, a rollback puts back 0 and
    // the modified flag, so the next save writes it again.
    scope.OnRollback([target, id = elementType.Id(), modified = elementType.IsModified(), kept] {
        if (target) {
            target->TItemDBBase::SetId(id);
            target->SetIsModified(modified);
        }
        for (const TKept &entry : kept) {
            if (!entry.Attribute)
                continue;
            entry.Attribute->TItemDBBase::SetId(entry.Id);
            entry.Attribute->SetIdElementType(entry.IdElementType);
            // Set after the ids, so that the recorded flag stands whatever the setters above do to
            // it.
            entry.Attribute->SetIsModified(entry.Modified);
        }
    });
}

// A row of these new and deleted at once still goes to its procedure.
constexpr bool WriteNewAndDeleted = false;

} // namespace

TServiceElementType::TServiceElementType(QObject *parent)
    : QObject(parent)
{}

TServiceElementType::~TServiceElementType() = default;

bool TServiceElementType::LoadAttributeTypes(TObjectList<TAttributeType> &attributeTypes)
{
    // Cleared before anything can fail, so a false return leaves an empty list and not the rows of
    // an earlier load. The result is local: the caller learns of a failure from the return value
    // alone.
    attributeTypes.Clear();
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return false;
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectAttributeTypes, {}, result))
        return false;
    while (query.next()) {
        auto *attributeType = new TAttributeType();
        attributeType->LoadFromQuery(query, true);
        attributeType->SetIsActive(query.value(QStringLiteral("IS_ACTIVE")).toInt() != 0);
        const int dataType = query.value(QStringLiteral("ID_DICT_DATA_TYPE")).toInt();
        attributeType->SetIdDictDataType(dataType);
        attributeType->SetIdKind(KindOf(query, dataType));
        // Comes after the other setters: a loaded row still marked as modified would be written
        // again by SaveAll.
        attributeType->SetIsModified(false);
        attributeTypes.Add(attributeType);
    }
    return true;
}

bool TServiceElementType::LoadElementTypes(TObjectList<TElementType> &elementTypes)
{
    elementTypes.Clear();
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return false;
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectElementTypes, {}, result))
        return false;
    // Read the list first: the attribute queries run on the same connection.
    TObjectList<TElementType> read;
    while (query.next()) {
        auto *elementType = new TElementType();
        elementType->LoadFromQuery(query, true);
        elementType->SetIsActive(query.value(QStringLiteral("IS_ACTIVE")).toInt() != 0);
        read.Add(elementType);
    }
    // Ends the list query before the attribute queries start, one for each element type: 20
    // element types make 21 queries in all.
    query.finish();
    while (!read.IsEmpty()) {
        // Taking from the front keeps the order of the query. The row has to leave the local list,
        // because the caller's list holds it from here on and the local one goes away at the end
        // of the method.
        TElementType *elementType = read.ExtractAt(0);
        LoadElementTypeAttributes(elementType->Id(), elementType->Attributes);
        // Cleared once the attributes are in, so that filling the list leaves no mark on the
        // element type.
        elementType->SetIsModified(false);
        elementType->AttributesNeedLoad = false;
        elementTypes.Add(elementType);
    }
    return true;
}

void TServiceElementType::LoadElementTypeAttributes(int elementTypeId, TObjectList<TElemAttribType> &attributes)
{
    // Without a connection or after a failed query the list stays empty, just as for an element
    // type that has no attributes; the caller gets no sign of the difference.
    attributes.Clear();
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectAttributes, {{QStringLiteral("ID_ELEMENT_TYPE"), elementTypeId}}, result))
        return;
    while (query.next()) {
        auto *attribute = new TElemAttribType();
        attribute->LoadFromQuery(query, true);
        // Comes from the argument, not from a column, as the query was made for this one element
        // type.
        attribute->SetIdElementType(elementTypeId);
        attribute->SetIdAttributeType(query.value(QStringLiteral("ID_ATTRIBUTE_TYPE")).toInt());
        const int dataType = query.value(QStringLiteral("ID_DICT_DATA_TYPE")).toInt();
        attribute->SetIdDictDataType(dataType);
        attribute->SetIdKind(KindOf(query, dataType));
        attribute->SetIsModified(false);
        attributes.Add(attribute);
    }
}

void TServiceElementType::SaveAttributeType(TAttributeType &attributeType, TResultRec &result)
{
    // Only the parameter gets the stripped name; the message is built from the name as the object
    // holds it.
    const TDbParams params = {
        {QStringLiteral("ID"), attributeType.Id()},
        {QStringLiteral("NAME"), THelpFunctions::StripBlanks(attributeType.Name())},
        {QStringLiteral("ID_DICT_DATA_TYPE"), attributeType.IdDictDataType()},
        {QStringLiteral("IS_ACTIVE"), attributeType.IsActive() ? 1 : 0},
        {QStringLiteral("IS_DELETED"), attributeType.IsDeleted() ? 1 : 0},
        {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
        {QStringLiteral("ID_KIND"), KindParam(attributeType)},
    };
    TStatusReader::SaveItem(TServiceHelper(this), SaveAttributeTypeProcedure, params, attributeType,
                            FormatMessage(strtxtServiceElementType002, attributeType.Name()), result,
                            WriteNewAndDeleted);
}

void TServiceElementType::SaveElementType(TElementType &elementType, TResultRec &result)
{
    // A delete has no statement of its own: it is the same procedure call with IS_DELETED at 1.
    const TDbParams params = {
        {QStringLiteral("ID"), elementType.Id()},
        {QStringLiteral("NAME"), THelpFunctions::StripBlanks(elementType.Name())},
        {QStringLiteral("IS_ACTIVE"), elementType.IsActive() ? 1 : 0},
        {QStringLiteral("IS_DELETED"), elementType.IsDeleted() ? 1 : 0},
        {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
    };
    // A new element type hands its new id to its attributes: a rollback takes that back too.
    TStatusReader::SaveItem(
        TServiceHelper(this), SaveElementTypeProcedure, params, elementType,
        FormatMessage(strtxtServiceElementType003, elementType.Name()), result, WriteNewAndDeleted,
        [&elementType](TTransactionScope &scope) { KeepElementTypeForRollback(scope, elementType); });
}

void TServiceElementType::SaveElementTypeAttribute(TElemAttribType &attribute, TResultRec &result)
{
    // IdElementType has to be the id of a stored element type by now. A new element type gets its
    // id in SaveElementType, so that call must come first. The attribute's name isn't sent and
    // serves the message alone.
    const TDbParams params = {
        {QStringLiteral("ID"), attribute.Id()},
        {QStringLiteral("ID_ELEMENT_TYPE"), attribute.IdElementType()},
        {QStringLiteral("ID_ATTRIBUTE_TYPE"), attribute.IdAttributeType()},
        {QStringLiteral("IS_DELETED"), attribute.IsDeleted() ? 1 : 0},
        {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
    };
    TStatusReader::SaveItem(TServiceHelper(this), SaveAttributeProcedure, params, attribute,
                            FormatMessage(strtxtServiceElementType001, attribute.Name()), result, WriteNewAndDeleted);
}

void TServiceElementType::SaveAll(const TObjectList<TElementType> &elementTypes,
                                  const TObjectList<TAttributeType> &attributeTypes, TResultRec &result,
                                  TElemAttribSaveMode mode)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    // SaveElementsAndAttributes sets both flags. With SaveElementTypesOnly the second stays false,
    // and the attribute types are neither recorded nor written, even if some are modified.
    const bool withElementTypes = mode == SaveElementsAndAttributes || mode == SaveElementTypesOnly;
    const bool withAttributeTypes = mode == SaveElementsAndAttributes || mode == SaveAttributeTypesOnly;
    // The single-row saves below join this scope, so their writes last only if the batch is
    // committed at the end.
    TTransactionScope scope(helper.Connection());
    // Everything the writes may change is kept before the first one; restores run last registered first, so these
    // run after the rows' own.
    if (withElementTypes)
        for (TElementType *elementType : elementTypes)
            KeepElementTypeForRollback(scope, *elementType);
    if (withAttributeTypes)
        for (TAttributeType *attributeType : attributeTypes)
            TStatusReader::KeepForRollback(scope, *attributeType);
    QString notice;
    auto note = [&notice](const TResultRec &one) {
        // An empty notice doesn't replace an earlier one: "A", "" and "B" end as "B", while "A"
        // and "" end as "A".
        if (!one.Notice.isEmpty())
            notice = one.Notice;
    };
    if (withElementTypes) {
        for (int i = 0; i < elementTypes.Count(); ++i) {
            TElementType *elementType = elementTypes.At(i);
            TResultRec one;
            if (elementType->IsModified()) {
                // Read before the save, so that the test below rests on what was asked for,
                // whatever the save does to the row.
                const bool deleting = elementType->IsDeleted();
                SaveElementType(*elementType, one);
                if (!one.Ok)
                    return helper.FailBatch(scope, one, i, result);
                note(one);
                if (deleting && one.Code == TStatusReader::StatusDeactivated)
                    KeepTypeInUse(scope, *elementType);
            }
            // Runs for unmodified element types too, since an attribute can change while its
            // element type doesn't.
            for (int j = 0; j < elementType->Attributes.Count(); ++j) {
                TElemAttribType *attribute = elementType->Attributes.At(j);
                if (!attribute->IsModified())
                    continue;
                SaveElementTypeAttribute(*attribute, one);
                // A failure in the third attribute passes on 2, whichever element type it belongs
                // to.
                if (!one.Ok)
                    return helper.FailBatch(scope, one, j, result);
                note(one);
            }
        }
    }
    if (withAttributeTypes) {
        for (int i = 0; i < attributeTypes.Count(); ++i) {
            TAttributeType *attributeType = attributeTypes.At(i);
            if (!attributeType->IsModified())
                continue;
            TResultRec one;
            SaveAttributeType(*attributeType, one);
            if (!one.Ok)
                return helper.FailBatch(scope, one, i, result);
            note(one);
        }
    }
    // Reached only when no save failed, and also when nothing was modified at all.
    helper.CommitBatch(scope, notice, result);
}

void TServiceElementType::SaveAttributeOrder(const TObjectList<TElementType> &elementTypes, TResultRec &result)
{
    // The result is reset first, so nothing from an earlier call remains in it. As for the
    // numbering: with a deleted attribute in second place, the first is written as 1 and the third
    // as 3.
    THelpFunctions::InitResultRec(result);
    SaveAttributeOrderNumbers(this, SaveOrderProcedure, ChangedAttributeOrder(elementTypes), result);
}
