#pragma once

#include "cItemElement.h"
#include "uObjectList.h"

class TDataSourceElements;
class TServiceElement;

// Element lists: the cached list of every element behind the element list window, and fresh lists of one element
// type for the combo boxes and the lookup. Whoever changed elements sets NeedsLoad.
class TManagerElements
{
public:
    // Created on first use; FreeManagerElements frees it.
    static TManagerElements *Instance();

    // The source over the elements of the list window, opened again first when NeedsLoad is set (its first rows
    // read, the rest on demand, with the source's conditions); its Modified flag cleared.
    TDataSourceElements *GetDataSource();
    // Every element of the type (0: every type), active or not, freshly read into the caller's list.
    void GetElements(int elementTypeId, TObjectList<TElement> &list);
    // The active elements of the type, and the one whose id is keepId (the value already chosen) even when inactive,
    // in the database's order, without their CustomValue; freshly read into the caller's list.
    void GetActiveElements(int elementTypeId, int keepId, TObjectList<TElement> &list);

    bool NeedsLoad = true;
    TObjectList<TElement> Elements;
    TServiceElement *Service;
    TDataSourceElements *DataSource;

private:
    TManagerElements();
    ~TManagerElements();
    TManagerElements(const TManagerElements &) = delete;
    TManagerElements &operator=(const TManagerElements &) = delete;
    friend void FreeManagerElements();
};

// Frees the manager; nothing when it was never created.
void FreeManagerElements();
