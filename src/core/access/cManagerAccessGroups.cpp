/*
 * Keeps two sets of access groups: a cache loaded on demand, which answers what the logged-in user
 * may do, and an edit copy, which the grid sources show and change. Edits reach the database only
 * through Save, which checks rights group by group, then the names, and then passes the edit copy
 * to the service. Until then the answers about access still come from the cache, so unsaved levels
 * grant nothing. GetGroupsDataSource starts an edit by rebuilding the copy, and ClearEditCopy ends
 * it.
 */
#include "cManagerAccessGroups.h"

#include "cDataSourceAccessGroups.h"
#include "cManagerDictionaries.h"
#include "cManagerUsers.h"
#include "cServiceAccessGroup.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <algorithm>
#include <utility>

namespace {

TManagerAccessGroups *g_instance = nullptr;

// User 1 holds the full level whatever the groups say, and only user 1 may change the levels of
// groups 1 and 2.
constexpr int BuiltInAdminId = 1;
constexpr int BuiltInAdminGroupId = 1;
constexpr int BuiltInUsersGroupId = 2;

} // namespace

TManagerAccessGroups *TManagerAccessGroups::Instance()
{
    if (!g_instance)
        g_instance = new TManagerAccessGroups();
    return g_instance;
}

void FreeManagerAccessGroups()
{
    // The pointer is cleared before the destructor runs, and deleting null does nothing, so a
    // second call is harmless and a later Instance call builds a new manager.
    delete std::exchange(g_instance, nullptr);
}

// Members are initialised in the order the class declares them, so EditGroups and SimpleUsers must
// stay declared before the sources that take their addresses, and GroupsDataSource before the two
// details that receive it.
TManagerAccessGroups::TManagerAccessGroups()
    : Service(new TServiceAccessGroup())
    , GroupsDataSource(new TDataSourceAccessGroups(&EditGroups))
    , MembersDataSource(new TDataSourceUsersGroups(GroupsDataSource))
    , RightsDataSource(new TDataSourceAccessTypes(GroupsDataSource))
    , UsersDataSource(new TDataSourceSimpleUsers(&SimpleUsers))
{}

TManagerAccessGroups::~TManagerAccessGroups()
{
    // Taken down in reverse: the details before their master, and all the sources before the lists
    // they point into.
    delete UsersDataSource;
    delete RightsDataSource;
    delete MembersDataSource;
    delete GroupsDataSource;
    SimpleUsers.Clear();
    EditGroups.Clear();
    Groups.Clear();
    delete Service;
}

int TManagerAccessGroups::GetRightLevel(int right) const
{
    // This right and user 1 are answered before the cache is touched, so neither depends on the
    // groups having been loaded.
    if (right == RightTerminals)
        return AccessFullLevel;
    const int userId = TManagerUsers::CurrentUserId();
    if (userId == BuiltInAdminId)
        return AccessFullLevel;
    // Answering loads the cache when it is due; the answer itself changes nothing.
    auto *self = const_cast<TManagerAccessGroups *>(this);
    // Starts at the lowest level and only rises: a user whose groups hold 8 and 9 for the right
    // ends at 9, and a user in no group stays at 7.
    int level = AccessRefusedLevel;
    for (const TAccessGroup *group : self->GetGroups()) {
        const bool member = std::any_of(group->Members.begin(), group->Members.end(),
                                        [userId](const TUserAccessGroup *row) { return row->IdUser() == userId; });
        if (!member)
            continue;
        for (const TAccessType *row : group->Rights) {
            if (row->IdRight() != right)
                continue;
            level = qMax(level, row->Status());
            // A group has one row per right type, so the first match settles this group and the
            // search moves on to the next.
            break;
        }
    }
    return level;
}

bool TManagerAccessGroups::CanModify(int author, int right) const
{
    const int level = GetRightLevel(right);
    if (level <= AccessViewLevel)
        return false;
    // At this level a record without an author counts as one's own: user 5 may change records with
    // author 5 or 0, but not those with author 6.
    if (level == AccessOwnLevel)
        return author <= 0 || author == TManagerUsers::CurrentUserId();
    return true;
}

void TManagerAccessGroups::Load()
{
    Service->SelectGroups(Groups);
    // The users are filled inside the reset because a grid may be showing that list; the cached
    // groups have no grid source and are filled directly.
    UsersDataSource->ResetWith([this] { Service->SelectSimpleUsers(SimpleUsers); });
    // Cleared last, once both lists have been filled.
    NeedsLoad = false;
}

