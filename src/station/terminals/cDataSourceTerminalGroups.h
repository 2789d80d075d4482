#pragma once

#include "uGridModelBase.h"
#include "uObjectList.h"

class TTerminalGroup;

// The columns of a terminal's lists: 0 Id, 1 Name, 2 IsActive, 3 IsList, 4 IsModified (written directly),
// 5 IsDeleted, 6 IdAuthor (read only).
enum TTerminalGroupColumn : int
{
    TermGroupColId = 0,
    TermGroupColName = 1,
    TermGroupColIsActive = 2,
    TermGroupColIsList = 3,
    TermGroupColIsModified = 4,
    TermGroupColIsDeleted = 5,
    TermGroupColIdAuthor = 6,
    TermGroupColumnTotal = 7,
};

// The columns of a list's entries: 0 Id, 1 Name, 2 IsActive, 3 IsActiveInTerminal, 4 Number, 5 NameInTerminal,
// 6 IsModified (written directly), 7 IsDeleted, 8 IdAuthor (read only).
enum TTerminalGroupItemColumn : int
{
    TermItemColId = 0,
    TermItemColName = 1,
    TermItemColIsActive = 2,
    TermItemColIsActiveInTerminal = 3,
    TermItemColNumber = 4,
    TermItemColNameInTerminal = 5,
    TermItemColIsModified = 6,
    TermItemColIsDeleted = 7,
    TermItemColIdAuthor = 8,
    TermItemColumnTotal = 9,
};

// The configuration window's grid of a terminal's lists. Views may edit the two flags.
class TDataSourceTerminalGroups : public TGridModelBase
{
    Q_OBJECT
public:
    explicit TDataSourceTerminalGroups(TObjectList<TTerminalGroup> *groups, QObject *parent = nullptr);
    ~TDataSourceTerminalGroups() override;

    TTerminalGroup *GetItem(int row) const;
    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return TermGroupColumnTotal; }
    int AppendRecord() override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    bool IsColumnEditable(int column) const override;
    int ColumnMaxLength(int column) const override;
    // The list and all its entries.
    void MarkDeleted(TItemDBBase &item) override;

private:
    TObjectList<TTerminalGroup> *m_groups;
};

// The entries of the list at the master row of the lists grid. Views may edit whether an entry is offered, its
// number and its display text (at most 14 characters).
class TDataSourceTerminalGroupItems : public TGridDetailModelBase
{
    Q_OBJECT
public:
    explicit TDataSourceTerminalGroupItems(TDataSourceTerminalGroups *masterSource, QObject *parent = nullptr);
    ~TDataSourceTerminalGroupItems() override;

    TTerminalGroup *GetMasterGroup() const;
    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return TermItemColumnTotal; }
    // A new entry of the master list; -1 without one.
    int AppendRecord() override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    bool IsColumnEditable(int column) const override;

private:
    TDataSourceTerminalGroups *m_masterSource;
};
