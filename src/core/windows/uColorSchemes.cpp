/*
 * Turns a colour scheme into what the main window shows: a palette, a style sheet, a gallery icon
 * and a stored name. The palette and the style sheet both draw on one table of colours per scheme,
 * so a changed table entry reaches both. Each function works from its argument alone and keeps no
 * state, so they can be called in any order. Applying the results is left to the caller. Blue is
 * the fallback throughout.
 */
#include "uColorSchemes.h"

#include <QColor>

#include <utility>

namespace {

// The colours a scheme is made of.
struct TSchemeColors
{
    // The table below fills these fields by position, so a field that is moved or inserted here
    // needs the same change in each scheme's list. They point to string literals, which live as
    // long as the program, so the struct can be copied freely.
    const char *TabRow;      // behind the application button and the tabs
    const char *PageTop;     // ribbon page, gradient top
    const char *PageBottom;  // ribbon page, gradient bottom
    const char *GroupBorder; // group frames and separators
    const char *Caption;     // group caption band
    const char *Text;        // texts on the page
    const char *TabText;     // texts of the tabs that are not selected
    const char *Hover;       // a button under the mouse
    const char *AppButton;   // the application button
    const char *Window;      // the frame's own background (MDI area, status bar)
    const char *Highlight;   // selection
};

// Returns the scheme's eleven colours as "#rrggbb" texts, a form that both QColor and a style
// sheet read.
TSchemeColors Colors(TColorScheme scheme)
{
    switch (scheme) {
    case TColorScheme::Black:
        return {"#1e1e1e", "#f2f2f2", "#d4d4d4", "#8c8c8c", "#bdbdbd", "#1a1a1a",
                "#f0f0f0", "#ffd97a", "#505050", "#3a3a3a", "#5a5a5a"};
    case TColorScheme::Silver:
        return {"#d9dde3", "#f8f9fb", "#dfe3e9", "#a8afba", "#c9ced6", "#2c2c2c",
                "#2c2c2c", "#ffe08c", "#8a939f", "#b9bec6", "#7d8794"};
    // Blue leaves the switch for the return below it, which also serves a value outside the
    // enumeration. Without a default label, a compiler that checks switches can still warn when a
    // new scheme is not handled here.
    case TColorScheme::Blue:
        break;
    }
    return {"#bfd4ee", "#f2f7fd", "#cfe0f5", "#8db2e3", "#c2d9f1", "#15428b",
            "#15428b", "#ffe08c", "#2b64b2", "#abc7ec", "#3d78c9"};
}

} // namespace

// The inverse of ColorSchemeFromName for the three schemes: a name written here must be compared
// there with the same spelling, or a stored choice comes back as Blue.
QString ColorSchemeName(TColorScheme scheme)
{
    switch (scheme) {
    case TColorScheme::Black:
        return QStringLiteral("Black");
    case TColorScheme::Silver:
        return QStringLiteral("Silver");
    case TColorScheme::Blue:
        break;
    }
    return QStringLiteral("Blue");
}

TColorScheme ColorSchemeFromName(const QString &name)
{
    // The comparison is case-sensitive, so "black" gives Blue, as an empty name does.
    if (name == QLatin1String("Black"))
        return TColorScheme::Black;
    if (name == QLatin1String("Silver"))
        return TColorScheme::Silver;
    return TColorScheme::Blue;
}

QPalette ColorSchemePalette(TColorScheme scheme)
{
    const TSchemeColors c = Colors(scheme);
    QPalette palette;
    // setColor without a colour group sets the role for the active, inactive and disabled groups
    // alike, so the disabled colours at the end have to come after these calls or they would be
    // overwritten. The role called Window takes PageBottom; the table's Window colour goes only to
    // the MDI area in the style sheet.
    palette.setColor(QPalette::Window, QColor(QLatin1String(c.PageBottom)));
    palette.setColor(QPalette::WindowText, QColor(QLatin1String(c.Text)));
    palette.setColor(QPalette::Button, QColor(QLatin1String(c.PageTop)));
    palette.setColor(QPalette::ButtonText, QColor(QLatin1String(c.Text)));
    // Entry fields and lists stay black on white in every scheme; only their alternate rows and
    // the selection follow it.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(QLatin1String(c.PageTop)));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(QLatin1String(c.Highlight)));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(QLatin1String(c.PageTop)));
    palette.setColor(QPalette::ToolTipText, QColor(QLatin1String(c.Text)));
    palette.setColor(QPalette::Dark, QColor(QLatin1String(c.GroupBorder)));
    palette.setColor(QPalette::Mid, QColor(QLatin1String(c.Caption)));
    // Disabled texts greyed as on the ribbon, or a disabled bar button would read like an enabled one.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, QColor(QLatin1String(c.GroupBorder)));
    return palette;
}

