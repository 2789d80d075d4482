/*
 * Maps three grids onto lists of objects: each cell access becomes a switch over the column that
 * calls a getter or setter of the row's item. The two type models work on list pointers handed to
 * them, while the attribute model has no list of its own and finds its rows through the master
 * model at every call. What a view may edit is decided in two steps, first by column and then by
 * row in flags. Edits, additions and moves change only the objects and their flags in memory.
 */
#include "cDataSourceElementTypes.h"

#include "cItemElementType.h"
#include "uColumnLengths.h"
#include "uHelpFunctions.h"

namespace {

// Built-in rows are shown, never edited.
Qt::ItemFlags WithoutEditOfBuiltIn(Qt::ItemFlags flags, const TItemDBBase *item)
{
    // A null item, from an invalid index or a row outside the list, loses the edit flag too. The
    // id alone decides whether a row is built in, not its author.
    if (!item || !THelpFunctions::IsUserDefinedId(item->Id()))
        flags &= ~Qt::ItemIsEditable;
    return flags;
}

} // namespace

// ---- Element types ------------------------------------------------------------------------------------------------

TDataSourceElementTypes::TDataSourceElementTypes(TObjectList<TElementType> *elementTypes, QObject *parent)
    : TGridModelBase(parent)
    , m_elementTypes(elementTypes)
{}

TDataSourceElementTypes::~TDataSourceElementTypes() = default;

TElementType *TDataSourceElementTypes::GetItem(int row) const
{
    return ItemAt(m_elementTypes, row);
}

int TDataSourceElementTypes::GetRecordCount() const
{
    return CountOf(m_elementTypes);
}

TItemDBBase *TDataSourceElementTypes::GetRowItem(int row) const
{
    return GetItem(row);
}

int TDataSourceElementTypes::AppendRecord()
{
    // Tested before the new item is created, so none is made without a list to take it; -1 tells
    // the caller that no row was added.
    if (!m_elementTypes)
        return -1;
    return AppendItem(*m_elementTypes, new TElementType());
}

Qt::ItemFlags TDataSourceElementTypes::flags(const QModelIndex &index) const
{
    // The flags of the base class are only narrowed here, so a column that it leaves read-only
    // stays so for user-defined rows as well. The validity test keeps an invalid index from being
    // used as a row.
    return WithoutEditOfBuiltIn(TGridModelBase::flags(index), index.isValid() ? GetItem(index.row()) : nullptr);
}

QVariant TDataSourceElementTypes::ReadCell(const TItemDBBase &item, int column) const
{
    // The cast relies on the item coming from GetRowItem of this same model, which hands out
    // nothing but TElementType objects. The other models rest on the same rule.
    const auto &elementType = static_cast<const TElementType &>(item);
    switch (column) {
    case ElemTypeColId:
        return elementType.Id();
    case ElemTypeColName:
        return elementType.Name();
    case ElemTypeColIsActive:
        return elementType.IsActive();
    case ElemTypeColIsModified:
        return elementType.IsModified();
    case ElemTypeColIsDeleted:
        return elementType.IsDeleted();
    case ElemTypeColIdAuthor:
        return elementType.IdAuthor();
    default:
        return {};
    }
}

void TDataSourceElementTypes::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    auto &elementType = static_cast<TElementType &>(item);
    switch (column) {
    case ElemTypeColId:
        elementType.SetId(IntOf(value));
        break;
    case ElemTypeColName:
        elementType.SetName(TextOf(value));
        break;
    case ElemTypeColIsActive:
        elementType.SetIsActive(BoolOf(value));
        break;
    case ElemTypeColIsModified:
        elementType.SetIsModified(BoolOf(value));
        break;
    case ElemTypeColIsDeleted:
        elementType.SetIsDeleted(BoolOf(value));
        break;
    // The author and any unknown column are skipped silently; the caller gets no sign that nothing
    // was written.
    default:
        break;
    }
}

bool TDataSourceElementTypes::IsColumnEditable(int column) const
{
    // Covers editing in views only. WriteCell accepts more columns, such as the modified and
    // deleted flags, for code that sets cells directly.
    return column == ElemTypeColName || column == ElemTypeColIsActive;
}

int TDataSourceElementTypes::ColumnMaxLength(int column) const
{
    return column == ElemTypeColName ? TColumnLength::TypeName : 0;
}

