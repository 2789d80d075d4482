// The main window's actions and ribbon: the one action table with the right each action needs, the ribbon's tabs and
// groups, the rights applied to them, and the dynamic buttons of the scales, element types and default report
// templates with what they run; the settings, colour, help and support actions. The program block: it may use every
// library.
#include "frmMainQuarvelRibbon.h"

#include "cItemDates.h"
#include "cManagerSettings.h"
#include "frmAbout.h"
#include "frmAppMessages.h"
#include "frmDatesItem.h"
#include "frmMainQuarvel.h"
#include "uAccessCheck.h"
#include "uAncestorForScale.h"
#include "uClock.h"
#include "uFormatMessage.h"
#include "uFrmResource.h"
#include "uHelpFunctions.h"
#include "uReportsInterface.h"
#include "uRibbon.h"
#include "uTypes.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The right the report runs and the element list need.
constexpr int ReportsRight = RightReports;
constexpr int ElementsRight = RightElements;
// Dynamic property that carries the database id of a scale, element type or report template on its
// button. The report clicks read it back through Tag; the scale and element clicks capture the id
// in their lambdas instead.
const char *const ButtonTag = "quarvelTag";

} // namespace

namespace MainWindowRibbon {

// The name becomes a resource path, so "settings" gives ":/icons/settings.png". A name without
// such a resource raises no error; the icon just draws nothing.
QIcon Icon(const QString &name)
{
    return QIcon(QStringLiteral(":/icons/%1.png").arg(name));
}

// A null object and an object without the property both give 0, which RunCustomReport takes as "no
// template" and ignores.
int Tag(const QObject *object)
{
    return object ? object->property(ButtonTag).toInt() : 0;
}

} // namespace MainWindowRibbon

using MainWindowRibbon::Icon;
using MainWindowRibbon::Tag;

// ---- Building --------------------------------------------------------------------------------------------------

QAction *TFormMainQuarvel::NewAction(const QString &name, const QString &caption, const QString &icon)
{
    auto *action = new QAction(Icon(icon), caption, this);
    action->setObjectName(name);
    action->setToolTip(caption);
    return action;
}

// Enters an action in the table and routes its trigger through RunRow. The lambda captures the
// action and not the row, because m_rows can move its rows in memory as it grows, and because an
// opener set later by SetOpener must be found at click time. Enter an action once: a second row
// would connect the trigger twice, while Row would still find the first row.
void TFormMainQuarvel::AddRow(QAction *action, int right, std::function<void()> opener, std::function<bool()> ready,
                              bool rightOnlyConnected)
{
    TActionRow row;
    row.Action = action;
    row.Right = right;
    row.RightOnlyConnected = rightOnlyConnected;
    row.Opener = std::move(opener);
    row.Ready = std::move(ready);
    m_rows << row;
    connect(action, &QAction::triggered, this, [this, action] { RunRow(action); });
}

// The pointer leads into m_rows itself, so callers can change the row through it, but it must not
// be kept across an AddRow. An action without a row gives null.
TFormMainQuarvel::TActionRow *TFormMainQuarvel::Row(QAction *action)
{
    for (TActionRow &row : m_rows)
        if (row.Action == action)
            return &row;
    return nullptr;
}

// Replaces the opener and leaves the right and the readiness test as they were. The action's
// enabled state does not follow by itself: ApplyAccessRights has to run afterwards. An action that
// is not in the table is ignored.
void TFormMainQuarvel::SetOpener(QAction *action, std::function<void()> opener)
{
    if (TActionRow *row = Row(action))
        row->Opener = std::move(opener);
}

