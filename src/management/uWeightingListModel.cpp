/*
 * Turns the ids, numbers and dates of the manager's query into the text, colour and font of grid
 * cells. data reads raw values through SourceValue, and CellText picks the form by column, using
 * what SetLookup and SetScaleDecimals have stored; both may be called after the rows are there, as
 * they announce the cells they affect. Filter and sort requests go the other way: a column number
 * becomes a name from ListColumns and is handed to the manager.
 */
#include "uWeightingListModel.h"

#include "cManagerWeightingList.h"
#include "cServiceWeightingList.h"
#include "uHelpFunctions.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QSqlQueryModel>

// The manager is dereferenced at once, so it must not be null. It is not owned and has to outlive
// the model's use of it.
TWeightingListModel::TWeightingListModel(TManagerWeightingList *manager, QObject *parent)
    : QIdentityProxyModel(parent)
    , m_manager(manager)
{
    setSourceModel(manager->DataSource);
}

TWeightingListModel::~TWeightingListModel() = default;

void TWeightingListModel::SetLookup(int column, const QHash<int, QString> &names)
{
    m_lookups.insert(column, names);
    // With no rows the last index would be row -1, so nothing is announced.
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

void TWeightingListModel::SetScaleDecimals(const QHash<int, int> &decimals)
{
    m_scaleDecimals = decimals;
    // Gross, tare and net are neighbours in the enum, so one range covers all three.
    if (rowCount() > 0)
        emit dataChanged(index(0, ColumnValueGross), index(rowCount() - 1, ColumnValueNet), {Qt::DisplayRole});
}

int TWeightingListModel::ScaleDecimals(const QVariant &scaleId) const
{
    // A null id would convert to 0 and be looked up as if it were a scale.
    if (scaleId.isNull() || !scaleId.isValid())
        return -1;
    const int decimals = m_scaleDecimals.value(scaleId.toInt(), -1);
    return decimals >= 0 && decimals <= 4 ? decimals : -1;
}

QString TWeightingListModel::WeightText(double value, int decimals)
{
    if (decimals >= 0)
        return THelpFunctions::FloatToText(value, decimals);
    QString text = THelpFunctions::FloatToText(value, 4);
    const QChar point = THelpFunctions::NumberLocale().decimalPoint().at(0);
    // For decimals below 0, 12.5 goes from "12.5000" to "12.5" and 100 from "100.0000" through
    // "100." to "100". Without a decimal point the zeros belong to the number, and in exponent
    // form they belong to the exponent, so both are left alone.
    if (text.contains(point) && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(1);
    }
    // A tiny negative weight rounds to "-0.0000" and would be left as "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

TWeightingListModel::TRowStyle TWeightingListModel::RowStyle(bool isDeleted, bool isModified, const QDateTime &created,
                                                             const QDateTime &edited)
{
    if (isDeleted)
        return StyleDeleted;
    // The dates are compared as shown, so a difference too small to appear in the text does not
    // mark the row as edited.
    if (isModified && THelpFunctions::DateTimeToText(created) != THelpFunctions::DateTimeToText(edited))
        return StyleModified;
    return StyleNone;
}

// Reads the source model directly, past this class's data, so that formatting and row styles work
// on raw values.
QVariant TWeightingListModel::SourceValue(int row, int column) const
{
    return sourceModel()->index(row, column).data(Qt::EditRole);
}

// A null flag converts to 0 and counts as not set.
TWeightingListModel::TRowStyle TWeightingListModel::RowStyleAt(int row) const
{
    return RowStyle(SourceValue(row, ColumnIsDeleted).toInt() > 0, SourceValue(row, ColumnIsModified).toInt() > 0,
                    SourceValue(row, ColumnDate).toDateTime(), SourceValue(row, ColumnEditDate).toDateTime());
}

// Reads other columns of the same row through valueOf, such as the scale for a weight's decimals
// or the name beside an id, so it needs no model index.
QString TWeightingListModel::CellText(int column, const std::function<QVariant(int column)> &valueOf) const
{
    const QVariant value = valueOf(column);
    if (value.isNull() || !value.isValid())
        return {};
    switch (column) {
    case ColumnDate:
    case ColumnEditDate:
        return THelpFunctions::DateTimeToText(value.toDateTime());
    case ColumnAuthor:
    case ColumnScale:
    case ColumnWeightingType:
    case ColumnIdUnit: {
        // The outer lookup may be missing altogether, when SetLookup was not called for this
        // column, or may lack the id; both fall through to the name below.
        const auto names = m_lookups.constFind(column);
        if (names != m_lookups.cend() && names->contains(value.toInt()))
            return names->value(value.toInt());
        // A row whose id the managers' lists miss shows the name the list query read.
        return valueOf(column == ColumnIdUnit ? ColumnUnitName : ColumnAuthorName + column - ColumnAuthor).toString();
    }
    // The decimals come from the row's own scale, so neighbouring rows can differ.
    case ColumnValueGross:
    case ColumnValueTare:
    case ColumnValueNet:
        return WeightText(value.toDouble(), ScaleDecimals(valueOf(ColumnScale)));
    default:
        return value.toString();
    }
}

int TWeightingListModel::columnCount(const QModelIndex &parent) const
{
    // Taken from the fixed list and not from the query, whose own column count can change.
    return parent.isValid() ? 0 : int(TServiceWeightingList::ListColumns().size());
}

QVariant TWeightingListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return CellText(column, [this, row](int sourceColumn) { return SourceValue(row, sourceColumn); });
    case Qt::EditRole:
        return SourceValue(row, column);
    case Qt::ForegroundRole:
        switch (RowStyleAt(row)) {
        case StyleDeleted:
            return QColor(Qt::red);
        case StyleModified:
            return QColor(Qt::blue);
        case StyleNone:
            return {};
        }
        return {};
    case Qt::FontRole:
        if (RowStyleAt(row) == StyleDeleted) {
            QFont font;
            font.setStrikeOut(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (column >= ColumnValueGross && column <= ColumnValueNet)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

QVariant TWeightingListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Captions past the grid's own columns come from the source. Those within it that have no case
    // below get an empty caption.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= GridColumnCount)
        return QIdentityProxyModel::headerData(section, orientation, role);
    switch (section) {
    case ColumnId:
        return tr("ID");
    case ColumnNbr:
        return tr("Weighing nbr");
    case ColumnDate:
        return tr("Date");
    case ColumnAuthor:
        return tr("Operator");
    case ColumnScale:
        return tr("Scale");
    case ColumnWeightingType:
        return tr("Weighing type");
    case ColumnValueGross:
        return tr("Gross");
    case ColumnValueTare:
        return tr("Tare");
    case ColumnValueNet:
        return tr("Net");
    case ColumnAlibiNbr:
        return tr("Alibi nbr");
    case ColumnIdUnit:
        return tr("Unit");
    default:
        return QString();
    }
}

Qt::ItemFlags TWeightingListModel::flags(const QModelIndex &index) const
{
    // Takes away only the edit flag; the source's other flags stay.
    return QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
}

void TWeightingListModel::SetColumnPattern(int column, const QString &pattern)
{
    const QStringList &columns = TServiceWeightingList::ListColumns();
    // A column outside the list is ignored, whereas SetSort passes an empty name on to the manager
    // for it.
    if (column >= 0 && column < columns.size())
        m_manager->SetColumnPattern(columns.at(column), pattern);
}

void TWeightingListModel::ClearFilter()
{
    m_manager->ClearFilter();
}

void TWeightingListModel::SetSort(int column, Qt::SortOrder order)
{
    const QStringList &columns = TServiceWeightingList::ListColumns();
    m_manager->SetSort(column >= 0 && column < columns.size() ? columns.at(column) : QString(), order);
}
