/*
 * Presents a list of change records to Qt views as a flat table. A view's request enters through
 * data, which checks the index and the role, and ends in GetValue, which picks the record by row
 * and the field by column. Nothing here watches the list, so whoever refills it must call
 * DataChanged afterwards, or the views keep the old rows.
 */
#include "cItemHistoryWeighting.h"

TDataSourceWeightingsHistory::TDataSourceWeightingsHistory(TObjectList<TWeightingHistoryItem> *history, QObject *parent)
    : QAbstractTableModel(parent)
    , m_history(history)
{}

TDataSourceWeightingsHistory::~TDataSourceWeightingsHistory() = default;

int TDataSourceWeightingsHistory::GetRecordCount() const
{
    return m_history ? m_history->Count() : 0;
}

QVariant TDataSourceWeightingsHistory::GetValue(int row, int column) const
{
    // GetValue can be called directly, without the index check in data, so it guards the row
    // itself: with 3 records, rows 0 to 2 give values.
    if (!m_history || row < 0 || row >= m_history->Count())
        return {};
    const TWeightingHistoryItem *item = m_history->At(row);
    switch (column) {
    case HistoryColId:
        return item->Id;
    case HistoryColEditDate:
        return item->EditDate;
    case HistoryColIdEditor:
        return item->IdEditor;
    case HistoryColIdAttributeType:
        return item->IdAttributeType;
    case HistoryColValueText:
        return item->ValueText;
    default:
        return {};
    }
}

void TDataSourceWeightingsHistory::DataChanged()
{
    // The reset makes attached views discard their indexes and ask for the row count and cells
    // again.
    beginResetModel();
    endResetModel();
}

int TDataSourceWeightingsHistory::rowCount(const QModelIndex &parent) const
{
    // A valid parent asks for the children of a cell, and a flat table has none.
    return parent.isValid() ? 0 : GetRecordCount();
}

int TDataSourceWeightingsHistory::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : HistoryColumnTotal;
}

QVariant TDataSourceWeightingsHistory::data(const QModelIndex &index, int role) const
{
    // Turns away invalid indexes, those of another model and those outside the current rows and
    // columns.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return GetValue(index.row(), index.column());
}

QVariant TDataSourceWeightingsHistory::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class numbers the row headers from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case HistoryColId:
        return tr("ID");
    case HistoryColEditDate:
        return tr("Date of change");
    case HistoryColIdEditor:
        return tr("Author of change");
    case HistoryColIdAttributeType:
        return tr("Attribute");
    case HistoryColValueText:
        return tr("Value");
    default:
        return {};
    }
}
