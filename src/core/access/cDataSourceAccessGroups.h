#pragma once

#include "uGridModelBase.h"
#include "uObjectList.h"

class TAccessGroup;
class TUserSimple;

// The access rights window's grids. The groups grid is the master; the members grid and the rights grid show the
// group at one current row, which the window sets on the groups source (SetCurrentGroupRow) and both details follow.

// The groups of the access rights manager's edit copy. Columns: 0 Id (written through TAccessGroup::SetId, so the
// member rows follow), 1 Name, 2 IsModified (written directly), 3 IsDeleted, 4 IdAuthor (read only).
class TDataSourceAccessGroups : public TGridModelBase
{
    Q_OBJECT
public:
    enum TColumn : int
    {
        ColId = 0,
        ColName = 1,
        ColIsModified = 2,
        ColIsDeleted = 3,
        ColIdAuthor = 4,
        ColumnTotal = 5,
    };

    explicit TDataSourceAccessGroups(TObjectList<TAccessGroup> *groups, QObject *parent = nullptr);
    ~TDataSourceAccessGroups() override;

    TObjectList<TAccessGroup> *Groups() const { return m_groups; }
    // The group at a row; null outside the list.
    TAccessGroup *GetItem(int row) const;

    // The group row whose members and rights the detail grids show; -1 for none.
    int CurrentGroupRow() const { return m_currentRow; }
    void SetCurrentGroupRow(int row);

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return ColumnTotal; }
    // A new group without members or rights; its row.
    int AppendRecord() override;

signals:
    void currentGroupRowChanged(int row);

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    bool IsColumnEditable(int column) const override;
    int ColumnMaxLength(int column) const override;
    // The group and all its member rows; its rights stay as they are.
    void MarkDeleted(TItemDBBase &item) override;

private:
    TObjectList<TAccessGroup> *m_groups;
    int m_currentRow = -1;
};

// A detail of the groups grid: follows the groups source's current row and its resets.
class TDataSourceAccessGroupDetail : public TGridDetailModelBase
{
    Q_OBJECT
public:
    explicit TDataSourceAccessGroupDetail(TDataSourceAccessGroups *masterSource, QObject *parent = nullptr);
    ~TDataSourceAccessGroupDetail() override;

    TDataSourceAccessGroups *MasterSource() const { return m_masterSource; }
    // The group at the current row; null when there is none.
    TAccessGroup *GetMasterGroup() const;

private:
    TDataSourceAccessGroups *m_masterSource;
};

// The member rows of the current group. Columns: 0 Id, 1 Name (the member's display name), 2 IsModified (written
// directly), 3 IsDeleted; none editable in the window. Rows are added by AddMember, not appended by the grid.
class TDataSourceUsersGroups : public TDataSourceAccessGroupDetail
{
    Q_OBJECT
public:
    enum TColumn : int
    {
        ColId = 0,
        ColName = 1,
        ColIsModified = 2,
        ColIsDeleted = 3,
        ColumnTotal = 4,
    };

    explicit TDataSourceUsersGroups(TDataSourceAccessGroups *masterSource, QObject *parent = nullptr);
    ~TDataSourceUsersGroups() override;

    // A new member row of the current group (IdGroup its id, 0 while it is not stored); its row, or -1 without a
    // current group. Whether the user is a member already is decided by the database at the save.
    int AddMember(int userId, const QString &userName);

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return ColumnTotal; }

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
};

// The levels of the current group, one row per right type. Columns: 0 Id, 1 Name (the right type's name), 2 Status
// (the level, the only editable cell). No rows are appended or deleted.
class TDataSourceAccessTypes : public TDataSourceAccessGroupDetail
{
    Q_OBJECT
public:
    enum TColumn : int
    {
        ColId = 0,
        ColName = 1,
        ColStatus = 2,
        ColumnTotal = 3,
    };

    explicit TDataSourceAccessTypes(TDataSourceAccessGroups *masterSource, QObject *parent = nullptr);
    ~TDataSourceAccessTypes() override;

    // The current group row; -1 when none.
    int GetFocusedGroupIndex() const { return GetMasterIndex(); }

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return ColumnTotal; }
    void DeleteRecord(int row) override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    bool IsColumnEditable(int column) const override;
};

// The users on offer for membership, read only. Columns: 0 Id, 1 Name, 2 IsEnabled.
class TDataSourceSimpleUsers : public TGridModelBase
{
    Q_OBJECT
public:
    enum TColumn : int
    {
        ColId = 0,
        ColName = 1,
        ColIsEnabled = 2,
        ColumnTotal = 3,
    };

    explicit TDataSourceSimpleUsers(TObjectList<TUserSimple> *users, QObject *parent = nullptr);
    ~TDataSourceSimpleUsers() override;

    TObjectList<TUserSimple> *SimpleUsers() const { return m_users; }

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return ColumnTotal; }
    void DeleteRecord(int row) override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;

private:
    TObjectList<TUserSimple> *m_users;
};
