#pragma once

#include "cServiceWeightingList.h"
#include "uObjectList.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class QSqlQuery;
class QSqlQueryModel;
class TServiceWeightingList;
class TWeightingAttribTypeValue;
class TWeightingSearcher;
struct TResultRec;

// The weighings list window's data: the list query with its model (the grid's source), the search criteria the
// window binds its search edits to, deleting and the attribute values of a weighing.
class TManagerWeightingList
{
public:
    // Created on first use; FreeManagerWeightingList frees it.
    static TManagerWeightingList *Instance();

    // The weighings created between the dates (a null date: no bound), deleted ones included, newest first. The
    // model loads its rows in batches as the grid scrolls; the query stays open until the next refresh or
    // CloseQuery. Both drop the column filters and the sort.
    void RefreshList(const QDateTime &dateStart, const QDateTime &dateStop);
    // The same, narrowed by the search criteria.
    void SearchList(const QDateTime &dateStart, const QDateTime &dateStop);
    // The column filters and the sort of the grid, run on the server over the last list or search: each change runs
    // the query again (TWeightingListView tells what a pattern means).
    void SetColumnPattern(const QString &column, const QString &pattern);
    void ClearFilter();
    void SetSort(const QString &column, Qt::SortOrder order);
    const TWeightingListView &View() const { return m_view; }
    // The statement and values of the list as it stands (list or search, dates, filters and sort): for a reader of
    // the same rows.
    QString CurrentStatement(TDbParams &params) const;
    // Every row of the list as it stands, read afresh and forward only (an export: the grid keeps the rows it has
    // fetched); false with the reason in result.
    bool ReadCurrentList(QSqlQuery &query, TResultRec &result) const;
    // Ends the list query (and its read transaction); the model is empty afterwards.
    void CloseQuery();
    // A value of the list for display: the row's column of that name (any case); Null outside the list.
    QVariant GetValue(int row, const QString &column) const;
    // Marks the weighing deleted in a transaction of its own.
    void DeleteWeighting(int weighingId, TResultRec &result);
    // The values of a weighing for display.
    void LoadAttributeValues(int weighingId, TObjectList<TWeightingAttribTypeValue> &list);

    TServiceWeightingList *Service;
    // The list query and the grid's source.
    QSqlQueryModel *DataSource;
    TWeightingSearcher *Searcher;

private:
    void Reopen();

    bool m_search = false;
    bool m_opened = false;
    QDateTime m_dateStart;
    QDateTime m_dateStop;
    TWeightingListView m_view;

    TManagerWeightingList();
    ~TManagerWeightingList();
    TManagerWeightingList(const TManagerWeightingList &) = delete;
    TManagerWeightingList &operator=(const TManagerWeightingList &) = delete;
    friend void FreeManagerWeightingList();
};

// Frees the manager, closing its query first; nothing when it was never created.
void FreeManagerWeightingList();