// Has to run before BuildRibbon, which puts these actions and the ViewStyles group on the ribbon.
// The openers below capture the window and look at its members when they run, so dialogs and
// factories may be set after this.
void TFormMainQuarvel::BuildActions()
{
    actSettings = NewAction(QStringLiteral("actSettings"), tr("Settings"), QStringLiteral("settings"));
    actViewStyleBlue = NewAction(QStringLiteral("actViewStyleBlue"), tr("Blue"), QStringLiteral("scheme_blue"));
    actViewStyleBlack = NewAction(QStringLiteral("actViewStyleBlack"), tr("Black"), QStringLiteral("scheme_black"));
    actViewStyleSilver = NewAction(QStringLiteral("actViewStyleSilver"), tr("Silver"), QStringLiteral("scheme_silver"));
    actAppClose = NewAction(QStringLiteral("actAppClose"), tr("Close program"), QStringLiteral("close"));
    actAppClose->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    actAppClose->setShortcutContext(Qt::ApplicationShortcut);
    // A shortcut works through a widget its action belongs to. Adding the action to the main
    // window keeps Alt+F4 working whether or not the application menu is ever opened.
    addAction(actAppClose);
    actManagingUsers = NewAction(QStringLiteral("actManagingUsers"), tr("Users"), QStringLiteral("users"));
    actManagingDictionaries =
        NewAction(QStringLiteral("actManagingDictionaries"), tr("Dictionaries"), QStringLiteral("dictionaries"));
    actManagingAccess = NewAction(QStringLiteral("actManagingAccess"), tr("Access rights"), QStringLiteral("access"));
    actManagingElemTypes =
        NewAction(QStringLiteral("actManagingElemTypes"), tr("Elements types"), QStringLiteral("elem_types"));
    actManagingWeightTypes =
        NewAction(QStringLiteral("actManagingWeightTypes"), tr("Weighings types"), QStringLiteral("weigh_types"));
    actManagingSeries =
        NewAction(QStringLiteral("actManagingSeries"), tr("Series of measurement"), QStringLiteral("measure_series"));
    actTerminalList = NewAction(QStringLiteral("actTerminalList"), tr("Terminal list"), QStringLiteral("terminal"));
    actElements = NewAction(QStringLiteral("actElements"), tr("All elements"), QStringLiteral("elements"));
    actWeightings = NewAction(QStringLiteral("actWeightings"), tr("Weighings list"), QStringLiteral("weighings"));
    actWeightingsSeries = NewAction(QStringLiteral("actWeightingsSeries"), tr("Series of measurement"),
                                    QStringLiteral("weighing_series"));
    actReportCreator =
        NewAction(QStringLiteral("actReportCreator"), tr("Report wizard"), QStringLiteral("report_wizard"));
    actReportTemplates = NewAction(QStringLiteral("actReportTemplates"), tr("Templates"), QStringLiteral("templates"));
    actReport = NewAction(QStringLiteral("actReport"), tr("Report"), QStringLiteral("report_preview"));
    actReportExcel = NewAction(QStringLiteral("actReportExcel"), tr("Excel"), QStringLiteral("excel"));
    actWindowTileHoriz =
        NewAction(QStringLiteral("actWindowTileHoriz"), tr("Horizontal"), QStringLiteral("tile_horiz"));
    actWindowTileVert = NewAction(QStringLiteral("actWindowTileVert"), tr("Vertical"), QStringLiteral("tile_vert"));
    actWindowCascade = NewAction(QStringLiteral("actWindowCascade"), tr("Cascade"), QStringLiteral("cascade"));
    actWindowMax = NewAction(QStringLiteral("actWindowMax"), tr("Maximalize"), QStringLiteral("win_max"));
    actWindowMin = NewAction(QStringLiteral("actWindowMin"), tr("Minimalize"), QStringLiteral("win_min"));
    actWindowCloseAll = NewAction(QStringLiteral("actWindowCloseAll"), tr("Close all"), QStringLiteral("close_all"));
    actAppAbout = NewAction(QStringLiteral("actAppAbout"), tr("About"), QStringLiteral("about"));
    actAppHelp = NewAction(QStringLiteral("actAppHelp"), tr("User's guide"), QStringLiteral("help"));
    actSupportOnline = NewAction(QStringLiteral("actSupportOnline"), tr("Online Support"), QStringLiteral("support"));

    ViewStyles = new QActionGroup(this);
    // Checking one colour unchecks the other two, which is why SetScheme checks the new one and
    // leaves the others alone.
    ViewStyles->setExclusive(true);
    for (QAction *style : {actViewStyleBlue, actViewStyleBlack, actViewStyleSilver}) {
        style->setCheckable(true);
        ViewStyles->addAction(style);
    }

    // The one action table: right, opener and whether the opener's target is there.
    AddRow(
        actSettings, RightSettings, [this] { SettingsExecute(); }, [this] { return bool(SettingsDialog); }, true);
    // A right of 0 means that none is needed: RowAllowed and RunRow both let such a row through
    // without asking for a level.
    AddRow(actViewStyleBlue, 0, [this] { SetScheme(TColorScheme::Blue); });
    AddRow(actViewStyleBlack, 0, [this] { SetScheme(TColorScheme::Black); });
    AddRow(actViewStyleSilver, 0, [this] { SetScheme(TColorScheme::Silver); });
    AddRow(actAppClose, 0, [this] { close(); });
    // With an empty opener and no readiness test, RowReady is false and the action stays disabled
    // when the rights are applied. It comes to life once SetOpener has given it an opener and
    // ApplyAccessRights has run again.
    AddRow(actManagingUsers, RightUsers, {});
    AddRow(actManagingDictionaries, RightDictionaries, {});
    AddRow(actManagingAccess, RightAccessRights, {});
    AddRow(actManagingElemTypes, RightElementTypes, {});
    AddRow(actManagingWeightTypes, RightWeighingTypes, {});
    AddRow(actManagingSeries, RightMeasurementSeries, {});
    AddRow(actTerminalList, RightTerminals, {});
    // Type id 0 stands for the list not narrowed to one type; the dynamic buttons pass their own
    // id to the same ElementListOpener. The readiness test is needed because the wrapping lambda
    // is never empty, even while ElementListOpener is.
    AddRow(
        actElements, ElementsRight, [this] { ElementListOpener(0); }, [this] { return bool(ElementListOpener); });
    AddRow(actWeightings, RightWeighings, {});
    AddRow(actWeightingsSeries, RightWeighingSeriesView, {});
    AddRow(actReportCreator, ReportsRight, {});
    AddRow(actReportTemplates, ReportsRight, {});
    // This action and the Excel one are shared by the menus of the report buttons, so they cannot
    // know their template. The null button makes the handler use PopupReportTemplateId, which
    // pmReportPopup set when the menu opened.
    AddRow(
        actReport, ReportsRight, [this] { ReportButtonClick(nullptr); },
        [] { return TReportsInterface::Installed() != nullptr; });
    AddRow(
        actReportExcel, ReportsRight, [this] { RunCustomReportExcel(nullptr); },
        [] { return TReportsInterface::Installed() != nullptr; });
    // Arrange takes the size check off the children while they are being placed. Without it, the
    // event filter could undo the sizes that the tiling sets.
    AddRow(actWindowTileHoriz, 0, [this] { Arrange([this] { TileRows(); }); });
    AddRow(actWindowTileVert, 0, [this] { Arrange([this] { TileColumns(); }); });
    AddRow(actWindowCascade, 0, [this] { Arrange([this] { MDIClient->cascadeSubWindows(); }); });
    // WindowOrder puts the current child first, so that one is maximised. With no children open
    // the click does nothing.
    AddRow(actWindowMax, 0, [this] {
        const QList<QMdiSubWindow *> order = WindowOrder();
        if (!order.isEmpty())
            order.first()->showMaximized();
    });
    AddRow(actWindowMin, 0, [this] {
        for (QMdiSubWindow *window : WindowOrder())
            window->showMinimized();
    });
    // The false lets each child ask its own questions and refuse, so some children may still be
    // open afterwards.
    AddRow(actWindowCloseAll, 0, [this] { CloseChildren(false); });
    AddRow(actAppAbout, 0, [this] { TFormAbout::Execute(this); });
    AddRow(actAppHelp, 0, [this] { HelpExecute(); });
    AddRow(actSupportOnline, 0, [this] { SupportExecute(); });
}

