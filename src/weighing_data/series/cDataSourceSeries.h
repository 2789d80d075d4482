#pragma once

#include "uGridModelBase.h"
#include "uObjectList.h"

class TWeighingSeries;

// The columns of the series grid: 0 Id, 1 Name, 2 IsEnabled, 3 CreationDate, 4 IsModified, 5 IsDeleted, 6 IdAuthor.
enum TSeriesColumn : int
{
    SeriesColId = 0,
    SeriesColName = 1,
    SeriesColIsEnabled = 2,
    SeriesColCreationDate = 3,
    SeriesColIsModified = 4,
    SeriesColIsDeleted = 5,
    SeriesColIdAuthor = 6,
    SeriesColumnTotal = 7,
};

// The series window's grid over the series manager's list, which it edits in place. Views may edit the name and
// the active flag of rows that are not built in.
class TDataSourceSeries : public TGridModelBase
{
    Q_OBJECT
public:
    explicit TDataSourceSeries(TObjectList<TWeighingSeries> *series, QObject *parent = nullptr);
    ~TDataSourceSeries() override;

    // The series at a row; null outside the list.
    TWeighingSeries *GetItem(int row) const;

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return SeriesColumnTotal; }
    // Appends a new active series with an empty name; its row.
    int AppendRecord() override;

    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    bool IsColumnEditable(int column) const override;
    int ColumnMaxLength(int column) const override;

private:
    TObjectList<TWeighingSeries> *m_series;
};
