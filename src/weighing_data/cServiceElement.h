#pragma once

#include "uObjectList.h"

#include <QObject>

class TElement;

// Reads element lists (ELEMENT_SELECT_LIST). No state.
class TServiceElement : public QObject
{
    Q_OBJECT
public:
    // The attribute type whose value the list procedure returns as CUSTOM_VALUE.
    static constexpr int CustomValueAttributeType = 357;

    explicit TServiceElement(QObject *parent = nullptr);
    ~TServiceElement() override;

    // Replaces the list's content with the elements of the type (0: every type), only the active ones when asked,
    // unmodified, in the database's order (name, then id). Without a connection the list keeps its content; a
    // database error is logged and keeps the rows read so far.
    void GetElements(int elementTypeId, TObjectList<TElement> &list, bool onlyActive);
};
