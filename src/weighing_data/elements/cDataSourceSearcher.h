#pragma once

#include "cServiceSearcher.h"
#include "uColumnLengths.h"
#include "uGridModelBase.h"
#include "uGridQueryFilter.h"
#include "uObjectList.h"
#include "uQueryCursor.h"

#include <QSqlQuery>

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
    static constexpr int NameMaxLength = TColumnLength::ElementName;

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
    int ColumnMaxLength(int column) const override;

    TObjectList<TItemSearcher> *Items() const { return m_items; }

private:
    TObjectList<TItemSearcher> *m_items;
};

// The lookup's elements read on demand: OpenList reads the first rows of ELEM_SELECT_SEARCHER_LIST into the list and
// keeps the cursor open; views fetch the next rows as they scroll (canFetchMore, fetchMore, FetchBatch rows at a
// time). The filter row's name and extra text cells and the sort column are the query's conditions
// (TGridQueryFilter); a change opens the list again. The cursor keeps its own read transaction until the list is
// opened again or closed. Dictionary items stay with TDataSourceSearcher, filtered by the grid.
class TDataSourceSearcherQuery : public TDataSourceSearcher, public TGridQueryFilter
{
    Q_OBJECT
public:
    static constexpr int FetchBatch = TQueryCursor::FetchBatch;

    // The service (not owned) reads the rows; the conditions hold the element type and whether only active ones.
    TDataSourceSearcherQuery(TObjectList<TItemSearcher> *items, TServiceSearcher *service,
                             const TServiceSearcher::TSearcherQuery &searcherQuery, QObject *parent = nullptr);
    ~TDataSourceSearcherQuery() override;

    // Empties the list and reads its first rows with the current conditions.
    void OpenList();
    // Closes the cursor; the rows read stay.
    void CloseList() { m_cursor.Close(); }
    bool IsListOpen() const { return m_cursor.IsOpen(); }
    const TServiceSearcher::TSearcherQuery &SearcherQuery() const { return m_searcherQuery; }

    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // TGridQueryFilter: the name and the four extra columns take patterns and sort the query; other columns sort by
    // name.
    void SetColumnPattern(int column, const QString &pattern) override;
    void ClearFilter() override;
    void SetSort(int column, Qt::SortOrder order) override;

private:
    void Reopen(const TServiceSearcher::TSearcherQuery &searcherQuery);

    TServiceSearcher *m_service;
    TServiceSearcher::TSearcherQuery m_searcherQuery;
    TQueryCursor m_cursor;
};
