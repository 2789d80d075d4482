/*
 * Runs ProgramMain inside the test process against settings files prepared by each test, then
 * checks its exit code, the windows it showed, the messages it raised and what it left on disk. A
 * test writes the settings, queues steps in a TScript, starts the script and only then calls
 * ProgramMain, which blocks until the program ends. The script's timer fires inside the program's
 * own event loops and plays the user, while a TWindowWatcher notes the windows. Singletons used in
 * the preparation are freed before the run, so the program builds its own. The last test drives
 * the main window alone, on a manual clock.
 */
#include "ProgramMain.h"
#include "TManualClock.h"
#include "TTestDataDir.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "cServiceScale.h"
#include "frmAppMessages.h"
#include "frmLogin.h"
#include "frmMainQuarvel.h"
#include "frmSplashScreen.h"
#include "uConnectionFb.h"
#include "uHelpFunctions.h"
#include "uIniXml.h"
#include "uPasswordHash.h"
#include "uRibbon.h"
#include "uTimer.h"
#include "uTypes.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>
#include <memory>

namespace {

// What a workstation's settings file holds for a run.
struct TSettingsSpec
{
    // True selects the embedded database, so the four connection strings can stay empty; the test
    // of an unreachable server sets it to false and fills them.
    bool Local = true;
    QString Server;
    QString Path;
    QString User;
    QString Password;
    QString LastLogin;
    QString Scheme = QStringLiteral("Blue");
    // Both password questions are off unless a test turns them on, so a plain close in a script
    // step meets no question.
    bool Passw2Close = false;
    bool Passw2Min = false;
};

// Writes the data folder's settings.kdx through the settings manager, as the first-run tool does.
bool WriteSettings(const TSettingsSpec &spec, QString *error)
{
    const QString file = TManagerSettings::DefaultFileName();
    {
        // This object has a scope of its own, so it is gone before the manager opens the same
        // file. An unusable file ends the function here, before the manager singleton is touched.
        TIniXml fresh(file);
        if (!fresh.IsUsable()) {
            *error = fresh.ErrorText();
            return false;
        }
    }
    TManagerSettings *manager = TManagerSettings::Instance();
    manager->SetFileName(file);
    TResultRec result = manager->Load();
    if (result.Ok) {
        // PrepareEditCopy has to run before EditSettings is fetched: the new values go into that
        // copy, and Save is called on the manager afterwards.
        manager->PrepareEditCopy();
        TItemSettings *edit = manager->EditSettings;
        edit->SetDbIsModified(true);
        edit->SetGeneralIsModified(true);
        edit->SetDbIsLocal(spec.Local);
        edit->SetDbServer(spec.Server);
        edit->SetDbPath(spec.Path);
        edit->SetDbUser(spec.User);
        edit->SetDbPassword(spec.Password);
        edit->SetIdLanguage(2);
        edit->SetIsPassw2CloseApp(spec.Passw2Close);
        edit->SetIsPassw2MinApp(spec.Passw2Min);
        result = manager->Save();
    }
    if (result.Ok) {
        // The scheme and the last login do not go through the edit copy: they are set on Settings
        // itself, and each has its own save call. A step runs only while the result so far is
        // good, so the first failure is the one reported.
        manager->Settings->SetColorSchemaName(spec.Scheme);
        result = manager->SaveColorSchema();
    }
    if (result.Ok) {
        manager->Settings->SetLastLogin(spec.LastLogin);
        result = manager->SaveLastLogin();
    }
    // Freed after success and failure alike, so the program run that follows has to load the file
    // itself instead of finding these values in memory. The result is a local value and can still
    // be read afterwards.
    FreeManagerSettings();
    *error = result.Message;
    return result.Ok;
}

// Raw bytes, so comparing two readings shows any rewrite that changed the content, whichever key
// it touched. A file that cannot be opened reads as empty.
QByteArray SettingsBytes()
{
    QFile file(TManagerSettings::DefaultFileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opens the file anew at each call, so it shows what is on disk at that moment, even while the
// program runs, and not what the manager holds in memory. A key is written as section and name,
// such as GENERAL/LAST_LOGIN.
QString SettingsValue(const QString &key)
{
    return TIniXml(TManagerSettings::DefaultFileName()).ReadString(key);
}

// Gives the first top-level widget of type T, hidden ones included, or null when there is none. A
// null after a run therefore means that the window was destroyed and not just hidden.
template <typename T> T *TopLevel()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<T *>(widget))
            return found;
    return nullptr;
}

TFormMainQuarvel *MainWindow()
{
    return TopLevel<TFormMainQuarvel>();
}

// Counts a login only while it is visible and is the active modal widget; null can also mean that
// another modal window is on top. Steps use it first as their condition and then to reach the
// dialog.
TFormLogin *OpenLogin()
{
    auto *login = qobject_cast<TFormLogin *>(QApplication::activeModalWidget());
    return login && login->isVisible() ? login : nullptr;
}

// Clears first, because the edit may hold a preset login or the wrong password of the try before,
// and key clicks would add to it. The text arrives as key events, as from a keyboard, and not
// through setText.
void Type(QLineEdit *edit, const QString &text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Drives a running program from its event loop, at whatever depth that loop runs (a modal login runs its own): each
// step waits until its condition holds, then acts. A step that never becomes ready fails the run, which then ends.
class TScript : public QObject
{
public:
    // Ready is polled and may run many times, so it should only look. Act runs once, and may be
    // empty for a step that only waits.
    struct TStep
    {
        QString Name;
        std::function<bool()> Ready;
        std::function<void()> Act;
    };

    // The limit counts from Start for the whole script, not for each step. With the default, a
    // step found not ready after more than 60000 ms fails, even if it became the current one only
    // a moment before.
    explicit TScript(int timeoutMs = 60000)
        : m_timeoutMs(timeoutMs)
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &TScript::Tick);
    }

