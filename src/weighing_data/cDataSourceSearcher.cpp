/*
 * Turns a borrowed list of candidates into grid cells: the row picks the item through GetItem, and
 * ReadCell maps the column number to one of its fields. The record count comes from the same list,
 * so no second copy of the rows has to be kept in step.
 */
#include "cDataSourceSearcher.h"

#include "cItemSearcher.h"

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

QVariant TDataSourceSearcher::ReadCell(const TItemDBBase &item, int column) const
{
    // The cast is unchecked, so the item must be a TItemSearcher, as those from GetRowItem are.
    const auto &searcher = static_cast<const TItemSearcher &>(item);
    switch (column) {
    case SearcherColId:
        return searcher.Id();
    case SearcherColAdditional1:
        return searcher.Additional1();
    case SearcherColName:
        // A name of 300 characters shows its first 255; the item keeps the full text.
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
