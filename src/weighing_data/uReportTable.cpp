/*
 * Holds a report's rows in memory and serves them both to Qt views and to callers that look cells
 * up by column name. Open sets the columns and must come before rows are appended; each later Open
 * or Close drops the rows. Both access paths end in the bounds-checked Value, so an index outside
 * the table gives an empty variant.
 */
#include "uReportTable.h"

TReportTable::TReportTable(QObject *parent)
    : QAbstractTableModel(parent)
{}

TReportTable::~TReportTable() = default;

QString TReportTable::FieldName(int fieldId)
{
    return QStringLiteral("field_%1").arg(fieldId + 10);
}

void TReportTable::Open(const QList<TColumn> &columns)
{
    // The reset brackets make attached views drop their indexes and re-read columns and rows
    // together.
    beginResetModel();
    m_columns = columns;
    m_rows.clear();
    m_open = true;
    endResetModel();
}

void TReportTable::Close()
{
    beginResetModel();
    m_columns.clear();
    m_rows.clear();
    m_open = false;
    endResetModel();
}

int TReportTable::ColumnIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TReportTable::AppendRow(const QVariantList &values)
{
    if (!m_open)
        return;
    // Cutting and padding give each stored row exactly one value per column, which lets Value
    // check the column against the column list alone. With three columns, two values gain an empty
    // third and five lose the last two.
    QVariantList row = values.mid(0, m_columns.size());
    while (row.size() < m_columns.size())
        row.append(QVariant());
    const int at = RowCount();
    beginInsertRows(QModelIndex(), at, at);
    m_rows.append(row);
    endInsertRows();
}

QVariant TReportTable::Value(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= m_columns.size())
        return {};
    return m_rows.at(row).at(column);
}

QVariant TReportTable::Value(int row, const QString &name) const
{
    return Value(row, ColumnIndex(name));
}

int TReportTable::rowCount(const QModelIndex &parent) const
{
    // A flat table has no children, so a valid parent has to report zero rows.
    return parent.isValid() ? 0 : RowCount();
}

int TReportTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TReportTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return Value(index.row(), index.column());
}

QVariant TReportTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_columns.at(section).Caption;
}
