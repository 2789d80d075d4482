#pragma once

#include "uItemDbBase.h"

#include <QString>

// A user of the program (a row of USERS). Name is "surname first name", composed on every read. The setters of the
// texts compare the stored value with the new one stripped of blanks at both ends and store the new one, as typed,
// only when they differ; the database gets the stripped values.
//
// Password is a clear password just typed and not yet stored; StoredPassword the stored one-way form after this
// program stored it (the database never hands it out, so users read from it have none). Neither is ever shown.
class TUser : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(QString FirstName READ FirstName WRITE SetFirstName)
    Q_PROPERTY(QString Surname READ Surname WRITE SetSurname)
    Q_PROPERTY(bool IsEnabled READ IsEnabled WRITE SetIsEnabled)
    Q_PROPERTY(QString Login READ Login WRITE SetLogin)
    Q_PROPERTY(QString Password READ Password WRITE SetPassword)
    Q_PROPERTY(QString Name READ Name)
public:
    explicit TUser(QObject *parent = nullptr);
    ~TUser() override;

    // The base fields, then the names, enabled flag, login and both passwords as they are (no setter runs).
    void Assign(const TUser &source);

    QString FirstName() const { return m_firstName; }
    void SetFirstName(const QString &value);
    QString Surname() const { return m_surname; }
    void SetSurname(const QString &value);
    bool IsEnabled() const { return m_isEnabled; }
    void SetIsEnabled(bool value);
    QString Login() const { return m_login; }
    void SetLogin(const QString &value);
    QString Password() const { return m_password; }
    void SetPassword(const QString &value);
    QString StoredPassword() const { return m_storedPassword; }
    void SetStoredPassword(const QString &value) { m_storedPassword = value; }
    // Sets both passwords as given, without touching the modified flag (a save hands them over or puts them back).
    void SetPasswordsDirect(const QString &password, const QString &storedPassword)
    {
        m_password = password;
        m_storedPassword = storedPassword;
    }

    // "Surname FirstName"; a single blank when both are empty.
    QString Name() const;

protected:
    void ChangeText(QString &field, const QString &value);

private:
    QString m_firstName;
    QString m_surname;
    bool m_isEnabled = true;
    QString m_login;
    QString m_password;
    QString m_storedPassword;
};

// A user as a weighing terminal's card list holds it: the user with the card assigned to them.
class TCardUser : public TUser
{
    Q_OBJECT
    Q_PROPERTY(int IdCardUser READ IdCardUser WRITE SetIdCardUser)
    Q_PROPERTY(QString CardNbr READ CardNbr WRITE SetCardNbr)
public:
    explicit TCardUser(QObject *parent = nullptr);
    ~TCardUser() override;

    using TUser::Assign;
    void Assign(const TCardUser &source);

    // The card-assignment row.
    int IdCardUser() const { return m_idCardUser; }
    void SetIdCardUser(int value);
    // Compared exactly, blanks included.
    QString CardNbr() const { return m_cardNbr; }
    void SetCardNbr(const QString &value);

    // Resets the card user for reuse; ends not modified.
    void Clear();

private:
    int m_idCardUser = 0;
    QString m_cardNbr;
};

// A user as offered for group membership: id, composed name and enabled flag.
class TUserSimple : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(bool IsEnabled READ IsEnabled)
public:
    explicit TUserSimple(QObject *parent = nullptr);
    ~TUserSimple() override;

    bool IsEnabled() const { return m_isEnabled; }
    void SetIsEnabled(bool value) { m_isEnabled = value; }
    // The base fields of the user, its enabled flag and composed name; the modified flag stays the user's.
    void AssignUser(const TUser &user);

private:
    bool m_isEnabled = false;
};