// Needs the actions from BuildActions, and has to be done before SetScheme, which styles the menu
// widget and sets the icon of the colour button. The groups for scales and defined reports start
// empty and are filled by their Rebuild methods.
void TFormMainQuarvel::BuildRibbon()
{
    auto *top = new QWidget(this);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    Ribbon = new TRibbon(top);
    topLayout->addWidget(Ribbon);
    // The ribbon takes the place of the menu bar. Merge, Unmerge and SetScheme reach it through
    // menuWidget(), so this container must stay the menu widget.
    setMenuWidget(top);
    Ribbon->ApplicationMenu()->addAction(actAppClose);
    Ribbon->ApplicationButton()->setToolTip(tr("Application menu"));

    rtScales = Ribbon->AddTab(QStringLiteral("rtScales"), tr("Scales"));
    bmbScales = rtScales->AddGroup(QStringLiteral("bmbScales"), tr("Scales"));

    rtElements = Ribbon->AddTab(QStringLiteral("rtElements"), tr("Tables"));
    bmbWeightings = rtElements->AddGroup(QStringLiteral("bmbWeightings"), tr("Weighings"));
    bmbWeightings->AddLargeButton(actWeightings);
    bmbWeightings->AddLargeButton(actWeightingsSeries);
    bmbElements = rtElements->AddGroup(QStringLiteral("bmbElements"), tr("Elements"));
    // This button must stay the first of its group: RebuildElementButtons removes from index 1
    // onwards and counts on finding it at index 0.
    bmbElements->AddLargeButton(actElements);

    rtReport = Ribbon->AddTab(QStringLiteral("rtReport"), tr("Reports"));
    bmbReports = rtReport->AddGroup(QStringLiteral("bmbReports"), tr("Report"));
    bmbReports->AddLargeButton(actReportCreator);
    bmbReports->AddLargeButton(actReportTemplates);
    bmbReportsCustom = rtReport->AddGroup(QStringLiteral("bmbReportsCustom"), tr("Defined reports"));

    rtSettings = Ribbon->AddTab(QStringLiteral("rtSettings"), tr("Managing"));
    bmbManaging = rtSettings->AddGroup(QStringLiteral("bmbManaging"), tr("Managing"));
    bmbManaging->AddLargeButton(actManagingUsers);
    bmbManaging->AddLargeButton(actManagingDictionaries);
    bmbManaging->AddLargeButton(actManagingAccess);
    bmbManaging->AddSeparator();
    bmbManaging->AddSmallButton(actManagingElemTypes);
    bmbManaging->AddSmallButton(actManagingWeightTypes);
    bmbManaging->AddSmallButton(actManagingSeries);
    bmbManaging->AddSeparator();
    bmbManaging->AddLargeButton(actTerminalList);
    bmbSettings = rtSettings->AddGroup(QStringLiteral("bmbSettings"), tr("Settings"));
    bmbSettings->AddLargeButton(actSettings);
    // This button has no default action: a click opens the menu at once, and its icon, set by
    // SetScheme, shows the current scheme.
    rgiViewStyle = new QToolButton;
    rgiViewStyle->setObjectName(QStringLiteral("rgiViewStyle"));
    rgiViewStyle->setText(tr("Color"));
    rgiViewStyle->setToolTip(tr("Color"));
    rgiViewStyle->setPopupMode(QToolButton::InstantPopup);
    auto *styles = new QMenu(rgiViewStyle);
    styles->addActions(ViewStyles->actions());
    rgiViewStyle->setMenu(styles);
    bmbSettings->AddLargeButton(rgiViewStyle);

    rtWindows = Ribbon->AddTab(QStringLiteral("rtWindows"), tr("Windows"));
    bmbWindowsMDI = rtWindows->AddGroup(QStringLiteral("bmbWindowsMDI"), tr("MDI Windows"));
    bmbWindowsMDI->AddLargeButton(actWindowCloseAll);
    bmbWindowsMDI->AddSeparator();
    bmbWindowsMDI->AddLargeButton(actWindowTileHoriz);
    bmbWindowsMDI->AddLargeButton(actWindowTileVert);
    bmbWindowsMDI->AddLargeButton(actWindowCascade);
    bmbWindowsMDI->AddSmallButton(actWindowMax);
    bmbWindowsMDI->AddSmallButton(actWindowMin);

    rtHelp = Ribbon->AddTab(QStringLiteral("rtHelp"), tr("Help"));
    bmbHelp = rtHelp->AddGroup(QStringLiteral("bmbHelp"), tr("Help"));
    bmbHelp->AddLargeButton(actAppAbout);
    bmbHelp->AddLargeButton(actAppHelp);
    bmbHelp->AddLargeButton(actSupportOnline);
}

