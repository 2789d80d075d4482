/*
 * Maps Qt's model calls onto a few virtual functions over a list of items: data and setData check
 * the index, then go through GetValue and SetValue to the descendant's ReadCell and WriteCell.
 * Changes made here set the modified flag and reach the views as dataChanged or a reset; appends
 * are framed by BeginAppend and EndAppend. A detail model keeps only the number of its master row,
 * and resets when that number is set or a followed master resets. Begin and end calls must stay
 * paired, since views wait for the end call before they read the rows again.
 */
#include "uGridModelBase.h"

#include "uGridStyles.h"
#include "uHelpFunctions.h"
#include "uItemDbBase.h"

#include <QBrush>

TGridModelBase::TGridModelBase(QObject *parent)
    : QAbstractTableModel(parent)
{}

TGridModelBase::~TGridModelBase() = default;

QVariant TGridModelBase::GetValue(int row, int column) const
{
    const TItemDBBase *item = GetRowItem(row);
    if (!item || column < 0 || column >= ColumnCount())
        return {};
    return ReadCell(*item, column);
}

void TGridModelBase::SetValue(int row, int column, const QVariant &value)
{
    TItemDBBase *item = GetRowItem(row);
    if (!item)
        return;
    if (column >= 0 && column < ColumnCount())
        WriteCell(*item, column, value);
    m_modified = true;
    // The whole row is announced, not just the written cell, because the background depends on the
    // item's state. With 5 columns the range is 0 to 4; without columns there is no valid range
    // and nothing is emitted.
    const int lastColumn = ColumnCount() - 1;
    if (lastColumn >= 0)
        emit dataChanged(index(row, 0), index(row, lastColumn));
}

int TGridModelBase::AppendRecord()
{
    return -1;
}

// The base MarkDeleted only flags the item, so row numbers stay as they were and a reset is sent
// instead of a row removal. Detail models that follow this one reset with it.
void TGridModelBase::DeleteRecord(int row)
{
    TItemDBBase *item = GetRowItem(row);
    if (!item || !THelpFunctions::IsUserDefinedId(item->Id()))
        return;
    MarkDeleted(*item);
    DataChanged();
    m_modified = true;
}

void TGridModelBase::DataChanged()
{
    beginResetModel();
    endResetModel();
}

// The reset stays open while change runs, so change must not call DataChanged or anything else
// that opens a reset or an insertion. An empty function gives a plain reset.
void TGridModelBase::ResetWith(const std::function<void()> &change)
{
    beginResetModel();
    if (change)
        change();
    endResetModel();
}

int TGridModelBase::IntOf(const QVariant &value)
{
    return value.isNull() ? 0 : value.toInt();
}

bool TGridModelBase::BoolOf(const QVariant &value)
{
    return value.isNull() ? false : value.toBool();
}

QString TGridModelBase::TextOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

int TGridModelBase::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : GetRecordCount();
}

int TGridModelBase::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount();
}

QVariant TGridModelBase::data(const QModelIndex &index, int role) const
{
    // Turns away indexes of another model, outside the current rows and columns, or with a parent,
    // before an item is read.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::BackgroundRole) {
        // A deleted row shows as deleted even when it was modified before.
        const TItemDBBase *item = GetRowItem(index.row());
        if (item && item->IsDeleted())
            return QBrush(cxStyleDeletedRow().Background);
        if (item && item->IsModified())
            return QBrush(cxStyleModifiedRow().Background);
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return GetValue(index.row(), index.column());
}

bool TGridModelBase::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // SetValue reports nothing back, so a missing item is caught here to tell the caller that the
    // write failed.
    if (!GetRowItem(index.row()))
        return false;
    SetValue(index.row(), index.column(), value);
    return true;
}

// The flag is what keeps views from editing a column; setData itself does not ask
// IsColumnEditable.
Qt::ItemFlags TGridModelBase::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && IsColumnEditable(index.column()))
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant TGridModelBase::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_captions.size())
        return m_captions.at(section);
    if (orientation == Qt::Horizontal && role == MaxLengthRole) {
        // A length of 0 is answered with an empty variant, so MaxLengthOf reads 0 both for a
        // column without a limit and for a model that does not know the role.
        const int length = section >= 0 && section < ColumnCount() ? ColumnMaxLength(section) : 0;
        return length > 0 ? QVariant(length) : QVariant();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TGridModelBase::SetColumnCaptions(const QStringList &captions)
{
    m_captions = captions;
    if (ColumnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, ColumnCount() - 1);
}

bool TGridModelBase::IsColumnEditable(int) const
{
    return false;
}

int TGridModelBase::ColumnMaxLength(int) const
{
    return 0;
}

int TGridModelBase::MaxLengthOf(const QAbstractItemModel *model, int column)
{
    if (!model)
        return 0;
    const int length = model->headerData(column, Qt::Horizontal, MaxLengthRole).toInt();
    return qMax(0, length);
}

void TGridModelBase::MarkDeleted(TItemDBBase &item)
{
    item.SetIsDeleted(true);
}

// Announces one row at the end of the list, so exactly one item has to be added there before
// EndAppend: with 4 records the new row is 4.
void TGridModelBase::BeginAppend()
{
    const int row = GetRecordCount();
    beginInsertRows(QModelIndex(), row, row);
}

void TGridModelBase::EndAppend()
{
    endInsertRows();
}

TGridDetailModelBase::TGridDetailModelBase(QObject *parent)
    : TGridModelBase(parent)
{}

TGridDetailModelBase::~TGridDetailModelBase() = default;

void TGridDetailModelBase::SetMasterRow(int row)
{
    beginResetModel();
    // Negative rows are all stored as -1, so that "none" has a single value; the upper end is not
    // checked here.
    m_masterRow = row < 0 ? -1 : row;
    endResetModel();
}

// This model's reset opens when the master's is about to start and closes once the master's is
// done. Call it once per master: a second call would connect both handlers again and nest the
// resets.
void TGridDetailModelBase::FollowMaster(QAbstractItemModel *master)
{
    if (!master)
        return;
    connect(master, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(master, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
}
