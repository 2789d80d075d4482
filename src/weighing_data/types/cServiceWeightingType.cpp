/*
 * Reads weighing types, their attributes and the links between scales and weighing types into the
 * caller's lists, and writes changed rows back through stored procedures. The nested loads fill
 * each parent's child list with a query of its own. A single-row save checks the connection,
 * passes over an unmodified row, opens a transaction scope, calls TStatusReader::WriteItem and
 * ends in FinishWrite. SaveAll wraps these saves in an outer scope and commits once, links first,
 * then each weighing type followed by its attributes. Ids and flags held in memory are recorded
 * before the writes, so that a rollback takes them back too.
 */
#include "cServiceWeightingType.h"

#include "cAttributeOrder.h"
#include "cItemScale.h"
#include "cItemWeightingType.h"
#include "cManagerScales.h"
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

const QString SelectWeightingTypes = QStringLiteral("select * from WEIGHT_TYPES_SELECT_LIST(:IS_SERIES)");
const QString SelectAttributes = QStringLiteral("select * from WEIGHT_ATTR_TYPE_SELECT_LIST(:ID_WEIGHTING_TYPE)");
const QString SelectLinks = QStringLiteral("select * from SCALE_WEIGHT_TYPE_SELECT_LIST(:ID_SCALE)");
const QString SaveWeightingTypeProcedure = QStringLiteral("WEIGHT_TYPES_INSERT_UPDATE");
const QString SaveAttributeProcedure = QStringLiteral("WEIGHT_ATTR_TYPE_INSERT_UPDATE");
const QString SaveLinkProcedure = QStringLiteral("SCALE_WEIGHT_TYPE_INSERT_UPDATE");
const QString SaveOrderProcedure = QStringLiteral("WEIGHT_ATTR_TYPE_QUEUE_UPDATE");

bool Flag(const QSqlQuery &query, const char *column)
{
    // NULL reads as false, because toInt() gives 0 for it. Numbers other than 0 count as set, so 2
    // is true just as 1 is.
    return query.value(QLatin1String(column)).toInt() != 0;
}

// Puts the weighing type's id and flag, and its attributes' ids, weighing type ids and flags, back as they are now
// when the transaction rolls back. The base setter for the type's id, so that its attributes keep what they restore
// themselves.
void KeepWeightingTypeForRollback(TTransactionScope &scope, TWeightingType &weightingType)
{
    struct TKept
    {
        // Becomes null when the attribute is destroyed before the rollback, which the restore
        // checks before it touches the object.
        QPointer<TWeightingAttribType> Attribute;
        int Id;
        int IdWeightingType;
        bool Modified;
    };
    QList<TKept> kept;
    // Covers unmodified attributes as well, because a new id of the weighing type reaches them
    // too. The values are those at the time of the call, so the call must come before the write.
    for (TWeightingAttribType *attribute : weightingType.Attributes)
        kept.append({attribute, attribute->Id(), attribute->IdWeightingType(), attribute->IsModified()});
    QPointer<TWeightingType> target(&weightingType);
    // The copies live in the function object, as it runs long after the locals here are gone. Say
    // a new weighing type with id 0 and two attributes is stored as 31: a rollback sets the type
    // back to 0 and both attributes back to the weighing type id they held.
    scope.OnRollback([target, id = weightingType.Id(), modified = weightingType.IsModified(), kept] {
        if (target) {
            target->TItemDBBase::SetId(id);
            target->SetIsModified(modified);
        }
        for (const TKept &entry : kept) {
            if (!entry.Attribute)
                continue;
            entry.Attribute->TItemDBBase::SetId(entry.Id);
            entry.Attribute->SetIdWeightingType(entry.IdWeightingType);
            // The flag goes last, so that the id setters can't leave another value in it. A row
            // that was modified before the save is then modified again and goes out with the next
            // one.
            entry.Attribute->SetIsModified(entry.Modified);
        }
    });
}

// The same for a link: its id, IdScale and flag.
void KeepLinkForRollback(TTransactionScope &scope, TWeightingForScale &link)
{
    QPointer<TWeightingForScale> target(&link);
    // A link has no child rows, so three copied values are enough. As above, this has to be called
    // before the link is written.
    scope.OnRollback([target, id = link.Id(), idScale = link.IdScale(), modified = link.IsModified()] {
        if (!target)
            return;
        target->TItemDBBase::SetId(id);
        target->SetIdScale(idScale);
        target->SetIsModified(modified);
    });
}

