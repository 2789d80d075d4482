/*
 * Feeds four lists to grids as table models: the groups, the member rows and the right levels of
 * one current group, and the users on offer. Each model turns a row number into an item and a
 * column number into one of its fields; the groups and users models work on lists handed to them,
 * while the details keep no list at all. Choosing a group row emits a signal that the details take
 * as their master row, and each later lookup goes through that group's Members or Rights. With no
 * current row, or a row without a group, the details have no rows.
 */
#include "cDataSourceAccessGroups.h"

#include "cItemAccessGroup.h"
#include "cItemUser.h"
#include "uColumnLengths.h"

TDataSourceAccessGroups::TDataSourceAccessGroups(TObjectList<TAccessGroup> *groups, QObject *parent)
    : TGridModelBase(parent)
    , m_groups(groups)
{}

TDataSourceAccessGroups::~TDataSourceAccessGroups() = default;

// The typed form of GetRowItem, which ends here too, so a row number means the same group to the
// grid and to the details.
TAccessGroup *TDataSourceAccessGroups::GetItem(int row) const
{
    return ItemAt(m_groups, row);
}

void TDataSourceAccessGroups::SetCurrentGroupRow(int row)
{
    // Every negative row becomes -1, so -5 is stored and sent as -1. There is no upper check: a
    // row past the end is kept, and GetItem then finds no group for it.
    m_currentRow = row < 0 ? -1 : row;
    // Sent even when the row is the same as before, so the details are told again after the list
    // behind that row has changed.
    emit currentGroupRowChanged(m_currentRow);
}

int TDataSourceAccessGroups::GetRecordCount() const
{
    return CountOf(m_groups);
}

TItemDBBase *TDataSourceAccessGroups::GetRowItem(int row) const
{
    return GetItem(row);
}

int TDataSourceAccessGroups::AppendRecord()
{
    // Without a list nothing is created; the -1 reaches the manager's AddGroup, which reports it
    // as not Ok.
    if (!m_groups)
        return -1;
    return AppendItem(*m_groups, new TAccessGroup());
}

QVariant TDataSourceAccessGroups::ReadCell(const TItemDBBase &item, int column) const
{
    switch (column) {
    case ColId:
        return item.Id();
    case ColName:
        return item.Name();
    case ColIsModified:
        return item.IsModified();
    case ColIsDeleted:
        return item.IsDeleted();
    case ColIdAuthor:
        return item.IdAuthor();
    default:
        return {};
    }
}

// The author column has no case, so a write to it falls through to the default and leaves the item
// as it was.
void TDataSourceAccessGroups::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    switch (column) {
    case ColId:
        item.SetId(IntOf(value)); // virtual: the group passes it on to its members
        break;
    case ColName:
        item.SetName(TextOf(value));
        break;
    case ColIsModified:
        item.SetIsModified(BoolOf(value));
        break;
    case ColIsDeleted:
        item.SetIsDeleted(BoolOf(value));
        break;
    default:
        break;
    }
}

bool TDataSourceAccessGroups::IsColumnEditable(int column) const
{
    return column == ColName;
}

// Only the name has a limit, the dictionary one, because groups are dictionary items; the other
// columns answer 0.
int TDataSourceAccessGroups::ColumnMaxLength(int column) const
{
    return column == ColName ? TColumnLength::DictionaryName : 0;
}

// The cast relies on GetRowItem giving out nothing but groups. This step only sets flags and takes
// no row out of a list; the members are flagged with the group so that none of them outlives it as
// an active row.
void TDataSourceAccessGroups::MarkDeleted(TItemDBBase &item)
{
    auto &group = static_cast<TAccessGroup &>(item);
    group.SetIsDeleted(true);
    for (TUserAccessGroup *member : group.Members)
        member->SetIsDeleted(true);
}

TDataSourceAccessGroupDetail::TDataSourceAccessGroupDetail(TDataSourceAccessGroups *masterSource, QObject *parent)
    : TGridDetailModelBase(parent)
    , m_masterSource(masterSource)
{
    FollowMaster(masterSource);
    // A detail may be built without a master: it then connects to nothing, and GetMasterGroup
    // answers null.
    if (masterSource) {
        connect(masterSource, &TDataSourceAccessGroups::currentGroupRowChanged, this,
                &TDataSourceAccessGroupDetail::SetMasterRow);
        // The signal reports only later changes, so the present row is fetched once; otherwise a
        // detail created while row 2 is current would stay empty until the next selection.
        SetMasterRow(masterSource->CurrentGroupRow());
    }
}

TDataSourceAccessGroupDetail::~TDataSourceAccessGroupDetail() = default;

// The group is looked up on each call and not kept, because rebuilding the groups list replaces
// the group objects and a kept pointer would go stale.
TAccessGroup *TDataSourceAccessGroupDetail::GetMasterGroup() const
{
    return m_masterSource && GetMasterIndex() >= 0 ? m_masterSource->GetItem(GetMasterIndex()) : nullptr;
}

TDataSourceUsersGroups::TDataSourceUsersGroups(TDataSourceAccessGroups *masterSource, QObject *parent)
    : TDataSourceAccessGroupDetail(masterSource, parent)
{}

TDataSourceUsersGroups::~TDataSourceUsersGroups() = default;

