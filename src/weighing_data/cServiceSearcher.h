#pragma once

#include "uObjectList.h"

#include <QObject>

class TItemSearcher;
struct TSearcherInput;

// Fills the lookup's candidates: dictionary items, elements with their extra texts (contractors and products,
// ELEM_SELECT_SEARCHER_LIST) or the elements of any other type from the element lists. No state.
class TServiceSearcher : public QObject
{
    Q_OBJECT
public:
    explicit TServiceSearcher(QObject *parent = nullptr);
    ~TServiceSearcher() override;

    // Empties the list and fills it for the input: data type 16 the items of the dictionary Kind, 21 the elements of
    // the element type Kind (types 1 and 2 with their extra texts), only the active ones when asked; any other data
    // type leaves it empty.
    void FillList(const TSearcherInput &input, TObjectList<TItemSearcher> &list);
    // The elements of the type with their extra texts, unmodified, in name order. Without a connection the list
    // keeps its state; a database error is logged and keeps the rows read so far.
    void LoadSearcherList(int elementTypeId, bool onlyActive, TObjectList<TItemSearcher> &list);
};
