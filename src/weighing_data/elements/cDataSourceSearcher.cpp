/*
 * Shows lookup candidates in a grid, either from a list this code only reads or, in the query
 * variant, from a cursor that fills that list in batches. The query variant keeps the inherited
 * cell reading and adds conditions: its setters change a copy and pass it to Reopen, which opens
 * the list again only on a difference. OpenList replaces the rows inside a model reset, and
 * fetchMore appends to them later, both through the one cursor.
 */
#include "cDataSourceSearcher.h"

#include "cItemSearcher.h"
#include "uColumnLengths.h"

#include <QScopedValueRollback>

TDataSourceSearcher::TDataSourceSearcher(TObjectList<TItemSearcher> *items, QObject *parent)
    : TGridModelBase(parent)
    , m_items(items)
{}

TDataSourceSearcher::~TDataSourceSearcher() = default;

TItemSearcher *TDataSourceSearcher::GetItem(int row) const
{
    return ItemAt(m_items, row);
}

int TDataSourceSearcher::GetRecordCount() const
{
    return CountOf(m_items);
}

TItemDBBase *TDataSourceSearcher::GetRowItem(int row) const
{
    return GetItem(row);
}

int TDataSourceSearcher::ColumnMaxLength(int column) const
{
    switch (column) {
    case SearcherColName:
        return TColumnLength::ElementName;
    case SearcherColAdditional1:
    case SearcherColAdditional2:
    case SearcherColAdditional3:
    case SearcherColAdditional4:
        return TColumnLength::AttributeLongText;
    default:
        return 0;
    }
}

QVariant TDataSourceSearcher::ReadCell(const TItemDBBase &item, int column) const
{
    // The cast relies on GetRowItem returning only items of this list.
    const auto &searcher = static_cast<const TItemSearcher &>(item);
    switch (column) {
    case SearcherColId:
        return searcher.Id();
    case SearcherColAdditional1:
        return searcher.Additional1();
    case SearcherColName:
        // Only the displayed text is cut; the item keeps its full name.
        return searcher.Name().left(NameMaxLength);
    case SearcherColAdditional2:
        return searcher.Additional2();
    case SearcherColAdditional3:
        return searcher.Additional3();
    case SearcherColAdditional4:
        return searcher.Additional4();
    default:
        return {};
    }
}

namespace {

// The extra texts' columns in the order of the query's patterns and sort columns 2 to 5.
constexpr int AdditionalColumns[4] = {SearcherColAdditional1, SearcherColAdditional2, SearcherColAdditional3,
                                      SearcherColAdditional4};

// Maps a grid column to its place among the extra texts, 0 to 3, or -1 for other columns. The
// lookup is needed because the name column sits between the first two: column 1 gives 0, column 3
// gives 1.
int AdditionalIndex(int column)
{
    for (int i = 0; i < 4; ++i)
        if (AdditionalColumns[i] == column)
            return i;
    return -1;
}

} // namespace

// Stores the conditions without reading; rows appear after OpenList or after a setter that changes
// a condition.
TDataSourceSearcherQuery::TDataSourceSearcherQuery(TObjectList<TItemSearcher> *items, TServiceSearcher *service,
                                                   const TServiceSearcher::TSearcherQuery &searcherQuery,
                                                   QObject *parent)
    : TDataSourceSearcher(items, parent)
    , m_service(service)
    , m_searcherQuery(searcherQuery)
{}

TDataSourceSearcherQuery::~TDataSourceSearcherQuery() = default;

void TDataSourceSearcherQuery::OpenList()
{
    // Whoever hears of the reset reads on only after it: no rows go in while its signal is still being delivered.
    const QScopedValueRollback<bool> guard(m_cursor.HoldFetching(), true);
    ResetWith([this] {
        // The previous query ends before its rows are dropped, even when there is no service and
        // nothing new is opened.
        m_cursor.Close();
        if (Items())
            Items()->Clear();
        if (!m_service || !Items())
            return;
        m_cursor.Open(
            [this](QSqlQuery &query) { return m_service->OpenSearcherList(query, m_searcherQuery); },
            [this](QSqlQuery &query, int count) { return m_service->FetchSearchers(query, *Items(), count); });
    });
}

bool TDataSourceSearcherQuery::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_cursor.CanFetch();
}

void TDataSourceSearcherQuery::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent) || !m_service)
        return;
    // The callbacks hold this local list by reference, so they may run only during the FetchNext
    // call.
    TObjectList<TItemSearcher> batch;
    m_cursor.FetchNext(
        [this, &batch](QSqlQuery &query, int count) { return m_service->FetchSearchers(query, batch, count); },
        [this, &batch](int count) {
            const int first = GetRecordCount();
            // Views must hear the exact range before the list grows, and count must be at least 1:
            // with 40 rows shown and 20 read, the range is 40 to 59.
            beginInsertRows(QModelIndex(), first, first + count - 1);
            while (batch.Count() > 0)
                Items()->Add(batch.ExtractAt(0));
            endInsertRows();
        });
}

void TDataSourceSearcherQuery::Reopen(const TServiceSearcher::TSearcherQuery &searcherQuery)
{
    // An unchanged condition keeps the rows already read, instead of emptying the list and
    // starting again from the first batch.
    if (searcherQuery == m_searcherQuery)
        return;
    m_searcherQuery = searcherQuery;
    OpenList();
}

void TDataSourceSearcherQuery::SetColumnPattern(int column, const QString &pattern)
{
    TServiceSearcher::TSearcherQuery searcherQuery = m_searcherQuery;
    // Other columns return without touching the query, so a pattern on the id column has no
    // effect.
    if (column == SearcherColName)
        searcherQuery.NamePattern = pattern;
    else if (const int index = AdditionalIndex(column); index >= 0)
        searcherQuery.AdditionalPatterns[index] = pattern;
    else
        return;
    Reopen(searcherQuery);
}

void TDataSourceSearcherQuery::ClearFilter()
{
    TServiceSearcher::TSearcherQuery searcherQuery = m_searcherQuery;
    // Only the patterns are cleared; the sorting and the remaining conditions given to the
    // constructor stay in force.
    searcherQuery.NamePattern.clear();
    for (QString &pattern : searcherQuery.AdditionalPatterns)
        pattern.clear();
    Reopen(searcherQuery);
}

void TDataSourceSearcherQuery::SetSort(int column, Qt::SortOrder order)
{
    TServiceSearcher::TSearcherQuery searcherQuery = m_searcherQuery;
    const int index = AdditionalIndex(column);
    // Sort column 1 is the name and the extra texts follow from 2: grid column 3 has index 1 and
    // gives 3, grid column 5 has index 3 and gives 5. The id column and a negative column fall
    // back to 1.
    searcherQuery.SortColumn = index >= 0 ? index + 2 : 1;
    // With a negative column the order argument is ignored and the names run ascending.
    searcherQuery.Descending = column >= 0 && order == Qt::DescendingOrder;
    Reopen(searcherQuery);
}