// ---- Dynamic buttons --------------------------------------------------------------------------------------------

void TFormMainQuarvel::RebuildScaleButtons()
{
    // The old buttons go first, so a repeated call does not add duplicates, and the group ends up
    // empty when there is no source of scales.
    bmbScales->RemoveButtons();
    if (!ActiveScales)
        return;
    for (const TScaleButtonInfo &scale : ActiveScales()) {
        auto *button = new QToolButton;
        button->setObjectName(QStringLiteral("ScaleButton%1").arg(scale.Id));
        button->setText(scale.Name);
        button->setToolTip(scale.Description);
        button->setIcon(Icon(scale.AutomatWeighing ? QStringLiteral("scale_automatic") : QStringLiteral("scale")));
        button->setProperty(ButtonTag, scale.Id);
        // The state is worked out once, here. Reading m_barsDisabled keeps a rebuild after
        // DisableAllBars from bringing live buttons back before ApplyAccessRights clears the flag.
        button->setEnabled(ScaleWindowFactory && !m_barsDisabled);
        // The id is copied because the lambda runs long after the loop, when the list element that
        // the reference names is gone.
        const int id = scale.Id;
        connect(button, &QToolButton::clicked, this, [this, id] { ScaleButtonClick(id); });
        bmbScales->AddLargeButton(button);
    }
}

