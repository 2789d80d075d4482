/*
 * Feeds item views from weighing configuration through two master and detail pairs of grid models:
 * scales with their links, and weighing types with their attributes. A master reads a list it is
 * handed by pointer; a detail keeps no rows, but finds the item at the master row on each call and
 * works on the list inside it. Without a list or a master row, a model counts zero rows and
 * refuses to append. Cells pass through a switch over the column enum after an unchecked cast, so
 * GetRowItem and the casts of one model must agree on the item type. Deleting sets flags and
 * leaves the lists as they are.
 */
#include "cDataSourceWeightingTypes.h"

#include "cItemWeightingType.h"
#include "cManagerElemAttribTypes.h"
#include "uColumnLengths.h"
#include "uHelpFunctions.h"

#include <QPointer>

namespace {

// Built-in rows are shown, never edited.
Qt::ItemFlags WithoutEditOfBuiltIn(Qt::ItemFlags flags, const TItemDBBase *item)
{
    // An invalid index reaches this point as a null item and loses the edit flag too. Only that
    // one flag is cleared, so whatever else the base class allowed, such as selecting the row,
    // still holds.
    if (!item || !THelpFunctions::IsUserDefinedId(item->Id()))
        flags &= ~Qt::ItemIsEditable;
    return flags;
}

} // namespace

// ---- Scales -------------------------------------------------------------------------------------------------------

TDataSourceScaleWeighting::TDataSourceScaleWeighting(TObjectList<TScaleWeighting> *scales, QObject *parent)
    : TGridModelBase(parent)
    , m_scales(scales)
{}

TDataSourceScaleWeighting::~TDataSourceScaleWeighting() = default;

TScaleWeighting *TDataSourceScaleWeighting::GetItem(int row) const
{
    // The tests run left to right, so a null list is caught before Count is asked. With three
    // scales, rows 0 to 2 give an item, while -1 and 3 give null.
    return m_scales && row >= 0 && row < m_scales->Count() ? m_scales->At(row) : nullptr;
}

TScaleWeighting *TDataSourceScaleWeighting::FindScale(int scaleId) const
{
    if (!m_scales)
        return nullptr;
    // A linear search in list order: if two entries share an id, the later one is not reachable
    // through this method.
    for (TScaleWeighting *scale : *m_scales)
        if (scale->Id() == scaleId)
            return scale;
    return nullptr;
}

int TDataSourceScaleWeighting::GetRecordCount() const
{
    return m_scales ? m_scales->Count() : 0;
}

TItemDBBase *TDataSourceScaleWeighting::GetRowItem(int row) const
{
    return GetItem(row);
}

int TDataSourceScaleWeighting::AppendRecord()
{
    // Checked before BeginAppend, because an append once begun has to be closed by EndAppend.
    if (!m_scales)
        return -1;
    BeginAppend();
    // The list grows between BeginAppend and EndAppend, so the change of the row count falls
    // inside the announced insertion. The row comes from Add and not from an earlier count.
    const int row = m_scales->Add(new TScaleWeighting());
    EndAppend();
    SetModified(true);
    return row;
}

QVariant TDataSourceScaleWeighting::ReadCell(const TItemDBBase &item, int column) const
{
    // The cast is not checked at run time. It holds because GetRowItem of this model returns
    // nothing but TScaleWeighting items.
    const auto &scale = static_cast<const TScaleWeighting &>(item);
    switch (column) {
    case ScaleWeightColId:
        return scale.Id();
    case ScaleWeightColName:
        return scale.Name();
    case ScaleWeightColIsActive:
        return scale.IsActive();
    case ScaleWeightColIsModified:
        return scale.IsModified();
    case ScaleWeightColIsDeleted:
        return scale.IsDeleted();
    case ScaleWeightColIdAuthor:
        return scale.IdAuthor();
    default:
        return {};
    }
}

void TDataSourceScaleWeighting::WriteCell(TItemDBBase &, int, const QVariant &)
{
    // Scales are configured elsewhere.
}

