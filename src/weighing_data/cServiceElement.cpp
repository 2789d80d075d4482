/*
 * Runs the element list procedure and turns each row into a TElement that the caller's list
 * receives. The connection check comes before the list is cleared and the query after it. Failures
 * end the call early and stay in a local result, so the caller sees them only in the list's
 * content.
 */
#include "cServiceElement.h"

#include "cItemElement.h"
#include "uConnectionFb.h"
#include "uServiceHelper.h"
#include "uTypes.h"

#include <QSqlQuery>

namespace {

const QString SelectElements =
    QStringLiteral("select * from ELEMENT_SELECT_LIST(0, :ID_ELEM_TYPE_IN, :ONLY_ACTIVE, :ID_ATTRIBUTE_TYPE)");

} // namespace

TServiceElement::TServiceElement(QObject *parent)
    : QObject(parent)
{}

TServiceElement::~TServiceElement() = default;

void TServiceElement::GetElements(int elementTypeId, TObjectList<TElement> &list, bool onlyActive)
{
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    // From here the old content is gone: a query that fails to start leaves the list empty.
    list.Clear();
    QSqlQuery query = helper.NewQuery();
    const TDbParams params = {
        {QStringLiteral("ID_ELEM_TYPE_IN"), elementTypeId},
        {QStringLiteral("ONLY_ACTIVE"), onlyActive ? 1 : 0},
        {QStringLiteral("ID_ATTRIBUTE_TYPE"), CustomValueAttributeType},
    };
    if (!helper.Read(query, SelectElements, params, result))
        return;
    while (query.next()) {
        auto *element = new TElement();
        element->LoadFromQuery(query, true);
        element->SetIdElementType(query.value(QStringLiteral("ID_ELEMENT_TYPE")).toInt());
        element->SetIsActive(query.value(QStringLiteral("IS_ACTIVE")).toInt() != 0);
        const QVariant custom = query.value(QStringLiteral("CUSTOM_VALUE"));
        // A NULL column becomes an invalid QVariant instead of a typed null one, so isValid() also
        // tells that no value is set.
        element->CustomValue = custom.isNull() ? QVariant() : custom;
        list.Add(element);
        element->SetIsModified(false);
    }
}
