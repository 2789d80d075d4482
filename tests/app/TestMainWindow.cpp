/*
 * Exercises the main window through its public actions, with fakes in place of the report manager,
 * the access check, the clock, the dialogs and the message boxes. Each test runs between init and
 * cleanup, which give it a new data folder and free the shared connection and settings, so tests
 * do not inherit state. A test sets up the connection and the fakes first, then builds the window,
 * triggers actions and compares what the fakes recorded. The table-driven tests take their cases
 * from the function of the same name ending in _data.
 */
#include "TFakeAccessCheck.h"
#include "TManualClock.h"
#include "TTestDataDir.h"
#include "cItemDates.h"
#include "cManagerCustomTerminal.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cServiceCustomTerminal.h"
#include "cServiceScale.h"
#include "dmLang.h"
#include "frmAppMessages.h"
#include "frmMainQuarvel.h"
#include "uAncestorForMDIChild.h"
#include "uConnectionFb.h"
#include "uFrmResource.h"
#include "uHelpFunctions.h"
#include "uReportsInterface.h"
#include "uRibbon.h"
#include "uTypes.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <memory>

namespace {

// A list window that can refuse to close.
class TTestList : public TFormAncestorForMDIChild
{
    Q_OBJECT
public:
    // Read at the moment of closing, so a test can change it while the window is open.
    bool Refuse = false;
    void RefreshData(const QString &) override {}

protected:
    // Ignoring the event keeps the window open, which is how a child vetoes the closing of the
    // children before the settings are shown.
    void closeEvent(QCloseEvent *event) override
    {
        if (Refuse)
            event->ignore();
        else
            event->accept();
    }
};

// Records what the main window asks of the report manager.
class TFakeReports : public TReportsInterface
{
public:
    // Installs itself on construction. The tests declare it before the window, so it is there when
    // the window is built and, as locals are destroyed in reverse order, outlives it.
    TFakeReports() { Install(this); }

    QList<TReportTemplateInfo> Templates;
    int DateType = 0;
    QDate CustomDate{2026, 3, 5};
    QDateTime DateStart{QDate(2026, 3, 1), QTime(6, 0)};
    QDateTime DateStop{QDate(2026, 3, 31), QTime(22, 0)};
    // Returned by the preview and by the Excel export alike, so one setting makes either output
    // succeed or fail.
    TResultRec RunResult{0, QString(), true, QString(), QVariant()};
    // One text per call, in call order. Comparing the whole list therefore checks the sequence and
    // also that nothing extra was called.
    QStringList Calls;

