#include "frmMainQuarvel.h"

#include "cItemDates.h"
#include "cManagerAccessGroups.h"
#include "cManagerCamera.h"
#include "cManagerChartWeightingList.h"
#include "cManagerCustomElement.h"
#include "cManagerCustomScale.h"
#include "cManagerCustomTerminal.h"
#include "cManagerDLL.h"
#include "cManagerDictionaries.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerElements.h"
#include "cManagerLanguages.h"
#include "cManagerLicence.h"
#include "cManagerMeasurers.h"
#include "cManagerPhotoWeightingList.h"
#include "cManagerReceipt.h"
#include "cManagerReports.h"
#include "cManagerScales.h"
#include "cManagerSeries.h"
#include "cManagerSettings.h"
#include "cManagerTerminals.h"
#include "cManagerTrellLCD.h"
#include "cManagerUsers.h"
#include "cManagerWeightingList.h"
#include "cManagerWeightingSeries.h"
#include "cManagerWeightingTypes.h"
#include "frmAbout.h"
#include "frmAccessRights.h"
#include "frmAppClosing.h"
#include "frmAppMessages.h"
#include "frmDatesItem.h"
#include "frmDictionaries.h"
#include "frmDictionaryItem.h"
#include "frmElementTypes.h"
#include "frmLogin.h"
#include "frmReportCreator.h"
#include "frmReportTemplates.h"
#include "frmSeries.h"
#include "frmUsers.h"
#include "frmWeighting.h"
#include "frmWeightingList.h"
#include "frmWeightingSeries.h"
#include "frmWeightingTypes.h"
#include "uAccessCheck.h"
#include "uAncestorForMDIChild.h"
#include "uAncestorForScale.h"
#include "uClock.h"
#include "uConnectionFb.h"
#include "uFormatMessage.h"
#include "uFrmResource.h"
#include "uHelpFunctions.h"
#include "uReportsInterface.h"
#include "uRibbon.h"
#include "uRibbonForm.h"
#include "uSaveFileDialog.h"
#include "uTimer.h"
#include "uTypes.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace {

// The right the report runs and the element list need.
constexpr int ReportsRight = RightReports;
constexpr int ElementsRight = RightElements;
// The sub-window size last allowed in the normal state.
const char *const LastNormalSize = "quarvelLastNormalSize";
const char *const ResizeCheck = "quarvelResizeCheck";
const char *const ButtonTag = "quarvelTag";

QIcon Icon(const QString &name)
{
    return QIcon(QStringLiteral(":/icons/%1.png").arg(name));
}

int Tag(const QObject *object)
{
    return object ? object->property(ButtonTag).toInt() : 0;
}

} // namespace

TFormMainQuarvel::TFormMainQuarvel(QWidget *parent)
    : QMainWindow(parent)
    , DatesDialog(&TFormDatesItem::Execute)
    , ReportCreatorDialog(&TFormReportCreator::Execute)
    , ReportTemplatesDialog(&TFormReportTemplates::Execute)
{
    ElementTypes = [] {
        QList<QPair<int, QString>> types;
        for (const TElementType *elementType : TManagerElemAttribTypes::Instance()->GetElementTypes())
            types.append({elementType->Id(), elementType->Name()});
        return types;
    };
    setObjectName(QStringLiteral("frmMainQuarvel"));
    setWindowTitle(THelpFunctions::GetTitleWithVersion());
    setWindowIcon(Icon(QStringLiteral("scale")));
    setMinimumSize(500, 400);

    MDIClient = new QMdiArea(this);
    MDIClient->setObjectName(QStringLiteral("MDIClient"));
    MDIClient->setViewMode(QMdiArea::SubWindowView);
    MDIClient->setActivationOrder(QMdiArea::StackingOrder);
    setCentralWidget(MDIClient);
    connect(MDIClient, &QMdiArea::subWindowActivated, this, &TFormMainQuarvel::SubWindowActivated);

    ActiveScales = [] {
        QList<TScaleButtonInfo> buttons;
        for (const TScale *scale : TManagerScales::Instance()->GetActiveScales())
            buttons.append(
                {scale->Id(), scale->Name(), scale->Description(), scale->AutomatWeighing(), scale->AutoStart()});
        return buttons;
    };
    FindScale = [](int scaleId, TScaleButtonInfo &info) {
        const TScale *scale = TManagerScales::Instance()->FindScale(scaleId);
        if (scale)
            info = {scale->Id(), scale->Name(), scale->Description(), scale->AutomatWeighing(), scale->AutoStart()};
        return scale != nullptr;
    };

    BuildActions();
    // The management windows: list windows in the frame, the type editors modally.
    SetOpener(actManagingDictionaries, [] { TFormDictionaries::Instance()->show(); });
    SetOpener(actManagingUsers, [] { TFormUsers::Instance()->show(); });
    SetOpener(actManagingAccess, [] { TFormAccessRights::Instance()->show(); });
    SetOpener(actManagingElemTypes, [this] { TFormElementTypes::Instance()->ShowModal(this); });
    SetOpener(actManagingWeightTypes, [this] { TFormWeightingTypes::Instance()->ShowModal(this); });
    SetOpener(actManagingSeries, [] { TFormSeries::Instance()->show(); });
    SetOpener(actWeightingsSeries, [] {
        TFormWeightingSeries *series = TFormWeightingSeries::Instance();
        series->show();
        series->raise();
    });
    SetOpener(actReportCreator, [this] { ReportCreatorExecute(); });
    SetOpener(actReportTemplates, [this] { ReportTemplatesExecute(); });
    // The weighings list opens a weighing in the viewer, modally over this window.
    TFormWeightingList::WeighingOpener = [this](int weighingId) { TFormWeighting::Execute(weighingId, this); };
    OpenDictionaryItem = [this](int itemId, int dictionaryId) {
        return TFormDictionaryItem::Execute(this, itemId, dictionaryId);
    };
    BuildRibbon();
    BuildStatusBar();
    resize(1024, 768);
    ConnectSettingsFileUsers(this);
    TMainFormInterface::Register(this);
    // The report manager is made now: the weighing series data builds its reports through it.
    TManagerReports::Instance()->SaveFileChooser = [this](const QString &title, const QString &filter,
                                                          const QString &proposedName) {
        return ChooseSaveFileName(this, title, filter.split(QStringLiteral(";;")), proposedName);
    };

    TimerShowScales = new TTimer(ShowScalesDefaultMs, nullptr, this);
    TimerShowScales->setObjectName(QStringLiteral("TimerShowScales"));
    TimerShowScales->SetSingleShot(true);
    connect(TimerShowScales, &TTimer::timeout, this, &TFormMainQuarvel::TimerShowScalesTimer);
    LoginDialog = [this](int mode) {
        return TFormLogin::Execute(mode == TFormLogin::ModeAfterMinimize ? nullptr : this, mode);
    };

    SetScheme(ColorSchemeFromName(TManagerSettings::Instance()->Settings->ColorSchemaName()));
    Ribbon->SetActiveTab(rtScales);
    RebuildElementButtons();
    RebuildReportButtons();
    // The language is set before this window exists; the lists follow it once.
    TManagerSettings::Instance()->RefreshLookupLists();
    UpdateStatusBar();
}

