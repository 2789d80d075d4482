/*
 * Keeps at most one console library loaded and calls its exported functions by name. LoadConsole
 * has to succeed before ShowConsole can do anything, and both test the user's right again on each
 * call. UnloadConsole needs no right, so the destructor can release the library whoever is logged
 * in.
 */
#include "cManagerDLL.h"

#include "uAccessCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

TManagerDLL *g_instance = nullptr;

using TInitializeFunction = int32_t (*)();
using TShowFunction = int32_t (*)(int32_t, int32_t, int32_t);
using TUnInitializeFunction = int32_t (*)();

} // namespace

TManagerDLL *TManagerDLL::Instance()
{
    if (!g_instance)
        g_instance = new TManagerDLL();
    return g_instance;
}

void FreeManagerDLL()
{
    // The global pointer is cleared before the delete, so it does not point to an object under
    // destruction.
    TManagerDLL *instance = g_instance;
    g_instance = nullptr;
    delete instance;
}

QString TManagerDLL::DefaultLibraryPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libPelkConsole.so"));
}

TManagerDLL::TManagerDLL() = default;

TManagerDLL::~TManagerDLL()
{
    UnloadConsole();
}

bool TManagerDLL::Allowed()
{
    return TAccessCheck::RightLevel(RightSettings) >= AccessViewLevel;
}

bool TManagerDLL::LoadConsole(const QString &libraryPath)
{
    if (!Allowed())
        return false;
    if (m_library)
        return true;
    const QString path = libraryPath.isEmpty() ? DefaultLibraryPath() : libraryPath;
    // Only a library named by its full path, never one found along a search path.
    if (QFileInfo(path).isRelative() || !QFileInfo(path).isFile())
        return false;
    auto *library = new QLibrary(path);
    if (!library->load()) {
        delete library;
        return false;
    }
    // Stored after a successful load, so a set m_library means a loaded library. A missing
    // initialise export does not change that.
    m_library = library;
    if (auto initialize = reinterpret_cast<TInitializeFunction>(m_library->resolve("InitializePelkConsole")))
        initialize();
    return true;
}

bool TManagerDLL::ShowConsole(uint32_t connectionHandle, int languageId)
{
    if (!Allowed() || !m_library)
        return false;
    auto show = reinterpret_cast<TShowFunction>(m_library->resolve("ShowPelkConsole"));
    if (!show)
        return false;
    show(int32_t(connectionHandle), 0, int32_t(languageId));
    return true;
}

void TManagerDLL::UnloadConsole()
{
    if (!m_library)
        return;
    QLibrary *library = m_library;
    // The finalising function lives inside the library, so it has to run before unload.
    m_library = nullptr;
    if (auto unInitialize = reinterpret_cast<TUnInitializeFunction>(library->resolve("UnInitializePelkConsole")))
        unInitialize();
    library->unload();
    delete library;
}
