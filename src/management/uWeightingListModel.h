#pragma once

#include "uGridQueryFilter.h"

#include <QHash>
#include <QIdentityProxyModel>
#include <QString>

#include <functional>

class TManagerWeightingList;

// The weighings grid's model: the list manager's query model seen through the grid's captions, lookups, weight
// formats and row styles. The filter row's patterns and the header's sort go to the manager, which runs them on the
// server, so the rows keep coming in batches as the view scrolls.
class TWeightingListModel : public QIdentityProxyModel, public TGridQueryFilter
{
    Q_OBJECT
public:
    // The grid's columns, in the order of TServiceWeightingList::ListColumns; the procedure's further columns
    // follow and stay hidden.
    enum TColumn
    {
        ColumnId,
        ColumnNbr,
        ColumnDate,
        ColumnAuthor,
        ColumnScale,
        ColumnWeightingType,
        ColumnValueGross,
        ColumnValueTare,
        ColumnValueNet,
        ColumnAlibiNbr,
        ColumnIdUnit,
        ColumnIsDeleted,
        ColumnIsModified,
        ColumnEditDate,
        ColumnIsHandTare,
        GridColumnCount,
        // The names the list query reads beside the ids.
        ColumnAuthorName = GridColumnCount + 6,
        ColumnScaleName,
        ColumnWeightingTypeName,
        ColumnUnitName,
    };
    // How a row is painted: deleted wins over edited.
    enum TRowStyle
    {
        StyleNone,
        StyleDeleted,
        StyleModified,
    };

    explicit TWeightingListModel(TManagerWeightingList *manager, QObject *parent = nullptr);
    ~TWeightingListModel() override;

    // The names behind the lookup columns (author, scale, weighing type, unit) and the decimals of each scale (its
    // Accuracy).
    void SetLookup(int column, const QHash<int, QString> &names);
    void SetScaleDecimals(const QHash<int, int> &decimals);
    // The decimals of the scale's weights: its Accuracy when it is 0 to 4, else -1 (an unknown scale too).
    int ScaleDecimals(const QVariant &scaleId) const;

    // A weight as the grid and the detail tree show it: fixed-point with 0 to 4 decimals, or "0.####" (at most four
    // decimals, trailing zeros dropped) for decimals < 0.
    static QString WeightText(double value, int decimals);
    // The row style of the flags and dates: deleted; else edited when the two dates differ as texts.
    static TRowStyle RowStyle(bool isDeleted, bool isModified, const QDateTime &created, const QDateTime &edited);
    TRowStyle RowStyleAt(int row) const;
    // The text a cell shows, from the row's values by column (the grid's rows and a reader of the same statement
    // share it).
    QString CellText(int column, const std::function<QVariant(int column)> &value) const;

    // The columns stay while the query is replaced, so the filter row keeps its cells.
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void SetColumnPattern(int column, const QString &pattern) override;
    void ClearFilter() override;
    void SetSort(int column, Qt::SortOrder order) override;

private:
    QVariant SourceValue(int row, int column) const;

    TManagerWeightingList *m_manager;
    QHash<int, QHash<int, QString>> m_lookups;
    QHash<int, int> m_scaleDecimals;
};
