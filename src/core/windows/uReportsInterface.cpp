/*
 * Keeps the one installed report manager; destroying another instance leaves the installed one in
 * place.
 */
#include "uReportsInterface.h"

namespace {

TReportsInterface *g_installed = nullptr;

} // namespace

TReportsInterface::~TReportsInterface()
{
    if (g_installed == this)
        g_installed = nullptr;
}

void TReportsInterface::Install(TReportsInterface *reports)
{
    g_installed = reports;
}

TReportsInterface *TReportsInterface::Installed()
{
    return g_installed;
}
