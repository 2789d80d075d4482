#pragma once

#include "frmMainQuarvel.h"
#include "frmSplashScreen.h"

#include <functional>

// What tests change in the program block; the defaults are the program's own.
struct TProgramOptions
{
    // One step of the splash window's progress bar.
    int SplashTickMs = TFormSplashScreen::TickMs;
    // From the start step to the opening of the scale windows marked to open at start.
    int ShowScalesMs = TFormMainQuarvel::ShowScalesDefaultMs;
    // The closing window's wait.
    int ClosingWaitMs = TFormMainQuarvel::ClosingWaitDefaultMs;
    // The login asked before closing and after minimising (mode 1 or 2); the login window when unset. The start-up
    // login is always the login window.
    std::function<bool(int mode)> ConfirmLogin;
};

// The program block: the single-instance guard (a later start ends here with 0 before any window), the creation
// steps (language module, settings, language, main window behind the splash window, database connection), the
// event loop until the main window has closed or the start-up login was cancelled, and the teardown, which runs on
// every end. SIGTERM, SIGINT and SIGHUP, once connected, end the event loop and close the main window without asking
// (TFormMainQuarvel::CloseWithoutAsking) before the teardown. Exit codes: 1 when the settings file is missing or
// unreadable, else 0.
//
// The application object is made here unless one exists (tests run the block in their own). The application name
// and version are set before it runs.
int ProgramMain(int &argc, char **argv, const TProgramOptions &options = TProgramOptions());