// The scale and its links stay in their lists, so GetRecordCount and the row numbers do not
// change. The links are flagged one by one because each carries its own deleted flag.
void TDataSourceScaleWeighting::MarkDeleted(TItemDBBase &item)
{
    auto &scale = static_cast<TScaleWeighting &>(item);
    scale.SetIsDeleted(true);
    for (TWeightingForScale *link : scale.Links)
        link->SetIsDeleted(true);
}

// ---- Links of a scale ---------------------------------------------------------------------------------------------

TDataSourceWeightingForScale::TDataSourceWeightingForScale(TDataSourceScaleWeighting *masterSource, QObject *parent)
    : TGridDetailModelBase(parent)
    , m_masterSource(masterSource)
{
    // The base class follows the same grid that m_masterSource keeps, so the row from
    // GetMasterIndex and the scale from GetItem belong together.
    FollowMaster(masterSource);
}

TDataSourceWeightingForScale::~TDataSourceWeightingForScale() = default;

TScaleWeighting *TDataSourceWeightingForScale::GetMasterScale() const
{
    // Looked up anew on each call and not cached, so a moved master row or a changed list takes
    // effect at once. A negative index means no master row; one past the end is caught by GetItem,
    // which returns null.
    return m_masterSource && GetMasterIndex() >= 0 ? m_masterSource->GetItem(GetMasterIndex()) : nullptr;
}

int TDataSourceWeightingForScale::GetRecordCount() const
{
    const TScaleWeighting *scale = GetMasterScale();
    return scale ? scale->Links.Count() : 0;
}

TItemDBBase *TDataSourceWeightingForScale::GetRowItem(int row) const
{
    const TScaleWeighting *scale = GetMasterScale();
    return scale && row >= 0 && row < scale->Links.Count() ? scale->Links.At(row) : nullptr;
}

int TDataSourceWeightingForScale::AddLink(const TWeightingType &weightingType)
{
    TScaleWeighting *scale = GetMasterScale();
    // Leaving here, before the link is created, means there is no object to release when no scale
    // is selected.
    if (!scale)
        return -1;
    auto *link = new TWeightingForScale();
    link->AssignWeightingType(weightingType);
    link->SetIdScale(scale->Id());
    // The link is kept in the scale's list and not in this model, so it may outlive the model. The
    // QPointer turns null when the model is destroyed, and the handler then does nothing instead
    // of calling through a dangling pointer.
    QPointer<TDataSourceWeightingForScale> self(this);
    link->OnDefaultChanged = [self](TWeightingForScale *sender, int scaleId) {
        if (self)
            self->DefaultChanged(sender, scaleId);
    };
    // The link gets its weighing type, scale id and handler before it enters the list, so a view
    // that reads the new row finds it complete.
    BeginAppend();
    const int row = scale->Links.Add(link);
    EndAppend();
    SetModified(true);
    return row;
}

// Keeps one weighing type as the default of a scale. Suppose the links have weighing types 3, 5
// and 7, type 3 is the default and type 5 is now ticked: row 0 is cleared, row 1 is skipped as the
// sender's type, and row 2 is skipped because it is not a default.
void TDataSourceWeightingForScale::DefaultChanged(TWeightingForScale *link, int scaleId)
{
    TScaleWeighting *scale = m_masterSource ? m_masterSource->FindScale(scaleId) : nullptr;
    if (!scale || !link)
        return;
    // The scale is found by id and need not be the one at the master row. Row numbers of another
    // scale's links mean nothing in this grid, so its views are told of changes only when that
    // scale is shown.
    const bool shown = scale == GetMasterScale();
    for (int row = 0; row < scale->Links.Count(); ++row) {
        TWeightingForScale *other = scale->Links.At(row);
        // Compares weighing type ids, not link pointers, so a link with the sender's weighing type
        // keeps its flag. Links that are not defaults are passed over without a write or a signal.
        if (other->IdWeightingType() == link->IdWeightingType() || !other->IsDefault())
            continue;
        other->SetIsDefault(false);
        // Covers the whole row, columns 0 to 6, because clearing the default also alters the
        // modified column.
        if (shown)
            emit dataChanged(index(row, 0), index(row, LinkColumnTotal - 1));
    }
}