TFormMainQuarvel::~TFormMainQuarvel()
{
    // Children go first, while the frame they report to still stands.
    disconnect(MDIClient, nullptr, this, nullptr);
    Unmerge(false);
    for (QMdiSubWindow *window : MDIClient->subWindowList())
        delete window;
    if (TMainFormInterface::Registered() == this)
        TMainFormInterface::Register(nullptr);
    TFormWeightingList::WeighingOpener = {};
    FreeManagers();
    // The closing window stays until the very end.
    delete m_closingWindow.data();
}

void FreeManagers()
{
    // The connection goes first: nothing may use the database afterwards. A manager that later joins the program
    // takes its place in this order. The weighings list's open query ends before it.
    FreeManagerWeightingList();
    FreeManagerChartWeightingList();
    FreeManagerPhotoWeightingList();
    FreeConnectionFb();
    FreeManagerSettings();
    FreeManagerScales();
    FreeManagerMeasurers();
    FreeManagerUsers();
    FreeManagerDictionaries();
    FreeManagerElemAttribTypes();
    FreeManagerElements();
    FreeManagerCustomElement();
    FreeManagerAccessGroups();
    FreeManagerWeightingTypes();
    FreeManagerCustomScale();
    FreeManagerLicence();
    FreeManagerReports();
    FreeManagerReceipt();
    FreeManagerTerminals();
    FreeManagerCustomTerminal();
    FreeManagerLanguages();
    FreeManagerCamera();
    FreeManagerSeries();
    FreeManagerWeightingSeries();
    FreeManagerTrellLCD();

    // The SQL console library goes last of all, after the connection, while the application object still exists.
    FreeManagerDLL();
}

void TFormMainQuarvel::ConnectSettingsFileUsers(QObject *context)
{
    const auto handOver = [](const QString &path) {
        TManagerScales::Instance()->SetSettingsFile(path);
        TManagerCustomTerminal::Instance()->SetSettingsFile(path);
    };
    // The program loads its settings before this window exists: the path given then is handed over at once.
    TManagerSettings *settings = TManagerSettings::Instance();
    if (!settings->FileName().isEmpty())
        handOver(settings->FileName());
    QObject::connect(settings, &TManagerSettings::settingsFileChanged, context, handOver);
}

// ---- Building --------------------------------------------------------------------------------------------------

QAction *TFormMainQuarvel::NewAction(const QString &name, const QString &caption, const QString &icon)
{
    auto *action = new QAction(Icon(icon), caption, this);
    action->setObjectName(name);
    action->setToolTip(caption);
    return action;
}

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

TFormMainQuarvel::TActionRow *TFormMainQuarvel::Row(QAction *action)
{
    for (TActionRow &row : m_rows)
        if (row.Action == action)
            return &row;
    return nullptr;
}

void TFormMainQuarvel::SetOpener(QAction *action, std::function<void()> opener)
{
    if (TActionRow *row = Row(action))
        row->Opener = std::move(opener);
}

