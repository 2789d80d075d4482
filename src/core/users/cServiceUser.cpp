/*
 * Runs the user statements and turns their rows into TUser objects and result codes. Login reads
 * the row of a login, lets InitAdminPassword store a first password when user 1 has none, and then
 * verifies the typed password against the stored form. SaveUsers opens a transaction and hands its
 * modified users one by one to SaveUser, which opens a scope itself and so also works alone. A
 * typed password is hashed before it is sent, and a rollback handler gives the user its passwords
 * back when the transaction fails.
 */
#include "cServiceUser.h"

#include "cItemUser.h"
#include "cManagerUsers.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uPasswordHash.h"
#include "uServiceHelper.h"
#include "uStatusReader.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QPointer>
#include <QSqlQuery>

namespace {

const QString SelectList = QStringLiteral("select * from USER_SELECT_LIST");
const QString SelectByLogin = QStringLiteral("execute procedure USER_SELECT_BY_LOGIN(:LOGIN)");
const QString InitPassword = QStringLiteral("execute procedure USER_INIT_PASSWORD(:ID, :PASSW)");
const QString InsertUpdate = QStringLiteral("USER_INSERT_UPDATE");

constexpr int BuiltInAdminId = 1;

struct TLoginRow
{
    int Id = -1;
    QString FirstName;
    QString Surname;
    bool IsEnabled = false;
    QString StoredPassword;
};

bool ReadLoginRow(const TServiceHelper &helper, const QString &login, TLoginRow &row, TResultRec &result)
{
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectByLogin, {{QStringLiteral("LOGIN"), login}}, result))
        return false;
    // An unknown login still comes back as a row, with NEW_ID -1, so having no row at all is
    // reported as a failure of the procedure.
    if (!query.next()) {
        helper.Fail(result,
                    FormatMessage(strtxtUnknownProcedureStatus, QString(), QStringLiteral("USER_SELECT_BY_LOGIN")));
        return false;
    }
    row.Id = query.value(QStringLiteral("NEW_ID")).toInt();
    row.FirstName = query.value(QStringLiteral("FIRST_NAME")).toString();
    row.Surname = query.value(QStringLiteral("SURNAME")).toString();
    row.IsEnabled = query.value(QStringLiteral("IS_ENABLED")).toInt() != 0;
    row.StoredPassword = query.value(QStringLiteral("PASSW")).toString();
    // Ends the read here, because Login may go on to write the first password over the same
    // connection.
    query.finish();
    return true;
}

} // namespace

TServiceUser::TServiceUser(QObject *parent)
    : QObject(parent)
{}

TServiceUser::~TServiceUser() = default;

void TServiceUser::SelectUsers(TObjectList<TUser> &users)
{
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    users.Clear();
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectList, {}, result))
        return;
    while (query.next()) {
        auto *user = new TUser();
        user->LoadFromQuery(query, true);
        user->SetFirstName(query.value(QStringLiteral("FIRST_NAME")).toString());
        user->SetSurname(query.value(QStringLiteral("SURNAME")).toString());
        user->SetIsEnabled(query.value(QStringLiteral("IS_ENABLED")).toInt() != 0);
        user->SetLogin(query.value(QStringLiteral("LOGIN")).toString());
        // A loaded user must not count as modified after the setters above, or the next save would
        // write it back.
        user->SetIsModified(false);
        users.Add(user);
    }
}

bool TServiceUser::InitAdminPassword(TResultRec &result)
{
    const TServiceHelper helper(this);
    // A variable that holds nothing but blanks is treated like an unset one and gives the default.
    QString password = THelpFunctions::StripBlanks(qEnvironmentVariable(qPrintable(AdminPasswordVariable())));
    if (password.isEmpty())
        password = DefaultAdminPassword();
    // Hashed once, outside the retried block: the derivation is slow on purpose, and this keeps it
    // out of the transaction and out of a second run.
    const QString hash = TPasswordHash::Make(password);
    // Workstations that start together all store it: the ones that wait for the first get an update conflict, and
    // their second run finds the password there and changes nothing.
    TResultRec written;
    if (helper.RetryOnConflict(written, [&] {
            // Reset on each run, so the message of a conflicting attempt does not survive into a
            // successful one. The scope is local to the block for the same reason: each attempt
            // has a transaction of its own.
            THelpFunctions::InitResultRec(written);
            TTransactionScope scope(helper.Connection());
            QSqlQuery query = helper.NewQuery();
            if (!helper.Write(scope, query, InitPassword,
                              {{QStringLiteral("ID"), BuiltInAdminId}, {QStringLiteral("PASSW"), hash}}, written))
                return;
            query.finish();
            if (helper.Commit(scope, written))
                written.Ok = true;
        }))
        return true;
    result = written;
    return false;
}

