/*
 * Offers terminal groups and the entries of the current group to grids as two table models, a
 * master and its detail. Each model maps column constants to the getters and setters of its items,
 * so an edit goes straight into the item object. The detail model looks its group up through the
 * master model and the master index on each call, so its row numbers mean something only for the
 * group current at that moment.
 */
#include "cDataSourceTerminalGroups.h"

#include "cItemTerminalGroup.h"
#include "uColumnLengths.h"

// ---- Lists ---------------------------------------------------------------------------------------------------------

TDataSourceTerminalGroups::TDataSourceTerminalGroups(TObjectList<TTerminalGroup> *groups, QObject *parent)
    : TGridModelBase(parent)
    , m_groups(groups)
{}

TDataSourceTerminalGroups::~TDataSourceTerminalGroups() = default;

TTerminalGroup *TDataSourceTerminalGroups::GetItem(int row) const
{
    return ItemAt(m_groups, row);
}

int TDataSourceTerminalGroups::GetRecordCount() const
{
    return CountOf(m_groups);
}

TItemDBBase *TDataSourceTerminalGroups::GetRowItem(int row) const
{
    return GetItem(row);
}

int TDataSourceTerminalGroups::AppendRecord()
{
    // The list is checked before the new group is made, so none is created when there is no list
    // to take it; the caller gets -1 then.
    return m_groups ? AppendItem(*m_groups, new TTerminalGroup()) : -1;
}

QVariant TDataSourceTerminalGroups::ReadCell(const TItemDBBase &item, int column) const
{
    // The cast is not checked: the item must be one of this model's own groups, such as GetRowItem
    // returns.
    const auto &group = static_cast<const TTerminalGroup &>(item);
    switch (column) {
    case TermGroupColId:
        return group.Id();
    case TermGroupColName:
        return group.Name();
    case TermGroupColIsActive:
        return group.IsActive();
    case TermGroupColIsList:
        return group.IsList();
    case TermGroupColIsModified:
        return group.IsModified();
    case TermGroupColIsDeleted:
        return group.IsDeleted();
    case TermGroupColIdAuthor:
        return group.IdAuthor();
    default:
        // A column without a case reads as an invalid value.
        return {};
    }
}

// The author's id can be read but has no case here, so writing it changes nothing, like writing an
// unknown column. Whether a column is editable is not tested here.
void TDataSourceTerminalGroups::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    auto &group = static_cast<TTerminalGroup &>(item);
    switch (column) {
    case TermGroupColId:
        group.SetId(IntOf(value));
        break;
    case TermGroupColName:
        group.SetName(TextOf(value));
        break;
    case TermGroupColIsActive:
        group.SetIsActive(BoolOf(value));
        break;
    case TermGroupColIsList:
        group.SetIsList(BoolOf(value));
        break;
    case TermGroupColIsModified:
        group.SetIsModified(BoolOf(value));
        break;
    case TermGroupColIsDeleted:
        group.SetIsDeleted(BoolOf(value));
        break;
    default:
        break;
    }
}

// Narrower than WriteCell, which also takes the id, the name and the modified and deleted flags.
bool TDataSourceTerminalGroups::IsColumnEditable(int column) const
{
    return column == TermGroupColIsActive || column == TermGroupColIsList;
}

int TDataSourceTerminalGroups::ColumnMaxLength(int column) const
{
    // The name is the only column with a length of its own; the others answer 0.
    return column == TermGroupColName ? TColumnLength::TypeName : 0;
}

// Only sets flags: the group and its entries stay in their lists, and row numbers do not shift.
// The entries are flagged along with their group so that none is left as a live entry of a deleted
// group.
void TDataSourceTerminalGroups::MarkDeleted(TItemDBBase &item)
{
    auto &group = static_cast<TTerminalGroup &>(item);
    group.SetIsDeleted(true);
    for (TTerminalGroupItem *entry : group.Items)
        entry->SetIsDeleted(true);
}

// ---- Entries of a list ---------------------------------------------------------------------------------------------

