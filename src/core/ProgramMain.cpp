#include "ProgramMain.h"

#include "MultInst.h"
#include "cManagerAccessGroups.h"
#include "cManagerLanguages.h"
#include "dmLang.h"
#include "frmMainQuarvel.h"
#include "uFrmResource.h"
#include "uQuarvelApplication.h"
#include "uTimer.h"

int ProgramMain(int &argc, char **argv, const TProgramOptions &options)
{
    TQuarvelApplication app(argc, argv);
    // One instance per user: a later start hands its command line to the running one and ends before any window.
    TMultInst guard;
    if (!guard.CheckRunningInstance(QCoreApplication::arguments()))
        return 0;

    // The language is set once, before any window is built; a language chosen later applies from the next start.
    new TdmLang; // registers itself as dmLang
    dmLang->siLangDispatcher->SetActiveLanguage(TManagerLanguages::Instance()->DefaultLanguageId);
    // Every access question of the program is answered from the stored groups.
    TAccessCheck::Install(TManagerAccessGroups::Instance());
    int result = 0;
    {
        TFormMainQuarvel mainWindow;
        guard.SetMainWindow(&mainWindow);
        // The splash counts up and then shows the main window; it frees itself.
        auto *splash = new TFormSplashScreen(&mainWindow);
        splash->TimerSplash->SetInterval(options.SplashTickMs);
        splash->show();
        result = app.exec();
    }
    FreeManagerLanguages();
    delete dmLang;
    FinalizeMessageCatalogue();
    return result;
}