void TFormMainQuarvel::RebuildElementButtons()
{
    bmbElements->RemoveButtons(1); // "All elements" stays
    if (!ElementTypes)
        return;
    // These buttons have no row in the action table, so the conditions are gathered here.
    // ApplyAccessRights and DisableAllBars overwrite the result later.
    const bool enabled = !m_barsDisabled && ElementListOpener && TAccessCheck::RightLevel(ElementsRight) >= 8;
    for (const auto &[id, name] : ElementTypes()) {
        auto *button = new QToolButton;
        button->setObjectName(QStringLiteral("ElementButton%1").arg(id));
        button->setText(name);
        button->setToolTip(FormatMessage(strtxtFormMain005, name));
        button->setIcon(Icon(QStringLiteral("element_type")));
        button->setProperty(ButtonTag, id);
        button->setEnabled(enabled);
        // A name from a structured binding cannot be captured by a lambda before C++20, hence the
        // plain copy.
        const int typeId = id;
        connect(button, &QToolButton::clicked, this, [this, typeId] { ElementButtonClick(typeId); });
        bmbElements->AddLargeButton(button);
    }
}

void TFormMainQuarvel::RebuildReportButtons()
{
    bmbReportsCustom->RemoveButtons();
    TReportsInterface *reports = TReportsInterface::Installed();
    if (!reports)
        return;
    const bool enabled = !m_barsDisabled && TAccessCheck::RightLevel(ReportsRight) >= 8;
    for (const TReportTemplateInfo &report : reports->GetTemplates()) {
        // A template not marked as default gets no button here.
        if (!report.IsDefault)
            continue;
        auto *button = new QToolButton;
        button->setObjectName(QStringLiteral("ReportButton%1").arg(report.Id));
        button->setText(report.Name);
        button->setToolTip(report.Name);
        button->setIcon(Icon(QStringLiteral("report")));
        button->setProperty(ButtonTag, report.Id);
        button->setEnabled(enabled);
        // The button has two parts: its face runs the preview through clicked, and its arrow opens
        // the menu with the two shared actions.
        button->setPopupMode(QToolButton::MenuButtonPopup);
        auto *menu = new QMenu(button);
        menu->setObjectName(QStringLiteral("pmReport"));
        // The menu does not take the actions over. They belong to the main window and outlive the
        // buttons, which a rebuild removes together with their menus.
        menu->addAction(actReport);
        menu->addAction(actReportExcel);
        button->setMenu(menu);
        // aboutToShow comes before an entry can be chosen, so the template is known in time. For
        // template 12, opening the menu sets PopupReportTemplateId to 12, and choosing Excel then
        // calls RunCustomReportExcel with null, which runs RunCustomReport(12, ReportExcel).
        connect(menu, &QMenu::aboutToShow, this, [this, button] { pmReportPopup(button); });
        connect(button, &QToolButton::clicked, this, [this, button] { ReportButtonClick(button); });
        bmbReportsCustom->AddLargeButton(button);
    }
}

// ---- Rights -----------------------------------------------------------------------------------------------------

bool TFormMainQuarvel::CheckRight(int right) const
{
    // A refusal shows a warning, so this belongs in the handling of a click. To set enabled states
    // use RowAllowed, which makes the same comparison silently.
    if (right <= 0 || TAccessCheck::RightLevel(right) >= AccessViewLevel)
        return true;
    ShowWarningMessage(strtxtFormMain006);
    return false;
}

