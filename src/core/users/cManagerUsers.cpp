/*
 * Holds the users in two lists: the cache that the service fills, and the edit copy on which the
 * grid source works. GetUsersDataSource loads the cache when needed and copies it; adding and
 * deleting rows go through the source, so its Modified flag tells Save whether there is work. Save
 * then tests rights and contents before the service writes the edit copy. Login only screens out
 * empty input itself, and an accepted user becomes current through the separate call of
 * SetCurrentUser.
 */
#include "cManagerUsers.h"

#include "cDataSourceUsers.h"
#include "cServiceUser.h"
#include "uAccessCheck.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <utility>

namespace {

TManagerUsers *g_instance = nullptr;

// Has to equal the constant of the same name in cServiceUser.cpp.
constexpr int BuiltInAdminId = 1;

} // namespace

TManagerUsers *TManagerUsers::Instance()
{
    if (!g_instance)
        g_instance = new TManagerUsers();
    return g_instance;
}

void FreeManagerUsers()
{
    // The pointer is null before the destructor starts, so CurrentUserId gives 0 during the
    // teardown, and a second call deletes null, which does nothing.
    delete std::exchange(g_instance, nullptr);
}

int TManagerUsers::CurrentUserId()
{
    return g_instance && g_instance->CurrentUser ? g_instance->CurrentUser->Id() : 0;
}

// Members are built in the order of their declaration, so EditUsers does not exist yet when its
// address goes to the source; the source's constructor may keep the address but not use the list.
TManagerUsers::TManagerUsers()
    : Service(new TServiceUser())
    , CurrentUser(new TUser())
    , UsersDataSource(new TDataSourceUsers(&EditUsers))
{}

TManagerUsers::~TManagerUsers()
{
    delete UsersDataSource;
    EditUsers.Clear();
    Users.Clear();
    delete CurrentUser;
    delete Service;
}

TObjectList<TUser> &TManagerUsers::GetUsers()
{
    if (NeedsLoad) {
        Service->SelectUsers(Users);
        NeedsLoad = false;
    }
    return Users;
}

QString TManagerUsers::GetUserNameById(int id)
{
    // Searches the cache and not the edit copy, so a name typed but not yet saved is not found
    // here.
    for (const TUser *user : GetUsers())
        if (user->Id() == id)
            return user->Name();
    return {};
}

TDataSourceUsers *TManagerUsers::GetUsersDataSource()
{
    GetUsers();
    CopyUsersToEdit();
    // Cleared after the copying, so that filling the list does not count as an unsaved change.
    UsersDataSource->SetModified(false);
    return UsersDataSource;
}

void TManagerUsers::CopyUsersToEdit()
{
    UsersDataSource->ResetWith([this] {
        EditUsers.Clear();
        for (const TUser *user : Users) {
            // Leaving out user 1 shifts the positions: cached ids 1, 5, 8 become edit rows 0 (id
            // 5) and 1 (id 8), so a row is no index into Users.
            if (user->Id() == BuiltInAdminId)
                continue;
            auto *copy = new TUser();
            copy->Assign(*user);
            EditUsers.Add(copy);
        }
    });
}

void TManagerUsers::ClearEditCopy()
{
    UsersDataSource->ResetWith([this] { EditUsers.Clear(); });
}

void TManagerUsers::AddUser(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (TAccessCheck::RightLevel(RightUsers) <= AccessViewLevel) {
        result.Code = -1;
        result.Message = strtxtManagerAccessGroup006;
        return;
    }
    result.Code = UsersDataSource->AppendRecord();
    result.Ok = result.Code >= 0;
}

void TManagerUsers::DeleteUser(int row, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (row < 0 || row >= EditUsers.Count()) {
        result.Message = strtxtDeleteMessage001;
        return;
    }
    const TUser *user = EditUsers.At(row);
    if (!THelpFunctions::IsUserDefinedId(user->Id())) {
        result.Code = row;
        result.Message = strtxtManagerUsers001;
        return;
    }
    if (!TAccessCheck::CanModifyRecord(user->IdAuthor(), RightUsers)) {
        result.Code = row;
        result.Message = strtxtManagerAccessGroup004;
        return;
    }
    UsersDataSource->DeleteRecord(row);
    result.Ok = true;
}

bool TManagerUsers::IsModified() const
{
    return UsersDataSource->Modified();
}

void TManagerUsers::Validate(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    result.Ok = true;
    for (int row = 0; row < EditUsers.Count(); ++row) {
        const TUser *user = EditUsers.At(row);
        if (user->IsDeleted() || !user->IsModified())
            continue;
        QString message;
        if (THelpFunctions::StripBlanks(user->Surname()).isEmpty())
            message = strtxtManagerUsers002;
        else if (THelpFunctions::StripBlanks(user->FirstName()).isEmpty())
            message = strtxtManagerUsers003;
        else if (THelpFunctions::StripBlanks(user->Login()).isEmpty())
            message = strtxtManagerUsers004;
        else if (THelpFunctions::StripBlanks(user->Password()).isEmpty() && user->Id() == 0)
            message = strtxtManagerUsers005; // never stored, so there is no password in force
        if (!message.isEmpty()) {
            result.Code = row;
            result.Message = message;
            result.Ok = false;
            return;
        }
    }
}

void TManagerUsers::Save(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    // Tested before the rights, so a user with view rights who changed nothing gets success and no
    // refusal.
    if (!IsModified()) {
        result.Ok = true;
        return;
    }
    if (TAccessCheck::RightLevel(RightUsers) <= AccessViewLevel) {
        // -1 means that the failure belongs to no row; the loop below reports row numbers from 0
        // up.
        result.Code = -1;
        result.Message = strtxtManagerAccessGroup006;
        return;
    }
    for (int row = 0; row < EditUsers.Count(); ++row) {
        const TUser *user = EditUsers.At(row);
        // Deleted rows are passed over because DeleteUser made the same author test before marking
        // them.
        if (user->IsModified() && !user->IsDeleted() && !TAccessCheck::CanModifyRecord(user->IdAuthor(), RightUsers)) {
            result.Code = row;
            result.Message = strtxtManagerAccessGroup006;
            return;
        }
    }
    Validate(result);
    if (!result.Ok)
        return;
    Service->SaveUsers(EditUsers, result);
}

void TManagerUsers::Login(TUser &user, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (THelpFunctions::StripBlanks(user.Login()).isEmpty()) {
        result.Code = 0;
        result.Message = strtxtFormLogin_001;
        return;
    }
    if (THelpFunctions::StripBlanks(user.Password()).isEmpty()) {
        result.Code = -2;
        result.Message = strtxtFormLogin_002;
        return;
    }
    Service->Login(user, result);
}

void TManagerUsers::SetCurrentUser(const TUser &accepted)
{
    CurrentUser->Assign(accepted);
    // Assign has just copied both passwords, so they are dropped here.
    CurrentUser->SetPasswordsDirect(QString(), QString());
    CurrentUser->SetIsModified(false);
}
