// The program block: command-line services first, then the main window and the event loop.
#include "cManagerLanguages.h"
#include "cManagerMeasurers.h"
#include "dmLang.h"
#include "frmMainQuarvel.h"
#include "uDatabaseSchema.h"
#include "uFrmResource.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

#include <cstdio>

static void SetIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Quarvel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kadmerix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUARVEL_VERSION));
}

// Services that need no window: --version and --create-database. Returns -1 when the window program should run.
static int RunCommandLine(int argc, char *argv[])
{
    bool wantsService = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--version" || arg == "-v" || arg == "--create-database" || arg.startsWith("--create-database=") ||
            arg == "--help" || arg == "-h")
            wantsService = true;
    }
    if (!wantsService)
        return -1;

    QCoreApplication app(argc, argv);
    SetIdentity();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quarvel weighing station"));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption create(QStringLiteral("create-database"),
                              QStringLiteral("Create a new database from the built-in schema at TARGET, a file path "
                                             "or host[/port]:path. The login comes from ISC_USER and ISC_PASSWORD."),
                              QStringLiteral("TARGET"));
    parser.addOption(create);
    parser.process(app); // handles --help and --version and exits

    QTextStream err(stderr);
    if (parser.isSet(create)) {
        QString error;
        if (!TDatabaseSchema::CreateDatabase(parser.value(create), qEnvironmentVariable("ISC_USER"),
                                             qEnvironmentVariable("ISC_PASSWORD"), &error)) {
            err << error << Qt::endl;
            return 1;
        }
        QTextStream(stdout) << "Created " << parser.value(create) << " (schema version "
                            << TDatabaseSchema::ExpectedVersion() << ")" << Qt::endl;
        return 0;
    }
    return 0;
}

int main(int argc, char *argv[])
{
    const int serviceResult = RunCommandLine(argc, argv);
    if (serviceResult >= 0)
        return serviceResult;

    QApplication app(argc, argv);
    SetIdentity();
    // The language is set once, before any window is built; a language chosen later applies from the next start.
    new TdmLang; // registers itself as dmLang
    dmLang->siLangDispatcher->SetActiveLanguage(TManagerLanguages::Instance()->DefaultLanguageId);
    int result = 0;
    {
        TFormMainQuarvel mainWindow;
        mainWindow.show();
        result = app.exec();
    }
    FreeManagerMeasurers();
    FreeManagerLanguages();
    delete dmLang;
    FinalizeMessageCatalogue();
    return result;
}
