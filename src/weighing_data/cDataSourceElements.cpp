/*
 * Shows a list of elements that is read from a database query in batches, as views ask for more
 * rows. OpenList starts the query and loads the first batch, fetchMore appends later ones, and
 * CloseList ends the reading. Filter and sort changes go through Reopen, which starts over only
 * when the query differs.
 */
#include "cDataSourceElements.h"

#include "cItemElement.h"

#include <QScopedValueRollback>

TDataSourceElements::TDataSourceElements(TObjectList<TElement> *elements, QObject *parent)
    : TGridModelBase(parent)
    , m_elements(elements)
{}

TDataSourceElements::~TDataSourceElements()
{
    CloseList();
}

void TDataSourceElements::OpenList()
{
    // Whoever hears of the reset reads on only after it: no rows go in while its signal is still being delivered.
    const QScopedValueRollback<bool> guard(m_fetching, true);
    ResetWith([this] {
        CloseList();
        if (m_elements)
            m_elements->Clear();
        // Leaving here keeps the list empty and m_atEnd true from CloseList, so views do not ask
        // for more after a failed open.
        if (!m_service || !m_elements || !m_service->OpenElementList(m_query, m_listQuery))
            return;
        // A short batch means the end. When the rows exactly fill the batch, the query stays open
        // and the next fetchMore reads 0 rows and closes it.
        m_atEnd = m_service->FetchElements(m_query, *m_elements, FetchBatch) < FetchBatch;
        if (m_atEnd)
            CloseList();
    });
}

void TDataSourceElements::CloseList()
{
    m_atEnd = true;
    m_query.finish();
    // Assigning an empty query drops the old result, and isActive() is false from here on.
    m_query = QSqlQuery();
}

bool TDataSourceElements::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd && !m_fetching && m_query.isActive();
}

void TDataSourceElements::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent) || !m_service)
        return;
    // Rows are read into a separate list first, because beginInsertRows must be told their exact
    // number before the model grows.
    TObjectList<TElement> batch;
    const int read = m_service->FetchElements(m_query, batch, FetchBatch);
    if (read < FetchBatch)
        CloseList();
    if (read == 0)
        return;
    // Views and testers that ask for more while the rows go in wait for the next call.
    m_fetching = true;
    // With 40 rows present and 20 read, the new rows are 40 to 59.
    const int first = GetRecordCount();
    beginInsertRows(QModelIndex(), first, first + read - 1);
    // Taking from the front keeps the query's order, and extracting hands each element over to
    // m_elements instead of leaving it to be freed with the batch.
    while (batch.Count() > 0)
        m_elements->Add(batch.ExtractAt(0));
    endInsertRows();
    m_fetching = false;
}

// An unchanged query causes no reload, so a caller who wants fresh rows for the same filter must
// call OpenList.
void TDataSourceElements::Reopen(const TServiceElement::TListQuery &listQuery)
{
    const bool same = listQuery.ElementTypeId == m_listQuery.ElementTypeId &&
                      listQuery.NamePattern == m_listQuery.NamePattern && listQuery.IsActive == m_listQuery.IsActive &&
                      listQuery.SortColumn == m_listQuery.SortColumn && listQuery.Descending == m_listQuery.Descending;
    if (same)
        return;
    m_listQuery = listQuery;
    OpenList();
}

void TDataSourceElements::SetColumnPattern(int column, const QString &pattern)
{
    TServiceElement::TListQuery listQuery = m_listQuery;
    switch (column) {
    case ElementColName:
        listQuery.NamePattern = pattern;
        break;
    case ElementColIdElementType:
        // Empty or non-numeric text gives 0, the same value ClearFilter uses for no type filter.
        listQuery.ElementTypeId = pattern.toInt();
        break;
    case ElementColIsActive:
        // Three states: an empty pattern gives an invalid QVariant, which means no filter; "true"
        // or "1" gives true; any other text gives false.
        listQuery.IsActive = pattern.isEmpty()
                                 ? QVariant()
                                 : QVariant(pattern == QLatin1String("true") || pattern == QLatin1String("1"));
        break;
    default:
        return;
    }
    Reopen(listQuery);
}

void TDataSourceElements::ClearFilter()
{
    // Starting from a copy of the current query keeps the sort order while the filters are
    // cleared.
    TServiceElement::TListQuery listQuery = m_listQuery;
    listQuery.NamePattern.clear();
    listQuery.ElementTypeId = 0;
    listQuery.IsActive = QVariant();
    Reopen(listQuery);
}

void TDataSourceElements::SetSort(int column, Qt::SortOrder order)
{
    TServiceElement::TListQuery listQuery = m_listQuery;
    switch (column) {
    case ElementColIdElementType:
        listQuery.SortColumn = 2;
        break;
    case ElementColIsActive:
        listQuery.SortColumn = 3;
        break;
    default:
        // Columns without a sort of their own, Id among them, fall back to sort column 1.
        listQuery.SortColumn = 1;
        break;
    }
    // A negative column, as a view sends when no column is sorted, always gives ascending order,
    // whatever the order argument says.
    listQuery.Descending = column >= 0 && order == Qt::DescendingOrder;
    Reopen(listQuery);
}

TElement *TDataSourceElements::GetItem(int row) const
{
    return ItemAt(m_elements, row);
}

int TDataSourceElements::GetRecordCount() const
{
    return CountOf(m_elements);
}

TItemDBBase *TDataSourceElements::GetRowItem(int row) const
{
    return GetItem(row);
}

int TDataSourceElements::AppendRecord()
{
    if (!m_elements)
        return TGridModelBase::AppendRecord();
    return AppendItem(*m_elements, new TElement());
}

QVariant TDataSourceElements::ReadCell(const TItemDBBase &item, int column) const
{
    const auto &element = static_cast<const TElement &>(item);
    switch (column) {
    case ElementColId:
        return element.Id();
    case ElementColName:
        return element.Name();
    case ElementColIdElementType:
        return element.IdElementType();
    case ElementColIsActive:
        return element.IsActive();
    case ElementColIsModified:
        return element.IsModified();
    case ElementColIsDeleted:
        return element.IsDeleted();
    default:
        return {};
    }
}
