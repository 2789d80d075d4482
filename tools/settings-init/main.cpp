// quarvel-settings-init: writes the workstation settings file through the settings manager.
//   quarvel-settings-init                      creates settings.kdx for the local database when there is none
//   quarvel-settings-init --server HOST[/PORT] --path PATH --user USER
//                                              points the workstation at a database on a Firebird server; the
//                                              password is read from standard input, never from the command line
//   quarvel-settings-init --local              points it back at the local database
// --file PATH writes another file than the data folder's settings.kdx.
#include "cManagerLanguages.h"
#include "cManagerSettings.h"
#include "uConnectionFb.h"
#include "uIniXml.h"
#include "uReadPassword.h"
#include "uTypes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

// Gives the program's exit code: 2 for options that do not fit together, 1 when the file cannot be
// created, loaded or saved, and 0 when it was written or deliberately left alone. The options are
// checked first, so a wrong call ends before any file is touched.
int Run(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes the workstation settings file. Without options it creates one for the local database when the "
        "file is missing. The password of a server login is read from standard input."));
    parser.addHelpOption();
    const QCommandLineOption file(QStringLiteral("file"),
                                  QStringLiteral("The settings file (default: the data "
                                                 "folder's settings.kdx)."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("Use the database on this Firebird server."),
                                    QStringLiteral("HOST[/PORT]"));
    const QCommandLineOption path(QStringLiteral("path"), QStringLiteral("The database's path on the server."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("The login on the server."),
                                  QStringLiteral("USER"));
    const QCommandLineOption local(QStringLiteral("local"), QStringLiteral("Use the local database."));
    parser.addOptions({file, server, path, user, local});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const bool remote = parser.isSet(server);
    // An option given with an empty value counts as missing. Without --server, --path and --user
    // are not looked at.
    if (remote && (parser.value(path).isEmpty() || parser.value(user).isEmpty())) {
        err << "--server needs --path and --user as well." << Qt::endl;
        return 2;
    }
    if (remote && parser.isSet(local)) {
        err << "Choose either --server or --local." << Qt::endl;
        return 2;
    }

    TManagerSettings *manager = TManagerSettings::Instance();
    const QString fileName =
        parser.isSet(file) ? QFileInfo(parser.value(file)).absoluteFilePath() : TManagerSettings::DefaultFileName();
    // Decided before TIniXml below makes the file; asked later, the same test would find the new
    // file and the first-time values would be skipped.
    const bool create = !QFileInfo::exists(fileName);
    // Only an existing file with neither --server nor --local stops here. A missing file goes on
    // even without options and becomes one for the local database.
    if (!create && !remote && !parser.isSet(local)) {
        out << "The settings file " << fileName << " exists; it is left as it is." << Qt::endl;
        return 0;
    }
    // The inner block ends the life of fresh before the manager loads the same path, so the two do
    // not work on the file at the same time.
    if (create) {
        TIniXml fresh(fileName); // an empty settings file, owner only
        if (!fresh.IsUsable()) {
            err << fresh.ErrorText() << Qt::endl;
            return 1;
        }
    }
    manager->SetFileName(fileName);
    const TResultRec loaded = manager->Load();
    if (!loaded.Ok) {
        err << loaded.Message << Qt::endl;
        return 1;
    }

    // Changes go through EditSettings and reach the file with Save. The copy is prepared after
    // Load, so the edits start from what the file holds.
    manager->PrepareEditCopy();
    TItemSettings *edit = manager->EditSettings;
    if (create) {
        // Every group goes into the new file, with the values of a fresh workstation.
        edit->SetIdExportSeparator(1);
        // This function sets few values itself, so the groups are marked by hand instead of
        // relying on a setter having been called for each one.
        edit->SetDbIsModified(true);
        edit->SetGeneralIsModified(true);
        edit->SetLicenceIsModified(true);
        edit->SetCameraIsModified(true);
        edit->SetSeriesIsModified(true);
        edit->SetIoIsModified(true);
        // Only a starting value: when the new file is made with --server, the branch below sets it
        // to false again.
        edit->SetDbIsLocal(true);
    }
    if (remote) {
        edit->SetDbIsLocal(false);
        edit->SetDbServer(parser.value(server));
        edit->SetDbPath(parser.value(path));
        edit->SetDbUser(parser.value(user));
        // Asked for this late on purpose: wrong options or a file that does not load have already
        // ended the run, so nobody types a password for nothing.
        edit->SetDbPassword(ReadPassword(parser.value(user)));
    } else if (parser.isSet(local)) {
        edit->SetDbIsRemote(false);
    }
    const TResultRec saved = manager->Save();
    if (!saved.Ok) {
        err << saved.Message << Qt::endl;
        return 1;
    }
    // The colour scheme has its own save call and is set on Settings, not on the edit copy, so it
    // comes after Save. An existing file keeps the scheme it has. A failure here gives 1 although
    // the settings themselves are already written.
    if (create) {
        manager->Settings->SetColorSchemaName(QStringLiteral("Blue"));
        const TResultRec colour = manager->SaveColorSchema();
        if (!colour.Ok) {
            err << colour.Message << Qt::endl;
            return 1;
        }
    }

    // The summary reads Settings after the save rather than the edit copy. It names server, path
    // and user but leaves the password out.
    const TItemSettings *settings = manager->Settings;
    out << (create ? "Created " : "Updated ") << fileName << ": ";
    if (settings->DbIsLocal())
        out << "the local database " << TConnectionFb::LocalDatabaseFile() << Qt::endl;
    else
        out << "the database " << settings->DbPath() << " on the server " << settings->DbServer() << " as "
            << settings->DbUser() << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Both names are set before Run because Qt builds its standard per-application folders from
    // them.
    QCoreApplication::setApplicationName(QStringLiteral("quarvel-settings-init"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kadmerix"));
    // The code is kept in a variable so that the managers are freed on each way out of Run, while
    // the application object still exists.
    const int result = Run(app);
    FreeManagerSettings();
    FreeManagerLanguages();
    return result;
}
