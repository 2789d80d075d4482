#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QPointer>
#include <QString>

// The rows of the weighing series grid, grouped by the value of one column: a group row per value (in the order of
// the values) with the rows of that value beneath it in the source's order, and in the group row the sum and the
// average of the net column, written as its rows' weights are (TSeriesWeightText: the scale's decimals and unit).
// Without a group column the rows stay flat, as the source has them. The source is in memory (the report table
// behind its filter proxy); any change of it rebuilds the groups.
class TSeriesGroupProxy : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum TRole
    {
        // Of a group row: its number of rows, the sum and the average of the net column (Null without values).
        RoleGroupCount = Qt::UserRole + 100,
        RoleGroupSum,
        RoleGroupAverage,
        RoleIsGroup,
    };

    explicit TSeriesGroupProxy(QObject *parent = nullptr);
    ~TSeriesGroupProxy() override;

    void SetSourceModel(QAbstractItemModel *source);
    QAbstractItemModel *SourceModel() const { return m_source; }
    // Groups by groupColumn (-1: no groups) and sums valueColumn (-1: no sums); the texts of the two sums, each with
    // the placeholder "0.0000" that the value replaces.
    void SetGrouping(int groupColumn, int valueColumn, const QString &sumText, const QString &averageText);
    int GroupColumn() const { return m_groupColumn; }
    int GroupCount() const { return int(m_groups.size()); }
    // The source row of a row of the proxy; -1 for a group row.
    int SourceRow(const QModelIndex &index) const;

    // A summary text: the placeholder "0.0000" replaced by the value as a weight (TSeriesWeightText::WeightText).
    static QString SummaryText(const QString &text, double value, int decimals, const QString &unit);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct TGroup
    {
        QString Key;
        QList<int> Rows;
        double Sum = 0;
        int Values = 0;
        // The format the rows' weights share: of rows of different scales the most decimals ("0.####" when one has
        // none) and a unit only when all have the same.
        int Decimals = -1;
        QString Unit;
    };

    // Whether the group column is one of the source's columns.
    bool Grouped() const;
    void Rebuild();
    void BeginChange();
    void EndChange();
    QString GroupText(const TGroup &group) const;

    QPointer<QAbstractItemModel> m_source;
    QList<QMetaObject::Connection> m_connections;
    int m_groupColumn = -1;
    int m_valueColumn = -1;
    QString m_sumText;
    QString m_averageText;
    QList<TGroup> m_groups;
    bool m_changing = false;
};
