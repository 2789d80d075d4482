/*
 * Keeps the one shared terminal manager and passes the settings file's path on to its service.
 */
#include "cManagerCustomTerminal.h"

#include "cServiceCustomTerminal.h"

namespace {

TManagerCustomTerminal *g_instance = nullptr;

} // namespace

TManagerCustomTerminal *TManagerCustomTerminal::Instance()
{
    if (!g_instance)
        g_instance = new TManagerCustomTerminal();
    return g_instance;
}

void FreeManagerCustomTerminal()
{
    // The global is emptied before the delete, so Instance() never returns a manager that is
    // already being destroyed.
    TManagerCustomTerminal *instance = g_instance;
    g_instance = nullptr;
    delete instance;
}

TManagerCustomTerminal::TManagerCustomTerminal()
    : ServiceCustomTerminal(new TServiceCustomTerminal(this))
{}

TManagerCustomTerminal::~TManagerCustomTerminal() = default;

void TManagerCustomTerminal::SetSettingsFile(const QString &path)
{
    ServiceCustomTerminal->SettingsFile = path;
}