TObjectList<TAccessGroup> &TManagerAccessGroups::GetGroups()
{
    if (NeedsLoad)
        Load();
    return Groups;
}

TAccessGroup *TManagerAccessGroups::FindGroupById(int id)
{
    for (TAccessGroup *group : GetGroups())
        if (group->Id() == id)
            return group;
    return nullptr;
}

// Unsaved edits are lost here, since the copy is rebuilt from the cache on every call. The flags
// are cleared after the rebuild so that the fresh copy starts as unchanged.
TDataSourceAccessGroups *TManagerAccessGroups::GetGroupsDataSource()
{
    GetGroups();
    CopyGroupsToEdit();
    GroupsDataSource->SetModified(false);
    MembersDataSource->SetModified(false);
    RightsDataSource->SetModified(false);
    return GroupsDataSource;
}

void TManagerAccessGroups::CopyGroupsToEdit()
{
    // The details must let go of their group before the list is rebuilt; an old row 3 could also
    // mean a different group afterwards.
    GroupsDataSource->SetCurrentGroupRow(-1);
    GroupsDataSource->ResetWith([this] {
        EditGroups.Clear();
        for (const TAccessGroup *group : Groups) {
            auto *copy = new TAccessGroup();
            copy->Assign(*group);
            EditGroups.Add(copy);
        }
    });
}

// Does not load anything: the list is empty until GetGroups or a method that uses it has run.
TDataSourceSimpleUsers *TManagerAccessGroups::GetSimpleUsersDataSource()
{
    return UsersDataSource;
}

// Drops the current row first, as in CopyGroupsToEdit. The cache stays, so questions about access
// are still answered after the window has closed.
void TManagerAccessGroups::ClearEditCopy()
{
    GroupsDataSource->SetCurrentGroupRow(-1);
    GroupsDataSource->ResetWith([this] { EditGroups.Clear(); });
}

// Each source tracks its own edits, so a changed level alone, with the groups source untouched,
// still counts.
bool TManagerAccessGroups::IsModified() const
{
    return GroupsDataSource->Modified() || MembersDataSource->Modified() || RightsDataSource->Modified();
}

void TManagerAccessGroups::AddGroup(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    // Any level above view is enough, including the own-records level, because a new group has no
    // other author to protect.
    if (TAccessCheck::RightLevel(RightAccessRights) <= AccessViewLevel) {
        result.Code = -1;
        result.Message = strtxtManagerAccessGroup005;
        return;
    }
    result.Code = GroupsDataSource->AppendRecord();
    result.Ok = result.Code >= 0;
}

void TManagerAccessGroups::DeleteGroup(int row, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    const TAccessGroup *group = GroupsDataSource->GetItem(row);
    if (!group) {
        result.Message = strtxtDeleteMessage001;
        return;
    }
    // Groups whose id does not count as user defined are refused whoever asks, before the author
    // is considered.
    if (!THelpFunctions::IsUserDefinedId(group->Id())) {
        result.Message = strtxtManagerAccessGroup002;
        return;
    }
    if (!TAccessCheck::CanModifyRecord(group->IdAuthor(), RightAccessRights)) {
        result.Code = row;
        result.Message = strtxtManagerAccessGroup004;
        return;
    }
    GroupsDataSource->DeleteRecord(row);
    result.Ok = true;
}

void TManagerAccessGroups::AddUserToGroup(int userId, const QString &userName, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    const TAccessGroup *group = MembersDataSource->GetMasterGroup();
    if (!group) {
        result.Message = strtxtManagerAccessGroup009;
        return;
    }
    // The author of the group decides, not the user being added; on refusal Code carries the user
    // id instead of a row.
    if (!TAccessCheck::CanModifyRecord(group->IdAuthor(), RightAccessRights)) {
        result.Code = userId;
        result.Message = strtxtManagerAccessGroup005;
        return;
    }
    result.Code = MembersDataSource->AddMember(userId, userName);
    if (result.Code < 0)
        result.Message = strtxtManagerAccessGroup009;
    else
        result.Ok = true;
}

void TManagerAccessGroups::RemoveUserFromGroup(int row, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    const TAccessGroup *group = MembersDataSource->GetMasterGroup();
    if (row < 0 || !group) {
        result.Message = strtxtManagerAccessGroup010;
        return;
    }
    if (row >= group->Members.Count())
        return;
    const TUserAccessGroup *member = group->Members.At(row);
    if (!THelpFunctions::IsUserDefinedId(member->Id())) {
        result.Message = strtxtManagerAccessGroup003;
        return;
    }
    // As in AddUserToGroup, the right goes by the author of the group, since the member row
    // belongs to it.
    if (!TAccessCheck::CanModifyRecord(group->IdAuthor(), RightAccessRights)) {
        result.Code = row;
        result.Message = strtxtManagerAccessGroup004;
        return;
    }
    MembersDataSource->DeleteRecord(row);
    result.Ok = true;
}

