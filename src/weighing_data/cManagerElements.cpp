/*
 * Keeps one shared list of elements behind a data source and also reads elements by type straight
 * from the service. The shared list is read on the first request and again whenever NeedsLoad is
 * set.
 */
#include "cManagerElements.h"

#include "cDataSourceElements.h"
#include "cServiceElement.h"

#include <utility>

namespace {

TManagerElements *g_instance = nullptr;

} // namespace

TManagerElements *TManagerElements::Instance()
{
    if (!g_instance)
        g_instance = new TManagerElements();
    return g_instance;
}

void FreeManagerElements()
{
    delete std::exchange(g_instance, nullptr);
}

TManagerElements::TManagerElements()
    : Service(new TServiceElement())
    , DataSource(new TDataSourceElements(&Elements))
{}

TManagerElements::~TManagerElements()
{
    delete Service;
    // The source goes before the list it reads.
    delete DataSource;
    Elements.Clear();
}

TDataSourceElements *TManagerElements::GetDataSource()
{
    if (NeedsLoad) {
        // The load runs inside ResetWith because DataSource works on the same Elements list that
        // the service fills.
        DataSource->ResetWith([this] { Service->GetElements(0, Elements, false); });
        NeedsLoad = false;
    }
    DataSource->SetModified(false);
    return DataSource;
}

void TManagerElements::GetElements(int elementTypeId, TObjectList<TElement> &list)
{
    Service->GetElements(elementTypeId, list, false);
}

void TManagerElements::GetActiveElements(int elementTypeId, int keepId, TObjectList<TElement> &list)
{
    Service->GetElements(elementTypeId, list, false);
    // Runs from the end, so a deletion shifts only rows already checked. An inactive element stays
    // if its id is keepId.
    for (int i = list.Count() - 1; i >= 0; --i) {
        const TElement *element = list.At(i);
        if (!element->IsActive() && element->Id() != keepId)
            list.Delete(i);
    }
}
