// The program's entry: command-line services first, then the program block.
#include "ProgramMain.h"
#include "cManagerSettings.h"
#include "uDatabaseSchema.h"
#include "uFirebirdClient.h"
#include "uHelpFunctions.h"
#include "uReadPassword.h"
#include "uServiceCodes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

// The application name is the program's title. The display name stays unset: the windowing system would append it
// to every window title.
static void SetIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Ombrel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kadmerix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUARVEL_VERSION));
}

// Services that need no window: --version, --create-database and --set-service-code. Returns -1 when the window
// program should run.
static int RunCommandLine(int argc, char *argv[])
{
    bool wantsService = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--version" || arg == "-v" || arg == "--create-database" || arg.startsWith("--create-database=") ||
            arg == "--help" || arg == "-h" || arg == "--set-service-code" || arg.startsWith("--set-service-code="))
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
    QCommandLineOption serviceCode(
        QStringLiteral("set-service-code"),
        QStringLiteral("Set the settings dialog's access code of KIND (console or structure), read from standard "
                       "input, in the data folder's settings.kdx. An empty code clears it."),
        QStringLiteral("KIND"));
    parser.addOption(serviceCode);
    parser.process(app); // handles --help and --version and exits

    QTextStream err(stderr);
    if (parser.isSet(create)) {
        // The database tool makes a local file with this workstation's client settings and lock folder.
        TFirebirdClient::Setup();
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
    if (parser.isSet(serviceCode)) {
        TServiceCodes::TKind kind;
        if (!TServiceCodes::KindFromName(parser.value(serviceCode), kind)) {
            err << "--set-service-code takes console or structure" << Qt::endl;
            return 2;
        }
        const QString file = TManagerSettings::DefaultFileName();
        QString error;
        if (!TServiceCodes::Store(file, kind, ReadSecret(QStringLiteral("Code: ")), &error)) {
            err << error << Qt::endl;
            return 1;
        }
        QTextStream(stdout) << "Stored in " << file << Qt::endl;
        return 0;
    }
    return 0;
}

int main(int argc, char *argv[])
{
    const int serviceResult = RunCommandLine(argc, argv);
    if (serviceResult >= 0)
        return serviceResult;
    SetIdentity();
    // The database client once, before anything uses it; the programs started from here get none of it.
    TFirebirdClient::Setup();
    THelpFunctions::InstallFileOpener();
    return ProgramMain(argc, argv);
}
