#pragma once

#include "uObjectList.h"

#include <QList>
#include <QString>

#include <utility>

class QObject;
struct TResultRec;

// The order of the attributes kept under a type (element types, weighing types): a type whose AttributeOrderChanged
// is set has the list position of each of its attributes written through the type family's order procedure.

// (attribute id, list position from 1) of every attribute of the types whose order changed; deleted rows count for
// the position but are not written, rows not yet stored (no id) have no place to update yet.
template <typename TType> QList<std::pair<int, int>> ChangedAttributeOrder(const TObjectList<TType> &types)
{
    QList<std::pair<int, int>> numbers;
    for (const TType *type : types) {
        if (!type->AttributeOrderChanged)
            continue;
        for (int j = 0; j < type->Attributes.Count(); ++j) {
            const auto *attribute = type->Attributes.At(j);
            if (!attribute->IsDeleted() && attribute->Id() > 0)
                numbers.append({attribute->Id(), j + 1});
        }
    }
    return numbers;
}

// Writes the positions through procedure (parameters ID, NUMBER_ON_LIST) in one transaction; Ok at once when there is
// nothing to write. A failure rolls the whole transaction back and is reported, with sender named in the exception
// log.
void SaveAttributeOrderNumbers(const QObject *sender, const QString &procedure,
                               const QList<std::pair<int, int>> &numbers, TResultRec &result);
