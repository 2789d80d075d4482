#include "ProgramMain.h"

#include "MultInst.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerReports.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "dmLang.h"
#include "frmAppMessages.h"
#include "frmAttributeComboBox.h"
#include "frmAutomat.h"
#include "frmElement.h"
#include "frmElementList.h"
#include "frmLogin.h"
#include "frmScale.h"
#include "frmSearcher.h"
#include "frmSettings.h"
#include "frmTerminalList.h"
#include "frmWeightingList.h"
#include "uConnectionFb.h"
#include "uFrmResource.h"
#include "uHelpFunctions.h"
#include "uQuarvelApplication.h"
#include "uReportsInterface.h"
#include "uRibbon.h"
#include "uTerminationSignals.h"
#include "uTimer.h"
#include "uTypes.h"

#include <memory>

namespace {

// One run of the program. Whatever way it ends, the main window goes first (its destructor frees the managers),
// then the managers all the same, for a start cut short before the window existed, then the language module and
// the texts.
class TProgramRun
{
public:
    TProgramRun() = default;
    TProgramRun(const TProgramRun &) = delete;
    TProgramRun &operator=(const TProgramRun &) = delete;
    ~TProgramRun()
    {
        MainWindow.reset();
        FreeManagers();
        delete dmLang;
        FinalizeMessageCatalogue();
    }

    std::unique_ptr<TFormMainQuarvel> MainWindow;
};

// The logged-in user as the status bar shows them: surname, a blank, first name; empty before a login.
QString CurrentUserName()
{
    const TUser *user = TManagerUsers::Instance()->CurrentUser;
    if (user->Id() <= 0)
        return QString();
    return user->Surname() + QLatin1Char(' ') + user->FirstName();
}

// The element windows: the list from the element buttons, and the lookup and the element editor from the attribute
// combos.
void WireElementWindows(TFormMainQuarvel &window)
{
    window.ElementListOpener = [](int elementTypeId) {
        TFormElementList::CloseFormElementList();
        TFormElementList::Instance(elementTypeId)->show();
    };
    TFormAttributeComboBox::Lookup = [](const TSearcherInput &input, TAttributeType *target, QWidget *over) {
        TFormSearcher::Execute(input, target, over);
    };
    TFormAttributeComboBox::ElementDialog = [](int elementId, int elementTypeId) {
        int savedId = 0;
        return TFormElement::ExecuteDialog(elementId, elementTypeId, savedId);
    };
    TFormAttributeComboBox::RaiseElementEditor = [](int elementId) { return TFormElement::RaiseOpen(elementId); };
}

// The sources and openers of the main window that the program has so far, and the life cycle's intervals.
void WireMainWindow(TFormMainQuarvel &window, const TProgramOptions &options)
{
    WireElementWindows(window);
    window.PostStartStepOnShow = true;
    window.ClosingWaitMs = options.ClosingWaitMs;
    window.TimerShowScales->SetInterval(options.ShowScalesMs);
    window.CurrentUserName = &CurrentUserName;
    // Saved report templates: the main window's bar of defined reports and its runs ask the report manager.
    TReportsInterface::Install(TManagerReports::Instance()->ReportsInterface());
    // Saved scales stay saved when a later step of OK fails, so the buttons follow any successful scales save.
    window.SettingsDialog = [] {
        bool scalesSaved = false;
        TFormSettings::Execute(&scalesSaved);
        return scalesSaved;
    };
    window.SetOpener(window.actTerminalList, [] {
        TFormTerminalList *list = TFormTerminalList::Instance();
        list->show();
        list->raise();
    });
    window.SetOpener(window.actWeightings, [] {
        TFormWeightingList *list = TFormWeightingList::Instance();
        list->show();
        list->raise();
    });
    // The window of a scale button: the automatic weighing station for a scale that weighs automatically.
    window.ScaleWindowFactory = [](int scaleId, const QString &caption, bool automatic) -> TFormAncestorForScale * {
        if (automatic)
            return new TFormAutomat(nullptr, caption, scaleId);
        return new TFormScale(nullptr, scaleId, caption);
    };
    if (options.ConfirmLogin) {
        window.LoginDialog = [loginWindow = window.LoginDialog, confirm = options.ConfirmLogin](int mode) {
            return mode == TFormLogin::ModeStartUp ? loginWindow(mode) : confirm(mode);
        };
    }
}

// The creation steps, in their order. False when the start ends here: the settings file is missing or cannot be
// read (the warning names it).
bool CreateMainWindow(TProgramRun &run, const TProgramOptions &options)
{
    // The language module with its dispatcher and the message catalogue, which holds the Polish texts until the
    // language is set.
    if (!dmLang)
        new TdmLang; // registers itself as dmLang
    // The exception handler is the application object's: what escapes an event handler goes to the exception log.

    // The settings. An unreadable file ends the start like a missing one: running on defaults would put a server
    // workstation's weighings into the local file.
    TManagerSettings *settings = TManagerSettings::Instance();
    settings->SetFileName(TManagerSettings::DefaultFileName());
    const TResultRec loaded = settings->Load();
    if (!loaded.Ok) {
        ShowWarningMessage(loaded.Message);
        return false;
    }
    const TItemSettings *values = settings->Settings;

    // The language, once, before the first window.
    dmLang->siLangDispatcher->SetActiveLanguage(values->IdLanguage());

    run.MainWindow = std::make_unique<TFormMainQuarvel>();
    TFormMainQuarvel &window = *run.MainWindow;
    WireMainWindow(window, options);

    // The splash window counts up while the rest is prepared, then shows the main window.
    auto *splash = new TFormSplashScreen(&window);
    splash->TimerSplash->SetInterval(options.SplashTickMs);
    splash->show();
    splash->repaint();

    window.Ribbon->SetActiveTab(window.rtScales);
    window.setWindowTitle(THelpFunctions::GetTitleWithVersion());
    window.ApplyColorSchema(values->ColorSchemaName());

    // The database. A failure is logged by the connection; the program then runs without data.
    TConnectionFb::Instance()->Connect(values->DbServer(), values->DbPath(), values->DbUser(), values->DbPassword(),
                                       values->DbIsLocal());
    window.UpdateStatusBar();
    // Every access question of the program is answered from the stored groups.
    TAccessCheck::Install(TManagerAccessGroups::Instance());

    window.RebuildElementButtons();
    window.RebuildReportButtons();
    if (values->IsFullScreen())
        window.setWindowState(Qt::WindowMaximized);
    return true;
}

} // namespace

