/*
 * Keeps one shared list of terminals and rereads it only when asked: GetTerminalsDataSource loads
 * through the service while NeedsReload is set, then drops the flag. Every call also resets the
 * source's modified state, whether or not it reloaded.
 */
#include "cManagerTerminals.h"

#include "cDataSourceTerminals.h"
#include "cItemTerminal.h"
#include "cServiceTerminal.h"

namespace {

TManagerTerminals *g_instance = nullptr;

} // namespace

TManagerTerminals *TManagerTerminals::Instance()
{
    if (!g_instance)
        g_instance = new TManagerTerminals();
    return g_instance;
}

void FreeManagerTerminals()
{
    TManagerTerminals *instance = g_instance;
    g_instance = nullptr;
    delete instance;
}

TManagerTerminals::TManagerTerminals()
    : m_service(new TServiceTerminal(this))
    , m_dataSource(new TDataSourceTerminals(&Terminals, this))
{}

// Deleted by hand because Terminals, which the source reads, is destroyed before QObject frees its
// children.
TManagerTerminals::~TManagerTerminals()
{
    delete m_dataSource;
}

TDataSourceTerminals *TManagerTerminals::GetTerminalsDataSource()
{
    if (NeedsReload) {
        m_dataSource->ResetWith([this] { m_service->LoadTerminals(0, Terminals, false); });
        NeedsReload = false;
    }
    m_dataSource->SetModified(false);
    return m_dataSource;
}
