#pragma once

#include "uConsoleExecutor.h"

#include <QAbstractTableModel>

// The read-only grid of the console: the columns and rows of the last statement. NULL is shown as "<null>" in
// grey italics and is distinct from an empty text; EditRole gives the value itself (an invalid variant for NULL).
class TConsoleGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TConsoleGridModel(QObject *parent = nullptr);
    ~TConsoleGridModel() override;

    // Shows a result's rows; a result without rows empties the grid.
    void ShowResult(const TConsoleResult &result);
    void Clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_columns;
    QList<QList<TConsoleCell>> m_rows;
};
