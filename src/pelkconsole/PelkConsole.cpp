// The exports of the console library. The program calls Initialize once after loading the library, Show each time
// the console is asked for, and UnInitialize before unloading it.
#include "uConsoleWindow.h"

#include <QApplication>
#include <QPointer>
#include <QTranslator>

#include <cstdint>

namespace {

// The one console window, and the translator of the language it was last shown in.
QPointer<TConsoleWindow> g_window;
QTranslator *g_translator = nullptr;
int32_t g_language = 0;

QString LanguageCode(int32_t languageId)
{
    switch (languageId) {
    case 1:
        return QStringLiteral("pl");
    case 3:
        return QStringLiteral("de");
    default:
        return QStringLiteral("en");
    }
}

void RemoveTranslator()
{
    if (!g_translator)
        return;
    QCoreApplication::removeTranslator(g_translator);
    delete g_translator;
    g_translator = nullptr;
    g_language = 0;
}

void UseLanguage(int32_t languageId)
{
    const QString code = LanguageCode(languageId);
    if (g_translator && LanguageCode(g_language) == code)
        return;
    RemoveTranslator();
    auto *translator = new QTranslator();
    if (translator->load(QStringLiteral(":/pelkconsole/i18n/PelkConsole_%1.qm").arg(code))) {
        QCoreApplication::installTranslator(translator);
        g_translator = translator;
        g_language = languageId;
    } else {
        delete translator;
    }
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t InitializePelkConsole()
{
    return 1;
}

__attribute__((visibility("default"))) int32_t ShowPelkConsole(int32_t handle, int32_t reserved, int32_t languageId)
{
    Q_UNUSED(reserved);
    if (handle == 0 || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return 0;
    UseLanguage(languageId);
    if (!g_window)
        g_window = new TConsoleWindow();
    g_window->SetDatabaseHandle(uint32_t(handle));
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
    return 1;
}

__attribute__((visibility("default"))) int32_t UnInitializePelkConsole()
{
    // Nothing of the library may outlive this call: the library is unloaded right after it.
    delete g_window.data();
    g_window = nullptr;
    RemoveTranslator();
    return 1;
}
}
