#pragma once

#include "uObjectList.h"

#include <QObject>
#include <QSqlQuery>
#include <QVariant>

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
    // unmodified, in the database's order (name, then id); their CustomValue only when asked (it costs a look-up
    // per row). Without a connection the list keeps its content; a database error is logged and keeps the rows read
    // so far.
    void GetElements(int elementTypeId, TObjectList<TElement> &list, bool onlyActive, bool withCustomValue = true);

    // What the list window reads on demand: the type (0 every type), a name pattern (LIKE, any case), the active
    // flag (invalid: both), the sort column (1 name, 2 type, 3 active) and direction.
    struct TListQuery
    {
        int ElementTypeId = 0;
        QString NamePattern;
        QVariant IsActive;
        int SortColumn = 1;
        bool Descending = false;
    };
    // Opens the list for reading row by row; false (the failure logged) without a connection or on an error.
    bool OpenElementList(QSqlQuery &query, const TListQuery &listQuery);
    // Appends up to maxRows elements of the open query; how many it read (fewer at the end of the rows).
    int FetchElements(QSqlQuery &query, TObjectList<TElement> &list, int maxRows);
};
