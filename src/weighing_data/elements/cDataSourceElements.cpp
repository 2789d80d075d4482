/*
 * Feeds a grid with elements read in batches from an open query, and turns the grid's filter cells
 * and sort column into that query's conditions. Each condition setter changes a copy of the
 * current conditions and hands it to Reopen, which calls OpenList only when something differs.
 * OpenList fills the shared list inside a model reset; canFetchMore and fetchMore then append
 * further batches through the same cursor. Without a service or a list, OpenList opens no query.
 */
#include "cDataSourceElements.h"

#include "cItemElement.h"
#include "uColumnLengths.h"

#include <QScopedValueRollback>

TDataSourceElements::TDataSourceElements(TObjectList<TElement> *elements, QObject *parent)
    : TGridModelBase(parent)
    , m_elements(elements)
{}

TDataSourceElements::~TDataSourceElements() = default;

void TDataSourceElements::OpenList()
{
    // Whoever hears of the reset reads on only after it: no rows go in while its signal is still being delivered.
    const QScopedValueRollback<bool> guard(m_cursor.HoldFetching(), true);
    ResetWith([this] {
        m_cursor.Close();
        if (m_elements)
            m_elements->Clear();
        if (!m_service || !m_elements)
            return;
        // The first batch goes straight into the list: the surrounding reset already tells views
        // to reread everything, so no insert signals are needed here.
        m_cursor.Open(
            [this](QSqlQuery &query) { return m_service->OpenElementList(query, m_listQuery); },
            [this](QSqlQuery &query, int count) { return m_service->FetchElements(query, *m_elements, count); });
    });
}

bool TDataSourceElements::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_cursor.CanFetch();
}

void TDataSourceElements::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent) || !m_service)
        return;
    // Rows are read into a separate list first, because beginInsertRows needs their number before
    // the shown list grows.
    TObjectList<TElement> batch;
    m_cursor.FetchNext(
        [this, &batch](QSqlQuery &query, int count) { return m_service->FetchElements(query, batch, count); },
        [this, &batch](int count) {
            const int first = GetRecordCount();
            // The last index is inclusive: with 100 rows shown and 50 read, the new rows are 100
            // to 149.
            beginInsertRows(QModelIndex(), first, first + count - 1);
            // Taking from the front keeps the query's order.
            while (batch.Count() > 0)
                m_elements->Add(batch.ExtractAt(0));
            endInsertRows();
        });
}

void TDataSourceElements::Reopen(const TServiceElement::TListQuery &listQuery)
{
    // Conditions stored by SetListQuery count as current too, so repeating them here reads nothing
    // even if the list was never opened.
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
        // Empty or non-numeric text gives 0, the value ClearFilter uses for no type.
        listQuery.ElementTypeId = pattern.toInt();
        break;
    case ElementColIsActive:
        // Three states: empty text gives an invalid value (no condition), "true" or "1" gives
        // true, and other text such as "0" gives false.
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
    TServiceElement::TListQuery listQuery = m_listQuery;
    // The sort column and direction survive clearing the filter.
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
        listQuery.SortColumn = 1;
        break;
    }
    // A negative column means no sorting: it falls back to sort column 1, ascending, whatever
    // order is passed.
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

int TDataSourceElements::ColumnMaxLength(int column) const
{
    return column == ElementColName ? TColumnLength::ElementName : 0;
}

QVariant TDataSourceElements::ReadCell(const TItemDBBase &item, int column) const
{
    // The cast holds because GetRowItem hands out only elements of this list.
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