void TFormMainQuarvel::BuildActions()
{
    actSettings = NewAction(QStringLiteral("actSettings"), tr("Settings"), QStringLiteral("settings"));
    actViewStyleBlue = NewAction(QStringLiteral("actViewStyleBlue"), tr("Blue"), QStringLiteral("scheme_blue"));
    actViewStyleBlack = NewAction(QStringLiteral("actViewStyleBlack"), tr("Black"), QStringLiteral("scheme_black"));
    actViewStyleSilver = NewAction(QStringLiteral("actViewStyleSilver"), tr("Silver"), QStringLiteral("scheme_silver"));
    actAppClose = NewAction(QStringLiteral("actAppClose"), tr("Close program"), QStringLiteral("close"));
    actAppClose->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    actAppClose->setShortcutContext(Qt::ApplicationShortcut);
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
    ViewStyles->setExclusive(true);
    for (QAction *style : {actViewStyleBlue, actViewStyleBlack, actViewStyleSilver}) {
        style->setCheckable(true);
        ViewStyles->addAction(style);
    }

    // The one action table: right, opener and whether the opener's target is there.
    AddRow(
        actSettings, RightSettings, [this] { SettingsExecute(); }, [this] { return bool(SettingsDialog); }, true);
    AddRow(actViewStyleBlue, 0, [this] { SetScheme(TColorScheme::Blue); });
    AddRow(actViewStyleBlack, 0, [this] { SetScheme(TColorScheme::Black); });
    AddRow(actViewStyleSilver, 0, [this] { SetScheme(TColorScheme::Silver); });
    AddRow(actAppClose, 0, [this] { close(); });
    AddRow(actManagingUsers, RightUsers, {});
    AddRow(actManagingDictionaries, RightDictionaries, {});
    AddRow(actManagingAccess, RightAccessRights, {});
    AddRow(actManagingElemTypes, RightElementTypes, {});
    AddRow(actManagingWeightTypes, RightWeighingTypes, {});
    AddRow(actManagingSeries, RightMeasurementSeries, {});
    AddRow(actTerminalList, RightTerminals, {});
    AddRow(
        actElements, ElementsRight, [this] { ElementListOpener(0); }, [this] { return bool(ElementListOpener); });
    AddRow(actWeightings, RightWeighings, {});
    AddRow(actWeightingsSeries, RightWeighingSeriesView, {});
    AddRow(actReportCreator, ReportsRight, {});
    AddRow(actReportTemplates, ReportsRight, {});
    AddRow(
        actReport, ReportsRight, [this] { ReportButtonClick(nullptr); },
        [] { return TReportsInterface::Installed() != nullptr; });
    AddRow(
        actReportExcel, ReportsRight, [this] { RunCustomReportExcel(nullptr); },
        [] { return TReportsInterface::Installed() != nullptr; });
    AddRow(actWindowTileHoriz, 0, [this] { Arrange([this] { TileRows(); }); });
    AddRow(actWindowTileVert, 0, [this] { Arrange([this] { TileColumns(); }); });
    AddRow(actWindowCascade, 0, [this] { Arrange([this] { MDIClient->cascadeSubWindows(); }); });
    AddRow(actWindowMax, 0, [this] {
        const QList<QMdiSubWindow *> order = WindowOrder();
        if (!order.isEmpty())
            order.first()->showMaximized();
    });
    AddRow(actWindowMin, 0, [this] {
        for (QMdiSubWindow *window : WindowOrder())
            window->showMinimized();
    });
    AddRow(actWindowCloseAll, 0, [this] { CloseChildren(false); });
    AddRow(actAppAbout, 0, [this] { TFormAbout::Execute(this); });
    AddRow(actAppHelp, 0, [this] { HelpExecute(); });
    AddRow(actSupportOnline, 0, [this] { SupportExecute(); });
}

