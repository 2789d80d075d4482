#pragma once

#include "uObjectList.h"

#include <QObject>
#include <QString>

class TUser;
struct TResultRec;

// Reads and writes users (USER_SELECT_LIST, USER_SELECT_BY_LOGIN, USER_INSERT_UPDATE). No state; every call uses the
// one connection and does nothing useful without it.
class TServiceUser : public QObject
{
    Q_OBJECT
public:
    explicit TServiceUser(QObject *parent = nullptr);
    ~TServiceUser() override;

    // The environment variable that holds the first password of user 1, and its value when unset.
    static QString AdminPasswordVariable() { return QStringLiteral("QUARVEL_ADMIN_PASSWORD"); }
    static QString DefaultAdminPassword() { return QStringLiteral("admin"); }

    // Fills the list with the users that are not deleted, unmodified. Without a connection the list keeps what it
    // held; a database error keeps the users read so far.
    void SelectUsers(TObjectList<TUser> &users);

    // Checks the stripped login and password held in the user. Code = the user's id on success (the user takes
    // the id, names and enabled flag, not modified), -1 unknown login, -2 wrong password, -3 disabled user, each
    // with its catalogue text. The first check that finds user 1 without a password stores the one-way form of
    // $QUARVEL_ADMIN_PASSWORD ("admin" when unset) first, in a transaction of its own.
    void Login(TUser &user, TResultRec &result);

    // Writes one modified user in the caller's transaction, or in one of its own. A typed password is sent in its
    // one-way form and then held as StoredPassword, the clear one dropped; without one the stored password stays.
    // Code = the user's id after success. A user that is new and deleted is not written.
    void SaveUser(TUser &user, TResultRec &result);
    // Writes every modified user of the list in one transaction; the first failure rolls all back, puts every
    // user back as it was (id, flags, passwords) and reports Code = that user's index.
    void SaveUsers(const TObjectList<TUser> &users, TResultRec &result);

private:
    // Stores the first password of user 1; false when it could not.
    bool InitAdminPassword(TResultRec &result);
};
