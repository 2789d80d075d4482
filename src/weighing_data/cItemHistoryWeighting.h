#pragma once

#include "uObjectList.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QString>

// One change of one attribute value of a stored weighing, with the value after the change as text.
class TWeightingHistoryItem
{
public:
    int Id = 0;
    QDateTime EditDate;
    int IdEditor = 0;
    int IdWeighting = 0;
    int IdAttributeType = 0;
    int IdDictDataType = 0;
    QString ValueText;
};

// The columns of the history grid: 0 Id, 1 EditDate, 2 IdEditor, 3 IdAttributeType, 4 ValueText.
enum TWeightingHistoryColumn : int
{
    HistoryColId = 0,
    HistoryColEditDate = 1,
    HistoryColIdEditor = 2,
    HistoryColIdAttributeType = 3,
    HistoryColValueText = 4,
    HistoryColumnTotal = 5,
};

// The read-only grid source of a weighing's change history over a list it does not own. Row = list index.
class TDataSourceWeightingsHistory : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TDataSourceWeightingsHistory(TObjectList<TWeightingHistoryItem> *history, QObject *parent = nullptr);
    ~TDataSourceWeightingsHistory() override;

    int GetRecordCount() const;
    // The cell of a row inside the list and a column 0 to 4; nothing otherwise.
    QVariant GetValue(int row, int column) const;
    // Tells the views that the list behind the source was refilled.
    void DataChanged();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TObjectList<TWeightingHistoryItem> *m_history;
};