void TFormMainQuarvel::BuildRibbon()
{
    auto *top = new QWidget(this);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    Ribbon = new TRibbon(top);
    topLayout->addWidget(Ribbon);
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

void TFormMainQuarvel::BuildStatusBar()
{
    ribbonStatusBar = new QStatusBar(this);
    ribbonStatusBar->setObjectName(QStringLiteral("ribbonStatusBar"));
    ribbonStatusBar->setSizeGripEnabled(true);
    setStatusBar(ribbonStatusBar);

    auto *database = new QWidget(ribbonStatusBar);
    auto *databaseLayout = new QHBoxLayout(database);
    databaseLayout->setContentsMargins(4, 0, 0, 0);
    databaseLayout->setSpacing(0);
    auto *image = new QLabel(database);
    image->setObjectName(QStringLiteral("StatusPanelDatabaseImage"));
    databaseLayout->addWidget(image);
    StatusPanelDatabase = new QLabel(database);
    StatusPanelDatabase->setObjectName(QStringLiteral("StatusPanelDatabase"));
    databaseLayout->addWidget(StatusPanelDatabase);
    ribbonStatusBar->addWidget(database);

    StatusPanelUser = new QLabel(ribbonStatusBar);
    StatusPanelUser->setObjectName(QStringLiteral("StatusPanelUser"));
    ribbonStatusBar->addWidget(StatusPanelUser);

    bmbWindows = new QToolBar(tr("Windows"), ribbonStatusBar);
    bmbWindows->setObjectName(QStringLiteral("bmbWindows"));
    bmbWindows->setIconSize(QSize(16, 16));
    bmbWindows->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bmbWindows->setMovable(false);
    bmbWindows->setFloatable(false);
    ribbonStatusBar->addWidget(bmbWindows, 1);

    StatusPanelEmpty = new QLabel(ribbonStatusBar);
    StatusPanelEmpty->setObjectName(QStringLiteral("StatusPanelEmpty"));
    ribbonStatusBar->addWidget(StatusPanelEmpty);
}

// ---- Dynamic buttons --------------------------------------------------------------------------------------------

void TFormMainQuarvel::RebuildScaleButtons()
{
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
        button->setEnabled(ScaleWindowFactory && !m_barsDisabled);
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
    const bool enabled = !m_barsDisabled && ElementListOpener && TAccessCheck::RightLevel(ElementsRight) >= 8;
    for (const auto &[id, name] : ElementTypes()) {
        auto *button = new QToolButton;
        button->setObjectName(QStringLiteral("ElementButton%1").arg(id));
        button->setText(name);
        button->setToolTip(FormatMessage(strtxtFormMain005, name));
        button->setIcon(Icon(QStringLiteral("element_type")));
        button->setProperty(ButtonTag, id);
        button->setEnabled(enabled);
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
        if (!report.IsDefault)
            continue;
        auto *button = new QToolButton;
        button->setObjectName(QStringLiteral("ReportButton%1").arg(report.Id));
        button->setText(report.Name);
        button->setToolTip(report.Name);
        button->setIcon(Icon(QStringLiteral("report")));
        button->setProperty(ButtonTag, report.Id);
        button->setEnabled(enabled);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        auto *menu = new QMenu(button);
        menu->setObjectName(QStringLiteral("pmReport"));
        menu->addAction(actReport);
        menu->addAction(actReportExcel);
        button->setMenu(menu);
        connect(menu, &QMenu::aboutToShow, this, [this, button] { pmReportPopup(button); });
        connect(button, &QToolButton::clicked, this, [this, button] { ReportButtonClick(button); });
        bmbReportsCustom->AddLargeButton(button);
    }
}

// ---- Rights -----------------------------------------------------------------------------------------------------

bool TFormMainQuarvel::IsConnected() const
{
    const TConnectionFb *connection = TConnectionFb::AccessInstance(TConnectionFb::RequestGet);
    return connection && connection->IsOpen();
}

bool TFormMainQuarvel::CheckRight(int right) const
{
    if (right <= 0 || TAccessCheck::RightLevel(right) >= AccessViewLevel)
        return true;
    ShowWarningMessage(strtxtFormMain006);
    return false;
}

bool TFormMainQuarvel::RowAllowed(const TActionRow &row) const
{
    if (row.Right <= 0 || (row.RightOnlyConnected && !IsConnected()))
        return true;
    return TAccessCheck::RightLevel(row.Right) >= AccessViewLevel;
}

bool TFormMainQuarvel::RowReady(const TActionRow &row) const
{
    if (row.Ready)
        return row.Ready();
    return bool(row.Opener);
}

void TFormMainQuarvel::RunRow(QAction *action)
{
    const TActionRow *row = Row(action);
    if (!row)
        return;
    const bool checkRight = row->Right > 0 && !(row->RightOnlyConnected && !IsConnected());
    if (checkRight && !CheckRight(row->Right))
        return;
    if (RowReady(*row) && row->Opener)
        row->Opener();
}

QList<TRibbonGroup *> TFormMainQuarvel::DataBars() const
{
    return {bmbScales, bmbManaging, bmbElements, bmbWeightings, bmbReports, bmbReportsCustom};
}

void TFormMainQuarvel::ApplyAccessRights()
{
    m_barsDisabled = false;
    for (const TActionRow &row : m_rows)
        row.Action->setEnabled(RowAllowed(row) && RowReady(row));
    const bool reports = TAccessCheck::RightLevel(ReportsRight) >= AccessViewLevel;
    for (QToolButton *button : bmbReportsCustom->Buttons())
        button->setEnabled(reports);
    const bool elements = TAccessCheck::RightLevel(ElementsRight) >= AccessViewLevel && bool(ElementListOpener);
    for (QToolButton *button : bmbElements->Buttons())
        if (!button->defaultAction())
            button->setEnabled(elements);
    for (QToolButton *button : bmbScales->Buttons())
        button->setEnabled(bool(ScaleWindowFactory));
}

void TFormMainQuarvel::DisableAllBars()
{
    m_barsDisabled = true;
    for (TRibbonGroup *bar : DataBars()) {
        for (QToolButton *button : bar->Buttons()) {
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

// ---- Status bar -------------------------------------------------------------------------------------------------

void TFormMainQuarvel::UpdateStatusBar()
{
    const bool connected = IsConnected();
    const bool local = TManagerSettings::Instance()->Settings->DbIsLocal();
    StatusPanelDatabase->setText(FormatMessage(QStringLiteral("%s - %s"), local ? strtxtFormMain010 : strtxtFormMain011,
                                               connected ? strtxtFormMain001 : strtxtFormMain002));
    if (auto *image = findChild<QLabel *>(QStringLiteral("StatusPanelDatabaseImage")))
        image->setPixmap(Icon(connected ? QStringLiteral("db_on") : QStringLiteral("db_off")).pixmap(16, 16));
    const QString user = connected && CurrentUserName ? CurrentUserName() : QString();
    StatusPanelUser->setText(user.isEmpty() ? strtxtFormMain003 : user);
}

// ---- Life cycle -------------------------------------------------------------------------------------------------

bool TFormMainQuarvel::UserLoggedIn()
{
    return TManagerUsers::CurrentUserId() > 0;
}

void TFormMainQuarvel::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!PostStartStepOnShow || m_startPosted)
        return;
    // The start step runs once the window is on screen.
    m_startPosted = true;
    QMetaObject::invokeMethod(this, &TFormMainQuarvel::WMStartUp, Qt::QueuedConnection);
}

void TFormMainQuarvel::WMStartUp()
{
    if (m_startStepDone)
        return;
    m_startStepDone = true;
    if (IsConnected()) {
        if (!LoginDialog || !LoginDialog(TFormLogin::ModeStartUp)) {
            m_endWithoutClosing = true;
            emit ProgramEnds();
            return;
        }
        ApplyAccessRights();
    } else {
        // Nobody can log in: only what needs no data stays, the settings among it, to correct the database.
        DisableAllBars();
    }
    RebuildScaleButtons();
    UpdateStatusBar();
    TimerShowScales->Start();
}

void TFormMainQuarvel::TimerShowScalesTimer()
{
    TimerShowScales->Stop();
    QList<int> ids;
    for (const QToolButton *button : bmbScales->Buttons())
        if (Tag(button) > 0)
            ids << Tag(button);
    for (int id : std::as_const(ids)) {
        TScaleButtonInfo scale;
        if (FindScale && FindScale(id, scale) && scale.AutoStart)
            OpenScaleWindow(scale.Id, scale.Name, scale.AutomatWeighing);
    }
}

void TFormMainQuarvel::closeEvent(QCloseEvent *event)
{
    if (m_closed || m_endWithoutClosing) {
        QMainWindow::closeEvent(event);
        return;
    }
    // A close request while the password is asked or the closing steps run.
    if (m_closing) {
        event->ignore();
        return;
    }
    m_closing = true;
    if (TManagerSettings::Instance()->Settings->IsPassw2CloseApp() && UserLoggedIn() &&
        (!LoginDialog || !LoginDialog(TFormLogin::ModeBeforeClose))) {
        m_closing = false;
        event->ignore();
        return;
    }
    QCoreApplication::processEvents();
    m_closingWindow = new TFormAppClosing;
    m_closingWindow->show();
    QCoreApplication::processEvents();
    WaitClosing();
    TManagerSettings::Instance()->SaveColorSchema();
    CloseChildren(true);
    QCoreApplication::processEvents();
    m_closed = true;
    m_closing = false;
    QMainWindow::closeEvent(event);
    emit ProgramEnds();
}

void TFormMainQuarvel::CloseWithoutAsking()
{
    if (m_closed || m_endWithoutClosing)
        return;
    m_closed = true;
    TManagerSettings::Instance()->SaveColorSchema();
    CloseChildren(true);
    hide();
}

void TFormMainQuarvel::WaitClosing()
{
    if (ClosingWaitMs <= 0)
        return;
    // The loop keeps the closing window painted while it waits.
    QEventLoop loop;
    TTimer timer(ClosingWaitMs, nullptr);
    timer.SetSingleShot(true);
    connect(&timer, &TTimer::timeout, &loop, &QEventLoop::quit);
    timer.Start();
    loop.exec();
}

void TFormMainQuarvel::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized() || m_askingAfterMinimize || m_closing || m_closed)
        return;
    if (!TManagerSettings::Instance()->Settings->IsPassw2MinApp() || !UserLoggedIn())
        return;
    m_askingAfterMinimize = true;
    QMetaObject::invokeMethod(this, &TFormMainQuarvel::AskAfterMinimize, Qt::QueuedConnection);
}

