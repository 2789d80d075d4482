/*
 * Turns rows of ELEMENT_SELECT_LIST into TElement objects along two paths. GetElements runs the
 * query and reads it to the end in one call; OpenElementList leaves a started query with the
 * caller, who passes it to FetchElements repeatedly for the next portion. Both paths build their
 * elements in ReadElement, so they need the same column names in the result.
 */
#include "cServiceElement.h"

#include "cItemElement.h"
#include "uConnectionFb.h"
#include "uServiceHelper.h"
#include "uTypes.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString SelectElements =
    QStringLiteral("select * from ELEMENT_SELECT_LIST(0, :ID_ELEM_TYPE_IN, :ONLY_ACTIVE, :ID_ATTRIBUTE_TYPE)");

// The active filter here is IS_ACTIVE_IN, which can also ask for the inactive elements alone, so
// the plain only-active argument is fixed at 0.
const QString SelectElementList =
    QStringLiteral("select * from ELEMENT_SELECT_LIST(0, :ID_ELEM_TYPE_IN, 0, :ID_ATTRIBUTE_TYPE, :NAME_PATTERN, "
                   ":IS_ACTIVE_IN, :SORT_COLUMN, :SORT_DESC)");

TElement *ReadElement(const QSqlQuery &query)
{
    auto *element = new TElement();
    element->LoadFromQuery(query, true);
    const QSqlRecord record = query.record();
    element->SetIdElementType(query.value(record.indexOf(QStringLiteral("ID_ELEMENT_TYPE"))).toInt());
    element->SetIsActive(query.value(record.indexOf(QStringLiteral("IS_ACTIVE"))).toInt() != 0);
    const QVariant custom = query.value(record.indexOf(QStringLiteral("CUSTOM_VALUE")));
    element->CustomValue = custom.isNull() ? QVariant() : custom;
    return element;
}

} // namespace

TServiceElement::TServiceElement(QObject *parent)
    : QObject(parent)
{}

TServiceElement::~TServiceElement() = default;

void TServiceElement::GetElements(int elementTypeId, TObjectList<TElement> &list, bool onlyActive, bool withCustomValue)
{
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    list.Clear();
    QSqlQuery query = helper.NewQuery();
    const TDbParams params = {
        {QStringLiteral("ID_ELEM_TYPE_IN"), elementTypeId},
        {QStringLiteral("ONLY_ACTIVE"), onlyActive ? 1 : 0},
        {QStringLiteral("ID_ATTRIBUTE_TYPE"), withCustomValue ? CustomValueAttributeType : 0},
    };
    if (!helper.Read(query, SelectElements, params, result))
        return;
    while (query.next()) {
        TElement *element = ReadElement(query);
        list.Add(element);
        // Comes last, so that neither the setters in ReadElement nor Add can leave a freshly read
        // element marked as changed.
        element->SetIsModified(false);
    }
}

bool TServiceElement::OpenElementList(QSqlQuery &query, const TListQuery &listQuery)
{
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return false;
    query = helper.NewQuery();
    // IS_ACTIVE_IN has three states: true goes out as 1, false as 0, and an invalid variant as a
    // typed null for no condition.
    const TDbParams params = {
        {QStringLiteral("ID_ELEM_TYPE_IN"), listQuery.ElementTypeId},
        {QStringLiteral("ID_ATTRIBUTE_TYPE"), CustomValueAttributeType},
        {QStringLiteral("NAME_PATTERN"), listQuery.NamePattern},
        {QStringLiteral("IS_ACTIVE_IN"),
         listQuery.IsActive.isValid() ? QVariant(listQuery.IsActive.toBool() ? 1 : 0) : DbNull<int>()},
        {QStringLiteral("SORT_COLUMN"), listQuery.SortColumn},
        {QStringLiteral("SORT_DESC"), listQuery.Descending ? 1 : 0},
    };
    return helper.Read(query, SelectElementList, params, result);
}

int TServiceElement::FetchElements(QSqlQuery &query, TObjectList<TElement> &list, int maxRows)
{
    int read = 0;
    // The count is tested before next(), otherwise the row after a full portion would be fetched
    // and lost. With 250 rows and maxRows 100 the calls return 100, 100 and 50.
    while (read < maxRows && query.isActive() && query.next()) {
        TElement *element = ReadElement(query);
        list.Add(element);
        element->SetIsModified(false);
        ++read;
    }
    return read;
}
