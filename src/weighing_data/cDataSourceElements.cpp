#include "cDataSourceElements.h"

#include "cItemElement.h"

TDataSourceElements::TDataSourceElements(TObjectList<TElement> *elements, QObject *parent)
    : TGridModelBase(parent)
    , m_elements(elements)
{}

TDataSourceElements::~TDataSourceElements() = default;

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