// The end of one write: a duplicate reports the row's own id; otherwise commit (a joined scope leaves that to its
// owner).
void FinishWrite(const TServiceHelper &helper, TTransactionScope &scope, const TItemDBBase &row, bool written,
                 TResultRec &result)
{
    // WriteItem marks a duplicate with Code -1, which says nothing about the row. For a row with
    // id 12 the caller gets 12 instead; other codes pass through unchanged. Either way the method
    // leaves without a commit.
    if (!written) {
        if (result.Code == -1)
            result.Code = row.Id();
        return;
    }
    helper.Commit(scope, result);
}

bool WithLinks(TWeightingTypeSaveMode mode)
{
    // SaveWeightingTypesAndLinks satisfies both this test and the next one; each of the other two
    // modes satisfies just one. SaveAll asks the same tests when it records and when it writes, so
    // the rows it writes are the rows it can put back.
    return mode == SaveWeightingTypesAndLinks || mode == SaveScaleLinksOnly;
}

bool WithWeightingTypes(TWeightingTypeSaveMode mode)
{
    return mode == SaveWeightingTypesAndLinks || mode == SaveWeightingTypesOnly;
}

} // namespace

TServiceWeightingType::TServiceWeightingType(QObject *parent)
    : QObject(parent)
{}

TServiceWeightingType::~TServiceWeightingType() = default;

// ---- Loading ------------------------------------------------------------------------------------------------------

void TServiceWeightingType::LoadWeightingTypes(TObjectList<TWeightingType> &weightingTypes, bool isSeries)
{
    // Cleared before the connection check, so a failed load leaves an empty list and not the rows
    // of an earlier call. The result is local and nothing is returned, so the caller can't tell a
    // failure from an empty table.
    weightingTypes.Clear();
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectWeightingTypes, {{QStringLiteral("IS_SERIES"), isSeries ? 1 : 0}}, result))
        return;
    // Read the list first: the attribute queries run on the same connection.
    TObjectList<TWeightingType> read;
    while (query.next()) {
        auto *weightingType = new TWeightingType();
        weightingType->LoadFromQuery(query, true);
        weightingType->SetIsActive(Flag(query, "IS_ACTIVE"));
        read.Add(weightingType);
    }
    // Ends the list query before the loop below starts one attribute query for each weighing type.
    query.finish();
    while (!read.IsEmpty()) {
        // Always the first row, so the caller's list keeps the order of the query. Once taken out,
        // the object no longer belongs to the local list, which is destroyed on return.
        TWeightingType *weightingType = read.ExtractAt(0);
        LoadWeightingTypeAttributes(weightingType->Id(), weightingType->Attributes);
        // Both marks are cleared after the attributes are loaded, so that filling the list counts
        // neither as an edit nor as a change of order. SaveAll goes by the first,
        // SaveAttributeOrder by the second.
        weightingType->SetIsModified(false);
        weightingType->AttributeOrderChanged = false;
        weightingTypes.Add(weightingType);
    }
}

void TServiceWeightingType::LoadWeightingTypeAttributes(int weightingTypeId,
                                                        TObjectList<TWeightingAttribType> &attributes)
{
    attributes.Clear();
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectAttributes, {{QStringLiteral("ID_WEIGHTING_TYPE"), weightingTypeId}}, result))
        return;
    while (query.next()) {
        auto *attribute = new TWeightingAttribType();
        attribute->LoadFromQuery(query, true);
        // The id the query was made with, so no column is needed for it.
        attribute->SetIdWeightingType(weightingTypeId);
        attribute->SetIdAttributeType(query.value(QStringLiteral("ID_ATTRIBUTE_TYPE")).toInt());
        const int dataType = query.value(QStringLiteral("ID_DICT_DATA_TYPE")).toInt();
        attribute->SetIdDictDataType(dataType);
        // The kind column counts only for data types that have a kind; for the others the
        // attribute gets 0, whatever the column holds.
        attribute->SetIdKind(DataTypeHasKind(dataType) ? query.value(QStringLiteral("ID_KIND")).toInt() : 0);
        attribute->SetIsActive(Flag(query, "IS_ACTIVE"));
        attribute->SetHasTare(Flag(query, "HAS_TARE"));
        // Cleared after the last setter, or SaveAll would send the row back although nobody edited
        // it.
        attribute->SetIsModified(false);
        attributes.Add(attribute);
    }
}

void TServiceWeightingType::LoadScaleLinks(TObjectList<TScaleWeighting> &scales)
{
    scales.Clear();
    // The scales come from the manager's list and not from an open query, so the link query for
    // each scale can run inside this loop.
    for (const TScale *scale : TManagerScales::Instance()->GetScales()) {
        auto *entry = new TScaleWeighting();
        entry->AssignScale(*scale);
        // A scale without links still gets its entry, with an empty list, so the caller sees every
        // scale the manager returned.
        LoadScaleWeightingTypes(scale->Id(), entry->Links);
        // Copying the scale's data and loading its links is no edit, so the mark is cleared after
        // both.
        entry->SetIsModified(false);
        scales.Add(entry);
    }
}

