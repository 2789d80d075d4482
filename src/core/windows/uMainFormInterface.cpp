/*
 * Holds the one registered main window and the size rule for its children.
 */
#include "uMainFormInterface.h"

namespace {

TMainFormInterface *g_registered = nullptr;

} // namespace

TMainFormInterface::~TMainFormInterface()
{
    if (g_registered == this)
        g_registered = nullptr;
}

bool TMainFormInterface::ChildSizeAllowed(const QSize &newSize, const QSize &activeChildSize)
{
    if (newSize.width() >= MinChildWidth && newSize.height() >= MinChildHeight)
        return true;
    // Beside an active child of 300 x 200, 350 x 250 passes but 350 x 200 does not, as both sides
    // must grow.
    return newSize.width() > activeChildSize.width() && newSize.height() > activeChildSize.height();
}

void TMainFormInterface::Register(TMainFormInterface *mainForm)
{
    g_registered = mainForm;
}

TMainFormInterface *TMainFormInterface::Registered()
{
    return g_registered;
}