TDataSourceTerminalGroupItems::TDataSourceTerminalGroupItems(TDataSourceTerminalGroups *masterSource, QObject *parent)
    : TGridDetailModelBase(parent)
    , m_masterSource(masterSource)
{
    FollowMaster(masterSource);
}

TDataSourceTerminalGroupItems::~TDataSourceTerminalGroupItems() = default;

// Gives null without a master model or while no master row is current. The methods below treat
// that as an empty list, so the detail grid shows no rows then.
TTerminalGroup *TDataSourceTerminalGroupItems::GetMasterGroup() const
{
    return m_masterSource && GetMasterIndex() >= 0 ? m_masterSource->GetItem(GetMasterIndex()) : nullptr;
}

int TDataSourceTerminalGroupItems::GetRecordCount() const
{
    const TTerminalGroup *group = GetMasterGroup();
    return group ? group->Items.Count() : 0;
}

TItemDBBase *TDataSourceTerminalGroupItems::GetRowItem(int row) const
{
    const TTerminalGroup *group = GetMasterGroup();
    // The row counts within the current group's entries, so the same number means another entry
    // once the master row changes.
    return ItemAt(group ? &group->Items : nullptr, row);
}

int TDataSourceTerminalGroupItems::AppendRecord()
{
    TTerminalGroup *group = GetMasterGroup();
    // An entry cannot stand without a group, so nothing is created and -1 is returned.
    if (!group)
        return -1;
    auto *entry = new TTerminalGroupItem();
    // The entry is tied to its group by the id the group has at this moment, before it joins the
    // list.
    entry->SetIdTerminalGroup(group->Id());
    return AppendItem(group->Items, entry);
}

QVariant TDataSourceTerminalGroupItems::ReadCell(const TItemDBBase &item, int column) const
{
    // As in the master model, the cast is unchecked and expects an entry of this model.
    const auto &entry = static_cast<const TTerminalGroupItem &>(item);
    switch (column) {
    case TermItemColId:
        return entry.Id();
    case TermItemColName:
        return entry.Name();
    case TermItemColIsActive:
        return entry.IsActive();
    case TermItemColIsActiveInTerminal:
        return entry.IsActiveInTerminal();
    case TermItemColNumber:
        return entry.Number();
    case TermItemColNameInTerminal:
        return entry.NameInTerminal();
    case TermItemColIsModified:
        return entry.IsModified();
    case TermItemColIsDeleted:
        return entry.IsDeleted();
    case TermItemColIdAuthor:
        return entry.IdAuthor();
    default:
        return {};
    }
}

void TDataSourceTerminalGroupItems::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    auto &entry = static_cast<TTerminalGroupItem &>(item);
    switch (column) {
    case TermItemColId:
        entry.SetId(IntOf(value));
        break;
    case TermItemColName:
        entry.SetName(TextOf(value));
        break;
    case TermItemColIsActive:
        entry.SetIsActive(BoolOf(value));
        break;
    case TermItemColIsActiveInTerminal:
        entry.SetIsActiveInTerminal(BoolOf(value));
        break;
    case TermItemColNumber:
        // A cleared cell means the lowest number.
        entry.SetNumber(value.isNull() || TextOf(value).trimmed().isEmpty() ? 100 : IntOf(value));
        break;
    case TermItemColNameInTerminal:
        // A longer name is cut to the allowed length, not refused: the first characters are kept.
        // The entry's own name above is passed on uncut.
        entry.SetNameInTerminal(TextOf(value).left(TTerminalGroupItem::NameInTerminalLength));
        break;
    case TermItemColIsModified:
        entry.SetIsModified(BoolOf(value));
        break;
    case TermItemColIsDeleted:
        entry.SetIsDeleted(BoolOf(value));
        break;
    default:
        break;
    }
}

// Only the values that concern the entry in the terminal are editable. The entry's id, name,
// general active flag and state flags have cases in WriteCell but are not offered for editing.
bool TDataSourceTerminalGroupItems::IsColumnEditable(int column) const
{
    return column == TermItemColIsActiveInTerminal || column == TermItemColNumber ||
           column == TermItemColNameInTerminal;
}