// Rows are flagged and stay in their lists. Flagging the attributes too makes
// ChangedAttributeOrder give no positions for a deleted element type, since it leaves out deleted
// attributes.
void TDataSourceElementTypes::MarkDeleted(TItemDBBase &item)
{
    auto &elementType = static_cast<TElementType &>(item);
    elementType.SetIsDeleted(true);
    for (TElemAttribType *attribute : elementType.Attributes)
        attribute->SetIsDeleted(true);
}

// ---- Attributes of an element type --------------------------------------------------------------------------------

TDataSourceElemAttribTypes::TDataSourceElemAttribTypes(TDataSourceElementTypes *masterSource, QObject *parent)
    : TGridDetailModelBase(parent)
    , m_masterSource(masterSource)
{
    // The typed pointer is kept besides, because finding the master element type needs GetItem of
    // TDataSourceElementTypes.
    FollowMaster(masterSource);
}

TDataSourceElemAttribTypes::~TDataSourceElemAttribTypes() = default;

TElementType *TDataSourceElemAttribTypes::GetMasterElementType() const
{
    // Looked up at each call and not stored, so a pointer to an element type that has left the
    // list is not kept here. A master row past the end gives null through GetItem.
    return m_masterSource && GetMasterIndex() >= 0 ? m_masterSource->GetItem(GetMasterIndex()) : nullptr;
}

int TDataSourceElemAttribTypes::GetRecordCount() const
{
    const TElementType *elementType = GetMasterElementType();
    return elementType ? elementType->Attributes.Count() : 0;
}

TItemDBBase *TDataSourceElemAttribTypes::GetRowItem(int row) const
{
    const TElementType *elementType = GetMasterElementType();
    return ItemAt(elementType ? &elementType->Attributes : nullptr, row);
}

int TDataSourceElemAttribTypes::AddAttribute(const TAttributeType &attributeType)
{
    TElementType *elementType = GetMasterElementType();
    if (!elementType)
        return NoMasterElementType;
    // An element type may not hold an attribute whose values are elements of itself: kind 1005 on
    // element type 1005 is refused. The test for a kind above 0 matters for new rows: an element
    // type not yet stored has Id 0 and would otherwise match an attribute type without a kind.
    if (attributeType.IdDictDataType() == AttributeDataTypeElement && attributeType.IdKind() > 0 &&
        attributeType.IdKind() == elementType->Id())
        return SameElementType;
    auto *attribute = new TElemAttribType();
    attribute->AssignAttributeType(attributeType);
    // The ids are set after AssignAttributeType so that they win over anything it copied. The link
    // to the attribute type lives in IdAttributeType, while the placement's own Id is 0 until it
    // is stored.
    attribute->SetIdElementType(elementType->Id());
    attribute->SetIdAttributeType(attributeType.Id());
    attribute->SetId(0);
    attribute->SetIsModified(true);
    const int row = AppendItem(elementType->Attributes, attribute);
    // Makes ChangedAttributeOrder go through this element type. The new row itself has Id 0 and is
    // left out there, but the stored rows get their positions: with three stored rows and one new,
    // 1 to 3 are written.
    elementType->AttributeOrderChanged = true;
    return row;
}

bool TDataSourceElemAttribTypes::MoveDown(int row)
{
    return Swap(row, row + 1);
}

bool TDataSourceElemAttribTypes::MoveUp(int row)
{
    // No range check here: row 0 asks for row -1, just as MoveDown on the last of three rows asks
    // for row 3. Both go on to Swap and end as false.
    return Swap(row, row - 1);
}

bool TDataSourceElemAttribTypes::Swap(int row, int other)
{
    TElementType *elementType = GetMasterElementType();
    // Without a master element type the right side is not evaluated, so its lists are not touched.
    // The order flag is passed along so that a move can mark the order for saving.
    return elementType && MoveItem(elementType->Attributes, elementType->AttributeOrderChanged, row, other);
}

QVariant TDataSourceElemAttribTypes::ReadCell(const TItemDBBase &item, int column) const
{
    const auto &attribute = static_cast<const TElemAttribType &>(item);
    switch (column) {
    case ElemAttrColId:
        return attribute.Id();
    case ElemAttrColName:
        return attribute.Name();
    case ElemAttrColIsModified:
        return attribute.IsModified();
    case ElemAttrColIsDeleted:
        return attribute.IsDeleted();
    default:
        return {};
    }
}

