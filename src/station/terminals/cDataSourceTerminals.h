#pragma once

#include "uGridModelBase.h"
#include "uObjectList.h"

class TItemTerminal;

// The columns of the terminal list: 0 Id, 1 Name, 2 IsActive, 3 IsModified, 4 IsDeleted.
enum TTerminalColumn : int
{
    TermColId = 0,
    TermColName = 1,
    TermColIsActive = 2,
    TermColIsModified = 3,
    TermColIsDeleted = 4,
    TermColumnTotal = 5,
};

// The terminal list window's grid over the terminals manager's list; read only.
class TDataSourceTerminals : public TGridModelBase
{
    Q_OBJECT
public:
    explicit TDataSourceTerminals(TObjectList<TItemTerminal> *terminals, QObject *parent = nullptr);
    ~TDataSourceTerminals() override;

    TItemTerminal *GetItem(int row) const;
    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return TermColumnTotal; }

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    bool IsColumnEditable(int column) const override;
    int ColumnMaxLength(int column) const override;

private:
    TObjectList<TItemTerminal> *m_terminals;
};