bool TFormMainQuarvel::RowAllowed(const TActionRow &row) const
{
    // A row marked RightOnlyConnected is open to everyone while there is no connection. This keeps
    // the settings reachable when the database cannot be.
    if (row.Right <= 0 || (row.RightOnlyConnected && !IsConnected()))
        return true;
    return TAccessCheck::RightLevel(row.Right) >= AccessViewLevel;
}

bool TFormMainQuarvel::RowReady(const TActionRow &row) const
{
    // A readiness test, where there is one, decides alone and the opener is not looked at. That is
    // why RunRow tests the opener once more before calling it.
    if (row.Ready)
        return row.Ready();
    return bool(row.Opener);
}

// The right is checked again at the click, because the enabled state dates from the last
// ApplyAccessRights and the rights may have changed since. A missing right gives a warning; a row
// that is not ready is passed over in silence.
void TFormMainQuarvel::RunRow(QAction *action)
{
    const TActionRow *row = Row(action);
    if (!row)
        return;
    const bool checkRight = row->Right > 0 && !(row->RightOnlyConnected && !IsConnected());
    if (checkRight && !CheckRight(row->Right))
        return;
    // Both tests are needed: a row can be ready by its own test and still have an empty opener,
    // and calling an empty std::function throws.
    if (RowReady(*row) && row->Opener)
        row->Opener();
}

// The groups that DisableAllBars switches off. The settings, windows and help groups are left out
// and so stay usable; a new group that works on the database belongs in this list.
QList<TRibbonGroup *> TFormMainQuarvel::DataBars() const
{
    return {bmbScales, bmbManaging, bmbElements, bmbWeightings, bmbReports, bmbReportsCustom};
}

// Sets the enabled state of the whole table and then of the dynamic buttons, which have no rows.
// It also ends the state begun by DisableAllBars, so buttons rebuilt from now on may come enabled.
void TFormMainQuarvel::ApplyAccessRights()
{
    m_barsDisabled = false;
    for (const TActionRow &row : m_rows)
        row.Action->setEnabled(RowAllowed(row) && RowReady(row));
    const bool reports = TAccessCheck::RightLevel(ReportsRight) >= AccessViewLevel;
    for (QToolButton *button : bmbReportsCustom->Buttons())
        button->setEnabled(reports);
    const bool elements = TAccessCheck::RightLevel(ElementsRight) >= AccessViewLevel && bool(ElementListOpener);
    // The "All elements" button follows its default action, whose state the loop over the rows has
    // just set. The buttons without an action are the ones made per element type.
    for (QToolButton *button : bmbElements->Buttons())
        if (!button->defaultAction())
            button->setEnabled(elements);
    for (QToolButton *button : bmbScales->Buttons())
        button->setEnabled(bool(ScaleWindowFactory));
}

void TFormMainQuarvel::DisableAllBars()
{
    // The flag outlasts this call: the Rebuild methods read it, so buttons created later come
    // disabled too.
    m_barsDisabled = true;
    for (TRibbonGroup *bar : DataBars()) {
        for (QToolButton *button : bar->Buttons()) {
            // A tool button takes its enabled state from its default action. Disabling the action
            // also switches it off in other places that show it, such as a menu or a shortcut.
            if (QAction *action = button->defaultAction())
                action->setEnabled(false);
            else
                button->setEnabled(false);
        }
    }
    // The report menu's actions live in the buttons' menus.
    actReport->setEnabled(false);
    actReportExcel->setEnabled(false);
    // Settings stay reachable, so that the database location can be corrected.
    if (const TActionRow *row = Row(actSettings))
        actSettings->setEnabled(RowReady(*row));
}

// ---- Scales and elements ----------------------------------------------------------------------------------------

void TFormMainQuarvel::ScaleButtonClick(int scaleId)
{
    // The scale is looked up again at the click, so the window gets the current name and weighing
    // mode and not those from when the button was built. If it can no longer be found, nothing
    // opens.
    TScaleButtonInfo scale;
    if (FindScale && FindScale(scaleId, scale))
        OpenScaleWindow(scale.Id, scale.Name, scale.AutomatWeighing);
}

