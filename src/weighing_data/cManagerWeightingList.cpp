/*
 * Drives the weighings list: it remembers the mode, the dates, the column filters and the sort,
 * and runs the query again from them whenever one changes. RefreshList and SearchList start a new
 * list with an empty view; the filter and sort methods change the view of the list that is open.
 * An export builds its statement from the same state and reads it through a query of its own.
 */
#include "cManagerWeightingList.h"

#include "cItemWeightingType.h"
#include "cServiceWeightingList.h"
#include "uServiceHelper.h"
#include "uTypes.h"

#include <QSqlQueryModel>
#include <QSqlRecord>

#include <utility>

namespace {

TManagerWeightingList *g_instance = nullptr;

} // namespace

TManagerWeightingList *TManagerWeightingList::Instance()
{
    if (!g_instance)
        g_instance = new TManagerWeightingList();
    return g_instance;
}

void FreeManagerWeightingList()
{
    delete std::exchange(g_instance, nullptr);
}

TManagerWeightingList::TManagerWeightingList()
    : Service(new TServiceWeightingList())
    , DataSource(new QSqlQueryModel())
    , Searcher(new TWeightingSearcher())
{}

TManagerWeightingList::~TManagerWeightingList()
{
    // The model lets go of its query before the objects behind it are deleted.
    CloseQuery();
    delete Searcher;
    delete DataSource;
    delete Service;
}

void TManagerWeightingList::RefreshList(const QDateTime &dateStart, const QDateTime &dateStop)
{
    m_search = false;
    m_opened = true;
    m_dateStart = dateStart;
    m_dateStop = dateStop;
    m_view = {};
    Reopen();
}

void TManagerWeightingList::SearchList(const QDateTime &dateStart, const QDateTime &dateStop)
{
    m_search = true;
    m_opened = true;
    m_dateStart = dateStart;
    m_dateStop = dateStop;
    m_view = {};
    Reopen();
}

void TManagerWeightingList::Reopen()
{
    // Before the first list, and after CloseQuery, a filter or sort change is only remembered and
    // runs nothing.
    if (!m_opened)
        return;
    if (m_search)
        Service->SearchList(*Searcher, *DataSource, m_dateStart, m_dateStop, m_view);
    else
        Service->RefreshList(*DataSource, m_dateStart, m_dateStop, m_view);
}

void TManagerWeightingList::SetColumnPattern(const QString &column, const QString &pattern)
{
    // Keys are upper case, so "name" and "NAME" share one pattern. A missing key reads as an empty
    // string, so clearing a filter that was never set does not run the query.
    if (m_view.Patterns.value(column.toUpper()) == pattern)
        return;
    if (pattern.isEmpty())
        m_view.Patterns.remove(column.toUpper());
    else
        m_view.Patterns.insert(column.toUpper(), pattern);
    Reopen();
}

void TManagerWeightingList::ClearFilter()
{
    if (m_view.Patterns.isEmpty())
        return;
    m_view.Patterns.clear();
    Reopen();
}

void TManagerWeightingList::SetSort(const QString &column, Qt::SortOrder order)
{
    // With no sort column the direction has no meaning, so a change of direction alone does not
    // run the query.
    if (m_view.SortColumn == column.toUpper() && (column.isEmpty() || m_view.SortOrder == order))
        return;
    m_view.SortColumn = column.toUpper();
    m_view.SortOrder = order;
    Reopen();
}

QString TManagerWeightingList::CurrentStatement(TDbParams &params) const
{
    // The criteria count only in search mode; a plain list passes null instead of the searcher.
    params = TServiceWeightingList::ListValues(m_search ? Searcher : nullptr, m_dateStart, m_dateStop);
    return TServiceWeightingList::ListStatement(m_search, m_view, params);
}

bool TManagerWeightingList::ReadCurrentList(QSqlQuery &query, TResultRec &result) const
{
    TDbParams params;
    const QString sql = CurrentStatement(params);
    const TServiceHelper helper(Service);
    if (!helper.CheckOpen(result))
        return false;
    query = helper.NewQuery();
    return helper.Read(query, sql, params, result);
}

void TManagerWeightingList::CloseQuery()
{
    m_opened = false;
    DataSource->clear();
}

QVariant TManagerWeightingList::GetValue(int row, const QString &column) const
{
    // rowCount covers only the rows fetched so far, so a row the grid has not reached yet also
    // gives Null.
    if (row < 0 || row >= DataSource->rowCount())
        return {};
    const QSqlRecord record = DataSource->record(row);
    const int index = record.indexOf(column);
    return index < 0 ? QVariant() : record.value(index);
}

void TManagerWeightingList::DeleteWeighting(int weighingId, TResultRec &result)
{
    Service->DeleteWeighting(weighingId, result);
}

void TManagerWeightingList::LoadAttributeValues(int weighingId, TObjectList<TWeightingAttribTypeValue> &list)
{
    Service->LoadAttributeValues(weighingId, list);
}