int TDataSourceUsersGroups::AddMember(int userId, const QString &userName)
{
    // Looked up before the row is created, so the -1 answer leaves no unattached member behind.
    TAccessGroup *group = GetMasterGroup();
    if (!group)
        return -1;
    auto *member = new TUserAccessGroup();
    // An unstored group gives 0 here, which TAccessGroup::SetId later replaces in every member
    // row.
    member->SetIdGroup(group->Id());
    // A user id other than 0 differs from the initial value and so marks the row modified;
    // together with its missing id, that is how RaisesAboveOwnLevels recognises a new member.
    member->SetIdUser(userId);
    member->SetName(userName);
    return AppendItem(group->Members, member);
}

// Counts 0 without a current group, so the grid empties instead of keeping the members of the
// group shown before.
int TDataSourceUsersGroups::GetRecordCount() const
{
    const TAccessGroup *group = GetMasterGroup();
    return group ? group->Members.Count() : 0;
}

TItemDBBase *TDataSourceUsersGroups::GetRowItem(int row) const
{
    const TAccessGroup *group = GetMasterGroup();
    return ItemAt(group ? &group->Members : nullptr, row);
}

QVariant TDataSourceUsersGroups::ReadCell(const TItemDBBase &item, int column) const
{
    switch (column) {
    case ColId:
        return item.Id();
    case ColName:
        return item.Name();
    case ColIsModified:
        return item.IsModified();
    case ColIsDeleted:
        return item.IsDeleted();
    default:
        return {};
    }
}

// Writes the base fields only. The user and group ids have no column, so they cannot be changed
// through a cell, only by AddMember and TAccessGroup::SetId.
void TDataSourceUsersGroups::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    switch (column) {
    case ColId:
        item.SetId(IntOf(value));
        break;
    case ColName:
        item.SetName(TextOf(value));
        break;
    case ColIsModified:
        item.SetIsModified(BoolOf(value));
        break;
    case ColIsDeleted:
        item.SetIsDeleted(BoolOf(value));
        break;
    default:
        break;
    }
}

TDataSourceAccessTypes::TDataSourceAccessTypes(TDataSourceAccessGroups *masterSource, QObject *parent)
    : TDataSourceAccessGroupDetail(masterSource, parent)
{}

TDataSourceAccessTypes::~TDataSourceAccessTypes() = default;

int TDataSourceAccessTypes::GetRecordCount() const
{
    const TAccessGroup *group = GetMasterGroup();
    return group ? group->Rights.Count() : 0;
}

// Rows come straight from the group's Rights list, so an edit in the grid changes the edit copy
// itself and there is nothing to write back.
TItemDBBase *TDataSourceAccessTypes::GetRowItem(int row) const
{
    const TAccessGroup *group = GetMasterGroup();
    return ItemAt(group ? &group->Rights : nullptr, row);
}

void TDataSourceAccessTypes::DeleteRecord(int)
{
    // A group holds a level for every right type; levels are changed, never deleted.
}

QVariant TDataSourceAccessTypes::ReadCell(const TItemDBBase &item, int column) const
{
    // The level is not a base field, hence the cast; it holds because GetRowItem returns entries
    // of Rights only.
    const auto &right = static_cast<const TAccessType &>(item);
    switch (column) {
    case ColId:
        return right.Id();
    case ColName:
        return right.Name();
    case ColStatus:
        return right.Status();
    default:
        return {};
    }
}

void TDataSourceAccessTypes::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    auto &right = static_cast<TAccessType &>(item);
    switch (column) {
    case ColId:
        right.SetId(IntOf(value));
        break;
    case ColName:
        right.SetName(TextOf(value));
        break;
    case ColStatus:
        // SetStatus ignores an equal value: writing 8 over 8 leaves the row unmodified, while 9
        // over 8 marks it for the rights checks of the save.
        right.SetStatus(IntOf(value));
        break;
    default:
        break;
    }
}

bool TDataSourceAccessTypes::IsColumnEditable(int column) const
{
    return column == ColStatus;
}

// The list is borrowed: the manager owns it and refills it inside ResetWith, and it must outlive
// this model.
TDataSourceSimpleUsers::TDataSourceSimpleUsers(TObjectList<TUserSimple> *users, QObject *parent)
    : TGridModelBase(parent)
    , m_users(users)
{}

TDataSourceSimpleUsers::~TDataSourceSimpleUsers() = default;

int TDataSourceSimpleUsers::GetRecordCount() const
{
    return CountOf(m_users);
}

TItemDBBase *TDataSourceSimpleUsers::GetRowItem(int row) const
{
    return ItemAt(m_users, row);
}

void TDataSourceSimpleUsers::DeleteRecord(int)
{
    // Read only.
}

// Refuses every write before an item is looked up, whatever the column or role; WriteCell is empty
// for the same reason.
bool TDataSourceSimpleUsers::setData(const QModelIndex &, const QVariant &, int)
{
    return false;
}

QVariant TDataSourceSimpleUsers::ReadCell(const TItemDBBase &item, int column) const
{
    const auto &user = static_cast<const TUserSimple &>(item);
    switch (column) {
    case ColId:
        return user.Id();
    case ColName:
        return user.Name();
    case ColIsEnabled:
        return user.IsEnabled();
    default:
        return {};
    }
}

void TDataSourceSimpleUsers::WriteCell(TItemDBBase &, int, const QVariant &)
{
    // Read only.
}
