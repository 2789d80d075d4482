/*
 * Holds a copy of the last statement's columns and rows and answers the grid's questions about
 * them. ShowResult and Clear swap the whole content within a model reset, and the view then reads
 * counts, headers and cells anew. How a cell looks follows from its kind first and, for real
 * values, from the type stored in its variant.
 */
#include "uConsoleGridModel.h"

#include <QBrush>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QPalette>
#include <QTime>

TConsoleGridModel::TConsoleGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

TConsoleGridModel::~TConsoleGridModel() = default;

void TConsoleGridModel::ShowResult(const TConsoleResult &result)
{
    // The reset calls must enclose the change: the view drops its indexes and selection, which
    // would otherwise point into rows that are gone.
    beginResetModel();
    m_columns = result.HasRows ? result.Columns : QStringList();
    m_rows = result.HasRows ? result.Rows : QList<QList<TConsoleCell>>();
    endResetModel();
}

void TConsoleGridModel::Clear()
{
    beginResetModel();
    m_columns.clear();
    m_rows.clear();
    endResetModel();
}

// A table has no children, so a valid parent gives 0.
int TConsoleGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TConsoleGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TConsoleGridModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QList<TConsoleCell> &row = m_rows.at(index.row());
    // Guards against a row with fewer cells than there are columns.
    if (index.column() >= row.size())
        return {};
    const TConsoleCell &cell = row.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        switch (cell.Kind) {
        case TConsoleCell::Null:
            return QStringLiteral("<null>");
        case TConsoleCell::Blob:
            // The plural form takes an int, so the size is capped: a larger blob shows 2147483647.
            return tr("<BLOB %n byte(s)>", nullptr, int(qMin<qint64>(cell.BlobBytes, INT_MAX)));
        case TConsoleCell::Value:
            // Dates and times get fixed formats that do not depend on the system's locale. Numbers
            // and texts use the variant's own conversion.
            switch (cell.Data.typeId()) {
            case QMetaType::QDateTime:
                return cell.Data.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
            case QMetaType::QDate:
                return cell.Data.toDate().toString(QStringLiteral("yyyy-MM-dd"));
            case QMetaType::QTime:
                return cell.Data.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
            case QMetaType::Bool:
                return cell.Data.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            default:
                return cell.Data.toString();
            }
        }
        return {};
    case Qt::EditRole:
        return cell.Kind == TConsoleCell::Value ? cell.Data : QVariant();
    case Qt::FontRole:
        if (cell.Kind != TConsoleCell::Value) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    case Qt::ForegroundRole:
        // The colour is looked up at each call, so it follows the application's current palette.
        if (cell.Kind != TConsoleCell::Value)
            return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
        return {};
    case Qt::TextAlignmentRole: {
        const int type = cell.Data.typeId();
        // Only values stored as numbers are aligned right. Decimals with a scale come from the
        // executor as text and keep the default alignment.
        if (cell.Kind == TConsoleCell::Value &&
            (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    default:
        return {};
    }
}

QVariant TConsoleGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columns.size() ? QVariant(m_columns.at(section)) : QVariant();
    // Rows are numbered from 1.
    return section + 1;
}
