/*
 * Tests the common behaviour of TFormAncestorForMDIChild: single instance, close query, saving,
 * rights, refresh and modal display. A small dictionary window plugs its manager's functions into
 * the ancestor's hooks and opens in a minimal main frame with an MDI area. Each test gets a new
 * session and frame, while a message responder records every text and supplies the answer, so that
 * no message waits for a user. Closed windows are deleted later, so the tests call DeleteLater
 * before they check that a window is gone.
 */
#include "TModelCheck.h"
#include "TTestSession.h"
#include "cDataSourceDictionaries.h"
#include "cItemDictionary.h"
#include "cManagerDictionaries.h"
#include "frmAppMessages.h"
#include "uAncestorForMDIChild.h"
#include "uFrmResource.h"
#include "uGridFilterProxy.h"
#include "uGridView.h"
#include "uMainFormInterface.h"
#include "uTypes.h"

#include <QAction>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <memory>

namespace {

// The frame as a child window sees it: a windows bar and an MDI area.
class TTestFrame : public TMainFormInterface
{
public:
    TTestFrame()
    {
        Area.resize(1000, 800);
        // Child windows count as visible only while the area that holds them is shown.
        Area.show();
        Register(this);
    }
    // The interface asks for a changeable toolbar from a const method, hence the cast on the
    // member.
    QToolBar *GetWindowsBar() const override { return const_cast<QToolBar *>(&Bar); }
    bool ChildCanResize(const QSize &) const override { return true; }
    void NotifyChildren(const QString &) override {}
    void RebuildElementButtons() override {}
    void RebuildReportButtons() override {}
    void CloseFromSettings() override {}
    // addSubWindow wraps the child in a QMdiSubWindow. With delete on close set, closing that
    // wrapper deletes it together with the child inside, though only when deferred deletes are
    // handled.
    void AddMDIChild(QWidget *child) override { Area.addSubWindow(child)->setAttribute(Qt::WA_DeleteOnClose); }
    QList<QWidget *> MDIChildren() const override
    {
        QList<QWidget *> children;
        // Returns the wrapped widgets, not the MDI wrappers, in the order they were added.
        for (QMdiSubWindow *window : Area.subWindowList(QMdiArea::CreationOrder))
            children << window->widget();
        return children;
    }
    void ShowMDIChild(QWidget *child) override { Area.setActiveSubWindow(qobject_cast<QMdiSubWindow *>(child)); }

    QMdiArea Area;
    QToolBar Bar;
};

// A list window over the dictionaries' edit copy.
class TFormTestDictionaries : public TFormAncestorForMDIChild
{
    Q_OBJECT
public:
    static TFormTestDictionaries *Instance()
    {
        // The QPointer turns null by itself when the window is deleted, so the next call builds a
        // new window instead of returning a dangling pointer.
        if (!s_instance)
            s_instance = new TFormTestDictionaries;
        return s_instance;
    }
    static bool Exists() { return !s_instance.isNull(); }

    void RefreshData(const QString &className) override
    {
        // Counts only the broadcasts that ReloadWhenNamed accepts, which is what the refresh test
        // reads.
        if (ReloadWhenNamed(className, TManagerDictionaries::Instance()->NeedsLoad))
            ++Reloads;
    }

    TGridView *Grid;
    QAction *actAdd;
    QAction *actDelete;
    QAction *actSave;
    int Reloads = 0;

private:
    // Private, so that Instance is the only way to get a window.
    TFormTestDictionaries()
    {
        setWindowTitle(QStringLiteral("Dictionaries"));
        Grid = new TGridView(this);
        Grid->SetIdColumns({DictColId, DictColIsModified, DictColIsDeleted, DictColIdAuthor});
        setCentralWidget(Grid);
        AddGrid(Grid);
        QToolBar *bar = addToolBar(QStringLiteral("Dictionaries"));
        actAdd = bar->addAction(QStringLiteral("Add"));
        actDelete = bar->addAction(QStringLiteral("Delete"));
        actSave = bar->addAction(QStringLiteral("Save"));
        RegisterAction(actAdd, ActionAdd);
        RegisterAction(actDelete, ActionDelete);
        RegisterAction(actSave, ActionSave);
        TManagerDictionaries *manager = TManagerDictionaries::Instance();
        // The hooks below connect the ancestor to this manager. They capture the manager's
        // pointer, and a test may replace one afterwards, as failedSaveFocusesRowInsideGrid does
        // with SaveStep.
        SaveStep = [manager](TResultRec &result) { manager->Save(result); };
        IsDataModified = [manager] { return manager->IsModified(); };
        SetDataChanged = [manager] { manager->NeedsLoad = true; };
        BindDataSources = [this, manager] { Grid->SetSourceModel(manager->GetDataSource()); };
        // Dropping the edit copy is what makes unsaved rows disappear; several tests check for an
        // empty EditDictionaries after a close.
        DropEditCopy = [manager] { manager->ClearEditList(); };
        BindDataSources();
        // Comes after the actions are registered and the grid is added, since the rights decide
        // which actions are enabled and are passed on to the grid's proxy.
        ApplyRights(RightDictionaries);
        resize(500, 400);
    }

