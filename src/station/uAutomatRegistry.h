#pragma once

#include <QObject>

// The automatic station windows that are open, each with the terminal it works with, so that the terminal windows
// leave a terminal in use alone. A window registers itself; it drops out when it is destroyed.
class TAutomatRegistry
{
public:
    static void Register(QObject *window, int terminalId);
    static void Unregister(QObject *window);
    // Whether an open automatic station window works with the terminal.
    static bool IsUsedByAutomat(int terminalId);
    // Whether any open automatic station window holds the terminal driver.
    static bool AnyOpen();
};
