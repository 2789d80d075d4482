/*
 * Passes questions about rights to one program-wide check, which Install replaces; a destroyed
 * check clears the pointer just when it is still the installed one, so its successor stays.
 */
#include "uAccessCheck.h"

namespace {

TAccessCheck *g_installed = nullptr;

} // namespace

TAccessCheck::~TAccessCheck()
{
    if (g_installed == this)
        g_installed = nullptr;
}

void TAccessCheck::Install(TAccessCheck *check)
{
    g_installed = check;
}

TAccessCheck *TAccessCheck::Installed()
{
    return g_installed;
}

int TAccessCheck::RightLevel(int right)
{
    return g_installed ? g_installed->GetRightLevel(right) : AccessRefusedLevel;
}

bool TAccessCheck::CanModifyRecord(int author, int right)
{
    return g_installed ? g_installed->CanModify(author, right) : false;
}