    static inline QPointer<TFormTestDictionaries> s_instance;
};

// Another window class, to show that the refresh broadcast names one class only.
class TFormOtherList : public TFormAncestorForMDIChild
{
    Q_OBJECT
public:
    void RefreshData(const QString &className) override
    {
        // The flag is always true here, so only the class name can hold a reload back.
        if (ReloadWhenNamed(className, true))
            ++Reloads;
    }
    int Reloads = 0;
};

void DeleteLater()
{
    // Deferred deletes normally wait for control to return to the event loop, which does not
    // happen inside a test function. A null receiver handles those of all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestAncestorForMDIChild : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    std::unique_ptr<TTestFrame> m_frame;
    // Holds every message shown, warnings included, each as its kind number followed by the text.
    QStringList m_questions;
    // The reply to the next question; other kinds of message get ResultOk.
    int m_answer = TFormAppMessages::ResultNo;

    TManagerDictionaries &Manager() { return *TManagerDictionaries::Instance(); }

    // Opens the window with one unsaved dictionary named name (an empty name fails the save).
    TFormTestDictionaries *OpenWithNewRow(const QString &name, bool show = true)
    {
        TFormTestDictionaries *window = TFormTestDictionaries::Instance();
        if (show)
            window->show();
        window->AddRow(window->Grid, [this](TResultRec &result) { Manager().AddDictionary(result); });
        // Relies on AddRow leaving the new row current. The row number is that of the source
        // model, so sorting or filtering in the view does not matter for the write below.
        const int row = window->Grid->CurrentSourceRow();
        window->Grid->SourceModel()->setData(window->Grid->SourceModel()->index(row, DictColName), name);
        return window;
    }

private slots:
    void init()
    {
        FailOnForeignEditors();
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        // The frame must exist before a test opens a window, because the window's place and its
        // bar button come from it.
        m_frame = std::make_unique<TTestFrame>();
        m_questions.clear();
        m_answer = TFormAppMessages::ResultNo;
        SetAppMessageResponder([this](TAppMessageKind kind, const QString &text) {
            m_questions << QStringLiteral("%1 %2").arg(int(kind)).arg(text);
            return kind == TAppMessageKind::Question ? m_answer : TFormAppMessages::ResultOk;
        });
    }
    void cleanup()
    {
        // Without this check Instance would create a window only to close it.
        if (TFormTestDictionaries::Exists())
            TFormTestDictionaries::Instance()->CloseWithoutQuery();
        // The window has to be gone before the frame and the session it works with are released
        // below.
        DeleteLater();
        // The responder captures this test object and is removed before the rest is torn down.
        SetAppMessageResponder({});
        m_frame.reset();
        m_session.reset();
    }

    // One window per class: a second Instance gives the same window with its one bar button.
    void instanceIsSingle()
    {
        TFormTestDictionaries *first = TFormTestDictionaries::Instance();
        first->show();
        TFormTestDictionaries *second = TFormTestDictionaries::Instance();
        second->show();
        QCOMPARE(first, second);
        QCOMPARE(m_frame->Area.subWindowList().size(), 1);
        QCOMPARE(m_frame->Bar.actions().size(), 1);
        QCOMPARE(m_frame->Bar.actions().first(), first->WindowsBarButton());
        // Nothing was changed, so the window closes without a question.
        first->close();
        DeleteLater();
        QVERIFY(!TFormTestDictionaries::Exists());
        QVERIFY(m_frame->Bar.actions().isEmpty());
    }

    // The question comes only with the flag set, the save action enabled and unsaved changes.
    void closeQuery_data()
    {
        QTest::addColumn<bool>("askFlag");
        QTest::addColumn<bool>("saveEnabled");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("asked");
        // The first row meets all three conditions; each of the others takes away exactly one, so
        // a condition that is ignored fails its own row.
        QTest::newRow("all") << true << true << true << true;
        QTest::newRow("no flag") << false << true << true << false;
        QTest::newRow("save disabled") << true << false << true << false;
        QTest::newRow("unmodified") << true << true << false << false;
    }
    void closeQuery()
    {
        QFETCH(bool, askFlag);
        QFETCH(bool, saveEnabled);
        QFETCH(bool, modified);
        QFETCH(bool, asked);
        TFormTestDictionaries *window = TFormTestDictionaries::Instance();
        window->show();
        if (modified)
            OpenWithNewRow(QStringLiteral("Colours"));
        // Flag and action are set after the row is added, so they are the last word before the
        // close.
        window->SetAskToSaveOnClose(askFlag);
        window->actSave->setEnabled(saveEnabled);
        window->close();
        DeleteLater();
        // The answer is No from init, so the window closes in every row, asked or not.
        QCOMPARE(m_questions.size(), asked ? 1 : 0);
        QVERIFY(!TFormTestDictionaries::Exists());
        // The edit copy is dropped even when no question was asked.
        QVERIFY(Manager().EditDictionaries.IsEmpty());
    }

    // Yes with a failing save keeps the window and its edit copy, with the failed row focused; No then drops them;
    // reopening shows the stored data.
    void failedSaveKeepsWindow()
    {
        TFormTestDictionaries *window = OpenWithNewRow(QString());
        // Clears the current row, so that row 0 being current later proves that the failed save
        // moved the focus.
        window->Grid->setCurrentIndex(QModelIndex());
        m_answer = TFormAppMessages::ResultYes;
        window->close();
        DeleteLater();
        QVERIFY(TFormTestDictionaries::Exists());
        QCOMPARE(m_questions.size(), 2); // the question, then the validation warning
        QCOMPARE(m_questions.at(1),
                 QStringLiteral("%1 %2").arg(int(TAppMessageKind::Warning)).arg(strtxtManagerDictionaries005));
        QCOMPARE(Manager().EditDictionaries.Count(), 1);
        QCOMPARE(window->Grid->CurrentSourceRow(), 0);

        m_answer = TFormAppMessages::ResultNo;
        window->close();
        DeleteLater();
        QVERIFY(!TFormTestDictionaries::Exists());
        QVERIFY(Manager().EditDictionaries.IsEmpty());
        // Instance builds a new window here. The nameless row was never stored, so its grid is
        // empty; cleanup closes this window.
        QCOMPARE(TFormTestDictionaries::Instance()->Grid->model()->rowCount(), 0);
    }

    // A successful save from the close query writes without the notice; the window closes.
    void yesSavesAndCloses()
    {
        TFormTestDictionaries *window = OpenWithNewRow(QStringLiteral("Colours"));
        m_answer = TFormAppMessages::ResultYes;
        window->close();
        DeleteLater();
        QVERIFY(!TFormTestDictionaries::Exists());
        // Only the question was recorded; a notice of success would make it two.
        QCOMPARE(m_questions.size(), 1);
        // Reads the table itself, so the row must have reached the database and not just the edit
        // copy.
        QCOMPARE(m_session->Scalar(QStringLiteral("select count(*) from DICTIONARIES where NAME = 'Colours'")).toInt(),
                 1);
    }

    // A failed save focuses the row its Code names only when that row is in the grid.
    void failedSaveFocusesRowInsideGrid_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("focused");
        // The grid has rows 0 and 1 and starts on row 0. Code 1 moves the focus to row 1, while 5
        // and -1 name no row and leave it on 0.
        QTest::newRow("inside") << 1 << 1;
        QTest::newRow("outside") << 5 << 0;
        QTest::newRow("negative") << -1 << 0;
    }
    void failedSaveFocusesRowInsideGrid()
    {
        QFETCH(int, code);
        QFETCH(int, focused);
        TFormTestDictionaries *window = OpenWithNewRow(QStringLiteral("A"));
        // A second row makes code 1 a valid row number.
        window->AddRow(window->Grid, [this](TResultRec &result) { Manager().AddDictionary(result); });
        window->Grid->FocusSourceRow(0);
        // Replaces the manager's save with a failure that carries only a code and no text.
        window->SaveStep = [code](TResultRec &result) {
            result.Ok = false;
            result.Code = code;
        };
        QVERIFY(!window->SaveData(true));
        QCOMPARE(window->Grid->CurrentSourceRow(), focused);
        QVERIFY(m_questions.isEmpty()); // no message without a text
    }