void TFormMainQuarvel::AskAfterMinimize()
{
    const bool confirmed = LoginDialog && LoginDialog(TFormLogin::ModeAfterMinimize);
    m_askingAfterMinimize = false;
    if (confirmed)
        return;
    // Restored as it was before (maximised stays maximised).
    QMetaObject::invokeMethod(
        this,
        [this] {
            setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
            show();
            raise();
            activateWindow();
        },
        Qt::QueuedConnection);
}

// ---- Scales and elements ----------------------------------------------------------------------------------------

void TFormMainQuarvel::ScaleButtonClick(int scaleId)
{
    TScaleButtonInfo scale;
    if (FindScale && FindScale(scaleId, scale))
        OpenScaleWindow(scale.Id, scale.Name, scale.AutomatWeighing);
}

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
    if (TFormAncestorForScale *window = ScaleWindowFactory(scaleId, caption, automatic))
        window->show();
}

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
    PopupReportTemplateId = 0;
    if (button)
        PopupReportTemplateId = Tag(button);
}

void TFormMainQuarvel::ReportButtonClick(QToolButton *button)
{
    RunCustomReport(button ? Tag(button) : PopupReportTemplateId, ReportPreview);
}

void TFormMainQuarvel::RunCustomReportExcel(QToolButton *button)
{
    RunCustomReport(button ? Tag(button) : PopupReportTemplateId, ReportExcel);
}

