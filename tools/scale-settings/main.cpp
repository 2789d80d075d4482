// quarvel-scale-settings: the program's settings dialog on its own, with the scale and camera pages among the others.
// OK saves as the dialog does; Cancel drops every change.
//   quarvel-scale-settings [--language 1|2|3] [--port NAME]... [--login NAME] [--screenshots FOLDER]
// It reads the program's settings file, connects to the database as the program does and asks for a login when the
// database is there (with --login, the password of that login comes from standard input instead). --port adds a
// serial port to the machine's ones (a simulator's pseudo-terminal, say).

#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "dmLang.h"
#include "frmAppMessages.h"
#include "frmLogin.h"
#include "frmMainQuarvel.h"
#include "frmOneScaleSettings.h"
#include "frmSettings.h"
#include "uAccessCheck.h"
#include "uConnectionFb.h"
#include "uFirebirdClient.h"
#include "uFrmResource.h"
#include "uHelpFunctions.h"
#include "uQuarvelApplication.h"
#include "uReadPassword.h"
#include "uTypes.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStackedWidget>
#include <QTextStream>
#include <QTreeWidget>

namespace {

// Logs the user in with the password read from standard input; false with the reason on standard error.
bool LogInFromInput(const QString &login)
{
    TUser user;
    user.SetLogin(login);
    user.SetPassword(ReadPassword(login));
    TResultRec result;
    TManagerUsers::Instance()->Login(user, result);
    if (!result.Ok) {
        QTextStream(stderr) << result.Message << Qt::endl;
        return false;
    }
    TManagerUsers::Instance()->SetCurrentUser(user);
    return true;
}

// Saves a picture of every reachable page of the dialog into the folder, named after the page.
int SaveScreenshots(const QString &folder)
{
    QDir().mkpath(folder);
    TFormSettings *dialog = TFormSettings::Instance();
    dialog->show();
    auto *tree = dialog->findChild<QTreeWidget *>(QStringLiteral("tvSettings"));
    auto *pages = dialog->findChild<QStackedWidget *>(QStringLiteral("pgMain"));
    int failures = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (!(item->flags() & Qt::ItemIsEnabled))
            continue;
        tree->setCurrentItem(item);
        QCoreApplication::processEvents();
        const QString file = QDir(folder).filePath(pages->currentWidget()->objectName() + QStringLiteral(".png"));
        if (!dialog->grab().save(file))
            ++failures;
        else
            QTextStream(stdout) << file << Qt::endl;
    }
    delete dialog;
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // The database client, once and before anything uses it.
    TFirebirdClient::Setup();
    TQuarvelApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Ombrel"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("1 Polish, 2 English, 3 German (default: the settings' language)"),
                                      QStringLiteral("ID"));
    const QCommandLineOption port(
        QStringLiteral("port"), QStringLiteral("a serial port to offer besides the machine's"), QStringLiteral("NAME"));
    const QCommandLineOption screenshots(QStringLiteral("screenshots"),
                                         QStringLiteral("save a picture of each page into FOLDER and end"),
                                         QStringLiteral("FOLDER"));
    parser.addOption(language);
    parser.addOption(port);
    const QCommandLineOption login(QStringLiteral("login"),
                                   QStringLiteral("log in as NAME with the password from standard input"),
                                   QStringLiteral("NAME"));
    parser.addOption(screenshots);
    parser.addOption(login);
    parser.process(app);

    new TdmLang; // registers itself as dmLang
    TManagerSettings *settings = TManagerSettings::Instance();
    settings->SetFileName(TManagerSettings::DefaultFileName());
    TManagerScales::Instance()->SetSettingsFile(settings->FileName());
    const TResultRec loaded = settings->Load();
    int exitCode = 0;
    if (!loaded.Ok) {
        ShowWarningMessage(loaded.Message);
        exitCode = 1;
    } else {
        const TItemSettings *values = settings->Settings;
        dmLang->siLangDispatcher->SetActiveLanguage(parser.isSet(language) ? parser.value(language).toInt()
                                                                           : values->IdLanguage());
        // The choice lists were made in the language the manager started with.
        settings->RefreshLookupLists();
        settings->PrepareEditCopy();

        const QStringList extraPorts = parser.values(port);
        if (!extraPorts.isEmpty()) {
            TOneScaleSettingsEnvironment environment;
            environment.ComPorts = [extraPorts] {
                QStringList ports;
                THelpFunctions::GetComPorts(&ports);
                return ports + extraPorts;
            };
            TFormOneScaleSettings::SetEnvironment(environment);
        }

        TConnectionFb *connection = TConnectionFb::Instance();
        connection->Connect(values->DbServer(), values->DbPath(), values->DbUser(), values->DbPassword(),
                            values->DbIsLocal());
        TAccessCheck::Install(TManagerAccessGroups::Instance());
        const bool connected = connection->IsOpen();
        const bool loggedIn =
            !connected || (parser.isSet(login) ? LogInFromInput(parser.value(login))
                                               : TFormLogin::Execute(nullptr, TFormLogin::ModeStartUp));
        if (!loggedIn) {
            exitCode = 1;
        } else {
            if (parser.isSet(screenshots))
                exitCode = SaveScreenshots(parser.value(screenshots));
            else
                TFormSettings::Execute();
        }
    }
    TFormOneScaleSettings::SetEnvironment({});
    FreeManagers();
    delete dmLang;
    FinalizeMessageCatalogue();
    return exitCode;
}
