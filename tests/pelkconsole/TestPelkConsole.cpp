/*
 * Drives the SQL console window from outside: SQL is put into its editor, the button is clicked or
 * a key pressed, and the outcome is read from the result grid and the status label. The widgets
 * are found by object name among the application's top-level windows. The console works on the
 * program's own database connection, so the session can look at what a statement left behind, both
 * rows and open transactions. init must connect first, then load the library and then show the
 * window with the connection's handle.
 */
#include "TTestSession.h"
#include "cItemSerializeDb.h"
#include "cManagerDLL.h"
#include "cServiceSerializeDB.h"
#include "uConnectionFb.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include <memory>

// The console library itself, loaded through the loader onto the program's connection to a fresh database.
class TestPelkConsole : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;

    // Searched anew on each call and hidden windows are found too, so a closed console still turns
    // up. Null means that the window no longer exists, which cleanup checks.
    static QWidget *Window()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("frmPelkConsole"))
                return widget;
        return nullptr;
    }
    // Usable only while the console window exists, as are the other helpers that go through
    // Window().
    static QAbstractItemModel *Grid()
    {
        return Window()->findChild<QTableView *>(QStringLiteral("grdResult"))->model();
    }
    static QString Status() { return Window()->findChild<QLabel *>(QStringLiteral("lblStatus"))->text(); }
    // The conversion to text makes null and empty text look alike, so tests that need the
    // difference ask the model for the value itself.
    static QString Cell(int row, int column, int role = Qt::DisplayRole)
    {
        return Grid()->data(Grid()->index(row, column), role).toString();
    }
    // The click is delivered within the call, and the tests read the status and the grid straight
    // afterwards without waiting. They depend on the console finishing the statement inside its
    // click handler.
    static void Run(const QString &sql)
    {
        Window()->findChild<QPlainTextEdit *>(QStringLiteral("memSql"))->setPlainText(sql);
        QTest::mouseClick(Window()->findChild<QPushButton *>(QStringLiteral("btnExecute")), Qt::LeftButton);
    }
    bool ShowConsole(int language)
    {
        return TManagerDLL::Instance()->ShowConsole(TConnectionFb::Instance()->ClientHandle(), language);
    }
    // The count includes the transaction this query itself runs in, so it is compared with an
    // earlier count and never with 0. A transaction left open by the console would show as one
    // more.
    int OpenTransactions()
    {
        return m_session
            ->Scalar(QStringLiteral("select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID = "
                                    "CURRENT_CONNECTION"))
            .toInt();
    }