void TFormMainQuarvel::ReportCreatorExecute()
{
    const QDate today = TClock::Default()->Now().date();
    if (ReportCreatorDialog)
        ReportCreatorDialog(this, QDateTime(today, QTime(0, 0, 0, 1)), QDateTime(today, QTime(23, 59, 59)));
}

void TFormMainQuarvel::ReportTemplatesExecute()
{
    TItemObject changeMarker;
    if (ReportTemplatesDialog)
        ReportTemplatesDialog(this, &changeMarker);
    if (changeMarker.Tag != 0)
        RebuildReportButtons();
}

void TFormMainQuarvel::RunCustomReport(int templateId, TReportOutput output)
{
    if (templateId <= 0)
        return;
    TReportsInterface *reports = TReportsInterface::Installed();
    // Report buttons rebuilt after the login come enabled: the run checks the right itself.
    if (reports && CheckRight(ReportsRight)) {
        reports->ApplyTemplateCriteria(templateId);
        const int dateType = reports->CriteriaDateType();
        bool cancelled = false;
        TReportTemplateInfo found;
        if ((dateType == 2 || dateType == 3) && reports->FindTemplate(templateId, found) && found.IsChangeable) {
            TItemDates dates;
            if (dateType == 2) {
                dates.SetItemDate1(reports->CriteriaCustomDate().startOfDay());
            } else {
                dates.SetItemDate1(reports->CriteriaDateStart());
                dates.SetItemDate2(reports->CriteriaDateStop());
                dates.SetHasRange(true);
            }
            if (!DatesDialog || DatesDialog(this, &dates) != TFormDatesItem::ResultOk) {
                cancelled = true;
            } else {
                if (dateType == 2)
                    reports->SetCriteriaCustomDate(dates.ItemDate1().date());
                else
                    reports->SetCriteriaDateRange(dates.ItemDate1(), dates.ItemDate2());
                QCoreApplication::processEvents();
            }
        }
        if (!cancelled) {
            reports->LoadReportFields();
            reports->ApplyTemplateFields(templateId);
            const TResultRec result = output == ReportPreview ? reports->ShowReport() : reports->ExportToExcel();
            if (!result.Ok && !result.Message.isEmpty())
                ShowWarningMessage(result.Message);
        }
    }
    if (reports)
        reports->ClearCriteria();
    PopupReportTemplateId = 0;
}

// ---- Settings, colours, help ------------------------------------------------------------------------------------

void TFormMainQuarvel::SettingsExecute()
{
    if (!SettingsDialog)
        return;
    if (!MDIClient->subWindowList().isEmpty()) {
        if (!AskQuestion(strtxtFormMain004))
            return;
        // A child that refuses to close keeps the settings closed.
        if (!CloseChildren(false))
            return;
    }
    if (SettingsDialog())
        RebuildScaleButtons();
}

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
    menuWidget()->setStyleSheet(sheet);
    ribbonStatusBar->setStyleSheet(sheet);
    MDIClient->setBackground(ColorSchemePalette(scheme).color(QPalette::Dark).darker(110));
    QAction *action = scheme == TColorScheme::Black    ? actViewStyleBlack
                      : scheme == TColorScheme::Silver ? actViewStyleSilver
                                                       : actViewStyleBlue;
    action->setChecked(true);
    rgiViewStyle->setIcon(QIcon(ColorSchemeIcon(scheme)));
    TManagerSettings::Instance()->Settings->SetColorSchemaName(ColorSchemeName(scheme));
}

void TFormMainQuarvel::HelpExecute()
{
    const int language = TManagerSettings::Instance()->Settings->IdLanguage();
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
        return;
    }
    THelpFunctions::OpenFile(THelpFunctions::GetProgramFolder() + file);
}

// ---- Children ---------------------------------------------------------------------------------------------------

QToolBar *TFormMainQuarvel::GetWindowsBar() const
{
    return bmbWindows;
}

bool TFormMainQuarvel::ChildCanResize(const QSize &newSize) const
{
    const QMdiSubWindow *active = MDIClient->currentSubWindow();
    return ChildSizeAllowed(newSize, active ? active->size() : QSize(0, 0));
}

void TFormMainQuarvel::NotifyChildren(const QString &className)
{
    for (QWidget *child : MDIChildren())
        if (auto *form = qobject_cast<TFormAncestorForMDIChild *>(child))
            form->RefreshData(className);
}

void TFormMainQuarvel::CloseFromSettings()
{
    close();
}