void TServiceWeightingType::LoadScaleWeightingTypes(int scaleId, TObjectList<TWeightingForScale> &links)
{
    // A reload replaces the list, including links that were added or edited but not yet saved.
    links.Clear();
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectLinks, {{QStringLiteral("ID_SCALE"), scaleId}}, result))
        return;
    while (query.next()) {
        auto *link = new TWeightingForScale();
        link->LoadFromQuery(query, true);
        // Every link read here gets the scale asked for; the weighing type at its other end comes
        // from the row.
        link->SetIdScale(scaleId);
        link->SetIdWeightingType(query.value(QStringLiteral("ID_WEIGHTING_TYPE")).toInt());
        link->SetIsActive(Flag(query, "IS_ACTIVE"));
        link->SetIsDefault(Flag(query, "IS_DEFAULT"));
        link->SetIsSeries(Flag(query, "IS_SERIES"));
        link->SetIsModified(false);
        links.Add(link);
    }
}

// ---- Writing one row ----------------------------------------------------------------------------------------------

void TServiceWeightingType::SaveWeightingType(TWeightingType &weightingType, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    // An unmodified row counts as a success without opening a transaction. The connection check
    // comes first, so this answer is given only when there is a connection.
    if (!weightingType.IsModified()) {
        result.Ok = true;
        return;
    }
    TTransactionScope scope(helper.Connection());
    // A new weighing type hands its new id to its attributes: a rollback takes that back too.
    KeepWeightingTypeForRollback(scope, weightingType);
    // Built before the write, so ID is the id the row holds now, not one the procedure hands out.
    // The stripped name goes only into the parameter; the message takes the name as held.
    const TDbParams params = {
        {QStringLiteral("ID"), weightingType.Id()},
        {QStringLiteral("NAME"), THelpFunctions::StripBlanks(weightingType.Name())},
        {QStringLiteral("IS_ACTIVE"), weightingType.IsActive() ? 1 : 0},
        {QStringLiteral("IS_DELETED"), weightingType.IsDeleted() ? 1 : 0},
        {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
    };
    const bool written =
        TStatusReader::WriteItem(helper, scope, SaveWeightingTypeProcedure, params, weightingType,
                                 FormatMessage(strtxtServiceWeightingType003, weightingType.Name()), result);
    // Inside SaveAll this scope has joined the outer one, so a success here isn't final until the
    // batch commits.
    FinishWrite(helper, scope, weightingType, written, result);
}

void TServiceWeightingType::SaveWeightingTypeAttribute(TWeightingAttribType &attribute, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    if (!attribute.IsModified()) {
        result.Ok = true;
        return;
    }
    TTransactionScope scope(helper.Connection());
    // The weighing type must already be stored, because its id goes out with the attribute. For a
    // new one SaveWeightingType has to run first, which is the order SaveAll keeps.
    const TDbParams params = {
        {QStringLiteral("ID"), attribute.Id()},
        {QStringLiteral("ID_WEIGHTING_TYPE"), attribute.IdWeightingType()},
        {QStringLiteral("ID_ATTRIBUTE_TYPE"), attribute.IdAttributeType()},
        {QStringLiteral("IS_DELETED"), attribute.IsDeleted() ? 1 : 0},
        {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
    };
    const bool written =
        TStatusReader::WriteItem(helper, scope, SaveAttributeProcedure, params, attribute,
                                 FormatMessage(strtxtServiceWeightingType002, attribute.Name()), result);
    FinishWrite(helper, scope, attribute, written, result);
}

void TServiceWeightingType::SaveScaleWeightingType(TWeightingForScale &link, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    if (!link.IsModified()) {
        result.Ok = true;
        return;
    }
    TTransactionScope scope(helper.Connection());
    // A link carries three flags of its own besides the delete flag. They are sent as 1 or 0, the
    // form in which Flag reads them back.
    const TDbParams params = {
        {QStringLiteral("ID"), link.Id()},
        {QStringLiteral("ID_WEIGHTING_TYPE"), link.IdWeightingType()},
        {QStringLiteral("ID_SCALE"), link.IdScale()},
        {QStringLiteral("IS_ACTIVE"), link.IsActive() ? 1 : 0},
        {QStringLiteral("IS_DEFAULT"), link.IsDefault() ? 1 : 0},
        {QStringLiteral("IS_SERIES"), link.IsSeries() ? 1 : 0},
        {QStringLiteral("IS_DELETED"), link.IsDeleted() ? 1 : 0},
        {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
    };
    const bool written = TStatusReader::WriteItem(helper, scope, SaveLinkProcedure, params, link,
                                                  FormatMessage(strtxtServiceWeightingType001, link.Name()), result);
    // The link's id is read after the write has failed, so a duplicate reports the id the link
    // holds at that point.
    FinishWrite(helper, scope, link, written, result);
}

// ---- Saving the lists ---------------------------------------------------------------------------------------------

void TServiceWeightingType::SaveAll(const TObjectList<TWeightingType> &weightingTypes,
                                    const TObjectList<TScaleWeighting> &scaleLinks, TResultRec &result,
                                    TWeightingTypeSaveMode mode)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    // Opened before the first save, so that the scopes inside the single-row saves join it and one
    // rollback covers them all.
    TTransactionScope scope(helper.Connection());
    // Everything the writes may change is kept before the first one; restores run last registered first, so these
    // run after the rows' own.
    if (WithLinks(mode))
        for (TScaleWeighting *scale : scaleLinks)
            for (TWeightingForScale *link : scale->Links)
                KeepLinkForRollback(scope, *link);
    // Unmodified weighing types are recorded as well, since their attributes may be written on
    // their own.
    if (WithWeightingTypes(mode))
        for (TWeightingType *weightingType : weightingTypes)
            KeepWeightingTypeForRollback(scope, *weightingType);
    QString notice;
    // The failed row's result is copied whole, which keeps its message, and then Code is replaced
    // by the list index. The rollback also runs the restores, so on return the objects hold their
    // earlier ids and flags.
    auto failed = [&](const TResultRec &one, int code) {
        result = one;
        result.Code = code;
        result.Ok = false;
        scope.Rollback();
    };
    auto note = [&notice](const TResultRec &one) {
        // The last notice that isn't empty wins; rows saved without one leave it as it is.
        if (!one.Notice.isEmpty())
            notice = one.Notice;
    };
    if (WithLinks(mode)) {
        for (TScaleWeighting *scale : scaleLinks) {
            for (int j = 0; j < scale->Links.Count(); ++j) {
                TWeightingForScale *link = scale->Links.At(j);
                if (!link->IsModified())
                    continue;
                TResultRec one;
                SaveScaleWeightingType(*link, one);
                // The index counts within the links of one scale: a failure in the second link
                // gives 1, whichever scale it is.
                if (!one.Ok)
                    return failed(one, j);
                note(one);
            }
        }
    }
    if (WithWeightingTypes(mode)) {
        for (int i = 0; i < weightingTypes.Count(); ++i) {
            TWeightingType *weightingType = weightingTypes.At(i);
            TResultRec one;
            if (weightingType->IsModified()) {
                // Remembered before the save, so the check after it doesn't depend on what the
                // save leaves in the row.
                const bool deleting = weightingType->IsDeleted();
                SaveWeightingType(*weightingType, one);
                if (!one.Ok)
                    return failed(one, i);
                note(one);
                // Only a delete answered with StatusDeactivated goes to KeepTypeInUse. It gets the
                // scope too, so it works within the same transaction as the save.
                if (deleting && one.Code == TStatusReader::StatusDeactivated)
                    KeepTypeInUse(scope, *weightingType);
            }
            // Follows the save of the weighing type, so a new one has passed its id on before its
            // attributes are sent.
            for (int j = 0; j < weightingType->Attributes.Count(); ++j) {
                TWeightingAttribType *attribute = weightingType->Attributes.At(j);
                if (!attribute->IsModified())
                    continue;
                SaveWeightingTypeAttribute(*attribute, one);
                // Replaces Code with the position among this type's attributes, not with the
                // position of the type.
                if (!one.Ok)
                    return failed(one, j);
                note(one);
            }
        }
    }
    // If the commit fails, the result stays as Commit left it, and the notice gathered so far is
    // dropped.
    if (!helper.Commit(scope, result))
        return;
    result.Notice = notice;
    result.Ok = true;
}

void TServiceWeightingType::SaveAttributeOrder(const TObjectList<TWeightingType> &weightingTypes, TResultRec &result)
{
    // Works apart from SaveAll: only the order goes to the database here, for the weighing types
    // that ChangedAttributeOrder selects. Edited names and flags are not sent.
    THelpFunctions::InitResultRec(result);
    SaveAttributeOrderNumbers(this, SaveOrderProcedure, ChangedAttributeOrder(weightingTypes), result);
}