    // Steps run in the order they are added. Add them before Start: Tick holds a reference into
    // the list while an action runs, and an append from inside that action could move the
    // elements.
    void Add(const QString &name, std::function<bool()> ready, std::function<void()> act = {})
    {
        m_steps.append({name, std::move(ready), std::move(act)});
    }
    // Records a failed expectation; the run goes on.
    void Check(bool condition, const QString &what)
    {
        if (!condition)
            Failures << what;
    }
    // Call this before ProgramMain. The timer is armed here but needs a running event loop to
    // fire, and ProgramMain brings that loop.
    void Start()
    {
        m_clock.start();
        m_timer.start();
    }
    // Already true while the last action runs, because Tick moves on before it acts. Tests check
    // it after ProgramMain returns, to catch a program that ended before its script did.
    bool Finished() const { return m_next >= m_steps.size(); }

    // Filled from inside lambdas, where a failing QVERIFY would leave only the lambda and not the
    // test. The test verifies that the list is empty once ProgramMain has returned.
    QStringList Failures;

private:
    void Tick()
    {
        // An action can start a loop of its own, as a close that asks for the password does, and
        // the timer keeps firing in there. Those ticks end here, so no step starts before the
        // current action has returned.
        if (m_busy)
            return;
        if (Finished()) {
            m_timer.stop();
            return;
        }
        const TStep &step = m_steps.at(m_next);
        if (!step.Ready()) {
            if (m_clock.elapsed() > m_timeoutMs) {
                Failures << QStringLiteral("step \"%1\" never became ready").arg(step.Name);
                m_timer.stop();
                // The modal dialog is closed before the main window, because its nested loop has
                // to end before the loop beneath it can.
                if (QWidget *modal = QApplication::activeModalWidget())
                    modal->close();
                if (TFormMainQuarvel *window = MainWindow())
                    window->close();
            }
            return;
        }
        m_busy = true;
        ++m_next;
        if (step.Act)
            step.Act();
        m_busy = false;
    }

    QList<TStep> m_steps;
    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_next = 0;
    int m_timeoutMs;
    bool m_busy = false;
};

