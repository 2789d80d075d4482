#pragma once

#include "frmSplashScreen.h"

// What tests change in the program block; the defaults are the program's own.
struct TProgramOptions
{
    // One step of the splash window's progress bar.
    int SplashTickMs = TFormSplashScreen::TickMs;
};

// The program block: the application object, the single-instance guard (a later start ends here with 0 before any
// window), the language, the main window behind the splash window, and the event loop until the main window is
// closed. The application name and version are set before it runs.
int ProgramMain(int &argc, char **argv, const TProgramOptions &options = TProgramOptions());