private slots:
    void init()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        QVERIFY(TConnectionFb::Instance()->ClientHandle() != 0);
        // The macro must expand to a string literal, since QStringLiteral does not take a
        // variable.
        QVERIFY(TManagerDLL::Instance()->LoadConsole(QStringLiteral(PELK_CONSOLE_LIBRARY)));
        // Language 1 gives the Polish texts that the status checks of the tests expect.
        QVERIFY(ShowConsole(1));
        QVERIFY(Window());
        QVERIFY(Window()->isVisible());
    }
    void cleanup()
    {
        // The program's order: the connection first, the console library last.
        m_session.reset();
        FreeManagerDLL();
        // The window must go with the library, because its code would no longer be there to serve
        // it.
        QVERIFY(!Window());
    }

    void aSelectShowsPolishTextNullAndBlobs()
    {
        // The tester watches the model the grid has at this moment; it covers the later runs only
        // as long as the console refills that model.
        QAbstractItemModelTester tester(Grid(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(Window()->windowTitle(), QStringLiteral("Konsola SQL"));
        // One row covers the display cases side by side: null against empty text, a decimal that
        // keeps its trailing zero, a text blob shown as text, a binary blob shown by its size and
        // a time stamp cut to milliseconds.
        Run(QStringLiteral("select 'Zażółć gęślą jaźń' as TXT, cast(null as varchar(10)) as NOTHING, '' as EMPTY, "
                           "12.50 as AMOUNT, cast('długi tekst' as blob sub_type text) as MEMO, "
                           "cast('abc' as blob sub_type binary) as DATA, timestamp '2024-02-29 23:59:58.9870' as STAMP "
                           "from RDB$DATABASE"));
        QCOMPARE(Status(), QStringLiteral("1 wiersz."));
        QCOMPARE(Grid()->rowCount(), 1);
        QCOMPARE(Grid()->columnCount(), 7);
        QCOMPARE(Grid()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("TXT"));
        QCOMPARE(Grid()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("STAMP"));
        QCOMPARE(Cell(0, 0), QStringLiteral("Zażółć gęślą jaźń"));
        QCOMPARE(Cell(0, 1), QStringLiteral("<null>"));
        // "<null>" is only what is displayed. The edit role tells a real null from the empty text
        // in the next column.
        QVERIFY(Grid()->data(Grid()->index(0, 1), Qt::EditRole).isNull());
        QCOMPARE(Cell(0, 2), QString());
        QVERIFY(!Grid()->data(Grid()->index(0, 2), Qt::EditRole).isNull());
        QCOMPARE(Cell(0, 3), QStringLiteral("12.50"));
        QCOMPARE(Cell(0, 4), QStringLiteral("długi tekst"));
        QCOMPARE(Cell(0, 5), QStringLiteral("<BLOB 3 bajty>"));
        QCOMPARE(Cell(0, 6), QStringLiteral("2024-02-29 23:59:58.987"));

        // The shortcut runs the selection alone.
        auto *editor = Window()->findChild<QPlainTextEdit *>(QStringLiteral("memSql"));
        editor->setPlainText(QStringLiteral("select 1 as ONE from RDB$DATABASE\nselect 2 as TWO from RDB$DATABASE"));
        QTextCursor cursor = editor->textCursor();
        // Going to the end and then back to the line start with the anchor kept selects the second
        // line only, so the heading TWO proves that the first one was not run.
        cursor.movePosition(QTextCursor::End);
        cursor.movePosition(QTextCursor::StartOfLine, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        Window()->activateWindow();
        // Shortcuts work only in the active window, so the key must not be sent before activation
        // is through.
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QTest::keyClick(editor, Qt::Key_F9);
        QCOMPARE(Grid()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("TWO"));
        // With everything selected the two selects go out as one statement, which the server
        // rejects. The grid must then be emptied, so that no old rows stand beside the error.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY2(Status().contains(QLatin1String("Token unknown")), qPrintable(Status()));
        QCOMPARE(Grid()->rowCount(), 0);
    }

    void theLanguageFollowsEachShow()
    {
        QVERIFY(ShowConsole(3));
        QTRY_COMPARE(Window()->windowTitle(), QStringLiteral("SQL-Konsole"));
        QVERIFY(ShowConsole(7)); // unknown: English
        QTRY_COMPARE(Window()->windowTitle(), QStringLiteral("SQL console"));
        QCOMPARE(Window()->findChild<QPushButton *>(QStringLiteral("btnExecute"))->text(),
                 QStringLiteral("Execute (F9)"));
        // Still the one window.
        int windows = 0;
        // Each comparison adds 1 or 0, which counts the windows that carry the name.
        for (QWidget *widget : QApplication::topLevelWidgets())
            windows += widget->objectName() == QLatin1String("frmPelkConsole");
        QCOMPARE(windows, 1);
        // Handle 0 may be refused. If it is accepted, the window has to be visible.
        QVERIFY(!TManagerDLL::Instance()->ShowConsole(0, 1) || Window()->isVisible());
    }

    void anInsertIsCommittedAtOnce()
    {
        Run(QStringLiteral("insert into SERIALIZATION (ID, NAME, ITEM_TYPE) "
                           "values (next value for GEN_SERIALIZATION, 'from console', 'Console')"));
        QCOMPARE(Status(), QStringLiteral("Zmieniono 1 wiersz."));
        // The session reads outside the console's transaction, so it finds the row only if the
        // console has committed it.
        QCOMPARE(m_session
                     ->Scalar(QStringLiteral("select count(*) from SERIALIZATION where NAME = ?"),
                              {QStringLiteral("from console")})
                     .toInt(),
                 1);
        // An update that matches no row is a success with a count of 0, not an error.
        Run(QStringLiteral("update SERIALIZATION set VALUE_STR = 'x' where ITEM_TYPE = 'Nothing'"));
        QCOMPARE(Status(), QStringLiteral("Zmieniono 0 wierszy."));
    }

    void anErrorLeavesNoTransactionOpen()
    {
        // Taken while the console is idle, as the level each later statement has to return to.
        const int before = OpenTransactions();
        Run(QStringLiteral("selec 1 from RDB$DATABASE"));
        QVERIFY2(Status().startsWith(QStringLiteral("Błąd: ")), qPrintable(Status()));
        QCOMPARE(OpenTransactions(), before);
        Run(QStringLiteral("insert into NO_SUCH_TABLE values (1)"));
        QCOMPARE(OpenTransactions(), before);
        // A typed COMMIT or ROLLBACK ends the console's own transaction; a second one cannot be started.
        for (const char *statement : {"commit", "rollback", "set transaction"}) {
            Run(QString::fromLatin1(statement));
            // The right side is true only for "set transaction", so that one must report an error
            // and the other two must not.
            QCOMPARE(Status().startsWith(QStringLiteral("Błąd: ")), qstrcmp(statement, "set transaction") == 0);
            QCOMPARE(OpenTransactions(), before);
        }
        // The program's own saves are not hindered.
        TServiceSerializeDB service;
        TItemSerializeDb node;
        node.SetName(QStringLiteral("after the error"));
        node.SetItemType(QStringLiteral("Console"));
        TResultRec result;
        service.SaveNode(node, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
    }

    void aRowTheProgramHoldsFailsAtOnce()
    {
        TServiceSerializeDB service;
        TItemSerializeDb node;
        node.SetName(QStringLiteral("held"));
        node.SetItemType(QStringLiteral("Console"));
        TResultRec result;
        // Saved and finished before the scope opens, so that the console can see the row and the
        // node has an id to address it by.
        service.SaveNode(node, result);
        QVERIFY(result.Ok);
        {
            // The second save stays uncommitted until Commit, which keeps the row held while the
            // console tries to change it.
            TTransactionScope scope;
            node.SetIsDefault(true);
            service.SaveNode(node, result);
            QVERIFY(result.Ok);
            QElapsedTimer timer;
            timer.start();
            Run(QStringLiteral("update SERIALIZATION set VALUE_STR = 'console' where ID = %1").arg(node.Id()));
            // The click runs in the same thread that has to commit afterwards, so a console that
            // waited for the row would wait forever. It must give up at once with the conflict.
            QVERIFY(timer.elapsed() < 5000);
            QVERIFY2(Status().contains(QLatin1String("concurrent update")), qPrintable(Status()));
            QVERIFY(scope.Commit());
        }
        // The program's change has survived the console's failed update.
        QCOMPARE(
            m_session->Scalar(QStringLiteral("select IS_DEFAULT from SERIALIZATION where ID = ?"), {node.Id()}).toInt(),
            1);
    }

    void atMostAThousandRowsAreShown()
    {
        // Produces 1001 rows, one more than is shown, and stays below Firebird's recursion limit
        // of 1024. The last visible row has index 999 and value 1000.
        Run(QStringLiteral("with recursive N as (select 1 as I from RDB$DATABASE union all "
                           "select I + 1 from N where I < 1001) select I from N"));
        QCOMPARE(Grid()->rowCount(), 1000);
        QCOMPARE(Cell(999, 0), QStringLiteral("1000"));
        QCOMPARE(Status(), QStringLiteral("Pokazano tylko pierwszych 1000 wierszy."));
    }

    void aStaleHandleGivesTheError()
    {
        // The console still holds the handle it was given in init. Using it must end in an error
        // text and an empty grid.
        TConnectionFb::Instance()->Disconnect();
        QCOMPARE(TConnectionFb::Instance()->ClientHandle(), 0u);
        Run(QStringLiteral("select 1 from RDB$DATABASE"));
        QVERIFY2(Status().startsWith(QStringLiteral("Błąd: ")), qPrintable(Status()));
        QCOMPARE(Grid()->rowCount(), 0);
    }

    // Asked for from a modal window (the settings dialog), the console opens in front of it and the keyboard goes
    // to its editor at once, each time it is asked for; typing goes through the window system, which gives no
    // input to a window that a modal one blocks.
    void theConsoleTakesInputInFrontOfTheModalWindowThatOpensIt()
    {
        // The test starts with the console hidden. Closing does not destroy the window, so the
        // editor pointer taken next stays good for both passes.
        Window()->close();
        auto *editor = Window()->findChild<QPlainTextEdit *>(QStringLiteral("memSql"));
        // The second pass repeats the show on a window that already carries the state of the
        // first, and with a new dialog object behind it.
        for (const QString &typed : {QStringLiteral("select 1"), QStringLiteral("select 2")}) {
            QDialog settings;
            settings.setWindowModality(Qt::ApplicationModal);
            settings.show();
            QTRY_COMPARE(QApplication::activeWindow(), &settings);
            QVERIFY(ShowConsole(1));
            QTRY_COMPARE(QApplication::activeWindow(), Window());
            // The transient parent keeps the console above the dialog, and it must be the dialog
            // of this pass.
            QCOMPARE(Window()->windowHandle()->transientParent(), settings.windowHandle());
            QCOMPARE(QApplication::focusWidget(), editor);
            editor->clear();
            for (const QChar c : typed)
                QTest::keyClick(Window()->windowHandle(), c.toLatin1());
            QCOMPARE(editor->toPlainText(), typed);
            // The settings dialog waits for the console.
            QCOMPARE(QApplication::activeModalWidget(), Window());
            Window()->close();
            // Closing the console has to hand activation back to the dialog, which is destroyed at
            // the end of the pass.
            QTRY_COMPARE(QApplication::activeWindow(), &settings);
        }
        // Asked for with no modal window, the console is an ordinary window again.
        QVERIFY(ShowConsole(1));
        QTRY_COMPARE(QApplication::activeWindow(), Window());
        // The modality needed in front of the dialog must not stick, or the console would block
        // the program's other windows.
        QCOMPARE(Window()->windowModality(), Qt::NonModal);
    }
};

// The tests need real widgets, so the program must be linked with Qt Widgets for this macro to
// create a QApplication.
QTEST_MAIN(TestPelkConsole)
#include "TestPelkConsole.moc"