void TFormMainQuarvel::AddMDIChild(QWidget *child)
{
    const bool sized = child->testAttribute(Qt::WA_Resized);
    const QSize size = child->size();
    QMdiSubWindow *window = MDIClient->addSubWindow(child);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (sized) {
        // The frame keeps the size the window gave itself.
        window->layout()->activate();
        const QSize frame = window->sizeHint() - child->sizeHint();
        window->resize(size + frame.expandedTo(QSize(0, 0)));
    }
    // A child that closes itself takes its frame along. The frame may itself be going (it frees the child), so it
    // is only held as a QObject here.
    QPointer<QObject> guard(window);
    connect(child, &QObject::destroyed, window, [guard] {
        if (guard)
            guard->deleteLater();
    });
    window->installEventFilter(this);
    SetResizeCheck(window, true);
    // The area places the window when it shows; once it has, it is kept inside.
    QTimer::singleShot(0, window, [this, window] {
        if (!window->isMaximized())
            KeepInsideMDIArea(window);
    });
}

void TFormMainQuarvel::KeepInsideMDIArea(QMdiSubWindow *window)
{
    // The area places a new window beside the others, which may leave most of it outside the visible area: it is
    // moved back inside, and shrunk where it is larger than the area.
    const QRect area = MDIClient->viewport()->rect();
    QRect frame = window->geometry();
    if (area.isEmpty() || area.contains(frame))
        return;
    frame.setSize(frame.size().boundedTo(area.size()).expandedTo(window->minimumSize()));
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    frame.moveTopLeft(QPoint(std::max(frame.left(), area.left()), std::max(frame.top(), area.top())));
    window->setGeometry(frame);
}

QList<QWidget *> TFormMainQuarvel::MDIChildren() const
{
    QList<QWidget *> children;
    for (QMdiSubWindow *window : MDIClient->subWindowList(QMdiArea::CreationOrder))
        if (window->widget())
            children << window->widget();
    return children;
}

void TFormMainQuarvel::ShowMDIChild(QWidget *child)
{
    auto *window = qobject_cast<QMdiSubWindow *>(child ? child->parentWidget() : nullptr);
    if (!window || MDIClient->subWindowList().indexOf(window) < 0)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->show();
    MDIClient->setActiveSubWindow(window);
    window->raise();
}

QList<QMdiSubWindow *> TFormMainQuarvel::WindowOrder() const
{
    QList<QMdiSubWindow *> order = MDIClient->subWindowList(QMdiArea::StackingOrder);
    std::reverse(order.begin(), order.end());
    if (QMdiSubWindow *active = MDIClient->currentSubWindow()) {
        order.removeAll(active);
        order.prepend(active);
    }
    return order;
}

bool TFormMainQuarvel::CloseChildren(bool withoutQuery)
{
    QList<QMdiSubWindow *> order = WindowOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        QPointer<QMdiSubWindow> window(*it);
        if (!window)
            continue;
        auto *form = qobject_cast<TFormAncestorForMDIChild *>(window->widget());
        if (withoutQuery && form)
            form->CloseWithoutQuery();
        else
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return MDIClient->subWindowList().isEmpty();
}

bool TFormMainQuarvel::HasResizeCheck(const QMdiSubWindow *window) const
{
    return window && window->property(ResizeCheck).toBool();
}

void TFormMainQuarvel::SetResizeCheck(QMdiSubWindow *window, bool on)
{
    window->setProperty(ResizeCheck, on);
    // The check starts from the size the window has when it gets its check back.
    window->setProperty(LastNormalSize,
                        on && !window->isMaximized() && !window->isMinimized() ? window->size() : QVariant());
}

bool TFormMainQuarvel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Resize || m_restoringSize)
        return QMainWindow::eventFilter(watched, event);
    auto *window = qobject_cast<QMdiSubWindow *>(watched);
    if (!window || !HasResizeCheck(window) || window->isMaximized() || window->isMinimized())
        return QMainWindow::eventFilter(watched, event);
    const auto *resize = static_cast<QResizeEvent *>(event);
    const QSize last = window->property(LastNormalSize).toSize();
    // The first size, and a return to the normal size from maximised or minimised, are taken as they come.
    if (!last.isValid() || resize->oldSize() != last || resize->size() == last) {
        window->setProperty(LastNormalSize, resize->size());
        return QMainWindow::eventFilter(watched, event);
    }
    const QMdiSubWindow *active = MDIClient->currentSubWindow();
    const QSize activeSize = !active ? QSize(0, 0) : active == window ? last : active->size();
    if (ChildSizeAllowed(resize->size(), activeSize)) {
        window->setProperty(LastNormalSize, resize->size());
        return QMainWindow::eventFilter(watched, event);
    }
    m_restoringSize = true;
    window->resize(last);
    m_restoringSize = false;
    return true;
}

void TFormMainQuarvel::Arrange(const std::function<void()> &arrangement)
{
    const QList<QMdiSubWindow *> windows = MDIClient->subWindowList();
    for (QMdiSubWindow *window : windows) {
        SetResizeCheck(window, false);
        window->showNormal();
    }
    arrangement();
    for (QMdiSubWindow *window : windows)
        SetResizeCheck(window, true);
}

