// quarvel-window-preview: shows one small window of the program in a language, as the program would.
//   quarvel-window-preview --window splash|closing|about|day|range [--language 1|2|3]
// The splash shows a plain stand-in main window when it has counted up; the other windows stay until closed.

#include "cItemDates.h"
#include "dmLang.h"
#include "frmAbout.h"
#include "frmAppClosing.h"
#include "frmDatesItem.h"
#include "frmSplashScreen.h"
#include "uFrmResource.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMainWindow>

#include <cstdio>

// Opens the window named by --window and returns 0 when it ends normally, 1 when a date window
// ends without OK, and 2 for an unknown or missing name.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Ombrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUARVEL_VERSION));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption window(QStringLiteral("window"), QStringLiteral("splash, closing, about, day or range"),
                                    QStringLiteral("NAME"));
    const QCommandLineOption language(QStringLiteral("language"), QStringLiteral("1 Polish, 2 English, 3 German"),
                                      QStringLiteral("ID"), QStringLiteral("1"));
    parser.addOption(window);
    parser.addOption(language);
    parser.process(app);

    new TdmLang; // registers itself as dmLang
    // Set before any of the windows is created. Text that is not a number is passed on as 0.
    dmLang->siLangDispatcher->SetActiveLanguage(parser.value(language).toInt());

    int result = 0;
    const QString name = parser.value(window);
    if (name == QLatin1String("splash")) {
        // The main window lives on this block's stack, so it outlasts the event loop that runs the
        // splash.
        QMainWindow mainWindow;
        mainWindow.resize(800, 600);
        auto *splash = new TFormSplashScreen(&mainWindow);
        splash->show();
        result = app.exec();
    } else if (name == QLatin1String("closing")) {
        auto *closing = new TFormAppClosing;
        closing->show();
        result = app.exec();
    } else if (name == QLatin1String("about")) {
        // No app.exec() follows here, and the result stays 0 however the window is closed.
        TFormAbout::Execute();
    } else if (name == QLatin1String("day") || name == QLatin1String("range")) {
        TItemDates dates;
        dates.SetHasRange(name == QLatin1String("range"));
        result = TFormDatesItem::Execute(nullptr, &dates) == TFormDatesItem::ResultOk ? 0 : 1;
        // Both dates are printed even without OK; the exit code tells the two outcomes apart.
        std::printf("%s\n%s\n", qPrintable(dates.ItemDate1().toString(Qt::ISODate)),
                    qPrintable(dates.ItemDate2().toString(Qt::ISODate)));
    } else {
        // showHelp() ends the process with code 2, so the clean-up below is not reached from here.
        parser.showHelp(2);
    }
    // Runs after the window's loop has ended but while app still exists.
    delete dmLang;
    FinalizeMessageCatalogue();
    return result;
}