QString ColorSchemeStyleSheet(TColorScheme scheme)
{
    const TSchemeColors c = Colors(scheme);
    // The text is a template whose @Name@ marks are replaced below. Selectors with # match object
    // names and the others class names, so renaming a widget or class silently drops its rules.
    // Among equally specific rules the later one wins: a pressed button under the mouse gets the
    // Text border because that rule follows the hover rule. popupMode 1 is a button with a
    // separate menu arrow; its 13 pixels of right padding keep the content clear of the 12 pixel
    // arrow.
    QString sheet = QStringLiteral(R"(
#RibbonTabRow { background: @TabRow@; }
#RibbonTabs::tab { color: @TabText@; background: transparent; padding: 3px 12px; margin: 0 1px;
                   border: 1px solid transparent; border-bottom: none; border-top-left-radius: 3px;
                   border-top-right-radius: 3px; }
#RibbonTabs::tab:selected { color: @Text@; background: @PageTop@; border-color: @GroupBorder@; }
#RibbonTabs::tab:hover:!selected { background: @Hover@; color: @Text@; }
#RibbonPages, TRibbonPage { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @PageTop@, stop:1 @PageBottom@); }
TRibbonGroup { background: transparent; border: 1px solid @GroupBorder@; border-radius: 3px; }
TRibbonGroup QLabel#RibbonGroupCaption { background: @Caption@; color: @Text@; border-radius: 2px; padding: 0 4px; }
TRibbonGroup QToolButton { color: @Text@; border: 1px solid transparent; border-radius: 3px; padding: 1px 3px; }
TRibbonGroup QToolButton:hover { background: @Hover@; border-color: @GroupBorder@; }
TRibbonGroup QToolButton:pressed, TRibbonGroup QToolButton:checked { background: @Hover@; border-color: @Text@; }
TRibbonGroup QToolButton:disabled { color: @GroupBorder@; }
TRibbonGroup QToolButton[popupMode="1"] { padding-right: 13px; }
TRibbonGroup QToolButton::menu-button { border: none; width: 12px; subcontrol-origin: padding;
                                        subcontrol-position: bottom right; }
TRibbonGroup QToolButton::menu-button:hover { background: @Hover@; border-radius: 2px; }
TRibbonGroup QFrame#RibbonSeparator { color: @GroupBorder@; }
#ApplicationButton { background: @AppButton@; border: 1px solid @GroupBorder@; border-radius: 9px; padding: 2px 6px; }
#ApplicationButton::menu-indicator { image: none; }
#MDIClient { background: @Window@; }
QStatusBar { background: @TabRow@; color: @TabText@; }
QStatusBar QLabel { color: @TabText@; padding: 0 6px; }
QStatusBar QToolBar { background: transparent; border: none; spacing: 2px; }
QStatusBar QToolBar QToolButton { color: @TabText@; border: 1px solid @GroupBorder@; border-radius: 2px; padding: 0 4px; }
QStatusBar QToolBar QToolButton:hover { background: @Hover@; color: @Text@; }
)");
    // The @ on both sides keeps one name from matching inside another: "@Text@" is not found in
    // "@TabText@". Highlight has no entry, as only the palette uses it; a rule that needs it must
    // add one, or the mark stays in the sheet as it is.
    const std::pair<const char *, const char *> tokens[] = {
        {"@TabRow@", c.TabRow},         {"@PageTop@", c.PageTop},
        {"@PageBottom@", c.PageBottom}, {"@GroupBorder@", c.GroupBorder},
        {"@Caption@", c.Caption},       {"@Text@", c.Text},
        {"@TabText@", c.TabText},       {"@Hover@", c.Hover},
        {"@AppButton@", c.AppButton},   {"@Window@", c.Window}};
    // Each pass replaces all occurrences of its mark. For Blue, "background: @TabRow@" becomes
    // "background: #bfd4ee". No colour contains an @, so the order of the passes does not matter.
    for (const auto &[token, colour] : tokens)
        sheet.replace(QLatin1String(token), QLatin1String(colour));
    return sheet;
}

// The paths lead into the Qt resources built into the program, so an image renamed there must be
// renamed here too.
QString ColorSchemeIcon(TColorScheme scheme)
{
    switch (scheme) {
    case TColorScheme::Black:
        return QStringLiteral(":/icons/scheme_black.png");
    case TColorScheme::Silver:
        return QStringLiteral(":/icons/scheme_silver.png");
    case TColorScheme::Blue:
        break;
    }
    return QStringLiteral(":/icons/scheme_blue.png");
}