    QList<TReportTemplateInfo> GetTemplates() override { return Templates; }
    bool FindTemplate(int id, TReportTemplateInfo &found) override
    {
        for (const TReportTemplateInfo &info : std::as_const(Templates))
            if (info.Id == id) {
                found = info;
                return true;
            }
        // The output argument is left untouched when no template has the id.
        return false;
    }
    void ApplyTemplateCriteria(int id) override { Calls << QStringLiteral("criteria %1").arg(id); }
    void LoadReportFields() override { Calls << QStringLiteral("fields"); }
    void ApplyTemplateFields(int id) override { Calls << QStringLiteral("template fields %1").arg(id); }
    TResultRec ShowReport() override
    {
        Calls << QStringLiteral("preview");
        return RunResult;
    }
    TResultRec ExportToExcel() override
    {
        Calls << QStringLiteral("excel");
        return RunResult;
    }
    int CriteriaDateType() const override { return DateType; }
    QDate CriteriaCustomDate() const override { return CustomDate; }
    void SetCriteriaCustomDate(const QDate &value) override
    {
        Calls << QStringLiteral("day %1").arg(value.toString(Qt::ISODate));
    }
    QDateTime CriteriaDateStart() const override { return DateStart; }
    QDateTime CriteriaDateStop() const override { return DateStop; }
    void SetCriteriaDateRange(const QDateTime &start, const QDateTime &stop) override
    {
        Calls << QStringLiteral("range %1 %2").arg(start.toString(Qt::ISODate), stop.toString(Qt::ISODate));
    }
    void ClearCriteria() override { Calls << QStringLiteral("clear"); }
};

// Catches what the desktop is asked to open.
class TUrlRecorder : public QObject
{
    Q_OBJECT
public:
    QStringList Opened;
public slots:
    // Has to be a slot, since QDesktopServices calls its handler by name. Local paths are stored
    // so they compare directly with the paths the test built.
    void open(const QUrl &url) { Opened << url.toLocalFile(); }
};

// Every action of the ribbon's table.
QList<QAction *> TableActions(const TFormMainQuarvel &w)
{
    // The order counts: EnabledNames keeps it, and the expected lists are compared element by
    // element.
    return {w.actSettings,
            w.actManagingUsers,
            w.actManagingDictionaries,
            w.actManagingAccess,
            w.actManagingElemTypes,
            w.actManagingWeightTypes,
            w.actManagingSeries,
            w.actTerminalList,
            w.actElements,
            w.actWeightings,
            w.actWeightingsSeries,
            w.actReportCreator,
            w.actReportTemplates,
            w.actReport,
            w.actReportExcel};
}

// Names instead of pointers, so that a failed comparison can be read and the expected lists can be
// written before a window exists.
QStringList EnabledNames(const QList<QAction *> &actions)
{
    QStringList names;
    for (const QAction *action : actions)
        if (action->isEnabled())
            names << action->objectName();
    return names;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestDataDir> m_data;
    // The texts of the message boxes in the order they came up, filled by the responder that
    // Answer sets.
    QStringList m_messages;

    void ConnectLocal()
    {
        QString error;
        // The database has to be in the test's data folder before the connection is opened.
        QVERIFY2(m_data->InstallDatabase(&error), qPrintable(error));
        TConnectionFb::Instance()->Connect(QString(), QString(), QString(), QString(), true);
        QVERIFY(TConnectionFb::Instance()->IsOpen());
    }

    // Answers every message box with the given result and records its text.
    void Answer(int result)
    {
        // The result is captured by value, so another call to Answer replaces the reply for later
        // boxes. The texts recorded so far stay until a test clears them.
        SetAppMessageResponder([this, result](TAppMessageKind, const QString &text) {
            m_messages << text;
            return result;
        });
    }

    // All openers raise the same counter. A test can thus prove that nothing opened without
    // knowing which opener would have run.
    static void SetAllOpeners(TFormMainQuarvel &window, int *opened)
    {
        for (QAction *action : TableActions(window))
            window.SetOpener(action, [opened] { ++*opened; });
        // Returning false is the answer of a settings dialog that was not confirmed; the settings
        // test with child windows returns true to get the scale buttons rebuilt.
        window.SettingsDialog = [opened] {
            ++*opened;
            return false;
        };
        window.ElementListOpener = [opened](int) { ++*opened; };
    }

private slots:
    void initTestCase()
    {
        // Created once for the whole run. English is made active because the expected texts in the
        // tests are English.
        new TdmLang; // registers itself as dmLang
        dmLang->siLangDispatcher->SetActiveLanguage(LanguageEnglish);
    }

    void cleanupTestCase()
    {
        delete dmLang;
        FinalizeMessageCatalogue();
    }

    void init()
    {
        m_data = std::make_unique<TTestDataDir>();
        m_messages.clear();
        // OK is the default reply; a test that needs Yes or No calls Answer again.
        Answer(TFormAppMessages::ResultOk);
    }

    void cleanup()
    {
        // The responder goes first because it captures this object and writes to the message list.
        SetAppMessageResponder({});
        FreeConnectionFb();
        // Freeing the settings matters to later tests: a stored colour scheme, for instance, would
        // decide how the next window starts.
        FreeManagerSettings();
        // The folder goes last, after the connection to the database installed through it and the
        // settings have been freed.
        m_data.reset();
    }

    void frameShowsAndClosesOffscreen()
    {
        // The test expects to run without a display, so another platform plugin fails here at
        // once.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        // Has to be set before the window is built, because the title checked below contains it.
        QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3.4"));
        TFormMainQuarvel window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QCoreApplication::applicationName() + QStringLiteral(" - 1.2.3.4"));
        QVERIFY(window.findChild<QMdiArea *>(QStringLiteral("MDIClient")));
        QCOMPARE(window.Ribbon->TabCount(), 6);
        QCOMPARE(window.Ribbon->ActiveTab(), window.rtScales);
        QCOMPARE(window.Ribbon->ApplicationMenu()->actions(), QList<QAction *>{window.actAppClose});
        QCOMPARE(window.actAppClose->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
        // Building the window is enough to register it as the main form; the test makes no call
        // for that.
        QCOMPARE(TMainFormInterface::Registered(), &window);
        QVERIFY(window.close());
    }

    void settingsFilePathReachesTheScalesAndTerminalServices()
    {
        TFormMainQuarvel window;
        const QString path = m_data->Path() + QStringLiteral("settings.kdx");
        // The file name changes while the window exists, so the services can only learn it through
        // a notification or a lookup made after construction.
        TManagerSettings::Instance()->SetFileName(path);
        QCOMPARE(TManagerCustomTerminal::Instance()->ServiceCustomTerminal->SettingsFile, path);
        QCOMPARE(TManagerScales::Instance()->Service->SettingsFile, path);
    }

    // The program loads its settings before the main window exists.
    void aSettingsFileGivenBeforeTheWindowReachesTheScalesAndTerminalServices()
    {
        const QString path = m_data->Path() + QStringLiteral("earlier.kdx");
        // The reverse order of the test above: the name is set when no window is there to pass it
        // on, so the window has to hand it over while it is being built.
        TManagerSettings::Instance()->SetFileName(path);
        TFormMainQuarvel window;
        QCOMPARE(TManagerCustomTerminal::Instance()->ServiceCustomTerminal->SettingsFile, path);
        QCOMPARE(TManagerScales::Instance()->Service->SettingsFile, path);
    }

    // The rights table: an action is enabled when the right allows it and its window is there to open.
    void rightsEnableTheActions_data()
    {
        // Columns: the level given for all rights, whether a database is open, whether the test
        // supplies openers, and the names expected to be enabled.
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("openers");
        QTest::addColumn<QStringList>("enabled");
        // Written in the order of TableActions, since the two lists are compared as sequences.
        const QStringList all{QStringLiteral("actSettings"),
                              QStringLiteral("actManagingUsers"),
                              QStringLiteral("actManagingDictionaries"),
                              QStringLiteral("actManagingAccess"),
                              QStringLiteral("actManagingElemTypes"),
                              QStringLiteral("actManagingWeightTypes"),
                              QStringLiteral("actManagingSeries"),
                              QStringLiteral("actTerminalList"),
                              QStringLiteral("actElements"),
                              QStringLiteral("actWeightings"),
                              QStringLiteral("actWeightingsSeries"),
                              QStringLiteral("actReportCreator"),
                              QStringLiteral("actReportTemplates"),
                              QStringLiteral("actReport"),
                              QStringLiteral("actReportExcel")};
        // Levels 10 and 8 expect the same list: viewing is enough to open a window, and 7 is the
        // highest level used here that refuses.
        QTest::newRow("full, connected") << 10 << true << true << all;
        QTest::newRow("view only, connected") << 8 << true << true << all;
        // Terminals are always granted; settings need right 3 while connected.
        QTest::newRow("refused, connected") << 7 << true << true << QStringList{QStringLiteral("actTerminalList")};
        // No openers set from outside: the management and report windows the window opens itself and the report,
        // whose manager is there.
        QTest::newRow("full, no openers")
            << 10 << true << false
            << QStringList{QStringLiteral("actManagingUsers"),       QStringLiteral("actManagingDictionaries"),
                           QStringLiteral("actManagingAccess"),      QStringLiteral("actManagingElemTypes"),
                           QStringLiteral("actManagingWeightTypes"), QStringLiteral("actManagingSeries"),
                           QStringLiteral("actWeightingsSeries"),    QStringLiteral("actReportCreator"),
                           QStringLiteral("actReportTemplates"),     QStringLiteral("actReport"),
                           QStringLiteral("actReportExcel")};
        // Without a connection only the settings are left of the table.
        QTest::newRow("full, not connected") << 10 << false << true << QStringList{QStringLiteral("actSettings")};
        // The same result as with level 10, which shows that the level plays no part without a
        // connection.
        QTest::newRow("refused, not connected") << 7 << false << true << QStringList{QStringLiteral("actSettings")};
    }

    void rightsEnableTheActions()
    {
        QFETCH(int, level);
        QFETCH(bool, connected);
        QFETCH(bool, openers);
        QFETCH(QStringList, enabled);
        if (connected)
            ConnectLocal();
        TFakeAccessCheck access(level);
        // Overrides the row's level for this one right, which is why the terminal list stays
        // enabled in the row with level 7.
        access.Levels[RightTerminals] = AccessFullLevel;
        TFakeReports reports;
        TFormMainQuarvel window;
        int opened = 0;
        if (openers)
            SetAllOpeners(window, &opened);
        // The two calls are the window's two states: rights are applied after a connection, and
        // without one the bars are disabled as a whole.
        if (connected)
            window.ApplyAccessRights();
        else
            window.DisableAllBars();
        // Compares the full list, so an action that is enabled without being expected fails the
        // test just as a missing one does.
        QCOMPARE(EnabledNames(TableActions(window)), enabled);
        // What stays usable in every case.
        for (QAction *action :
             {window.actViewStyleBlue, window.actViewStyleBlack, window.actViewStyleSilver, window.actAppClose,
              window.actWindowTileHoriz, window.actWindowTileVert, window.actWindowCascade, window.actWindowMax,
              window.actWindowMin, window.actWindowCloseAll, window.actAppAbout, window.actAppHelp,
              window.actSupportOnline})
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
    }

    // Rights 44 and 45 switch the buttons of the defined reports and of the element types.
    void reportAndElementRightsSwitchTheirBars_data()
    {
        // One right is refused at a time, so a bar that follows the wrong right shows up. The
        // levels 8, 9 and 10 all count as granted.
        QTest::addColumn<int>("reportsLevel");
        QTest::addColumn<int>("elementsLevel");
        QTest::newRow("both") << 8 << 10;
        QTest::newRow("reports refused") << 7 << 8;
        QTest::newRow("elements refused") << 9 << 7;
    }

    void reportAndElementRightsSwitchTheirBars()
    {
        QFETCH(int, reportsLevel);
        QFETCH(int, elementsLevel);
        ConnectLocal();
        TFakeAccessCheck access(AccessFullLevel);
        // The other rights stay at the full level, so a disabled button can only come from one of
        // these two.
        access.Levels[RightReports] = reportsLevel;
        access.Levels[RightElements] = elementsLevel;
        TFakeReports reports;
        // The third value decides whether a template gets a button: 402 has false there, so three
        // templates give two buttons.
        reports.Templates = {{401, QStringLiteral("Day"), true, false},
                             {402, QStringLiteral("Not default"), false, false},
                             {403, QStringLiteral("Month"), true, true}};
        TFormMainQuarvel window;
        // The types come through a callback, so the window needs no stored element types. It is
        // set before the rebuild, which reads it.
        window.ElementTypes = [] { return QList<QPair<int, QString>>{{301, QStringLiteral("Trucks")}}; };
        window.ElementListOpener = [](int) {};
        // The buttons are built first and the rights applied afterwards, so the state checked
        // below is the one the rights gave to existing buttons.
        window.RebuildElementButtons();
        window.RebuildReportButtons();
        window.ApplyAccessRights();

        const QList<QToolButton *> reportButtons = window.bmbReportsCustom->Buttons();
        QCOMPARE(reportButtons.size(), 2);
        QCOMPARE(reportButtons[0]->text(), QStringLiteral("Day"));
        QCOMPARE(reportButtons[1]->text(), QStringLiteral("Month"));
        // This mode splits the button: a click on its face runs the default output, while the
        // arrow opens the menu with both outputs.
        QCOMPARE(reportButtons[1]->popupMode(), QToolButton::MenuButtonPopup);
        // The boundary is 8: level 8 enables the buttons and level 7 disables them.
        for (QToolButton *button : reportButtons)
            QCOMPARE(button->isEnabled(), reportsLevel >= 8);
        QCOMPARE(window.actReportCreator->isEnabled(), reportsLevel >= 8);
        QCOMPARE(window.actReport->isEnabled(), reportsLevel >= 8);

        const QList<QToolButton *> elementButtons = window.bmbElements->Buttons();
        // One type gives two buttons, because the fixed button for all elements comes first.
        QCOMPARE(elementButtons.size(), 2);
        QCOMPARE(elementButtons[1]->text(), QStringLiteral("Trucks"));
        QCOMPARE(elementButtons[1]->toolTip(), QStringLiteral("Element type - Trucks"));
        QCOMPARE(elementButtons[0]->isEnabled(), elementsLevel >= 8);
        QCOMPARE(elementButtons[1]->isEnabled(), elementsLevel >= 8);

        // Rebuilding keeps "All elements" and replaces the rest.
        // A type named at the column's full length keeps its button narrow; the hint has the whole name.
        const QString longName(255, QLatin1Char('W'));
        window.ElementTypes = [longName] {
            return QList<QPair<int, QString>>{{305, QStringLiteral("A")}, {306, longName}};
        };
        window.RebuildElementButtons();
        // Two types plus the fixed button make three. Had the earlier "Trucks" button survived,
        // there would be four.
        QCOMPARE(window.bmbElements->Buttons().size(), 3);
        QCOMPARE(window.bmbElements->Buttons().first()->defaultAction(), window.actElements);
        QToolButton *longButton = window.bmbElements->Buttons().last();
        QVERIFY(longButton->toolTip().endsWith(longName));
        // The width is meaningful only after the layout has run, so the window is shown and
        // exposed before it is measured.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(longButton->width() <= TRibbonGroup::LargeButtonMaxWidth);
    }

    // The handler checks the right again: a user whose level dropped to 7 gets the refusal and nothing opens.
    void handlerRechecksTheRight()
    {
        ConnectLocal();
        TFakeAccessCheck access(AccessFullLevel);
        TFormMainQuarvel window;
        int opened = 0;
        SetAllOpeners(window, &opened);
        window.ApplyAccessRights();
        // The levels drop after the rights were applied, so the action is still enabled and its
        // trigger reaches the handler. A disabled action would not fire, and the second check
        // would go untested.
        access.Levels[RightUsers] = AccessRefusedLevel;
        access.Levels[RightElements] = AccessRefusedLevel;
        window.actManagingUsers->trigger();
        window.ElementButtonClick(301);
        QCOMPARE(opened, 0);
        // Two refusals, one from the users action and one from the element button, with the same
        // text.
        QCOMPARE(m_messages, QStringList(2, QStringLiteral("You have no access to open module!")));
        // The counter check: a right that was not lowered still opens its window, so the zero
        // above is not due to openers that never run.
        window.actManagingDictionaries->trigger();
        QCOMPARE(opened, 1);
    }

    void statusBarShowsTheConnectionAndTheUser_data()
    {
        // There is no row for a connected remote database, as the helper can open only the local
        // one.
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("userPanel");
        QTest::newRow("local, connected, user")
            << true << true << QStringLiteral("Nowak Anna") << QStringLiteral("Local database - Connected")
            << QStringLiteral("Nowak Anna");
        QTest::newRow("local, connected, nobody")
            << true << true << QString() << QStringLiteral("Local database - Connected")
            << QStringLiteral("Not logged");
        // A user name is supplied here, yet the panel must read "Not logged": without a connection
        // the name does not count.
        QTest::newRow("local, not connected")
            << true << false << QStringLiteral("Nowak Anna") << QStringLiteral("Local database - Not connected")
            << QStringLiteral("Not logged");
        QTest::newRow("remote, not connected")
            << false << false << QString() << QStringLiteral("Remote database - Not connected")
            << QStringLiteral("Not logged");
    }

    void statusBarShowsTheConnectionAndTheUser()
    {
        QFETCH(bool, local);
        QFETCH(bool, connected);
        QFETCH(QString, user);
        QFETCH(QString, database);
        QFETCH(QString, userPanel);
        if (connected)
            ConnectLocal();
        // Only the setting chooses between the words local and remote; whether a connection is
        // open is a separate input.
        TManagerSettings::Instance()->Settings->SetDbIsLocal(local);
        TFormMainQuarvel window;
        // Captured by value; an empty name stands for nobody being logged in.
        window.CurrentUserName = [user] { return user; };
        window.UpdateStatusBar();
        QCOMPARE(window.StatusPanelDatabase->text(), database);
        QCOMPARE(window.StatusPanelUser->text(), userPanel);
        // The windows bar is the status bar's third panel.
        QCOMPARE(window.GetWindowsBar(), window.bmbWindows);
        QCOMPARE(window.bmbWindows->parentWidget(), window.ribbonStatusBar);
    }

    void helpAndSupportOpenTheirFiles_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("manual");
        QTest::addColumn<QString>("support");
        // The number is the stored language id. The manual and the support program are chosen
        // separately: language 2 expects the Polish manual but the English support program.
        QTest::newRow("Polish") << 1 << true << QStringLiteral("help/Manual_PL.pdf")
                                << QStringLiteral("support/QS_PL.exe");
        QTest::newRow("English") << 2 << true << QStringLiteral("help/Manual_PL.pdf")
                                 << QStringLiteral("support/QS_EN.exe");
        QTest::newRow("German") << 3 << true << QStringLiteral("help/Manual_DE.pdf")
                                << QStringLiteral("support/QS_DE.exe");
        QTest::newRow("German, missing") << 3 << false << QStringLiteral("help/Manual_DE.pdf")
                                         << QStringLiteral("support/QS_DE.exe");
    }

