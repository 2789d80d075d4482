// The main window and its life cycle: building the window (its ribbon and actions come from
// frmMainQuarvelRibbon.cpp, its MDI area from frmMainQuarvelMdiArea.cpp), the status bar, the start step with the
// login, the scale windows opened at start, the password checks before closing and after minimising, the closing steps
// and the fixed order in which the managers are freed. The program block: it may use every library.
#include "frmMainQuarvel.h"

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
#include "frmAccessRights.h"
#include "frmAppClosing.h"
#include "frmDatesItem.h"
#include "frmDictionaries.h"
#include "frmDictionaryItem.h"
#include "frmElementTypes.h"
#include "frmLogin.h"
#include "frmMainQuarvelRibbon.h"
#include "frmReportCreator.h"
#include "frmReportTemplates.h"
#include "frmSeries.h"
#include "frmUsers.h"
#include "frmWeighting.h"
#include "frmWeightingList.h"
#include "frmWeightingSeries.h"
#include "frmWeightingTypes.h"
#include "uConnectionFb.h"
#include "uFormatMessage.h"
#include "uFrmResource.h"
#include "uHelpFunctions.h"
#include "uRibbon.h"
#include "uSaveFileDialog.h"
#include "uScreenFit.h"
#include "uTimer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

using MainWindowRibbon::Icon;
using MainWindowRibbon::Tag;

TFormMainQuarvel::TFormMainQuarvel(QWidget *parent)
    : QMainWindow(parent)
    , DatesDialog(&TFormDatesItem::Execute)
    , ReportCreatorDialog(&TFormReportCreator::Execute)
    , ReportTemplatesDialog(&TFormReportTemplates::Execute)
{
    // A button per element type that new elements are made of: an inactive type's elements stay in the list of all
    // elements.
    ElementTypes = [] {
        QList<QPair<int, QString>> types;
        TObjectList<TElementType> active;
        TManagerElemAttribTypes::Instance()->GetActiveElementTypes(0, active);
        for (const TElementType *elementType : active)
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
    ResizeWithinScreen(this, QSize(1024, 768));
    ConnectSettingsFileUsers(this);
    TMainFormInterface::Register(this);
    // The report manager is made now: the weighing series data builds its reports through it.
    TManagerReports::Instance()->SaveFileChooser = [this](const QString &title, const QStringList &nameFilters,
                                                          const QString &proposedName,
                                                          const QStringList &knownSuffixes) {
        return ChooseSaveFileName(this, TFileKind::ReportExport, title, nameFilters, proposedName, knownSuffixes);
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

bool TFormMainQuarvel::IsConnected() const
{
    const TConnectionFb *connection = TConnectionFb::AccessInstance(TConnectionFb::RequestGet);
    return connection && connection->IsOpen();
}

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

void TFormMainQuarvel::CloseFromSettings()
{
    close();
}
