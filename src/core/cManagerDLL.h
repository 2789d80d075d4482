#pragma once

#include <QString>

#include <cstdint>

class QLibrary;

// Holds the SQL console library (libPelkConsole.so): loads it on the first request, asks it to show the console for
// the program's open attachment, and finalises and unloads it when the program ends (FreeManagerDLL, the last step
// of the teardown, while the application object still exists).
//
// The console runs any statement, so it is offered only as far as the settings dialog that opens it: below view
// level of the settings right neither LoadConsole nor ShowConsole does anything. A missing library or export is
// silent.
class TManagerDLL
{
public:
    // Created on first use; FreeManagerDLL frees it.
    static TManagerDLL *Instance();
    // The program folder's libPelkConsole.so.
    static QString DefaultLibraryPath();

    // Loads the library unless one is loaded and calls its InitializePelkConsole when it has one. An empty path is
    // DefaultLibraryPath(); a relative path loads nothing. True when a library is loaded afterwards.
    bool LoadConsole(const QString &libraryPath = QString());
    // Calls the loaded library's ShowPelkConsole with the handle, 0 and the language id (1 Polish, 2 English,
    // 3 German). True when it was called.
    bool ShowConsole(uint32_t connectionHandle, int languageId);
    // Calls UnInitializePelkConsole when the library has it, unloads the library and forgets it; nothing when none
    // is loaded.
    void UnloadConsole();
    bool IsLoaded() const { return m_library != nullptr; }

private:
    TManagerDLL();
    ~TManagerDLL();
    TManagerDLL(const TManagerDLL &) = delete;
    TManagerDLL &operator=(const TManagerDLL &) = delete;
    friend void FreeManagerDLL();

    static bool Allowed();

    QLibrary *m_library = nullptr;
};

// Unloads the library and frees the manager; nothing when it was never created.
void FreeManagerDLL();