int ProgramMain(int &argc, char **argv, const TProgramOptions &options)
{
    std::unique_ptr<TQuarvelApplication> ownApplication;
    if (!QCoreApplication::instance())
        ownApplication = std::make_unique<TQuarvelApplication>(argc, argv);
    // The program ends with its main window, not with its last window: the closing window stays until the end.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    // One instance per user: a later start hands its command line to the running one and ends before any window.
    TMultInst guard;
    if (!guard.CheckRunningInstance(QCoreApplication::arguments()))
        return 0;

    // The termination signals (the session ends, Ctrl+C) end the program as its closing steps do, without asking.
    // Made after the connection is open, so that the database client's own handler is replaced (see
    // TTerminationSignals); it outlives the teardown, so that a signal meanwhile changes nothing.
    bool terminated = false;
    std::unique_ptr<TTerminationSignals> termination;
    TProgramRun run;
    if (!CreateMainWindow(run, options))
        return 1;
    guard.SetMainWindow(run.MainWindow.get());
    QObject::connect(run.MainWindow.get(), &TFormMainQuarvel::ProgramEnds, QCoreApplication::instance(),
                     [] { QCoreApplication::exit(0); });
    termination = std::make_unique<TTerminationSignals>();
    QObject::connect(termination.get(), &TTerminationSignals::Received, QCoreApplication::instance(), [&terminated] {
        // Every event loop ends, a modal window's among them; the window closes once they have.
        terminated = true;
        QCoreApplication::exit(0);
    });
    const int result = QCoreApplication::exec();
    if (!terminated)
        return result;
    run.MainWindow->CloseWithoutAsking();
    return 0;
}
