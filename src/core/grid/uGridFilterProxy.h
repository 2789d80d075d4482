#pragma once

#include <QHash>
#include <QSortFilterProxyModel>
#include <QVariant>

#include <functional>

class TGridQueryFilter;
class TItemDBBase;

// The filter and sort layer between a grid source and its view. A text column keeps rows whose shown text matches
// its LIKE pattern (LikeMatches); a lookup or check column keeps rows whose value equals the chosen one. A source
// that implements TGridQueryFilter gets the patterns and the sort instead, and the proxy passes its rows as they
// come.
//
// The edit guard: a cell of a row whose item is built in (ids 1 to 300), or that the logged-in user may not change
// under the grid's right (TAccessCheck::CanModifyRecord with the item's author), is not editable. A window whose rows
// follow other rules sets an edit guard of its own, which then decides alone (after the source's own flags).
class TGridFilterProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit TGridFilterProxy(QObject *parent = nullptr);
    ~TGridFilterProxy() override;

    void setSourceModel(QAbstractItemModel *model) override;

    // The right whose CanModify guards each row's cells; 0 guards the built-in rows only.
    void SetRight(int right) { m_right = right; }
    int Right() const { return m_right; }
    // Whether the cell at (source row, column) may be edited; unset: the built-in and right rule above.
    using TEditGuard = std::function<bool(int sourceRow, int column)>;
    void SetEditGuard(TEditGuard guard) { m_editGuard = std::move(guard); }

    // A text column's LIKE pattern; empty removes the column's filter. A pattern longer than the source's column
    // (TGridModelBase::MaxLengthRole) finds no row (PatternWithinLength).
    void SetColumnPattern(int column, const QString &pattern);
    // A lookup or check column's value; an invalid value removes the column's filter.
    void SetColumnValue(int column, const QVariant &value);
    QString ColumnPattern(int column) const { return m_patterns.value(column); }
    QVariant ColumnValue(int column) const { return m_values.value(column); }
    bool HasFilter() const { return !m_patterns.isEmpty() || !m_values.isEmpty(); }
    // Removes every filter and the sort.
    void ClearFilterAndSort();

    // The source's query filter; null when the proxy filters itself.
    TGridQueryFilter *QueryFilter() const { return m_queryFilter; }
    // The item behind a row of the proxy; null when the source is not a grid source or the row is outside it.
    TItemDBBase *ItemAt(int proxyRow) const;

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Column captions are the window's: kept here (DisplayRole), the source's captions otherwise.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_right = 0;
    TEditGuard m_editGuard;
    QHash<int, QString> m_patterns;
    // The patterns rows are matched with (by the source's query when it has one).
    QHash<int, QString> m_matchedPatterns;
    QHash<int, QVariant> m_values;
    QHash<int, QVariant> m_captions;
    TGridQueryFilter *m_queryFilter = nullptr;
    int m_querySortColumn = -1;
    Qt::SortOrder m_querySortOrder = Qt::AscendingOrder;
};
