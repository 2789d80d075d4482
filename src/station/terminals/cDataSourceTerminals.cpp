/*
 * Presents a borrowed list of terminals as a grid: rows are looked up through GetItem, and
 * ReadCell turns the item it is given into a value per column. The list is referenced, not copied,
 * so it must outlive the last read through this model. Editing is shut off twice, by
 * IsColumnEditable refusing every column and by a WriteCell that does nothing.
 */
#include "cDataSourceTerminals.h"

#include "cItemTerminal.h"
#include "uColumnLengths.h"

TDataSourceTerminals::TDataSourceTerminals(TObjectList<TItemTerminal> *terminals, QObject *parent)
    : TGridModelBase(parent)
    , m_terminals(terminals)
{}

TDataSourceTerminals::~TDataSourceTerminals() = default;

TItemTerminal *TDataSourceTerminals::GetItem(int row) const
{
    return ItemAt(m_terminals, row);
}

int TDataSourceTerminals::GetRecordCount() const
{
    return CountOf(m_terminals);
}

TItemDBBase *TDataSourceTerminals::GetRowItem(int row) const
{
    return GetItem(row);
}

QVariant TDataSourceTerminals::ReadCell(const TItemDBBase &item, int column) const
{
    // The cast is unchecked; it holds because GetRowItem hands out only entries of m_terminals.
    const auto &terminal = static_cast<const TItemTerminal &>(item);
    switch (column) {
    case TermColId:
        return terminal.Id();
    case TermColName:
        return terminal.Name();
    case TermColIsActive:
        return terminal.IsActive();
    case TermColIsModified:
        return terminal.IsModified();
    case TermColIsDeleted:
        return terminal.IsDeleted();
    default:
        return {};
    }
}

void TDataSourceTerminals::WriteCell(TItemDBBase &, int, const QVariant &)
{
    // The list is read only.
}

bool TDataSourceTerminals::IsColumnEditable(int) const
{
    return false;
}

int TDataSourceTerminals::ColumnMaxLength(int column) const
{
    return column == TermColName ? TColumnLength::TerminalName : 0;
}