void TServiceUser::Login(TUser &user, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    const QString login = THelpFunctions::StripBlanks(user.Login());
    TLoginRow row;
    if (!ReadLoginRow(helper, login, row, result))
        return;
    if (row.Id == BuiltInAdminId && row.StoredPassword.isEmpty()) {
        // Another workstation may store it at the same time; the row read afterwards holds whichever was stored.
        if (!InitAdminPassword(result) || !ReadLoginRow(helper, login, row, result))
            return;
    }
    // The id doubles as the Code, which is how -1 for an unknown login reaches the caller; the
    // later checks overwrite it with -2 or -3.
    result.Code = row.Id;
    if (row.Id == -1) {
        result.Message = strtxtServiceUser001;
        return;
    }
    if (row.Id <= 0)
        return;
    // Verified before the enabled flag is looked at, so that a person without the right password
    // does not learn that the account is disabled.
    if (!TPasswordHash::Verify(user.Password(), row.StoredPassword)) {
        result.Code = -2;
        result.Message = strtxtServiceUser002;
        return;
    }
    if (!row.IsEnabled) {
        result.Code = -3;
        result.Message = strtxtServiceUser003;
        return;
    }
    // The user is filled in after the last check, so a refused login leaves its id and names as
    // they were. The typed password stays in it; SetCurrentUser does not take it over.
    user.SetId(row.Id);
    user.SetFirstName(row.FirstName);
    user.SetSurname(row.Surname);
    user.SetIsEnabled(row.IsEnabled);
    user.SetIsModified(false);
    result.Ok = true;
}

void TServiceUser::SaveUser(TUser &user, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    // Nothing to write counts as success, so that SaveUsers goes on with the next user.
    if (!user.IsModified() || TStatusReader::IsNewAndDeleted(user)) {
        result.Ok = true;
        return;
    }
    TTransactionScope scope(helper.Connection());
    const QString typed = THelpFunctions::StripBlanks(user.Password());
    // Typing "ab " sends the hash of "ab"; a password of blanks alone gives an empty text here and
    // null for PASSW below.
    const QString stored = typed.isEmpty() ? QString() : TPasswordHash::Make(typed);
    const TDbParams params = {
        {QStringLiteral("ID"), user.Id()},
        {QStringLiteral("FIRST_NAME"), THelpFunctions::StripBlanks(user.FirstName())},
        {QStringLiteral("SURNAME"), THelpFunctions::StripBlanks(user.Surname())},
        {QStringLiteral("LOGIN"), THelpFunctions::StripBlanks(user.Login())},
        {QStringLiteral("PASSW"), stored.isEmpty() ? DbNull<QString>() : QVariant(stored)},
        {QStringLiteral("IS_ENABLED"), user.IsEnabled() ? 1 : 0},
        {QStringLiteral("IS_DELETED"), user.IsDeleted() ? 1 : 0},
        {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
    };
    QPointer<TUser> target(&user);
    // In a batch the rollback can come long after this method has returned, when a later user
    // fails. The passwords are therefore captured by value now, before they are replaced below,
    // and the QPointer covers a user deleted in the meantime.
    scope.OnRollback([target, password = user.Password(), storedPassword = user.StoredPassword()] {
        if (target)
            target->SetPasswordsDirect(password, storedPassword);
    });
    if (!TStatusReader::WriteItem(helper, scope, InsertUpdate, params, user,
                                  FormatMessage(strtxtServiceUser004, user.Login()), result)) {
        TStatusReader::FinishWrite(helper, scope, user, false, result);
        return;
    }
    // Done before the commit, so that a failing commit finds the handler's old values still to be
    // restored; the clear password is then there to be hashed again by the next save.
    user.SetPasswordsDirect(QString(), stored.isEmpty() ? user.StoredPassword() : stored);
    if (!helper.Commit(scope, result))
        return;
    result.Code = user.Id();
}

void TServiceUser::SaveUsers(const TObjectList<TUser> &users, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    TTransactionScope scope(helper.Connection());
    QString notice;
    for (int i = 0; i < users.Count(); ++i) {
        TUser *user = users.At(i);
        if (!user->IsModified())
            continue;
        // A separate result for each user, because the batch reports the index i and not the Code
        // of the single write. If i = 3 fails, users 0 to 2 are rolled back and those after 3 are
        // not tried.
        TResultRec one;
        SaveUser(*user, one);
        if (!one.Ok)
            return helper.FailBatch(scope, one, i, result);
        // A later notice replaces an earlier one, so the batch passes on the last.
        if (!one.Notice.isEmpty())
            notice = one.Notice;
    }
    helper.CommitBatch(scope, notice, result);
}
