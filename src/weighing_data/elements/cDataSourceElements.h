#pragma once

#include "cServiceElement.h"
#include "uGridModelBase.h"
#include "uGridQueryFilter.h"
#include "uObjectList.h"
#include "uQueryCursor.h"

#include <QSqlQuery>

class TElement;

// The columns of an element list: 0 Id, 1 Name, 2 IdElementType, 3 IsActive, 4 IsModified, 5 IsDeleted.
enum TElementColumn : int
{
    ElementColId = 0,
    ElementColName = 1,
    ElementColIdElementType = 2,
    ElementColIsActive = 3,
    ElementColIsModified = 4,
    ElementColIsDeleted = 5,
    ElementColumnTotal = 6,
};

// A grid source over a list of elements it does not own (the element list window's). Read only: rows change by
// append and (soft, never for built-in ids) delete.
//
// Reading on demand: OpenList reads the first rows of ELEMENT_SELECT_LIST into the list and keeps the cursor open;
// views fetch the next rows as they scroll (canFetchMore, fetchMore, FetchBatch rows at a time). The filter row's
// name, type and active cells and the sort column are the query's conditions (TGridQueryFilter); a change opens the
// list again. The cursor keeps its own read transaction until the list is opened again or closed.
class TDataSourceElements : public TGridModelBase, public TGridQueryFilter
{
    Q_OBJECT
public:
    explicit TDataSourceElements(TObjectList<TElement> *elements, QObject *parent = nullptr);
    ~TDataSourceElements() override;

    TObjectList<TElement> *Elements() const { return m_elements; }
    // The element at a row; null outside the list.
    TElement *GetItem(int row) const;

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return ElementColumnTotal; }
    // A new active element without a type; its row.
    int AppendRecord() override;

    static constexpr int FetchBatch = TQueryCursor::FetchBatch;
    // The service that reads the rows (not owned); without one the source only shows its list.
    void SetService(TServiceElement *service) { m_service = service; }
    // Empties the list and reads its first rows with the current conditions.
    void OpenList();
    // Closes the cursor; the rows read stay.
    void CloseList() { m_cursor.Close(); }
    bool IsListOpen() const { return m_cursor.IsOpen(); }
    // The conditions, set without reading (the list window's type before its first read).
    void SetListQuery(const TServiceElement::TListQuery &listQuery) { m_listQuery = listQuery; }
    const TServiceElement::TListQuery &ListQuery() const { return m_listQuery; }

    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // TGridQueryFilter: columns name (pattern), type and active (values as text); sort by name, type or active.
    void SetColumnPattern(int column, const QString &pattern) override;
    void ClearFilter() override;
    void SetSort(int column, Qt::SortOrder order) override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &, int, const QVariant &) override {}
    int ColumnMaxLength(int column) const override;

private:
    void Reopen(const TServiceElement::TListQuery &listQuery);

    TObjectList<TElement> *m_elements;
    TServiceElement *m_service = nullptr;
    TServiceElement::TListQuery m_listQuery;
    TQueryCursor m_cursor;
};
