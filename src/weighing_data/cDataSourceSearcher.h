#pragma once

#include "uGridModelBase.h"
#include "uObjectList.h"

class TItemSearcher;

// The columns of the lookup grid: 0 Id, 1 Additional1, 2 Name, 3 Additional2, 4 Additional3, 5 Additional4.
enum TSearcherColumn : int
{
    SearcherColId = 0,
    SearcherColAdditional1 = 1,
    SearcherColName = 2,
    SearcherColAdditional2 = 3,
    SearcherColAdditional3 = 4,
    SearcherColAdditional4 = 5,
    SearcherColumnTotal = 6,
};

// The read-only grid source of the lookup over the dialog's list of candidates (not owned).
class TDataSourceSearcher : public TGridModelBase
{
    Q_OBJECT
public:
    // Names longer than this are cut in the grid.
    static constexpr int NameMaxLength = 255;

    explicit TDataSourceSearcher(TObjectList<TItemSearcher> *items, QObject *parent = nullptr);
    ~TDataSourceSearcher() override;

    TItemSearcher *GetItem(int row) const;
    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return SearcherColumnTotal; }
    // Candidates are never added or deleted in the grid.
    void DeleteRecord(int) override {}

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &, int, const QVariant &) override {}

private:
    TObjectList<TItemSearcher> *m_items;
};