void TFormMainQuarvel::TileRows()
{
    const QList<QMdiSubWindow *> order = WindowOrder();
    if (order.isEmpty())
        return;
    const QRect area = MDIClient->viewport()->rect();
    const int height = area.height() / int(order.size());
    for (int i = 0; i < order.size(); ++i) {
        const int top = i * height;
        const int bottom = i == order.size() - 1 ? area.height() : top + height;
        order[i]->setGeometry(0, top, area.width(), bottom - top);
    }
}

void TFormMainQuarvel::TileColumns()
{
    const QList<QMdiSubWindow *> order = WindowOrder();
    if (order.isEmpty())
        return;
    const QRect area = MDIClient->viewport()->rect();
    const int width = area.width() / int(order.size());
    for (int i = 0; i < order.size(); ++i) {
        const int left = i * width;
        const int right = i == order.size() - 1 ? area.width() : left + width;
        order[i]->setGeometry(left, 0, right - left, area.height());
    }
}

// ---- Merging a child's toolbars ----------------------------------------------------------------------------------

void TFormMainQuarvel::SubWindowActivated(QMdiSubWindow *window)
{
    // The frame losing the focus to another top-level window (a dialog, another program) keeps its current child
    // and that child's tab.
    if (!window && MDIClient->currentSubWindow())
        return;
    auto *form = qobject_cast<TRibbonForm *>(window ? window->widget() : nullptr);
    if (form && form == m_mergedForm)
        return;
    Unmerge(true);
    if (form && !form->Bars().isEmpty())
        Merge(form);
}

void TFormMainQuarvel::Merge(TRibbonForm *form)
{
    const QList<QToolBar *> bars = form->Bars();
    menuWidget()->setUpdatesEnabled(false);
    m_tabBeforeMerge = Ribbon->ActiveTab();
    m_mergedTab = Ribbon->AddTab(QStringLiteral("rtMergedChild"), bars.first()->windowTitle());
    for (QToolBar *bar : bars) {
        if (bar->isHidden())
            continue;
        TRibbonGroup *group = m_mergedTab->AddGroup(bar->objectName(), bar->windowTitle());
        TLentBar lent{bar, {}, {}};
        const QList<QAction *> actions = bar->actions();
        for (QAction *action : actions) {
            lent.Actions << action;
            if (action->isSeparator()) {
                group->AddSeparator();
                continue;
            }
            // Everything on the child's bar follows the child's showing and hiding of it (a page of the child may
            // hide some): an action as a ribbon button; a tool button the child placed as a ribbon button of its
            // action (the action keeps its rights); any other widget lent to the ribbon.
            auto *placed = qobject_cast<QWidgetAction *>(action);
            QWidget *widget = placed ? placed->defaultWidget() : nullptr;
            QWidget *shown = nullptr;
            auto *childButton = qobject_cast<QToolButton *>(widget);
            if (!widget) {
                shown = group->AddLargeButton(action);
            } else if (childButton && childButton->defaultAction()) {
                shown = group->AddLargeButton(childButton->defaultAction());
            } else {
                bar->removeAction(action); // the bar gives the widget up
                group->AddWidget(widget);
                lent.Lent << action;
                shown = widget;
            }
            shown->setVisible(action->isVisible());
            m_mergedFollow << connect(action, &QAction::visibleChanged, shown,
                                      [shown, action] { shown->setVisible(action->isVisible()); });
        }
        m_lentBars << lent;
        bar->hide();
        m_hiddenBars << bar;
    }
    Ribbon->SetActiveTab(m_mergedTab);
    m_mergedForm = form;
    m_mergedDestroyed = connect(form, &QObject::destroyed, this, [this] { Unmerge(false); });
    menuWidget()->setUpdatesEnabled(true);
}

void TFormMainQuarvel::Unmerge(bool formAlive)
{
    if (!m_mergedTab)
        return;
    disconnect(m_mergedDestroyed);
    menuWidget()->setUpdatesEnabled(false);
    if (formAlive) {
        // The lent widgets go back to their bars, in their places, before the tab (their lender) goes.
        for (const TLentBar &lent : std::as_const(m_lentBars)) {
            if (!lent.Bar)
                continue;
            QAction *next = nullptr;
            for (auto it = lent.Actions.crbegin(); it != lent.Actions.crend(); ++it) {
                QAction *action = *it;
                if (!action)
                    continue;
                if (lent.Lent.contains(action)) {
                    auto *placed = static_cast<QWidgetAction *>(action);
                    placed->defaultWidget()->setParent(nullptr);
                    lent.Bar->insertAction(next, action);
                }
                next = action;
            }
        }
        for (const QPointer<QToolBar> &bar : std::as_const(m_hiddenBars))
            if (bar)
                bar->show();
    }
    for (const QMetaObject::Connection &follow : std::as_const(m_mergedFollow))
        disconnect(follow);
    m_mergedFollow.clear();
    m_lentBars.clear();
    m_hiddenBars.clear();
    const bool wasActive = Ribbon->ActiveTab() == m_mergedTab;
    Ribbon->RemoveTab(m_mergedTab);
    m_mergedTab = nullptr;
    m_mergedForm = nullptr;
    if (wasActive && m_tabBeforeMerge)
        Ribbon->SetActiveTab(m_tabBeforeMerge);
    menuWidget()->setUpdatesEnabled(true);
}
