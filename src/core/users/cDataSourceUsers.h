#pragma once

#include "uGridModelBase.h"
#include "uObjectList.h"

class TCardUser;
class TUser;

// The users window's grid over the users manager's edit copy. Columns: 0 Id, 1 Surname, 2 FirstName, 3 IsEnabled,
// 4 Login, 5 password (always reads empty; a written text becomes the password to store at the next save, empty
// text keeps the stored one), 6 IsModified (written directly), 7 IsDeleted, 8 IdAuthor (read only).
class TDataSourceUsers : public TGridModelBase
{
    Q_OBJECT
public:
    enum TColumn : int
    {
        ColId = 0,
        ColSurname = 1,
        ColFirstName = 2,
        ColIsEnabled = 3,
        ColLogin = 4,
        ColPassword = 5,
        ColIsModified = 6,
        ColIsDeleted = 7,
        ColIdAuthor = 8,
        ColumnTotal = 9,
    };

    // Over the list (not owned).
    explicit TDataSourceUsers(TObjectList<TUser> *users, QObject *parent = nullptr);
    ~TDataSourceUsers() override;

    TObjectList<TUser> *Users() const { return m_users; }
    TUser *GetUser(int row) const;

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return ColumnTotal; }
    // A new enabled user, modified; its row.
    int AppendRecord() override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    bool IsColumnEditable(int column) const override;
    int ColumnMaxLength(int column) const override;

private:
    TObjectList<TUser> *m_users;
};

// A weighing terminal's card users, shown read only. Columns: 0 Id, 1 Surname, 2 FirstName, 3 CardNbr, 4 IsEnabled,
// each written through its setter. The grid neither appends nor deletes rows.
class TDataSourceCardUsers : public TGridModelBase
{
    Q_OBJECT
public:
    enum TColumn : int
    {
        ColId = 0,
        ColSurname = 1,
        ColFirstName = 2,
        ColCardNbr = 3,
        ColIsEnabled = 4,
        ColumnTotal = 5,
    };

    // Over the terminal's list (not owned).
    explicit TDataSourceCardUsers(TObjectList<TCardUser> *cardUsers, QObject *parent = nullptr);
    ~TDataSourceCardUsers() override;

    TObjectList<TCardUser> *CardUsers() const { return m_cardUsers; }

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return ColumnTotal; }
    void DeleteRecord(int row) override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;

private:
    TObjectList<TCardUser> *m_cardUsers;
};
