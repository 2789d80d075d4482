// quarvel-sql-console: opens the SQL console on the workstation's database as the program does. It reads the
// workstation settings, connects, logs in and asks the console loader for the console, which then stays open until
// its window is closed.
//   quarvel-sql-console --login LOGIN [--language 1|2|3] [--library PATH] [--run SQL]
// The password is read from standard input (without echo on a terminal), never from the command line. --language
// overrides the workstation's language; --run puts a statement into the editor and runs it, for trying things out.
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerDLL.h"
#include "cManagerDictionaries.h"
#include "cManagerLanguages.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "dmLang.h"
#include "uAccessCheck.h"
#include "uConnectionFb.h"
#include "uFirebirdClient.h"
#include "uFrmResource.h"
#include "uReadPassword.h"
#include "uTerminationSignals.h"
#include "uTypes.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

#include <memory>

#include <cstdio>

namespace {

// Puts the statement into the console's editor and runs it with the console's own button.
void RunInConsole(const QString &sql)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *editor = window->findChild<QPlainTextEdit *>(QStringLiteral("memSql"));
        auto *execute = window->findChild<QPushButton *>(QStringLiteral("btnExecute"));
        if (!editor || !execute)
            continue;
        editor->setPlainText(sql);
        execute->click();
        return;
    }
}

int Run(QApplication &app, std::unique_ptr<TTerminationSignals> &termination)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Opens the SQL console on the workstation's database. The password is read from standard "
                       "input."));
    parser.addHelpOption();
    const QCommandLineOption login(QStringLiteral("login"), QStringLiteral("The program user to log in as."),
                                   QStringLiteral("LOGIN"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("The console's language: 1 Polish, 2 English, 3 German."),
                                      QStringLiteral("ID"));
    const QCommandLineOption library(QStringLiteral("library"), QStringLiteral("The console library to load."),
                                     QStringLiteral("PATH"), QStringLiteral(QUARVEL_CONSOLE_LIBRARY));
    const QCommandLineOption run(QStringLiteral("run"), QStringLiteral("A statement to run once the console is open."),
                                 QStringLiteral("SQL"));
    parser.addOptions({login, language, library, run});
    parser.process(app);
    QTextStream err(stderr);
    if (parser.value(login).isEmpty()) {
        err << "--login is required." << Qt::endl;
        return 2;
    }

    TManagerSettings *settings = TManagerSettings::Instance();
    settings->SetFileName(TManagerSettings::DefaultFileName());
    const TResultRec loaded = settings->Load();
    if (!loaded.Ok) {
        err << loaded.Message << Qt::endl;
        return 1;
    }
    const TItemSettings *values = settings->Settings;
    // The messages, dates and numbers follow the workstation's language from here on, as in the program.
    dmLang->siLangDispatcher->SetActiveLanguage(values->IdLanguage());
    if (!TConnectionFb::Instance()->Connect(values->DbServer(), values->DbPath(), values->DbUser(),
                                            values->DbPassword(), values->DbIsLocal())) {
        err << strtxtNoDbConnection << Qt::endl << TConnectionFb::Instance()->LastError() << Qt::endl;
        return 1;
    }

    TUser user;
    user.SetLogin(parser.value(login));
    user.SetPassword(ReadPassword(parser.value(login)));
    TResultRec result;
    TManagerUsers::Instance()->Login(user, result);
    if (!result.Ok) {
        err << result.Message << Qt::endl;
        return 1;
    }
    TManagerUsers::Instance()->SetCurrentUser(user);
    // From here on SIGTERM, SIGINT and SIGHUP end the console through the teardown; installed once connected, in
    // place of the database client's own handler.
    termination = std::make_unique<TTerminationSignals>();
    QObject::connect(termination.get(), &TTerminationSignals::Received, &app, [] { QCoreApplication::exit(0); });

    // The access questions are answered from the stored groups, as in the program.
    TAccessCheck::Install(TManagerAccessGroups::Instance());
    const QString path = parser.value(library);
    if (!TManagerDLL::Instance()->LoadConsole(path)) {
        err << "The console is not available: " << path
            << " could not be loaded, or the user has no access to the settings." << Qt::endl;
        return 1;
    }
    bool ok = false;
    int languageId = parser.value(language).toInt(&ok);
    if (!ok)
        languageId = values->IdLanguage();
    if (!TManagerDLL::Instance()->ShowConsole(TConnectionFb::Instance()->ClientHandle(), languageId)) {
        err << "The console library did not show the console." << Qt::endl;
        return 1;
    }
    if (parser.isSet(run))
        QTimer::singleShot(0, &app, [sql = parser.value(run)] { RunInConsole(sql); });
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    // The database client, once and before anything uses it.
    TFirebirdClient::Setup();
    QApplication app(argc, argv);
    new TdmLang; // registers itself as dmLang; until the settings are read, the messages follow the default language
    dmLang->siLangDispatcher->SetActiveLanguage(TManagerLanguages::Instance()->DefaultLanguageId);
    std::unique_ptr<TTerminationSignals> termination; // outlives the teardown
    const int code = Run(app, termination);
    // The program's order: the connection first, the console library last, while the application exists.
    FreeConnectionFb();
    FreeManagerSettings();
    FreeManagerUsers();
    FreeManagerDictionaries();
    FreeManagerAccessGroups();
    FreeManagerLanguages();
    FreeManagerDLL();
    delete dmLang;
    FinalizeMessageCatalogue();
    return code;
}