    // At view level the add, delete and save actions are disabled, and closing never asks.
    void viewLevelDisablesActions()
    {
        // Must be set before the window is created, because its constructor applies the rights.
        m_session->Access.Levels.insert(RightDictionaries, AccessViewLevel);
        TFormTestDictionaries *window = TFormTestDictionaries::Instance();
        QVERIFY(!window->actAdd->isEnabled());
        QVERIFY(!window->actDelete->isEnabled());
        QVERIFY(!window->actSave->isEnabled());
        QCOMPARE(window->Grid->Proxy()->Right(), int(RightDictionaries));
    }

    // The refresh broadcast reloads only the named class, and only when its manager's flag is set.
    void refreshDataOnlyForItsClass()
    {
        TFormTestDictionaries *window = TFormTestDictionaries::Instance();
        TFormOtherList other;
        Manager().NeedsLoad = true;
        // Each window first gets the other one's class name, with the flag set, so the name alone
        // must stop the reload.
        window->RefreshData(QStringLiteral("TFormOtherList"));
        other.RefreshData(QStringLiteral("TFormTestDictionaries"));
        QCOMPARE(window->Reloads, 0);
        QCOMPARE(other.Reloads, 0);
        window->RefreshData(QStringLiteral("TFormTestDictionaries"));
        QCOMPARE(window->Reloads, 1);
        // The reload has cleared the flag, which is why the same broadcast below does nothing.
        QVERIFY(!Manager().NeedsLoad);
        window->RefreshData(QStringLiteral("TFormTestDictionaries"));
        QCOMPARE(window->Reloads, 1);
    }