// Keeps one window per scale: an open child with the same scale id is brought forward, and the
// factory is asked only when there is none. Children of other kinds fail the cast and are passed
// over.
void TFormMainQuarvel::OpenScaleWindow(int scaleId, const QString &caption, bool automatic)
{
    for (QWidget *child : MDIChildren()) {
        auto *window = qobject_cast<TFormAncestorForScale *>(child);
        if (window && window->GetScaleId() == scaleId) {
            ShowMDIChild(window);
            return;
        }
    }
    if (!ScaleWindowFactory)
        return;
    // The factory may return null, in which case nothing is shown.
    if (TFormAncestorForScale *window = ScaleWindowFactory(scaleId, caption, automatic))
        window->show();
}

// These buttons bypass RunRow, so the right and the opener are checked here.
void TFormMainQuarvel::ElementButtonClick(int elementTypeId)
{
    if (!CheckRight(ElementsRight))
        return;
    if (ElementListOpener)
        ElementListOpener(elementTypeId);
}

// ---- Reports ----------------------------------------------------------------------------------------------------

void TFormMainQuarvel::pmReportPopup(QToolButton *button)
{
    // Clearing first means that a null button leaves no template behind, and the menu's actions
    // then do nothing.
    PopupReportTemplateId = 0;
    if (button)
        PopupReportTemplateId = Tag(button);
}

void TFormMainQuarvel::ReportButtonClick(QToolButton *button)
{
    // A click on a button's face brings the button and its tag; the shared menu action brings null
    // and falls back on the template remembered by pmReportPopup.
    RunCustomReport(button ? Tag(button) : PopupReportTemplateId, ReportPreview);
}

void TFormMainQuarvel::RunCustomReportExcel(QToolButton *button)
{
    RunCustomReport(button ? Tag(button) : PopupReportTemplateId, ReportExcel);
}

void TFormMainQuarvel::ReportCreatorExecute()
{
    // The clock is read once, so both ends fall on the same day even around midnight. The dialog
    // is offered today from 00:00:00.001 to 23:59:59.
    const QDate today = TClock::Default()->Now().date();
    if (ReportCreatorDialog)
        ReportCreatorDialog(this, QDateTime(today, QTime(0, 0, 0, 1)), QDateTime(today, QTime(23, 59, 59)));
}

void TFormMainQuarvel::ReportTemplatesExecute()
{
    // The dialog gets the marker's address and reports through its Tag: a value other than 0 means
    // that the templates changed and the buttons must be built again.
    TItemObject changeMarker;
    if (ReportTemplatesDialog)
        ReportTemplatesDialog(this, &changeMarker);
    if (changeMarker.Tag != 0)
        RebuildReportButtons();
}

// Runs one template: its criteria are applied, the user may be asked for other dates, then the
// fields are loaded and the output is made. The criteria live in the reports object shared by all
// runs, so they are cleared at the end even when the user cancels or lacks the right.
void TFormMainQuarvel::RunCustomReport(int templateId, TReportOutput output)
{
    if (templateId <= 0)
        return;
    TReportsInterface *reports = TReportsInterface::Installed();
    // Report buttons rebuilt after the login come enabled: the run checks the right itself.
    if (reports && CheckRight(ReportsRight)) {
        // Must come before the date type is read, since that and the dates below are taken from
        // the criteria the template sets.
        reports->ApplyTemplateCriteria(templateId);
        const int dateType = reports->CriteriaDateType();
        bool cancelled = false;
        TReportTemplateInfo found;
        // Date type 2 is a single date and 3 a range; other types run without a question.
        // FindTemplate fills found, so it has to stand before the test of IsChangeable.
        if ((dateType == 2 || dateType == 3) && reports->FindTemplate(templateId, found) && found.IsChangeable) {
            TItemDates dates;
            if (dateType == 2) {
                dates.SetItemDate1(reports->CriteriaCustomDate().startOfDay());
            } else {
                dates.SetItemDate1(reports->CriteriaDateStart());
                dates.SetItemDate2(reports->CriteriaDateStop());
                dates.SetHasRange(true);
            }
            // Without a dialog the run counts as cancelled, so a template with changeable dates is
            // never run on dates the user had no chance to confirm.
            if (!DatesDialog || DatesDialog(this, &dates) != TFormDatesItem::ResultOk) {
                cancelled = true;
            } else {
                if (dateType == 2)
                    reports->SetCriteriaCustomDate(dates.ItemDate1().date());
                else
                    reports->SetCriteriaDateRange(dates.ItemDate1(), dates.ItemDate2());
                // Handles waiting events, such as the repaint of the area the dialog covered,
                // before the report starts. Other slots may run at this point too.
                QCoreApplication::processEvents();
            }
        }
        if (!cancelled) {
            reports->LoadReportFields();
            reports->ApplyTemplateFields(templateId);
            const TResultRec result = output == ReportPreview ? reports->ShowReport() : reports->ExportToExcel();
            // A failure without a message ends silently.
            if (!result.Ok && !result.Message.isEmpty())
                ShowWarningMessage(result.Message);
        }
    }
    if (reports)
        reports->ClearCriteria();
    // Forgets the remembered template, so a later call without a button cannot repeat this one by
    // accident.
    PopupReportTemplateId = 0;
}

