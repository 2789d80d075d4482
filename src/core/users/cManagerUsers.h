#pragma once

#include "cItemUser.h"
#include "uObjectList.h"

#include <QString>

class TDataSourceUsers;
class TServiceUser;
struct TResultRec;

// The users: the cache of every user, the edit copy behind the users window (every user but the built-in user 1,
// plus rows added there) with its grid source, validation and saving, the login check, and the logged-in user under
// whose id every write of the program is stored.
//
// Changing users needs the users right above view level, and editing or deleting one row CanModify with its author,
// the same rule the users window applies, so that no other path can do more.
class TManagerUsers
{
public:
    // Created on first use; FreeManagerUsers frees it.
    static TManagerUsers *Instance();
    // The logged-in user's id for ID_USER of every write; 0 before the first login or without a manager. Never
    // creates the manager.
    static int CurrentUserId();

    // The cache, loaded first when NeedsLoad is set.
    TObjectList<TUser> &GetUsers();
    // The composed name of the cached user with that id; empty when there is none.
    QString GetUserNameById(int id);
    // Loads when needed, rebuilds the edit copy, clears the source's Modified flag and returns the source.
    TDataSourceUsers *GetUsersDataSource();
    // The edit copy becomes copies of the cached users except user 1.
    void CopyUsersToEdit();
    void ClearEditCopy();

    // Appends a new user; Code = its row.
    void AddUser(TResultRec &result);
    // Marks the user at the row deleted, unless the row is outside the edit copy, built in or not the logged-in
    // user's to change.
    void DeleteUser(int row, TResultRec &result);
    // Whether the edit copy has unsaved changes.
    bool IsModified() const;
    // Tests every modified user that is not deleted, in order, up to the first failure: Code = its row.
    void Validate(TResultRec &result);
    // Checks the rights, validates and writes the edit copy in one transaction. A failed save leaves every row as
    // it was (id, flags and typed password), so the next save writes them all again.
    void Save(TResultRec &result);
    // Checks the login and password held in the user (see TServiceUser::Login); an empty stripped login gives
    // "Enter login!" with Code 0, an empty stripped password "Enter password!" with Code -2. The current user does
    // not change.
    void Login(TUser &user, TResultRec &result);
    // The user accepted by the start-up login becomes the current user: id, names, enabled flag and login, no
    // password of any form.
    void SetCurrentUser(const TUser &accepted);

    TServiceUser *Service;
    TUser *CurrentUser;
    bool NeedsLoad = true;
    TDataSourceUsers *UsersDataSource;
    TObjectList<TUser> Users;
    TObjectList<TUser> EditUsers;

private:
    TManagerUsers();
    ~TManagerUsers();
    TManagerUsers(const TManagerUsers &) = delete;
    TManagerUsers &operator=(const TManagerUsers &) = delete;
    friend void FreeManagerUsers();
};

// Frees the manager; nothing when it was never created.
void FreeManagerUsers();