    void helpAndSupportOpenTheirFiles()
    {
        QFETCH(int, language);
        QFETCH(bool, present);
        QFETCH(QString, manual);
        QFETCH(QString, support);
        // The files are looked for in the program's own folder, not in the test's data folder, so
        // this test has to clean up after itself. The names are appended directly, which relies on
        // the folder ending in a separator.
        const QString folder = THelpFunctions::GetProgramFolder();
        QDir(folder).mkpath(QStringLiteral("help"));
        QDir(folder).mkpath(QStringLiteral("support"));
        const QString manualPath = folder + manual;
        const QString supportPath = folder + support;
        // Leftovers from an interrupted run would make the row with missing files fail.
        QFile::remove(manualPath);
        QFile::remove(supportPath);
        if (present) {
            // Empty files are enough, because the handler set below catches the request and
            // nothing is really opened.
            for (const QString &path : {manualPath, supportPath}) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
        TUrlRecorder recorder;
        // Takes over the file scheme for the whole process, so the desktop starts no program
        // during the test.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
        TManagerSettings::Instance()->Settings->SetIdLanguage(language);
        TFormMainQuarvel window;
        window.actAppHelp->trigger();
        window.actSupportOnline->trigger();
        // Must happen before the recorder goes out of scope, or later requests would go to a
        // destroyed object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QFile::remove(manualPath);
        QFile::remove(supportPath);
        // The manual comes first because its action was triggered first. Without the files nothing
        // may be requested at all.
        if (present)
            QCOMPARE(recorder.Opened, (QStringList{manualPath, supportPath}));
        else
            QVERIFY(recorder.Opened.isEmpty());
    }

    // The gallery restyles the frame at once and stores the scheme for the closing.
    void colourSchemesRestyleAndAreStored()
    {
        TFormMainQuarvel window;
        // With no scheme stored by this test, the window starts in blue; the comparisons below
        // build on that.
        QCOMPARE(window.ColorScheme(), TColorScheme::Blue);
        // Kept to prove that the palette itself changes and not just the stored name.
        const QColor blue = window.palette().color(QPalette::Window);
        window.actViewStyleBlack->trigger();
        QCOMPARE(window.ColorScheme(), TColorScheme::Black);
        QCOMPARE(TManagerSettings::Instance()->Settings->ColorSchemaName(), QStringLiteral("Black"));
        QVERIFY(window.palette().color(QPalette::Window) != blue);
        // The gallery's check marks must follow the scheme, with the former one released.
        QVERIFY(window.actViewStyleBlack->isChecked());
        QVERIFY(!window.actViewStyleBlue->isChecked());
        window.ApplyColorSchema(QStringLiteral("Silver"));
        QCOMPARE(TManagerSettings::Instance()->Settings->ColorSchemaName(), QStringLiteral("Silver"));
        // An unknown name falls back to blue, and the stored name is "Blue", not the text passed
        // in.
        window.ApplyColorSchema(QStringLiteral("something else"));
        QCOMPARE(window.ColorScheme(), TColorScheme::Blue);
        QCOMPARE(TManagerSettings::Instance()->Settings->ColorSchemaName(), QStringLiteral("Blue"));

        // A new window starts in the stored scheme.
        TManagerSettings::Instance()->Settings->SetColorSchemaName(QStringLiteral("Silver"));
        TFormMainQuarvel second;
        // The first window is still blue at this point, so the second can have its silver only
        // from the settings.
        QCOMPARE(second.ColorScheme(), TColorScheme::Silver);
    }

    // Opening the settings with children open asks first; No keeps everything, Yes closes the children, OK rebuilds
    // the scale buttons, and a child that stays open keeps the settings closed.
    void settingsCloseTheChildrenFirst()
    {
        ConnectLocal();
        TFakeAccessCheck access(AccessFullLevel);
        TFormMainQuarvel window;
        window.show();
        int settingsShown = 0;
        window.SettingsDialog = [&settingsShown] {
            ++settingsShown;
            // True is the answer of a confirmed dialog and leads to the rebuilt scale buttons
            // checked further down.
            return true;
        };
        QList<TScaleButtonInfo> scales;
        // Captured by reference, so the list filled in later is what the window sees when it asks
        // again.
        window.ActiveScales = [&scales] { return scales; };
        window.ApplyAccessRights();
        // The children are given no parent here; the count below shows that the main window has
        // taken both in.
        auto *first = new TTestList;
        first->show();
        auto *second = new TTestList;
        second->show();

        // After No, one question has been asked, the dialog was not shown and both children are
        // still there.
        Answer(TFormAppMessages::ResultNo);
        window.actSettings->trigger();
        QCOMPARE(m_messages, QStringList{strtxtFormMain004});
        QCOMPARE(settingsShown, 0);
        QCOMPARE(window.MDIChildren().size(), 2);

        // One child agrees and one refuses: the first is closed for good, the second stays, and
        // the settings do not open although the answer was Yes.
        second->Refuse = true;
        Answer(TFormAppMessages::ResultYes);
        window.actSettings->trigger();
        QCOMPARE(settingsShown, 0);
        QCOMPARE(window.MDIChildren(), QList<QWidget *>{second});

        second->Refuse = false;
        // The third attempt succeeds. The scale is supplied only now, so its button proves that
        // the bar was built again after the dialog.
        scales = {{1, QStringLiteral("Truck"), QString(), false}};
        window.actSettings->trigger();
        QCOMPARE(settingsShown, 1);
        QVERIFY(window.MDIChildren().isEmpty());
        QCOMPARE(window.bmbScales->Buttons().size(), 1);
        QCOMPARE(window.bmbScales->Buttons().first()->text(), QStringLiteral("Truck"));
        // Closing the children must also remove their entries from the windows bar.
        QVERIFY(window.bmbWindows->actions().isEmpty());

        // Without children there is no question; level 7 refuses while connected.
        m_messages.clear();
        // The action was enabled earlier and the level drops only now, so the handler has to
        // notice the refusal itself. Just one message appears, as no children are left to ask
        // about.
        access.Levels[RightSettings] = AccessRefusedLevel;
        window.actSettings->trigger();
        QCOMPARE(m_messages, QStringList{strtxtFormMain006});
        QCOMPARE(settingsShown, 1);
    }

    // Without a connection the settings open whatever the level: there is no user to ask.
    void settingsOpenWithoutConnection()
    {
        // The refusing level makes the point: if the handler asked for the right here, the dialog
        // would not open.
        TFakeAccessCheck access(AccessRefusedLevel);
        TFormMainQuarvel window;
        int settingsShown = 0;
        window.SettingsDialog = [&settingsShown] {
            ++settingsShown;
            return false;
        };
        // Puts the window in its state without a connection, in which the settings action has to
        // stay usable.
        window.DisableAllBars();
        QVERIFY(window.actSettings->isEnabled());
        window.actSettings->trigger();
        QCOMPARE(settingsShown, 1);
        QVERIFY(m_messages.isEmpty());
    }

    void customReportRuns_data()
    {
        // Inputs first, then what is expected. Date type 2 asks for one day, 3 for a range and 0
        // for nothing; a dialog result of 1 goes on and 2 cancels; output 0 is the preview and 1
        // Excel.
        QTest::addColumn<int>("templateId");
        QTest::addColumn<int>("dateType");
        QTest::addColumn<bool>("changeable");
        QTest::addColumn<int>("dialogResult");
        QTest::addColumn<bool>("runOk");
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<QStringList>("messages");
        const QString criteria = QStringLiteral("criteria 7");
        // The fields are loaded before the template's own are applied, and both come after the
        // dates. The list comparison fails if that order changes.
        const QStringList run{QStringLiteral("fields"), QStringLiteral("template fields 7")};
        const QString clear = QStringLiteral("clear");
        QTest::newRow("no dates asked") << 7 << 0 << true << 1 << true << 0 << 8
                                        << (QStringList{criteria} + run + QStringList{QStringLiteral("preview"), clear})
                                        << 0 << QStringList();
        // The dialog sets 6 March at 13:00 in place of 5 March, and the criteria get 2026-03-06,
        // the day alone.
        QTest::newRow("day, OK") << 7 << 2 << true << 1 << true << 1 << 10
                                 << (QStringList{criteria, QStringLiteral("day 2026-03-06")} + run +
                                     QStringList{QStringLiteral("excel"), clear})
                                 << 1 << QStringList();
        // The dialog moves only the start, from 1 to 2 March; the stop keeps the 31 March 22:00 it
        // was given.
        QTest::newRow("range, OK") << 7 << 3 << true << 1 << true << 0 << 10
                                   << (QStringList{criteria,
                                                   QStringLiteral("range 2026-03-02T06:00:00 2026-03-31T22:00:00")} +
                                       run + QStringList{QStringLiteral("preview"), clear})
                                   << 1 << QStringList();
        // Cancelling comes after the criteria were applied, so they must still be cleared, while
        // no fields are loaded and nothing runs.
        QTest::newRow("range, cancelled")
            << 7 << 3 << true << 2 << true << 0 << 10 << QStringList{criteria, clear} << 1 << QStringList();
        // The dialog result is 2, so showing the dialog would cancel the run. That the preview
        // runs proves it was skipped.
        QTest::newRow("dates fixed") << 7 << 3 << false << 2 << true << 0 << 10
                                     << (QStringList{criteria} + run + QStringList{QStringLiteral("preview"), clear})
                                     << 0 << QStringList();
        // Id 8 is not among the templates. No dates are asked, although the date type is 2, but
        // the report still runs.
        QTest::newRow("template missing")
            << 8 << 2 << true << 2 << true << 0 << 10
            << QStringList{QStringLiteral("criteria 8"), QStringLiteral("fields"), QStringLiteral("template fields 8"),
                           QStringLiteral("preview"), clear}
            << 0 << QStringList();
        // A failed run shows its text to the user and still clears the criteria.
        QTest::newRow("run fails") << 7 << 0 << true << 1 << false << 0 << 10
                                   << (QStringList{criteria} + run + QStringList{QStringLiteral("preview"), clear}) << 0
                                   << QStringList{QStringLiteral("No weighing type")};
        // The refusal comes before the criteria are applied, so the only call left is the
        // clearing.
        QTest::newRow("refused at level 7") << 7 << 2 << true << 1 << true << 0 << 7 << QStringList{clear} << 0
                                            << QStringList{QStringLiteral("You have no access to open module!")};
        // Id 0 means no template: the call returns without touching the reports, not even to clear
        // them.
        QTest::newRow("id 0") << 0 << 2 << true << 1 << true << 0 << 10 << QStringList() << 0 << QStringList();
    }

    void customReportRuns()
    {
        QFETCH(int, templateId);
        QFETCH(int, dateType);
        QFETCH(bool, changeable);
        QFETCH(int, dialogResult);
        QFETCH(bool, runOk);
        QFETCH(int, output);
        QFETCH(int, level);
        QFETCH(QStringList, calls);
        QFETCH(int, dialogs);
        QFETCH(QStringList, messages);
        TFakeAccessCheck access(level);
        TFakeReports reports;
        // The single template has id 7; the last value says whether its dates may be changed
        // before the run.
        reports.Templates = {{7, QStringLiteral("Monthly"), true, changeable}};
        reports.DateType = dateType;
        if (!runOk)
            reports.RunResult = {0, QStringLiteral("No weighing type"), false, QString(), QVariant()};
        TFormMainQuarvel window;
        int shown = 0;
        // Stands in for the dates dialog. It checks the values offered, changes the first date and
        // returns the row's result, so changed dates reach the report only if the window passes
        // them on.
        window.DatesDialog = [&](QWidget *, TItemDates *dates) {
            ++shown;
            if (dateType == 2) {
                // The check macros return without a value when they fail, which this handler
                // cannot do as it returns a number. The inner lambda gives them a function to
                // leave.
                [&] {
                    QVERIFY(!dates->HasRange());
                    // A single day is offered as its midnight, without a second date.
                    QCOMPARE(dates->ItemDate1(), reports.CustomDate.startOfDay());
                }();
                dates->SetItemDate1(QDateTime(QDate(2026, 3, 6), QTime(13, 0)));
            } else {
                [&] {
                    QVERIFY(dates->HasRange());
                    QCOMPARE(dates->ItemDate1(), reports.DateStart);
                    QCOMPARE(dates->ItemDate2(), reports.DateStop);
                }();
                dates->SetItemDate1(QDateTime(QDate(2026, 3, 2), QTime(6, 0)));
            }
            return dialogResult;
        };
        // Set as the drop-down menu would set it, so the last check proves that a run resets it,
        // including refused and cancelled runs.
        window.PopupReportTemplateId = templateId;
        window.RunCustomReport(templateId,
                               output == 0 ? TFormMainQuarvel::ReportPreview : TFormMainQuarvel::ReportExcel);
        QCOMPARE(reports.Calls, calls);
        QCOMPARE(shown, dialogs);
        QCOMPARE(m_messages, messages);
        QCOMPARE(window.PopupReportTemplateId, 0);
    }

    // The wizard gets the clock's day from 00:00:00.001 to 23:59:59; the templates window's marker decides whether
    // the bar of defined reports is built again.
    void reportWindowsOpenWithTheirInputs()
    {
        ConnectLocal();
        TFakeAccessCheck access(AccessFullLevel);
        // A time in the afternoon, so that a period built from the current time instead of the
        // whole day would show.
        TManualClock clock(QDateTime(QDate(2026, 4, 7), QTime(16, 45)));
        TFakeReports reports;
        reports.Templates = {{11, QStringLiteral("A"), true, false}};
        TFormMainQuarvel window;
        window.ApplyAccessRights();
        QList<QDateTime> period;
        window.ReportCreatorDialog = [&](QWidget *owner, const QDateTime &start, const QDateTime &stop) {
            QCOMPARE(owner, &window);
            // Copied out of the dialog call, so it can be compared after the action has returned.
            period = {start, stop};
        };
        window.actReportCreator->trigger();
        QCOMPARE(period, (QList<QDateTime>{QDateTime(QDate(2026, 4, 7), QTime(0, 0, 0, 1)),
                                           QDateTime(QDate(2026, 4, 7), QTime(23, 59, 59))}));

        QCOMPARE(window.bmbReportsCustom->Buttons().size(), 1);
        // The template list grows, but the bar may not follow until the templates window reports a
        // change.
        reports.Templates.append({12, QStringLiteral("B"), true, false});
        int tag = 0;
        // The tag is captured by reference: the first opening leaves 0 in the marker and the bar
        // keeps one button, the second sets 1 and it gets two.
        window.ReportTemplatesDialog = [&tag](QWidget *, TItemObject *marker) { marker->Tag = tag; };
        window.actReportTemplates->trigger();
        QCOMPARE(window.bmbReportsCustom->Buttons().size(), 1);
        tag = 1;
        window.actReportTemplates->trigger();
        QCOMPARE(window.bmbReportsCustom->Buttons().size(), 2);
    }

    // A template button's drop-down remembers its template for the two menu actions.
    void reportMenuRunsTheButtonsTemplate()
    {
        ConnectLocal();
        TFakeAccessCheck access(AccessFullLevel);
        TFakeReports reports;
        reports.Templates = {{11, QStringLiteral("A"), true, false}, {12, QStringLiteral("B"), true, false}};
        TFormMainQuarvel window;
        window.RebuildReportButtons();
        window.ApplyAccessRights();
        QToolButton *second = window.bmbReportsCustom->Buttons().at(1);
        auto *menu = second->menu();
        // The menu holds the window's own two actions, not copies per button. They cannot tell by
        // themselves which template is meant, hence the remembered id.
        QCOMPARE(menu->actions(), (QList<QAction *>{window.actReport, window.actReportExcel}));
        // Emitting the signal does what opening the drop-down would do, without putting a popup on
        // the screen.
        emit menu->aboutToShow();
        QCOMPARE(window.PopupReportTemplateId, 12);
        window.actReportExcel->trigger();
        // Taking the first entry with mid gives a failed comparison, not an invalid access, when
        // nothing was called.
        QCOMPARE(reports.Calls.mid(0, 1), QStringList{QStringLiteral("criteria 12")});
        QVERIFY(reports.Calls.contains(QStringLiteral("excel")));
        // Back to 0 after the run, so the same action used from the ribbon later is not tied to
        // this template.
        QCOMPARE(window.PopupReportTemplateId, 0);

        reports.Calls.clear();
        // A click on the button's face needs no menu: it runs its own template, 11, as a preview.
        window.bmbReportsCustom->Buttons().at(0)->click();
        QCOMPARE(reports.Calls.first(), QStringLiteral("criteria 11"));
        QVERIFY(reports.Calls.contains(QStringLiteral("preview")));
    }
};

// Supplies a main function with an application object, which widgets need. The moc output is
// included because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
