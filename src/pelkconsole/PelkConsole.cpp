// The exports of the console library. The program calls Initialize once after loading the library, Show each time
// the console is asked for, and UnInitialize before unloading it.
#include "uConsoleWindow.h"

#include <QApplication>
#include <QPointer>
#include <QTranslator>
#include <QWindow>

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

// Shows the console in front of the window that asks for it and hands it the keyboard. Asked from a modal window
// (the settings dialog), the console is modal itself: a window beside a modal one would take no input.
void ShowInFrontOfOpener(TConsoleWindow *console)
{
    QWidget *modal = QApplication::activeModalWidget();
    QWidget *opener = modal ? modal : QApplication::activeWindow();
    if (opener != console) {
        const Qt::WindowModality modality = modal ? Qt::ApplicationModal : Qt::NonModal;
        if (console->windowModality() != modality) {
            // Modality is taken over when a window is shown.
            console->hide();
            console->setWindowModality(modality);
        }
        console->winId();
        console->windowHandle()->setTransientParent(opener ? opener->window()->windowHandle() : nullptr);
    }
    console->show();
    console->raise();
    console->activateWindow();
    console->FocusEditor();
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
    ShowInFrontOfOpener(g_window);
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