Qt::ItemFlags TDataSourceWeightingForScale::flags(const QModelIndex &index) const
{
    // An invalid index has no row to look up, so null is passed and the result is not editable.
    return WithoutEditOfBuiltIn(TGridModelBase::flags(index), index.isValid() ? GetRowItem(index.row()) : nullptr);
}

QVariant TDataSourceWeightingForScale::ReadCell(const TItemDBBase &item, int column) const
{
    const auto &link = static_cast<const TWeightingForScale &>(item);
    switch (column) {
    case LinkColId:
        return link.Id();
    case LinkColName:
        return link.Name();
    case LinkColIsActive:
        return link.IsActive();
    case LinkColIsDefault:
        return link.IsDefault();
    case LinkColIsSeries:
        return link.IsSeries();
    case LinkColIsModified:
        return link.IsModified();
    case LinkColIsDeleted:
        return link.IsDeleted();
    default:
        return {};
    }
}

// Accepts more columns than IsColumnEditable names: program code can set the id, name and state
// flags, while views are held to the three tick columns. An unknown column is ignored.
void TDataSourceWeightingForScale::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    auto &link = static_cast<TWeightingForScale &>(item);
    switch (column) {
    case LinkColId:
        link.SetId(IntOf(value));
        break;
    case LinkColName:
        link.SetName(TextOf(value));
        break;
    case LinkColIsActive:
        link.SetIsActive(BoolOf(value));
        break;
    case LinkColIsDefault:
        // On links made by AddLink, ticking this leads through OnDefaultChanged to DefaultChanged,
        // so one cell write can change other rows as well.
        link.SetIsDefault(BoolOf(value));
        break;
    case LinkColIsSeries:
        link.SetIsSeries(BoolOf(value));
        break;
    case LinkColIsModified:
        link.SetIsModified(BoolOf(value));
        break;
    case LinkColIsDeleted:
        link.SetIsDeleted(BoolOf(value));
        break;
    default:
        break;
    }
}

bool TDataSourceWeightingForScale::IsColumnEditable(int column) const
{
    // Decides by column alone. Whether the row may be edited is settled separately in flags, and
    // an edit needs both.
    return column == LinkColIsActive || column == LinkColIsDefault || column == LinkColIsSeries;
}

int TDataSourceWeightingForScale::ColumnMaxLength(int column) const
{
    return column == LinkColName ? TColumnLength::TypeName : 0;
}

// ---- Weighing types -----------------------------------------------------------------------------------------------

TDataSourceWeightingTypes::TDataSourceWeightingTypes(TObjectList<TWeightingType> *weightingTypes, QObject *parent)
    : TGridModelBase(parent)
    , m_weightingTypes(weightingTypes)
{}

TDataSourceWeightingTypes::~TDataSourceWeightingTypes() = default;

TWeightingType *TDataSourceWeightingTypes::GetItem(int row) const
{
    // Also the lookup behind the attributes grid, which relies on null for a row outside the list.
    // With two weighing types, row 2 gives null.
    return m_weightingTypes && row >= 0 && row < m_weightingTypes->Count() ? m_weightingTypes->At(row) : nullptr;
}

int TDataSourceWeightingTypes::GetRecordCount() const
{
    return m_weightingTypes ? m_weightingTypes->Count() : 0;
}

TItemDBBase *TDataSourceWeightingTypes::GetRowItem(int row) const
{
    return GetItem(row);
}

int TDataSourceWeightingTypes::AppendRecord()
{
    // Must precede BeginAppend, so that no insertion is left open when there is no list.
    if (!m_weightingTypes)
        return -1;
    BeginAppend();
    const int row = m_weightingTypes->Add(new TWeightingType());
    EndAppend();
    SetModified(true);
    return row;
}

Qt::ItemFlags TDataSourceWeightingTypes::flags(const QModelIndex &index) const
{
    // Built-in weighing types may be renamed and switched off; only deleting them is refused.
    return TGridModelBase::flags(index);
}