bool TManagerAccessGroups::RaisesAboveOwnLevels(const TAccessGroup &group) const
{
    if (TManagerUsers::CurrentUserId() == BuiltInAdminId || group.IsDeleted())
        return false;
    // Nobody but user 1 changes the levels of the built-in groups; nobody grants more than he holds, neither by a
    // level nor by joining a group that holds more.
    bool newMember = false;
    // New means changed, not deleted and without a stored id. Such a row hands all of the group's
    // levels to a user, so unchanged levels matter too in the loop below.
    for (const TUserAccessGroup *member : group.Members)
        newMember = newMember || (member->IsModified() && !member->IsDeleted() && member->Id() <= 0);
    for (const TAccessType *right : group.Rights) {
        // Compares the resulting level, not the direction of the change: for a user who holds 8,
        // lowering a level from 10 to 9 is still refused, because 9 is above 8.
        const bool above = right->Status() > GetRightLevel(right->IdRight());
        // In groups 1 and 2 any changed level is enough, even a lower one; elsewhere the changed
        // level must also be above the user's own.
        if (right->IsModified() && (group.Id() == BuiltInAdminGroupId || group.Id() == BuiltInUsersGroupId || above))
            return true;
        if (newMember && above)
            return true;
    }
    return false;
}

void TManagerAccessGroups::Validate(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    result.Ok = true;
    for (int row = 0; row < EditGroups.Count(); ++row) {
        const TAccessGroup *group = EditGroups.At(row);
        // A name made of blanks alone counts as empty. Unchanged and deleted groups are passed
        // over, so an old row without a name does not block saving the others.
        if (!group->IsModified() || group->IsDeleted() || !THelpFunctions::StripBlanks(group->Name()).isEmpty())
            continue;
        result.Code = row;
        result.Message = strtxtManagerAccessGroup001;
        result.Ok = false;
        return;
    }
}

void TManagerAccessGroups::Save(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    // Groups are dictionary items: a changed group list is a changed dictionary, whatever follows.
    if (GroupsDataSource->Modified())
        TManagerDictionaries::Instance()->NeedsLoad = true;
    // Nothing to write is a success, and it is answered before the rights check, so a user with
    // view level gets no refusal for saving no changes.
    if (!IsModified()) {
        result.Ok = true;
        return;
    }
    if (TAccessCheck::RightLevel(RightAccessRights) <= AccessViewLevel) {
        result.Code = -1;
        result.Message = strtxtManagerAccessGroup005;
        return;
    }
    // Rows of groups the window would not let this user edit: the group row and its members go by the group's
    // author, its levels by the author of the stored group (a group not yet stored passes).
    for (int row = 0; row < EditGroups.Count(); ++row) {
        const TAccessGroup *group = EditGroups.At(row);
        bool groupRowsChanged = group->IsModified();
        for (const TUserAccessGroup *member : group->Members)
            groupRowsChanged = groupRowsChanged || member->IsModified();
        bool levelsChanged = false;
        for (const TAccessType *right : group->Rights)
            levelsChanged = levelsChanged || right->IsModified();
        bool refused = groupRowsChanged && !TAccessCheck::CanModifyRecord(group->IdAuthor(), RightAccessRights);
        if (!refused && levelsChanged) {
            // The author comes from the cached group, not from the edited row. A group with id 0
            // is not looked up and counts as having no author, so its levels pass with any level
            // above view.
            const TAccessGroup *stored = group->Id() > 0 ? FindGroupById(group->Id()) : nullptr;
            refused = !TAccessCheck::CanModifyRecord(stored ? stored->IdAuthor() : 0, RightAccessRights);
        }
        if (!refused)
            refused = RaisesAboveOwnLevels(*group);
        // The first refused group ends the whole save before anything is written, so permitted
        // changes in other groups are not saved on their own.
        if (refused) {
            result.Code = row;
            result.Message = strtxtManagerAccessGroup005;
            return;
        }
    }
    // Names are checked after the rights, so a user who may not save hears that first and not
    // about a missing name.
    Validate(result);
    if (!result.Ok)
        return;
    // The service fills in the result, so nothing may reset it after this call.
    Service->SaveGroups(EditGroups, result);
}
