/*
 * Adds the person, login and card data to the base item, with the same rule that a real change
 * raises the modified flag. Assign runs down the class chain, each level calling its base and then
 * copying its own fields directly, so the copied flag survives. TUserSimple flattens a user into a
 * base item with one display name.
 */
#include "cItemUser.h"

#include "uHelpFunctions.h"

TUser::TUser(QObject *parent)
    : TItemDBBase(parent)
{}

TUser::~TUser() = default;

void TUser::Assign(const TUser &source)
{
    if (&source == this)
        return;
    TItemDBBase::Assign(source);
    m_firstName = source.m_firstName;
    m_surname = source.m_surname;
    m_isEnabled = source.m_isEnabled;
    m_login = source.m_login;
    m_password = source.m_password;
    m_storedPassword = source.m_storedPassword;
}

// Shared by the text setters. Blanks count only in what is stored: with "Oak" in the field, " Oak
// " is no change, but " Elm " is stored with its blanks.
void TUser::ChangeText(QString &field, const QString &value)
{
    if (field == THelpFunctions::StripBlanks(value))
        return;
    field = value;
    SetIsModified(true);
}

void TUser::SetFirstName(const QString &value)
{
    ChangeText(m_firstName, value);
}

void TUser::SetSurname(const QString &value)
{
    ChangeText(m_surname, value);
}

void TUser::SetIsEnabled(bool value)
{
    if (m_isEnabled == value)
        return;
    m_isEnabled = value;
    SetIsModified(true);
}

void TUser::SetLogin(const QString &value)
{
    ChangeText(m_login, value);
}

void TUser::SetPassword(const QString &value)
{
    ChangeText(m_password, value);
}

// Built from the two parts at each call, so surname "X" and first name "Y" give "X Y". The base
// Name() is not virtual: a call through a TItemDBBase reference returns the stored base name
// instead.
QString TUser::Name() const
{
    return m_surname + QLatin1Char(' ') + m_firstName;
}

TCardUser::TCardUser(QObject *parent)
    : TUser(parent)
{}

TCardUser::~TCardUser() = default;

void TCardUser::Assign(const TCardUser &source)
{
    if (&source == this)
        return;
    TUser::Assign(source);
    m_idCardUser = source.m_idCardUser;
    m_cardNbr = source.m_cardNbr;
}

void TCardUser::SetIdCardUser(int value)
{
    if (m_idCardUser == value)
        return;
    m_idCardUser = value;
    SetIsModified(true);
}

void TCardUser::SetCardNbr(const QString &value)
{
    // Compared exactly, unlike the other texts: "12 " replaces "12" and marks the item as
    // modified.
    if (m_cardNbr == value)
        return;
    m_cardNbr = value;
    SetIsModified(true);
}

void TCardUser::Clear()
{
    SetFirstName(QString());
    SetSurname(QString());
    SetLogin(QString());
    SetPassword(QString());
    SetIsEnabled(true);
    SetIdCardUser(0);
    SetCardNbr(QString());
    SetId(0);
    SetIsDeleted(false);
    SetCreationDate(QDateTime());
    SetEditDate(QDateTime());
    SetIdAuthor(0);
    SetIdEditor(0);
    // Has to stay last, since the setters above raise the flag whenever they clear something.
    SetIsModified(false);
}

TUserSimple::TUserSimple(QObject *parent)
    : TItemDBBase(parent)
{}

TUserSimple::~TUserSimple() = default;

void TUserSimple::AssignUser(const TUser &user)
{
    TItemDBBase::Assign(user);
    m_isEnabled = user.IsEnabled();
    // Replaces the base name just copied with the display name. This can raise the flag, so the
    // user's own flag is put back afterwards.
    SetName(user.Name());
    SetIsModified(user.IsModified());
}