QVariant TDataSourceWeightingTypes::ReadCell(const TItemDBBase &item, int column) const
{
    const auto &weightingType = static_cast<const TWeightingType &>(item);
    switch (column) {
    case WeightTypeColId:
        return weightingType.Id();
    case WeightTypeColName:
        return weightingType.Name();
    case WeightTypeColIsActive:
        return weightingType.IsActive();
    case WeightTypeColIsModified:
        return weightingType.IsModified();
    case WeightTypeColIsDeleted:
        return weightingType.IsDeleted();
    case WeightTypeColIdAuthor:
        return weightingType.IdAuthor();
    default:
        return {};
    }
}

// The author id has no case here, so a write to that column falls to the default branch and is
// dropped without a sign to the caller.
void TDataSourceWeightingTypes::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    auto &weightingType = static_cast<TWeightingType &>(item);
    switch (column) {
    case WeightTypeColId:
        weightingType.SetId(IntOf(value));
        break;
    case WeightTypeColName:
        weightingType.SetName(TextOf(value));
        break;
    case WeightTypeColIsActive:
        weightingType.SetIsActive(BoolOf(value));
        break;
    case WeightTypeColIsModified:
        weightingType.SetIsModified(BoolOf(value));
        break;
    case WeightTypeColIsDeleted:
        weightingType.SetIsDeleted(BoolOf(value));
        break;
    default:
        break;
    }
}

bool TDataSourceWeightingTypes::IsColumnEditable(int column) const
{
    return column == WeightTypeColName || column == WeightTypeColIsActive;
}

int TDataSourceWeightingTypes::ColumnMaxLength(int column) const
{
    // The name is the only text column; the id and flag columns report 0.
    return column == WeightTypeColName ? TColumnLength::TypeName : 0;
}

// Sets flags only, so neither list shrinks and the attributes grid still counts the flagged rows.
void TDataSourceWeightingTypes::MarkDeleted(TItemDBBase &item)
{
    auto &weightingType = static_cast<TWeightingType &>(item);
    weightingType.SetIsDeleted(true);
    for (TWeightingAttribType *attribute : weightingType.Attributes)
        attribute->SetIsDeleted(true);
}

// ---- Attributes of a weighing type --------------------------------------------------------------------------------

TDataSourceWeightingAttribType::TDataSourceWeightingAttribType(TDataSourceWeightingTypes *masterSource, QObject *parent)
    : TGridDetailModelBase(parent)
    , m_masterSource(masterSource)
{
    FollowMaster(masterSource);
}

TDataSourceWeightingAttribType::~TDataSourceWeightingAttribType() = default;

TWeightingType *TDataSourceWeightingAttribType::GetMasterWeightingType() const
{
    // Every method of this grid that needs the weighing type comes through here, so each of them
    // must cope with null.
    return m_masterSource && GetMasterIndex() >= 0 ? m_masterSource->GetItem(GetMasterIndex()) : nullptr;
}

int TDataSourceWeightingAttribType::GetRecordCount() const
{
    const TWeightingType *weightingType = GetMasterWeightingType();
    return weightingType ? weightingType->Attributes.Count() : 0;
}

TItemDBBase *TDataSourceWeightingAttribType::GetRowItem(int row) const
{
    const TWeightingType *weightingType = GetMasterWeightingType();
    return weightingType && row >= 0 && row < weightingType->Attributes.Count() ? weightingType->Attributes.At(row)
                                                                                : nullptr;
}

int TDataSourceWeightingAttribType::AddAttribute()
{
    TWeightingType *weightingType = GetMasterWeightingType();
    if (!weightingType)
        return -1;
    auto *attribute = new TWeightingAttribType();
    // Ties the attribute to its weighing type before it is added, so the row is never listed
    // without its owner's id.
    attribute->SetIdWeightingType(weightingType->Id());
    BeginAppend();
    const int row = weightingType->Attributes.Add(attribute);
    EndAppend();
    // Appending changes the order as a move does. This is a plain field that notifies nobody, so
    // SetModified is still needed after it.
    weightingType->AttributeOrderChanged = true;
    SetModified(true);
    return row;
}