// What the windows of a run did: which showed, and the splash window's progress when the main window first showed.
class TWindowWatcher : public QObject
{
public:
    // Installed on the application object, so it also sees windows that ProgramMain creates later.
    // Construct it before ProgramMain is called, or the splash window is missed.
    TWindowWatcher() { qApp->installEventFilter(this); }
    ~TWindowWatcher() override { qApp->removeEventFilter(this); }

    // Object names in the order of the first show, without repeats: a window that is hidden and
    // shown again adds nothing.
    QStringList Shown;
    // Stays -1 if the main window never showed and becomes -2 if it showed with no splash window
    // alive. Otherwise it is the splash progress at that moment, which equals
    // TFormSplashScreen::Steps when the count had reached its end.
    int SplashAtMainShow = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Show events of child widgets pass through here as well; isWindow keeps only real
        // windows.
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
            const QString name = watched->objectName();
            if (!Shown.contains(name))
                Shown << name;
            if (qobject_cast<TFormSplashScreen *>(watched))
                m_splash = static_cast<TFormSplashScreen *>(watched);
            // The progress has to be read during this event, since the splash window may be gone
            // by the time ProgramMain returns.
            if (qobject_cast<TFormMainQuarvel *>(watched) && SplashAtMainShow < 0)
                SplashAtMainShow = m_splash ? m_splash->progressBar->value() : -2;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Turns null by itself when the splash window is deleted, which gives the -2 above instead of
    // a read from a dead object.
    QPointer<TFormSplashScreen> m_splash;
};

} // namespace