    // Refresh drops unsaved rows, filters and sort without a question.
    void refreshClearsFiltersAndEdits()
    {
        TFormTestDictionaries *window = OpenWithNewRow(QStringLiteral("Colours"));
        window->Grid->sortByColumn(DictColName, Qt::DescendingOrder);
        // The row's name has no x, so this filter does not match it. The checks below make sure
        // the filter is gone, so an empty grid means the row was dropped and not merely hidden.
        window->Grid->Proxy()->SetColumnPattern(DictColName, QStringLiteral("%x%"));
        window->RefreshGrids();
        QVERIFY(!window->Grid->Proxy()->HasFilter());
        // A section of -1 means that no column is sorted.
        QCOMPARE(window->Grid->horizontalHeader()->sortIndicatorSection(), -1);
        QCOMPARE(window->Grid->model()->rowCount(), 0);
        QVERIFY(m_questions.isEmpty());
    }

    // Shutdown closes without asking.
    void closeWithoutQueryNeverAsks()
    {
        TFormTestDictionaries *window = OpenWithNewRow(QStringLiteral("Colours"));
        window->CloseWithoutQuery();
        DeleteLater();
        QVERIFY(!TFormTestDictionaries::Exists());
        QVERIFY(m_questions.isEmpty());
    }

    // Modal: the same window in a dialog with the same close query; it is freed after the dialog ends.
    void modalModeAsksAndFrees()
    {
        // Not shown first, since that would put the window into the MDI area instead of a dialog.
        TFormTestDictionaries *window = OpenWithNewRow(QStringLiteral("Colours"), false);
        // ShowModal blocks until the dialog ends, so the checks are queued beforehand and run once
        // its event loop has started. Passing the window as context cancels the call if the window
        // is deleted first.
        QTimer::singleShot(0, window, [window] {
            QVERIFY(window->IsShownModally());
            QVERIFY(window->isVisible());
            window->close(); // asks; No closes the dialog
        });
        const int result = window->ShowModal();
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(m_questions.size(), 1);
        DeleteLater();
        QVERIFY(!TFormTestDictionaries::Exists());
        // The window never became an MDI child.
        QCOMPARE(m_frame->Area.subWindowList().size(), 0);
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestAncestorForMDIChild)
#include "TestAncestorForMDIChild.moc"
