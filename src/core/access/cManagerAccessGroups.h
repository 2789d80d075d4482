#pragma once

#include "cItemAccessGroup.h"
#include "cItemUser.h"
#include "uAccessCheck.h"
#include "uObjectList.h"

class TDataSourceAccessGroups;
class TDataSourceAccessTypes;
class TDataSourceSimpleUsers;
class TDataSourceUsersGroups;
class TServiceAccessGroup;
struct TResultRec;

// The access groups: the cache of every group with its members and levels, which answers the program's two access
// questions (the program installs the manager as the access check), the edit copy behind the access rights window
// with its grid sources, validation and saving.
//
// Changing groups needs the access rights right above view level, and changing one group's rows CanModify with the
// group's author, the same rules the access rights window applies, so that no other path can do more.
class TManagerAccessGroups : public TAccessCheck
{
public:
    // Created on first use; FreeManagerAccessGroups frees it.
    static TManagerAccessGroups *Instance();

    // The logged-in user's level for the right: the highest level any of the user's cached groups holds for it, 7
    // without one; 10 for user 1 and for the terminals right. Saved changes count once the cache is reloaded.
    int GetRightLevel(int right) const override;
    // Level 10: true; level 9: true when the author is not set (0 or below) or is the logged-in user; else false.
    bool CanModify(int author, int right) const override;

    // The cache, loaded first when NeedsLoad is set (together with the users on offer).
    TObjectList<TAccessGroup> &GetGroups();
    // The cached group with that id; null when there is none.
    TAccessGroup *FindGroupById(int id);
    // Loads when needed, rebuilds the edit copy (no current group), clears the Modified flags of the groups,
    // members and rights sources and returns the groups source.
    TDataSourceAccessGroups *GetGroupsDataSource();
    // The edit copy becomes deep copies of the cached groups.
    void CopyGroupsToEdit();
    TDataSourceSimpleUsers *GetSimpleUsersDataSource();
    // Empties the edit copy; the users on offer stay.
    void ClearEditCopy();
    bool IsModified() const;

    // Appends a new group; Code = its row.
    void AddGroup(TResultRec &result);
    // Marks the group at the row and its members deleted.
    void DeleteGroup(int row, TResultRec &result);
    // Adds the user to the current group of the members source; Code = the new member row.
    void AddUserToGroup(int userId, const QString &userName, TResultRec &result);
    // Marks the member row of the current group deleted.
    void RemoveUserFromGroup(int row, TResultRec &result);
    // The first modified group that is not deleted and has no name: Code = its row.
    void Validate(TResultRec &result);
    // Checks the rights (no group may grant more than the saving user holds, see RaisesAboveOwnLevels), validates and
    // writes the edit copy in one transaction; a changed group list makes the
    // dictionaries reload. A failed save leaves every row as it was, so the next save writes them all again.
    void Save(TResultRec &result);

    bool NeedsLoad = true;
    TObjectList<TAccessGroup> Groups;
    TObjectList<TAccessGroup> EditGroups;
    TObjectList<TUserSimple> SimpleUsers;
    TServiceAccessGroup *Service;
    TDataSourceAccessGroups *GroupsDataSource;
    TDataSourceUsersGroups *MembersDataSource;
    TDataSourceAccessTypes *RightsDataSource;
    TDataSourceSimpleUsers *UsersDataSource;

private:
    TManagerAccessGroups();
    ~TManagerAccessGroups() override;
    TManagerAccessGroups(const TManagerAccessGroups &) = delete;
    TManagerAccessGroups &operator=(const TManagerAccessGroups &) = delete;
    friend void FreeManagerAccessGroups();

    void Load();
    // Whether saving the group would grant more than the saving user holds: changed levels of groups 1 and 2, a
    // changed level above the user's own for that right, or a new member of a group holding such a level. Never for
    // user 1.
    bool RaisesAboveOwnLevels(const TAccessGroup &group) const;
};

// Frees the manager; nothing when it was never created.
void FreeManagerAccessGroups();
