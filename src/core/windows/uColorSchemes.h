#pragma once

#include <QPalette>
#include <QString>

// The main window's colour schemes. The name is what the settings store ("Blue", "Black", "Silver").
enum class TColorScheme
{
    Blue,
    Black,
    Silver,
};

QString ColorSchemeName(TColorScheme scheme);
// "Black" and "Silver" give their scheme, anything else Blue.
TColorScheme ColorSchemeFromName(const QString &name);
// The palette of the frame and its children, and the style sheet of the ribbon and the status bar.
QPalette ColorSchemePalette(TColorScheme scheme);
QString ColorSchemeStyleSheet(TColorScheme scheme);
// The gallery's image of the scheme.
QString ColorSchemeIcon(TColorScheme scheme);
