/*
 * Maps grid cells to the getters and setters of users and card users held in lists that other
 * objects own. The base class works with TItemDBBase rows; GetRowItem supplies them, and ReadCell
 * and WriteCell cast them back to the concrete type. Edits go straight into the listed objects,
 * whose setters decide whether the item counts as modified. Nothing here writes to the database.
 */
#include "cDataSourceUsers.h"

#include "cItemUser.h"
#include "uColumnLengths.h"

TDataSourceUsers::TDataSourceUsers(TObjectList<TUser> *users, QObject *parent)
    : TGridModelBase(parent)
    , m_users(users)
{}

TDataSourceUsers::~TDataSourceUsers() = default;

TUser *TDataSourceUsers::GetUser(int row) const
{
    return ItemAt(m_users, row);
}

int TDataSourceUsers::GetRecordCount() const
{
    return CountOf(m_users);
}

TItemDBBase *TDataSourceUsers::GetRowItem(int row) const
{
    return GetUser(row);
}

int TDataSourceUsers::AppendRecord()
{
    // Without a list there is nothing to own a new user, so none is created.
    if (!m_users)
        return -1;
    // The user gets no QObject parent, because the object list frees its items itself.
    return AppendItem(*m_users, new TUser());
}

QVariant TDataSourceUsers::ReadCell(const TItemDBBase &item, int column) const
{
    // The cast is unchecked and holds because GetRowItem of this model hands out TUser rows only;
    // a row of another type would break both cell methods.
    const auto &user = static_cast<const TUser &>(item);
    switch (column) {
    case ColId:
        return user.Id();
    case ColSurname:
        return user.Surname();
    case ColFirstName:
        return user.FirstName();
    case ColIsEnabled:
        return user.IsEnabled();
    case ColLogin:
        return user.Login();
    case ColPassword:
        // The password is not shown, not even one typed a moment ago and still waiting to be
        // saved.
        return QString(QLatin1String(""));
    case ColIsModified:
        return user.IsModified();
    case ColIsDeleted:
        return user.IsDeleted();
    case ColIdAuthor:
        return user.IdAuthor();
    default:
        return {};
    }
}

void TDataSourceUsers::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    auto &user = static_cast<TUser &>(item);
    switch (column) {
    case ColId:
        user.SetId(IntOf(value));
        break;
    case ColSurname:
        user.SetSurname(TextOf(value));
        break;
    case ColFirstName:
        user.SetFirstName(TextOf(value));
        break;
    case ColIsEnabled:
        user.SetIsEnabled(BoolOf(value));
        break;
    case ColLogin:
        user.SetLogin(TextOf(value));
        break;
    case ColPassword:
        user.SetPassword(TextOf(value));
        break;
    // The other setters raise the flag on a change, so a caller that wants a row unmodified has to
    // write false here after its other writes.
    case ColIsModified:
        user.SetIsModified(BoolOf(value));
        break;
    case ColIsDeleted:
        user.SetIsDeleted(BoolOf(value));
        break;
    // The author column ends here too: a write to it is dropped without an error.
    default:
        break;
    }
}

bool TDataSourceUsers::IsColumnEditable(int column) const
{
    // The range test depends on the enum order: columns 1 to 5 are editable, the id and the
    // columns from 6 on are not. A column inserted between surname and password becomes editable
    // without a change here.
    return column >= ColSurname && column <= ColPassword;
}

int TDataSourceUsers::ColumnMaxLength(int column) const
{
    switch (column) {
    case ColSurname:
    case ColFirstName:
        return TColumnLength::UserName;
    case ColLogin:
        return TColumnLength::UserLogin;
    // The password has no length constant here and returns 0 like the columns that are not text.
    default:
        return 0;
    }
}

TDataSourceCardUsers::TDataSourceCardUsers(TObjectList<TCardUser> *cardUsers, QObject *parent)
    : TGridModelBase(parent)
    , m_cardUsers(cardUsers)
{}

TDataSourceCardUsers::~TDataSourceCardUsers() = default;

int TDataSourceCardUsers::GetRecordCount() const
{
    return CountOf(m_cardUsers);
}

// Rows come from the card user list, which is what makes the casts to TCardUser below valid.
TItemDBBase *TDataSourceCardUsers::GetRowItem(int row) const
{
    return ItemAt(m_cardUsers, row);
}

void TDataSourceCardUsers::DeleteRecord(int)
{
    // Card users are assigned and removed by the terminal configuration, not through the grid.
}

QVariant TDataSourceCardUsers::ReadCell(const TItemDBBase &item, int column) const
{
    const auto &user = static_cast<const TCardUser &>(item);
    switch (column) {
    // This is the id from the base fields, not the separate IdCardUser, which has no column in
    // this grid.
    case ColId:
        return user.Id();
    case ColSurname:
        return user.Surname();
    case ColFirstName:
        return user.FirstName();
    case ColCardNbr:
        return user.CardNbr();
    case ColIsEnabled:
        return user.IsEnabled();
    default:
        return {};
    }
}

// The setters mark the card user as modified on a change. SetCardNbr compares the text exactly,
// while the two name setters ignore blanks at the ends of the new text.
void TDataSourceCardUsers::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    auto &user = static_cast<TCardUser &>(item);
    switch (column) {
    case ColId:
        user.SetId(IntOf(value));
        break;
    case ColSurname:
        user.SetSurname(TextOf(value));
        break;
    case ColFirstName:
        user.SetFirstName(TextOf(value));
        break;
    case ColCardNbr:
        user.SetCardNbr(TextOf(value));
        break;
    case ColIsEnabled:
        user.SetIsEnabled(BoolOf(value));
        break;
    default:
        break;
    }
}