// These cases serve code that sets cells directly, since views cannot edit the rows. A name set
// here changes this placement's object, not the entry in the attribute types grid.
void TDataSourceElemAttribTypes::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    auto &attribute = static_cast<TElemAttribType &>(item);
    switch (column) {
    case ElemAttrColId:
        attribute.SetId(IntOf(value));
        break;
    case ElemAttrColName:
        attribute.SetName(TextOf(value));
        break;
    case ElemAttrColIsModified:
        attribute.SetIsModified(BoolOf(value));
        break;
    case ElemAttrColIsDeleted:
        attribute.SetIsDeleted(BoolOf(value));
        break;
    default:
        break;
    }
}

// ---- Attribute types ----------------------------------------------------------------------------------------------

TDataSourceAttributeTypes::TDataSourceAttributeTypes(TObjectList<TAttributeType> *attributeTypes, QObject *parent)
    : TGridModelBase(parent)
    , m_attributeTypes(attributeTypes)
{}

TDataSourceAttributeTypes::~TDataSourceAttributeTypes() = default;

TAttributeType *TDataSourceAttributeTypes::GetItem(int row) const
{
    return ItemAt(m_attributeTypes, row);
}

int TDataSourceAttributeTypes::GetRecordCount() const
{
    return CountOf(m_attributeTypes);
}

TItemDBBase *TDataSourceAttributeTypes::GetRowItem(int row) const
{
    return GetItem(row);
}

int TDataSourceAttributeTypes::AppendRecord()
{
    if (!m_attributeTypes)
        return -1;
    return AppendItem(*m_attributeTypes, new TAttributeType());
}

Qt::ItemFlags TDataSourceAttributeTypes::flags(const QModelIndex &index) const
{
    const TAttributeType *attributeType = index.isValid() ? GetItem(index.row()) : nullptr;
    Qt::ItemFlags result = WithoutEditOfBuiltIn(TGridModelBase::flags(index), attributeType);
    // The data type and the kind are chosen once, before the attribute type is stored.
    const bool definition = index.column() == AttrTypeColIdDictDataType || index.column() == AttrTypeColIdKind;
    // This comes on top of the rule for built-in rows. A row with Id 0 can have its name, data
    // type, kind and active flag edited; once it has an id, only the name and the active flag
    // remain.
    if (definition && attributeType && attributeType->Id() != 0)
        result &= ~Qt::ItemIsEditable;
    return result;
}

QVariant TDataSourceAttributeTypes::ReadCell(const TItemDBBase &item, int column) const
{
    // Data type and kind are given as plain ids, so a view that wants to show their names has to
    // translate them.
    const auto &attributeType = static_cast<const TAttributeType &>(item);
    switch (column) {
    case AttrTypeColId:
        return attributeType.Id();
    case AttrTypeColName:
        return attributeType.Name();
    case AttrTypeColIdDictDataType:
        return attributeType.IdDictDataType();
    case AttrTypeColIdKind:
        return attributeType.IdKind();
    case AttrTypeColIsActive:
        return attributeType.IsActive();
    case AttrTypeColIsModified:
        return attributeType.IsModified();
    case AttrTypeColIsDeleted:
        return attributeType.IsDeleted();
    case AttrTypeColIdAuthor:
        return attributeType.IdAuthor();
    default:
        return {};
    }
}

void TDataSourceAttributeTypes::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    auto &attributeType = static_cast<TAttributeType &>(item);
    switch (column) {
    case AttrTypeColId:
        attributeType.SetId(IntOf(value));
        break;
    case AttrTypeColName:
        attributeType.SetName(TextOf(value));
        break;
    case AttrTypeColIdDictDataType:
        attributeType.SetIdDictDataType(IntOf(value));
        break;
    case AttrTypeColIdKind:
        attributeType.SetIdKind(IntOf(value));
        break;
    case AttrTypeColIsActive:
        attributeType.SetIsActive(BoolOf(value));
        break;
    case AttrTypeColIsModified:
        attributeType.SetIsModified(BoolOf(value));
        break;
    case AttrTypeColIsDeleted:
        attributeType.SetIsDeleted(BoolOf(value));
        break;
    default:
        break;
    }
}

bool TDataSourceAttributeTypes::IsColumnEditable(int column) const
{
    // Says only which columns can be edited at all; flags takes the data type and the kind away
    // again for stored rows.
    return column == AttrTypeColName || column == AttrTypeColIdDictDataType || column == AttrTypeColIdKind ||
           column == AttrTypeColIsActive;
}

int TDataSourceAttributeTypes::ColumnMaxLength(int column) const
{
    // The same limit as for the names of element types; the other editable columns hold ids or a
    // flag, not text.
    return column == AttrTypeColName ? TColumnLength::TypeName : 0;
}