bool TDataSourceWeightingAttribType::MoveDown(int row)
{
    // No range check here: with four rows, MoveDown(3) asks for row 4, just as MoveUp(0) asks for
    // row -1. Both reach MoveItem through Swap and come back as false.
    return Swap(row, row + 1);
}

bool TDataSourceWeightingAttribType::MoveUp(int row)
{
    return Swap(row, row - 1);
}

bool TDataSourceWeightingAttribType::Swap(int row, int other)
{
    TWeightingType *weightingType = GetMasterWeightingType();
    // The list and its order flag are handed over together, so the swap and the mark that the
    // order changed stay in one place. Without a master weighing type, the && stops before either
    // is touched.
    return weightingType && MoveItem(weightingType->Attributes, weightingType->AttributeOrderChanged, row, other);
}

Qt::ItemFlags TDataSourceWeightingAttribType::flags(const QModelIndex &index) const
{
    return WithoutEditOfBuiltIn(TGridModelBase::flags(index), index.isValid() ? GetRowItem(index.row()) : nullptr);
}

// The attribute's name has no column, although choosing an attribute type sets it. Data type and
// kind are given as ids, not as texts.
QVariant TDataSourceWeightingAttribType::ReadCell(const TItemDBBase &item, int column) const
{
    const auto &attribute = static_cast<const TWeightingAttribType &>(item);
    switch (column) {
    case WeightAttrColId:
        return attribute.Id();
    case WeightAttrColIdAttributeType:
        return attribute.IdAttributeType();
    case WeightAttrColIdDictDataType:
        return attribute.IdDictDataType();
    case WeightAttrColIdKind:
        return attribute.IdKind();
    case WeightAttrColIsActive:
        return attribute.IsActive();
    case WeightAttrColIsModified:
        return attribute.IsModified();
    case WeightAttrColIsDeleted:
        return attribute.IsDeleted();
    default:
        return {};
    }
}

void TDataSourceWeightingAttribType::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    auto &attribute = static_cast<TWeightingAttribType &>(item);
    switch (column) {
    case WeightAttrColId:
        attribute.SetId(IntOf(value));
        break;
    case WeightAttrColIdAttributeType: {
        // Stored first, because the search below compares against the id the row now holds.
        attribute.SetIdAttributeType(IntOf(value));
        // With a null value there is no definition to look for, so data type, kind and name stay
        // as they were.
        if (value.isNull())
            break;
        // The row takes the definition of the attribute type chosen; its active flag stays the row's.
        for (const TAttributeType *attributeType : TManagerElemAttribTypes::Instance()->GetAttributeTypes()) {
            // If no attribute type has the id, the loop ends without copying and the row keeps its
            // former data type, kind and name.
            if (attributeType->Id() != attribute.IdAttributeType())
                continue;
            // One write to column 1 therefore changes columns 2 and 3 too: choosing an attribute
            // type with data type 16 and kind 4 leaves the row with 16 and 4.
            attribute.SetIdDictDataType(attributeType->IdDictDataType());
            attribute.SetIdKind(attributeType->IdKind());
            attribute.SetName(attributeType->Name());
            // Leaves only the search loop; the break after the loop leaves the switch.
            break;
        }
        break;
    }
    case WeightAttrColIdDictDataType:
        attribute.SetIdDictDataType(IntOf(value));
        break;
    case WeightAttrColIdKind:
        attribute.SetIdKind(IntOf(value));
        break;
    case WeightAttrColIsActive:
        attribute.SetIsActive(BoolOf(value));
        break;
    case WeightAttrColIsModified:
        attribute.SetIsModified(BoolOf(value));
        break;
    case WeightAttrColIsDeleted:
        attribute.SetIsDeleted(BoolOf(value));
        break;
    default:
        break;
    }
}

bool TDataSourceWeightingAttribType::IsColumnEditable(int column) const
{
    // Data type and kind are closed to views because they follow from the attribute type chosen;
    // WriteCell still takes them from program code.
    return column == WeightAttrColIdAttributeType;
}
