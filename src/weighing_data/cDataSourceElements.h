#pragma once

#include "uGridModelBase.h"
#include "uObjectList.h"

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
class TDataSourceElements : public TGridModelBase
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

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &, int, const QVariant &) override {}

private:
    TObjectList<TElement> *m_elements;
};
