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
{
    DataSource->SetService(Service);
}

TManagerElements::~TManagerElements()
{
    // The source (with its cursor) goes before the list it reads and the service.
    delete DataSource;
    delete Service;
    Elements.Clear();
}

TDataSourceElements *TManagerElements::GetDataSource()
{
    if (NeedsLoad) {
        DataSource->OpenList();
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
    // The combo boxes and the lookup show names only: no custom value is looked up.
    Service->GetElements(elementTypeId, list, false, false);
    for (int i = list.Count() - 1; i >= 0; --i) {
        const TElement *element = list.At(i);
        if (!element->IsActive() && element->Id() != keepId)
            list.Delete(i);
    }
}