// ---- Settings, colours, help ------------------------------------------------------------------------------------

void TFormMainQuarvel::SettingsExecute()
{
    if (!SettingsDialog)
        return;
    // The settings open only when no child is left. The user is asked first, and answering no
    // leaves the children as they are.
    if (!MDIClient->subWindowList().isEmpty()) {
        if (!AskQuestion(strtxtFormMain004))
            return;
        // A child that refuses to close keeps the settings closed.
        if (!CloseChildren(false))
            return;
    }
    // A true result means that the scales may differ now, so their buttons are built again.
    if (SettingsDialog())
        RebuildScaleButtons();
}

// Triggers the action instead of calling SetScheme, so a scheme set by name takes the same path as
// a click: RunRow, then SetScheme. Triggering works for the already checked colour as well.
void TFormMainQuarvel::ApplyColorSchema(const QString &name)
{
    switch (ColorSchemeFromName(name)) {
    case TColorScheme::Black:
        actViewStyleBlack->trigger();
        break;
    case TColorScheme::Silver:
        actViewStyleSilver->trigger();
        break;
    case TColorScheme::Blue:
        actViewStyleBlue->trigger();
        break;
    }
}

void TFormMainQuarvel::SetScheme(TColorScheme scheme)
{
    m_scheme = scheme;
    setPalette(ColorSchemePalette(scheme));
    const QString sheet = ColorSchemeStyleSheet(scheme);
    // The style sheet goes on the ribbon and the status bar, not on the main window, because a
    // sheet set there would pass on to the MDI children.
    menuWidget()->setStyleSheet(sheet);
    ribbonStatusBar->setStyleSheet(sheet);
    // darker(110) divides the brightness by 1.1, so a value of 110 becomes 100 and the area stands
    // out a little from the palette's dark colour.
    MDIClient->setBackground(ColorSchemePalette(scheme).color(QPalette::Dark).darker(110));
    QAction *action = scheme == TColorScheme::Black    ? actViewStyleBlack
                      : scheme == TColorScheme::Silver ? actViewStyleSilver
                                                       : actViewStyleBlue;
    // setChecked does not emit triggered, so this does not lead back into SetScheme. It is needed
    // when the scheme is set without a click on its action.
    action->setChecked(true);
    rgiViewStyle->setIcon(QIcon(ColorSchemeIcon(scheme)));
    TManagerSettings::Instance()->Settings->SetColorSchemaName(ColorSchemeName(scheme));
}

void TFormMainQuarvel::HelpExecute()
{
    const int language = TManagerSettings::Instance()->Settings->IdLanguage();
    // Language 3 gets the German manual and every other id the Polish one, so id 2 opens
    // Manual_PL.pdf.
    const QString file = language == 3 ? QStringLiteral("help/Manual_DE.pdf") : QStringLiteral("help/Manual_PL.pdf");
    THelpFunctions::OpenFile(THelpFunctions::GetProgramFolder() + file);
}

void TFormMainQuarvel::SupportExecute()
{
    const int language = TManagerSettings::Instance()->Settings->IdLanguage();
    QString file;
    switch (language) {
    case 1:
        file = QStringLiteral("support/QS_PL.exe");
        break;
    case 2:
        file = QStringLiteral("support/QS_EN.exe");
        break;
    case 3:
        file = QStringLiteral("support/QS_DE.exe");
        break;
    default:
        // A language without a support program of its own opens nothing; unlike the manual, there
        // is no fallback.
        return;
    }
    // The folder and the file name are joined as they are, so GetProgramFolder has to end with a
    // separator.
    THelpFunctions::OpenFile(THelpFunctions::GetProgramFolder() + file);
}