// The program block run in this process against a fresh data folder with the embedded database: the start as a
// person sees it, its ends, and the password checks of closing and minimising.
class TestProgramMain : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime;
    // Made anew by init and dropped by cleanup, so the settings file and database of one test do
    // not reach the next.
    std::unique_ptr<TTestDataDir> m_data;
    // Texts of the program's messages in the current test, in order, as collected by the responder
    // that init sets.
    QStringList m_messages;
    TProgramOptions m_options;
    // An empty command line: the count is 0 and the single array entry is the null pointer that
    // ends the argument list.
    int m_argc = 0;
    char *m_argv[1] = {nullptr};

    // Iteration count for the password hashes of both test users. The start-up login has to accept
    // hashes made with it, or the tests that log in fail.
    static constexpr int FastIterations = 1000;

    // Leaves a database with two enabled users, 301 (anna) and 302 (piotr), and no open
    // connection. Passwords are stored as hashes, so a login goes through the program's real
    // check.
    void InstallDatabaseWithUsers()
    {
        QString error;
        QVERIFY2(m_data->InstallDatabase(&error), qPrintable(error));
        QVERIFY(TConnectionFb::Instance()->Connect(QString(), QString(), QString(), QString(), true));
        QSqlQuery query(TConnectionFb::Instance()->Connection());
        const QList<QVariantList> users{{301, QStringLiteral("Anna"), QStringLiteral("Nowak"), QStringLiteral("anna"),
                                         TPasswordHash::Make(QStringLiteral("secret"), FastIterations), 1},
                                        {302, QStringLiteral("Piotr"), QStringLiteral("Lis"), QStringLiteral("piotr"),
                                         TPasswordHash::Make(QStringLiteral("other"), FastIterations), 1}};
        for (const QVariantList &user : users) {
            QVERIFY(query.prepare(
                QStringLiteral("insert into USERS (ID, FIRST_NAME, SURNAME, LOGIN, PASSW, IS_ENABLED, ID_AUTHOR) "
                               "values (?, ?, ?, ?, ?, ?, 1)")));
            // Binding is by position: element i fills the i-th question mark, so the lists above
            // must keep the column order of the insert. Six values are bound; the seventh column,
            // ID_AUTHOR, is the constant 1 in the statement.
            for (int i = 0; i < user.size(); ++i)
                query.bindValue(i, user.at(i));
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
        // The query lets go of its statement before the connection is freed. Freeing both
        // singletons makes ProgramMain connect and load on its own.
        query.finish();
        FreeConnectionFb();
        FreeManagerSettings();
    }

    void Settings(const TSettingsSpec &spec)
    {
        QString error;
        QVERIFY2(WriteSettings(spec, &error), qPrintable(error));
    }

    // The start-up login: a wrong password first, then the right one.
    static void AddStartUpLogin(TScript &script, const QString &login, const QString &password)
    {
        // The lambda runs long after this function has returned, so login and password are
        // captured by value. The script is captured by reference and must outlive the run, which
        // it does as a local of the test.
        script.Add(
            QStringLiteral("login shown"), [] { return OpenLogin() != nullptr; },
            [&script, login, password] {
                TFormLogin *dialog = OpenLogin();
                script.Check(dialog->Mode() == TFormLogin::ModeStartUp, QStringLiteral("start-up mode"));
                script.Check(dialog->parentWidget() == MainWindow(), QStringLiteral("login over the main window"));
                script.Check(MainWindow()->isVisible(), QStringLiteral("main window visible under the login"));
                Type(dialog->edtLogin, login);
                Type(dialog->edtPassword, password + QStringLiteral("x"));
                // keyClick delivers the key before it returns, so the checks below already see the
                // outcome. The wrong password is the right one with an x added, and the message it
                // causes is answered by the responder from init.
                QTest::keyClick(dialog->edtPassword, Qt::Key_Return);
                script.Check(dialog->isVisible(), QStringLiteral("login stays after a wrong password"));
                script.Check(dialog->focusWidget() == dialog->edtPassword,
                             QStringLiteral("focus in the password edit after a wrong password"));
                Type(dialog->edtPassword, password);
                QTest::keyClick(dialog->edtPassword, Qt::Key_Return);
            });
        // A visible main window is not enough, as it already shows under the login. The step waits
        // for the start step to be done and the login to be gone.
        script.Add(QStringLiteral("started"), [] {
            TFormMainQuarvel *window = MainWindow();
            return window && window->StartStepDone() && !OpenLogin();
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        QCoreApplication::setApplicationName(QStringLiteral("Ombrel"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3.4"));
        m_options.SplashTickMs = 1;
        m_options.ShowScalesMs = 10;
        m_options.ClosingWaitMs = 50;
    }

    void init()
    {
        m_data = std::make_unique<TTestDataDir>();
        m_messages.clear();
        // Answers a message with OK at once and keeps its text, so a test can compare what was
        // said.
        SetAppMessageResponder([this](TAppMessageKind, const QString &text) {
            m_messages << text;
            return int(TFormAppMessages::ResultOk);
        });
    }

    void cleanup()
    {
        // The responder captures this object and writes to its list, so it is taken away when the
        // test ends.
        SetAppMessageResponder({});
        m_data.reset();
    }

    // The start as a person sees it: the splash counts to the end, the main window shows with the login over it,
    // preset with the last login; a wrong password keeps the login; a good one starts the program, which closes
    // after its closing window and frees the connection before everything else.
    void aStartLogsInAndAClosingEndsTheProgram()
    {
        InstallDatabaseWithUsers();
        TSettingsSpec spec;
        spec.LastLogin = QStringLiteral("anna");
        Settings(spec);
        TWindowWatcher watcher;
        TScript script;
        QStringList freed;
        // Only looks at the preset and leaves the dialog open, so the next step finds the same
        // login. It has to come first, because AddStartUpLogin clears the edit and types over it.
        script.Add(
            QStringLiteral("login preset"), [] { return OpenLogin() != nullptr; },
            [&script] {
                script.Check(OpenLogin()->edtLogin->text() == QStringLiteral("anna"),
                             QStringLiteral("login preset from LAST_LOGIN"));
            });
        AddStartUpLogin(script, QStringLiteral("anna"), QStringLiteral("secret"));
        script.Add(
            QStringLiteral("close"), [] { return true; },
            [&script, &freed] {
                TFormMainQuarvel *window = MainWindow();
                script.Check(window->windowTitle() == QStringLiteral("Ombrel - 1.2.3.4"),
                             QStringLiteral("title with the version: ") + window->windowTitle());
                script.Check(window->StatusPanelUser->text() == QStringLiteral("Nowak Anna"),
                             QStringLiteral("status bar user: ") + window->StatusPanelUser->text());
                script.Check(window->StatusPanelDatabase->text() == QStringLiteral("Local database - Connected"),
                             QStringLiteral("status bar database"));
                const TUser *current = TManagerUsers::Instance()->CurrentUser;
                script.Check(current->Id() == 301 && current->Password().isEmpty(), QStringLiteral("current user"));
                // Read from the file while the program still runs, which shows that the login is
                // saved at that point and not only at closing.
                script.Check(SettingsValue(QStringLiteral("GENERAL/LAST_LOGIN")) == QStringLiteral("anna"),
                             QStringLiteral("LAST_LOGIN written at once"));
                script.Check(TManagerScales::Instance()->Service->SettingsFile == TManagerSettings::DefaultFileName(),
                             QStringLiteral("the scales read the loaded settings file"));
                // The destroyed signals note the order of the teardown. The list is a local of the
                // test, so it is still there when ProgramMain frees these objects.
                QObject::connect(TConnectionFb::Instance(), &QObject::destroyed, [&freed] { freed << "connection"; });
                QObject::connect(TManagerSettings::Instance(), &QObject::destroyed, [&freed] { freed << "settings"; });
                window->close();
            });
        script.Start();
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(ProgramMain(m_argc, m_argv, m_options), 0);
        QVERIFY2(script.Failures.isEmpty(), qPrintable(script.Failures.join(QLatin1Char('\n'))));
        QVERIFY(script.Finished());
        // Exactly one message: the one for the wrong password in AddStartUpLogin.
        QCOMPARE(m_messages, QStringList{QStringLiteral("Incorrect password!")});
        QCOMPARE(watcher.SplashAtMainShow, TFormSplashScreen::Steps);
        QCOMPARE(watcher.Shown, (QStringList{QStringLiteral("FormSplashScreen"), QStringLiteral("frmMainQuarvel"),
                                             QStringLiteral("FormLogin"), QStringLiteral("FormAppClosing")}));
        QCOMPARE(freed, (QStringList{QStringLiteral("connection"), QStringLiteral("settings")}));
        QVERIFY(!MainWindow());
        QVERIFY(!TConnectionFb::AccessInstance(TConnectionFb::RequestGet));
    }

    // Esc at the start-up login ends the program at once: no closing window, the colour scheme (which the start
    // set to Blue in memory) is not written, and everything is freed.
    void aCancelledStartUpLoginEndsTheProgram()
    {
        InstallDatabaseWithUsers();
        TSettingsSpec spec;
        // Replaces the spec's default of Blue. With Blue already in the file, an unwanted write of
        // the same scheme could leave the bytes unchanged, and the comparison below would not
        // notice it.
        spec.Scheme = QString();
        Settings(spec);
        const QByteArray before = SettingsBytes();
        TWindowWatcher watcher;
        TScript script;
        script.Add(
            QStringLiteral("login shown"), [] { return OpenLogin() != nullptr; },
            [] { QTest::keyClick(OpenLogin()->edtLogin, Qt::Key_Escape); });
        script.Start();
        QCOMPARE(ProgramMain(m_argc, m_argv, m_options), 0);
        QVERIFY2(script.Failures.isEmpty(), qPrintable(script.Failures.join(QLatin1Char('\n'))));
        QVERIFY(script.Finished());
        QVERIFY(!watcher.Shown.contains(QStringLiteral("FormAppClosing")));
        QCOMPARE(SettingsBytes(), before);
        QVERIFY(!MainWindow());
        QVERIFY(!TConnectionFb::AccessInstance(TConnectionFb::RequestGet));
    }

    // Without a readable settings file the start ends with the warning naming the file, before any window.
    void aMissingOrMalformedSettingsFileEndsTheStart_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("malformed") << QByteArray("<CONFIGURATION><GENERAL>");
    }

    void aMissingOrMalformedSettingsFileEndsTheStart()
    {
        QFETCH(QByteArray, content);
        const QString file = TManagerSettings::DefaultFileName();
        // Empty content stands for the missing file: nothing is written, and the fresh data folder
        // is left as init made it. Otherwise the block ends before ProgramMain runs, which closes
        // the file and puts its content on disk.
        if (!content.isEmpty()) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        TWindowWatcher watcher;
        // The start fails with 1 here, while the other runs, a cancelled login included, end with
        // 0.
        QCOMPARE(ProgramMain(m_argc, m_argv, m_options), 1);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().endsWith(QLatin1Char(' ') + file), qPrintable(m_messages.first()));
        QVERIFY(watcher.Shown.isEmpty());
        QVERIFY(!MainWindow());
    }

    // A database on a server whose port is closed: no login, the error logged, only what needs no data usable;
    // with nobody logged in the password checks of closing and minimising do not apply.
    void anUnreachableDatabaseStartsWithoutLogin()
    {
        // Listening without a port number lets the system pick a free one. After the close nobody
        // listens there, so a connection to it is refused at once instead of waiting for a
        // timeout.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        m_data->EnableExceptionLog();
        TSettingsSpec spec;
        spec.Local = false;
        spec.Server = QStringLiteral("127.0.0.1/%1").arg(port);
        spec.Path = QStringLiteral("/nowhere/quarvel.fdb");
        spec.User = QStringLiteral("SYSDBA");
        spec.Password = QStringLiteral("pw");
        spec.Passw2Close = true;
        spec.Passw2Min = true;
        Settings(spec);
        TWindowWatcher watcher;
        TScript script;
        int confirmations = 0;
        TProgramOptions options = m_options;
        // Refuses if it is ever asked, and counts the calls. With both password options on, the
        // count must still be 0, since nobody is logged in.
        options.ConfirmLogin = [&confirmations](int) {
            ++confirmations;
            return false;
        };
        script.Add(
            QStringLiteral("started"), [] { return MainWindow() && MainWindow()->StartStepDone(); },
            [&script] {
                TFormMainQuarvel *window = MainWindow();
                script.Check(window->StatusPanelDatabase->text() == QStringLiteral("Remote database - Not connected"),
                             QStringLiteral("status bar: ") + window->StatusPanelDatabase->text());
                script.Check(window->StatusPanelUser->text() == QStringLiteral("Not logged"),
                             QStringLiteral("nobody logged"));
                script.Check(!window->actManagingUsers->isEnabled() && !window->actWeightings->isEnabled(),
                             QStringLiteral("data actions disabled"));
                script.Check(window->actAppClose->isEnabled(), QStringLiteral("close stays"));
                window->showMinimized();
            });
        script.Add(
            QStringLiteral("minimised"), [] { return MainWindow()->isMinimized(); }, [] { MainWindow()->close(); });
        script.Start();
        QCOMPARE(ProgramMain(m_argc, m_argv, options), 0);
        QVERIFY2(script.Failures.isEmpty(), qPrintable(script.Failures.join(QLatin1Char('\n'))));
        QVERIFY(script.Finished());
        QVERIFY(!watcher.Shown.contains(QStringLiteral("FormLogin")));
        QCOMPARE(confirmations, 0);
        // The failed connection shows no message to the user; it is found in the exception log,
        // which had to be enabled before the run.
        QVERIFY(m_messages.isEmpty());
        const QString log = m_data->ExceptionLogText();
        QVERIFY2(log.contains(QStringLiteral("Sender.ClassName: TConnectionFb")), qPrintable(log));
    }

    // The password before closing and after minimising, through the injected login: a refusal keeps the program
    // open, or restores it; an accepted close writes the colour scheme only when it was changed.
    void passwordChecksOfClosingAndMinimising_data()
    {
        QTest::addColumn<bool>("changeScheme");
        QTest::newRow("scheme kept") << false;
        QTest::newRow("scheme changed") << true;
    }

    void passwordChecksOfClosingAndMinimising()
    {
        QFETCH(bool, changeScheme);
        InstallDatabaseWithUsers();
        TSettingsSpec spec;
        spec.LastLogin = QStringLiteral("piotr");
        spec.Scheme = QStringLiteral("Black");
        spec.Passw2Close = true;
        spec.Passw2Min = true;
        Settings(spec);
        TWindowWatcher watcher;
        TScript script;
        QList<int> asked;
        bool answer = false;
        TProgramOptions options = m_options;
        // Reads answer at the time of the call, so a later step can turn refusal into consent. The
        // modes are kept in order: after minimising, before the refused close, before the accepted
        // close.
        options.ConfirmLogin = [&asked, &answer](int mode) {
            asked << mode;
            return answer;
        };
        QByteArray afterLogin;
        AddStartUpLogin(script, QStringLiteral("piotr"), QStringLiteral("other"));
        script.Add(
            QStringLiteral("minimise"), [] { return true; },
            [&afterLogin] {
                // Taken after the login, so what the login itself writes does not count as a
                // change made by closing.
                afterLogin = SettingsBytes();
                MainWindow()->showMinimized();
            });
        script.Add(
            QStringLiteral("restored after a refused login"),
            [&asked] { return !asked.isEmpty() && !MainWindow()->isMinimized(); },
            [&script, &asked] {
                script.Check(asked == QList<int>{TFormLogin::ModeAfterMinimize}, QStringLiteral("asked on minimise"));
                // The question is asked inside close, so the list has its second entry by the time
                // this call returns.
                MainWindow()->close();
                script.Check(asked.size() == 2 && asked.last() == TFormLogin::ModeBeforeClose,
                             QStringLiteral("asked on close"));
                script.Check(MainWindow()->isVisible() && !MainWindow()->IsClosing(),
                             QStringLiteral("a refused close keeps the window"));
            });
        script.Add(
            QStringLiteral("closed"), [] { return true; },
            [&answer, changeScheme] {
                if (changeScheme)
                    MainWindow()->actViewStyleSilver->trigger();
                // Consent has to be set before close, which asks during the call.
                answer = true;
                MainWindow()->close();
            });
        script.Start();
        QCOMPARE(ProgramMain(m_argc, m_argv, options), 0);
        QVERIFY2(script.Failures.isEmpty(), qPrintable(script.Failures.join(QLatin1Char('\n'))));
        QVERIFY(script.Finished());
        // One question for minimising and two for closing; a restored window or a refused close
        // must not ask again by itself.
        QCOMPARE(asked.size(), 3);
        QVERIFY(watcher.Shown.contains(QStringLiteral("FormAppClosing")));
        if (changeScheme)
            QCOMPARE(SettingsValue(QStringLiteral("FORM_MAIN/COLOR_SCHEMA_NAME")), QStringLiteral("Silver"));
        else
            QCOMPARE(SettingsBytes(), afterLogin);
    }

    // SIGTERM (the session ends) while the program runs, or while the password before closing is asked (a loop of
    // its own): every loop ends, nobody is asked, no closing window shows, the changed colour scheme is written and
    // the program ends with 0 after its teardown.
    void aTerminationSignalEndsTheProgramWithoutAsking_data()
    {
        QTest::addColumn<bool>("whileAsking");
        QTest::newRow("running") << false;
        QTest::newRow("password asked before closing") << true;
    }

    void aTerminationSignalEndsTheProgramWithoutAsking()
    {
        QFETCH(bool, whileAsking);
        InstallDatabaseWithUsers();
        TSettingsSpec spec;
        spec.LastLogin = QStringLiteral("piotr");
        spec.Scheme = QStringLiteral("Black");
        spec.Passw2Close = true;
        Settings(spec);
        TWindowWatcher watcher;
        TScript script;
        QList<int> asked;
        bool loopEndedBySignal = false;
        TProgramOptions options = m_options;
        options.ConfirmLogin = [&asked, &loopEndedBySignal](int mode) {
            asked << mode;
            // The signal comes while the question waits; only the end of every loop ends this one.
            QEventLoop loop;
            // Posted with no delay, so the signal is raised once this loop is running. Raising
            // SIGTERM needs the program's own handling in place, as its default action would end
            // the test process.
            QTimer::singleShot(0, [] { raise(SIGTERM); });
            // A guard against hanging: after 20 seconds the loop ends with 1. A quit ends it with
            // 0, so only that counts as ended by the signal. The timer is bound to the loop and
            // does not fire after it is gone.
            QTimer::singleShot(20000, &loop, [&loop] { loop.exit(1); });
            loopEndedBySignal = loop.exec() == 0;
            // A refusal, which would normally keep the program open; the run must end all the
            // same.
            return false;
        };
        AddStartUpLogin(script, QStringLiteral("piotr"), QStringLiteral("other"));
        script.Add(
            QStringLiteral("signal"), [] { return true; },
            [whileAsking] {
                // Changes the scheme from Black to Silver first, so the final check can tell
                // whether the signal path still writes it.
                MainWindow()->actViewStyleSilver->trigger();
                if (whileAsking)
                    MainWindow()->close();
                else
                    raise(SIGTERM);
            });
        script.Start();
        QCOMPARE(ProgramMain(m_argc, m_argv, options), 0);
        QVERIFY2(script.Failures.isEmpty(), qPrintable(script.Failures.join(QLatin1Char('\n'))));
        QVERIFY(script.Finished());
        QCOMPARE(asked, whileAsking ? QList<int>{TFormLogin::ModeBeforeClose} : QList<int>());
        QCOMPARE(loopEndedBySignal, whileAsking);
        QVERIFY(!watcher.Shown.contains(QStringLiteral("FormAppClosing")));
        QCOMPARE(SettingsValue(QStringLiteral("FORM_MAIN/COLOR_SCHEMA_NAME")), QStringLiteral("Silver"));
        QVERIFY(!MainWindow());
        QVERIFY(!TConnectionFb::AccessInstance(TConnectionFb::RequestGet));
    }

    // One second after the start step the scales marked to open at start open, in the order of their buttons.
    void theScalesMarkedToOpenAtStartOpenInButtonOrder()
    {
        // Declared before the window, so it is in place when the window sets its timers and is
        // destroyed after it.
        TManualClock clock;
        TFormMainQuarvel window;
        // The last flag marks a scale to open at start and the one before it arrives at the
        // factory as automatic. So 7 and 5 open, 3 only gets a button, and the result is "7 Seven
        // 0" and "5 Five 1": list order, not order of number.
        const QList<TScaleButtonInfo> scales{{7, QStringLiteral("Seven"), QString(), false, true},
                                             {3, QStringLiteral("Three"), QString(), false, false},
                                             {5, QStringLiteral("Five"), QString(), true, true}};
        window.ActiveScales = [scales] { return scales; };
        window.FindScale = [scales](int id, TScaleButtonInfo &scale) {
            for (const TScaleButtonInfo &candidate : scales)
                if (candidate.Id == id) {
                    scale = candidate;
                    return true;
                }
            return false;
        };
        QStringList opened;
        // Notes the request and returns null, so no scale window is created and the main window
        // has to cope with getting none.
        window.ScaleWindowFactory = [&opened](int id, const QString &caption,
                                              bool automatic) -> TFormAncestorForScale * {
            opened << QStringLiteral("%1 %2 %3").arg(id).arg(caption).arg(automatic);
            return nullptr;
        };
        int logins = 0;
        window.LoginDialog = [&logins](int) {
            ++logins;
            return true;
        };
        window.WMStartUp(); // without a connection: no login
        QCOMPARE(logins, 0);
        QCOMPARE(window.bmbScales->Buttons().size(), 3);
        // One millisecond short of the delay nothing may fire; the next millisecond completes it
        // and fires one timer.
        QCOMPARE(clock.Advance(TFormMainQuarvel::ShowScalesDefaultMs - 1), 0);
        QVERIFY(opened.isEmpty());
        QCOMPARE(clock.Advance(1), 1);
        QCOMPARE(opened, (QStringList{QStringLiteral("7 Seven 0"), QStringLiteral("5 Five 1")}));
        // Ten further delays fire nothing, so the opening happens once and does not repeat.
        QCOMPARE(clock.Advance(10 * TFormMainQuarvel::ShowScalesDefaultMs), 0);
    }
};

// Creates the application object before the test class runs; the window watcher and the widgets
// need it even before ProgramMain is called.
QTEST_MAIN(TestProgramMain)
#include "TestProgramMain.moc"
