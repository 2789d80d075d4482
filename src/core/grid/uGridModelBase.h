#pragma once

#include "uObjectList.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>

#include <functional>

class TItemDBBase;

// The base of every grid source: a Qt table model over a list of items that a manager owns. A row is the item's
// index in the list, a column is the column id that the source declares; the model never reorders its list or
// removes items from it.
//
// - Modified is set by every append, every delete that takes effect and every cell write on a row inside the list
//   (whatever the column, also when the value did not change); managers clear it when they hand the source out.
// - Deleting is soft (SetIsDeleted) and skips built-in rows (ids 1 to 300).
// - Reading or writing a cell of a row outside the list does nothing; a Null value written gives 0, false or empty
//   text as the column's type requires (IntOf, BoolOf, TextOf).
// - DataChanged tells the views that the rows changed (after the list behind the source was refilled, say).
//
// Descendants give the list (GetRecordCount, GetRowItem) and the columns (ReadCell, WriteCell); Qt views read the
// cells as DisplayRole/EditRole and write them through setData with EditRole. BackgroundRole gives the row's style:
// deleted rows (before modified ones) in cxStyleDeletedRow, modified rows in cxStyleModifiedRow.
class TGridModelBase : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The header role that gives a text column's length in the database (an int; none for a column without one):
    // the grids' text editors and filter cells take no longer text.
    static constexpr int MaxLengthRole = Qt::UserRole + 500;

    explicit TGridModelBase(QObject *parent = nullptr);
    ~TGridModelBase() override;

    // The grid operations.
    virtual int GetRecordCount() const = 0;
    // The item at a row; null outside the list.
    virtual TItemDBBase *GetRowItem(int row) const = 0;
    // The number of column ids (0 .. ColumnCount() - 1).
    virtual int ColumnCount() const = 0;
    QVariant GetValue(int row, int column) const;
    void SetValue(int row, int column, const QVariant &value);
    // Appends a new row; its index, or a negative code when the source cannot append. The base cannot (-1).
    virtual int AppendRecord();
    // Marks the row's item deleted (MarkDeleted) unless the row is outside the list or built in.
    virtual void DeleteRecord(int row);
    void DataChanged();
    // Runs a change of the list behind the source (refilling or emptying it) between the start and the end of a
    // reset, so that views never see the list half changed.
    void ResetWith(const std::function<void()> &change);

    bool Modified() const { return m_modified; }
    void SetModified(bool value) { m_modified = value; }

    // The column captions, in column order, set by the window that shows the source; a column without a caption
    // shows its number.
    void SetColumnCaptions(const QStringList &captions);
    QStringList ColumnCaptions() const { return m_captions; }

    // The database length of a column of any model that reports one (MaxLengthRole, through proxies too); 0 without.
    static int MaxLengthOf(const QAbstractItemModel *model, int column);

    // Null becomes 0, false or empty text.
    static int IntOf(const QVariant &value);
    static bool BoolOf(const QVariant &value);
    static QString TextOf(const QVariant &value);

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    virtual QVariant ReadCell(const TItemDBBase &item, int column) const = 0;
    virtual void WriteCell(TItemDBBase &item, int column, const QVariant &value) = 0;
    // Whether views may edit the column (the columns the windows let users edit).
    virtual bool IsColumnEditable(int column) const;
    // The length of the database column behind a text column (TColumnLength); 0 for a column without one.
    virtual int ColumnMaxLength(int column) const;
    // Soft deletion of one row's item; descendants extend it to the rows the item owns.
    virtual void MarkDeleted(TItemDBBase &item);
    // Appends call these around adding the item at index GetRecordCount().
    void BeginAppend();
    void EndAppend();

    // The item at a row of a list the source reads; null without a list or outside it.
    template <typename T> static T *ItemAt(const TObjectList<T> *list, int row)
    {
        return list && row >= 0 && row < list->Count() ? list->At(row) : nullptr;
    }
    // The rows of a list the source reads; 0 without a list.
    template <typename T> static int CountOf(const TObjectList<T> *list) { return list ? list->Count() : 0; }
    // The whole append of a new item to the list the source reads (which takes it over): the views are told and
    // Modified is set. The item's row.
    template <typename T> int AppendItem(TObjectList<T> &list, T *item)
    {
        BeginAppend();
        const int row = list.Add(item);
        EndAppend();
        SetModified(true);
        return row;
    }
    // Moves the item at row of an ordered list the source reads to other (a neighbouring place): the views are told,
    // orderChanged and Modified are set. False, with nothing changed, when either place is outside the list.
    template <typename T> bool MoveItem(TObjectList<T> &list, bool &orderChanged, int row, int other)
    {
        if (row < 0 || other < 0 || row >= list.Count() || other >= list.Count())
            return false;
        // Qt names the place before which the row lands: below the other row when moving down.
        const int destination = other > row ? other + 1 : other;
        if (!beginMoveRows(QModelIndex(), row, row, QModelIndex(), destination))
            return false;
        list.Move(row, other);
        endMoveRows();
        orderChanged = true;
        SetModified(true);
        return true;
    }

private:
    bool m_modified = false;
    QStringList m_captions;
};

// A detail source: its rows belong to the item at one row of a master source. The master row is set explicitly by
// the window (the master row focused or expanded in its grid); -1 means none, and then the source has no rows and
// cannot append.
class TGridDetailModelBase : public TGridModelBase
{
    Q_OBJECT
public:
    explicit TGridDetailModelBase(QObject *parent = nullptr);
    ~TGridDetailModelBase() override;

    // Changes the master row and tells the views; a negative row means none.
    void SetMasterRow(int row);
    // The master row, -1 when none is set.
    int GetMasterIndex() const { return m_masterRow; }

protected:
    // A reset of the master source (its list refilled, a row deleted) resets this source too, so that views never
    // hold rows of a master item that changed under them.
    void FollowMaster(QAbstractItemModel *master);

private:
    int m_masterRow = -1;
};
