/*
 * Builds the row styles afresh on each call, so their font follows the application's current
 * default font, with the size fixed.
 */
#include "uGridStyles.h"

#include <QGuiApplication>

namespace {

// The application's default font at 8 pt.
QFont GridFont()
{
    QFont font = QGuiApplication::font();
    font.setPointSize(8);
    return font;
}

} // namespace

TGridStyle cxStyleModifiedRow()
{
    return {QColor(0xA6, 0xCA, 0xF0), GridFont()};
}

TGridStyle cxStyleDeletedRow()
{
    return {QColor(0xFF, 0x00, 0x00), GridFont()};
}
