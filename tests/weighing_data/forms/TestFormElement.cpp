/*
 * Runs the element editor against a test database session, standing in for the main window with a
 * small frame and for message boxes with a recorded answer. Before each data row a new session is
 * seeded and a new frame registered; afterwards the windows are destroyed before the frame, and
 * the frame before the session. Tests open an editor, act through its actions, panels and grids,
 * then check the widgets, the element held in memory, the recorded messages or the stored rows. An
 * editor that closes is destroyed only when deferred deletes run, so tests that expect this flush
 * them and watch a QPointer.
 */
#include "ElementTestKit.h"
#include "TModelCheck.h"
#include "cDataSourceFiles.h"
#include "cItemFile.h"
#include "cManagerElements.h"
#include "frmAppMessages.h"
#include "frmAttributeComboBox.h"
#include "frmAttributeMain.h"
#include "frmAttributeTextEdit.h"
#include "frmElement.h"
#include "frmElementList.h"
#include "uConnectionFb.h"
#include "uFileFilter.h"
#include "uFormatMessage.h"
#include "uFrmResource.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uGridView.h"
#include "uMainFormInterface.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

using namespace ElementKit;

namespace {

// The frame the editors reach: a windows bar, the children in order, and the broadcast passed on to them.
class TTestFrame : public TMainFormInterface
{
public:
    // Registration lasts as long as the object does: the destructor registers null, so no pointer
    // to a destroyed frame stays behind for the next test.
    TTestFrame() { Register(this); }
    ~TTestFrame() override { Register(nullptr); }
    // The method is const but must hand out a bar that callers can change, hence the cast on the
    // frame's own member.
    QToolBar *GetWindowsBar() const override { return const_cast<QToolBar *>(&Bar); }
    bool ChildCanResize(const QSize &) const override { return true; }
    void NotifyChildren(const QString &className) override
    {
        // Children that are not MDI child forms are passed over; every other one gets the class
        // name and decides for itself whether to reload.
        for (QWidget *child : MDIChildren())
            if (auto *form = qobject_cast<TFormAncestorForMDIChild *>(child))
                form->RefreshData(className);
    }
    void RebuildElementButtons() override {}
    void RebuildReportButtons() override {}
    void CloseFromSettings() override {}
    void AddMDIChild(QWidget *child) override { Children << child; }
    QList<QWidget *> MDIChildren() const override
    {
        // Children are never taken out of the list when they close. Their QPointer turns null on
        // destruction, and this filter keeps such entries from reaching callers.
        QList<QWidget *> alive;
        for (const QPointer<QWidget> &child : Children)
            if (child)
                alive << child;
        return alive;
    }
    void ShowMDIChild(QWidget *child) override { Raised = child; }

    QToolBar Bar;
    QList<QPointer<QWidget>> Children;
    // The last child the frame was asked to show; tests compare it to learn which editor was
    // raised.
    QPointer<QWidget> Raised;
};

} // namespace

// The element editor: its panels and tabs by element type, closing and saving, rights, and moving through panels.
class TestFormElement : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    std::unique_ptr<TTestFrame> m_frame;
    // Texts of all messages shown since init(), in order, so a test can check both what was asked
    // and how often.
    QStringList m_messages;
    // The answer given to every message. It defaults to No, and a test sets it to Yes before the
    // step that asks.
    int m_answer = TFormAppMessages::ResultNo;

    // An element id of 0 opens a new element, for which the type id chooses the panels; a type id
    // of 0 leaves the type open. The editor has no parent here, and cleanup() closes it through
    // the frame's list of children.
    TFormElement *Open(int elementId, int elementTypeId = 0)
    {
        TFormElement *editor = TFormElement::Create(nullptr, elementId, elementTypeId);
        editor->show();
        return editor;
    }

    // A deferred delete normally waits for the event loop, which does not run between the
    // statements of a test. Sending these events by hand destroys closed windows at once, so that
    // a QPointer to them becomes null.
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    // Runs before every data row as well as every plain test, so no row sees what an earlier one
    // stored.
    void init()
    {
        FailOnForeignEditors();
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        QVERIFY2(SeedVehicleType(*m_session), qPrintable(m_session->Failure()));
        // Elements 310 and 311 share type 1, which the duplicate name test relies on. Element 390
        // refers to 310 through attribute 307, and that reference is what makes 310 an element in
        // use for deleteInUse().
        const QStringList statements = {
            "insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (310, 'Baltic', 1)",
            "insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, ID_AUTHOR) values (311, 'Amber', 1, 1)",
            "insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (390, 'Truck', 301)",
            "insert into ELEM_ATTR_VALUES (ID, ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_ID_ELEMENT) values (next value for "
            "GEN_ELEM_ATTR_VALUES, 390, 307, 310)",
        };
        for (const QString &statement : statements)
            QVERIFY2(m_session->Exec(statement), qPrintable(m_session->Failure()));
        m_frame = std::make_unique<TTestFrame>();
        m_messages.clear();
        m_answer = TFormAppMessages::ResultNo;
        // No message box opens: the text is recorded and the current m_answer returned. The lambda
        // reads the member at the time of the call, so a test can change the answer halfway.
        SetAppMessageResponder([this](TAppMessageKind, const QString &text) {
            m_messages << text;
            return m_answer;
        });
        // The manager is a shared instance, so it is told to read again now that the rows of this
        // session are in place.
        TManagerElements::Instance()->NeedsLoad = true;
    }

    // The order matters: windows are closed without the save question, then destroyed by the flush
    // while the frame and the session still exist, and only then are those two released.
    void cleanup()
    {
        for (QWidget *child : m_frame->MDIChildren())
            if (auto *form = qobject_cast<TFormAncestorForMDIChild *>(child))
                form->CloseWithoutQuery();
        TFormElementList::CloseFormElementList();
        Flush();
        // The chooser set by addFile() captures local variables of that test by reference, so it
        // must not outlive it.
        TFormElement::OpenFileChooser = {};
        SetAppMessageResponder({});
        m_frame.reset();
        m_session.reset();
    }

    // The panel count includes the header, which is why a new element without a type has 1. Type 1
    // adds four panels to it, product type 2 adds one and the vehicle type eight. Only the vehicle
    // type shows the file and picture tabs.
    void panels_data()
    {
        QTest::addColumn<int>("elementId");
        QTest::addColumn<int>("elementTypeId");
        QTest::addColumn<int>("panels");
        QTest::addColumn<bool>("files");
        QTest::addColumn<bool>("pictures");
        QTest::newRow("contractor") << 310 << 0 << 5 << false << false;
        QTest::newRow("vehicle") << 390 << 0 << 9 << true << true;
        QTest::newRow("new vehicle") << 0 << VehicleType << 9 << true << true;
        QTest::newRow("new product") << 0 << 2 << 2 << false << false;
        QTest::newRow("new without type") << 0 << 0 << 1 << false << false;
    }

    void panels()
    {
        QFETCH(int, elementId);
        QFETCH(int, elementTypeId);
        QFETCH(int, panels);
        QFETCH(bool, files);
        QFETCH(bool, pictures);
        TFormElement *editor = Open(elementId, elementTypeId);
        CheckModels({editor->gridFiles->SourceModel(), editor->gridPictures->model()});
        QCOMPARE(editor->Panels().size(), panels);
        QVERIFY(qobject_cast<TFormAttributeMain *>(editor->Panels().first()));
        QCOMPARE(editor->pageMain->isTabVisible(1), files);
        QCOMPARE(editor->pageMain->isTabVisible(2), pictures);
        // An existing element puts its name into the title; a new one has a fixed title, as it has
        // no name yet.
        QCOMPARE(editor->windowTitle(), elementId
                                            ? FormatMessage(strtxtFormElement001, elementId == 310 ? "Baltic" : "Truck")
                                            : strtxtFormElement002);
        auto *typeCell = qobject_cast<QComboBox *>(editor->gridFiles->FilterRow()->FilterCell(FileColIdAttributeType));
        // The filter's type combo holds one entry even where the element type has no files; the
        // second is the file type of the vehicle.
        QCOMPARE(typeCell->count(), files ? 2 : 1);
        // Loading alone must not mark an existing element as modified, or closing it untouched
        // would ask to save. New elements are exempt from this check.
        QVERIFY(!editor->Element()->IsElementModified() || elementId == 0);
    }

    void choosingTypeBuildsPanels()
    {
        TFormElement *editor = Open(0, 0);
        auto *header = qobject_cast<TFormAttributeMain *>(editor->Panels().first());
        const int index = header->cmbElemType->findData(VehicleType);
        QVERIFY(index >= 0);
        header->cmbElemType->setCurrentIndex(index);
        // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so
        // the test emits it to start the change of type.
        emit header->cmbElemType->activated(index);
        QCOMPARE(editor->Element()->IdElementType(), VehicleType);
        QCOMPARE(editor->Panels().size(), 9);
        // The header has to be the same object as before: the combo that is sending the signal
        // lives in it, so only the panels after it may be built anew.
        QCOMPARE(editor->Panels().first(), header);
        QVERIFY(editor->pageMain->isTabVisible(1));
        QVERIFY(editor->pageMain->isTabVisible(2));
    }

    // One editor after another goes through the three ways a close can end: without a question,
    // refused, and after a save.
    void closing()
    {
        // Untouched: no question.
        QPointer<TFormElement> editor = Open(310);
        QVERIFY(editor->close());
        QVERIFY(m_messages.isEmpty());

        // A typed name asks; Yes with a failing save (a duplicate name) keeps the window and the edit.
        editor = Open(310);
        auto *header = qobject_cast<TFormAttributeMain *>(editor->Panels().first());
        // Element 311 of the same type already has this name, so the save that follows the Yes
        // fails.
        header->edtElementName->setText(QStringLiteral("Amber"));
        m_answer = TFormAppMessages::ResultYes;
        QVERIFY(!editor->close());
        QCOMPARE(m_messages.first(), strtxtModyficationQuestion);
        // The first message is the question and the second reports the failed save.
        QCOMPARE(m_messages.size(), 2);
        QCOMPARE(editor->Element()->Name(), QStringLiteral("Amber"));

        // Saving closes and an open list shows the new name.
        TFormElementList *list = TFormElementList::Instance(1);
        list->show();
        header->edtElementName->setText(QStringLiteral("Coral"));
        editor->actElemSave->trigger();
        Flush();
        QVERIFY(editor.isNull());
        QCOMPARE(m_session->Scalar(QStringLiteral("select NAME from ELEMENTS where ID = 310")).toString(),
                 QStringLiteral("Coral"));
        const QAbstractItemModel *rows = list->gridElementsTableView->model();
        QStringList names;
        for (int row = 0; row < rows->rowCount(); ++row)
            names << rows->index(row, 1).data().toString();
        // Element 390 is missing because the list shows type 1 only. The names come in
        // alphabetical order, with 311 before the renamed 310.
        QCOMPARE(names, (QStringList{"Amber", "Coral"}));
    }

    // Refresh on a new element keeps the name typed into its header and its being changed (the values are prepared
    // empty again); saving afterwards stores the element, with a value typed after the refresh or without one.
    void refreshKeepsWhatWasTypedIntoANewElement_data()
    {
        QTest::addColumn<QString>("plate");
        QTest::newRow("name only") << QString();
        QTest::newRow("value typed after refresh") << QStringLiteral("KR 7");
    }

    void refreshKeepsWhatWasTypedIntoANewElement()
    {
        QFETCH(QString, plate);
        QPointer<TFormElement> editor = Open(0, VehicleType);
        // The header is looked up on each use, so the checks after the refresh read the panel that
        // the editor has then, not one remembered from before.
        const auto header = [&editor] { return qobject_cast<TFormAttributeMain *>(editor->Panels().first()); };
        QVERIFY(!editor->Element()->IsElementModified());
        header()->edtElementName->setText(QStringLiteral("Scania"));
        editor->actElemRefresh->trigger();
        QCOMPARE(header()->edtElementName->text(), QStringLiteral("Scania"));
        QVERIFY(editor->Element()->IsModified());
        if (!plate.isEmpty()) {
            // The loop has no early exit, so the last text panel of the vehicle is the one that
            // gets the value.
            TFormAttributeTextEdit *text = nullptr;
            for (TFormAncestorForAttribute *panel : editor->Panels())
                if (auto *candidate = qobject_cast<TFormAttributeTextEdit *>(panel))
                    text = candidate;
            QVERIFY(text);
            text->edtValue->setText(plate);
        }
        editor->actElemSave->trigger();
        Flush();
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'|')));
        QVERIFY(editor.isNull());
        const int id = m_session->Scalar(QStringLiteral("select ID from ELEMENTS where NAME = 'Scania'")).toInt();
        QVERIFY(id > 300);
        // With only a name typed, no value row may exist for the element; with KR 7 exactly one
        // row must hold that text, which proves that a panel still writes into the element after
        // the refresh.
        QCOMPARE(m_session
                     ->Scalar(QStringLiteral("select count(*) from ELEM_ATTR_VALUES where ID_ELEMENT = ? and "
                                             "VALUE_TEXT_100 = ?"),
                              {id, plate})
                     .toInt(),
                 plate.isEmpty() ? 0 : 1);
    }

    void dialog()
    {
        // Starts at a value that no saved element can have, so the later check that it is above
        // 300 shows that the dialog wrote the new id back.
        int savedId = -1;
        // OK stays open on a validation failure (no name), then saves; the combo's hook gets the new id.
        QTimer::singleShot(0, this, [this] {
            TFormElement *dialog = nullptr;
            for (QWidget *widget : QApplication::allWidgets())
                if (auto *candidate = qobject_cast<TFormElement *>(widget))
                    dialog = candidate;
            // The same class serves as window and dialog; as a dialog it shows the bottom panel
            // and hides the bar of element actions.
            QVERIFY(dialog && !dialog->IsMdiWindow());
            QVERIFY(dialog->pnlBottom->isVisibleTo(dialog));
            QVERIFY(!dialog->bmbElement->isVisibleTo(dialog));
            dialog->actOk->trigger();
            QCOMPARE(m_messages.size(), 1);
            QVERIFY(dialog->isVisible());
            auto *header = qobject_cast<TFormAttributeMain *>(dialog->Panels().first());
            header->edtElementName->setText(QStringLiteral("Quarry"));
            dialog->actOk->trigger();
        });
        QVERIFY(TFormElement::ExecuteDialog(0, 2, savedId));
        QVERIFY(savedId > 300);
        QCOMPARE(m_session->Scalar(QStringLiteral("select NAME from ELEMENTS where ID = ?"), {savedId}).toString(),
                 QStringLiteral("Quarry"));
    }

    // Element 390 refers to 310, so the row cannot go. After the Yes to the delete question a
    // second message follows, the element is set inactive instead, and the editor closes as it
    // would after a delete.
    void deleteInUse()
    {
        QPointer<TFormElement> editor = Open(310);
        m_answer = TFormAppMessages::ResultYes;
        editor->actElemDel->trigger();
        Flush();
        QVERIFY(editor.isNull());
        QCOMPARE(m_messages, (QStringList{strtxtFormElement005, strtxtDeactivationMessage002}));
        QCOMPARE(m_session->Scalar(QStringLiteral("select IS_ACTIVE from ELEMENTS where ID = 310")).toInt(), 0);
    }

    // Level 8 changes nothing and level 10 everything. Level 9 depends on the author: user 2 may
    // not change 311, which belongs to user 1, but may change 310, which has no author, and any
    // new element.
    void rights_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("elementId");
        QTest::addColumn<bool>("canChange");
        QTest::newRow("view") << 8 << 310 << false;
        QTest::newRow("own level, own element") << 9 << 310 << true;
        QTest::newRow("own level, another's element") << 9 << 311 << false;
        QTest::newRow("own level, new element") << 9 << 0 << true;
        QTest::newRow("full, another's element") << 10 << 311 << true;
    }

    void rights()
    {
        QFETCH(int, level);
        QFETCH(int, elementId);
        QFETCH(bool, canChange);
        m_session->Access.Levels.insert(RightElements, level);
        // Element 311 is user 1's, element 310 has no author.
        m_session->Access.OwnId = 2;
        TFormElement *editor = Open(elementId, 1);
        for (QAction *action : {editor->actElemSave, editor->actElemDel, editor->actFileAdd, editor->actFileDel,
                                editor->actPictureAdd, editor->actPictureDel})
            QCOMPARE(action->isEnabled(), canChange);
        // OK belongs to the dialog form of the editor, so it stays disabled in a window whatever
        // the rights are.
        QVERIFY(!editor->actOk->isEnabled());
    }

    // With the connection gone the editor still opens, without a message, but saving and deleting
    // are disabled, so an element that was not read cannot be written back.
    void failedLoad()
    {
        TConnectionFb::Instance()->Disconnect();
        TFormElement *editor = Open(310);
        QVERIFY(m_messages.isEmpty());
        QVERIFY(!editor->actElemSave->isEnabled());
        QVERIFY(!editor->actElemDel->isEnabled());
    }

    void navigation()
    {
        TFormElement *editor = Open(310);
        editor->activateWindow();
        // QApplication::focusWidget() reports a widget only while one of the application's windows
        // is active, so the focus checks below need this wait.
        QVERIFY(QTest::qWaitForWindowActive(editor));
        const QList<TFormAncestorForAttribute *> panels = editor->Panels();
        QCOMPARE(panels.size(), 5);
        // Enter in a middle panel focuses the next panel's editor and is consumed.
        int key = Qt::Key_Return;
        // The key is passed by reference and set to 0 when the panel has handled it. A panel
        // without a focus proxy passes itself as the sender.
        panels.at(2)->OnEditorKeyDown(panels.at(2)->focusProxy() ? panels.at(2)->focusProxy() : panels.at(2), key,
                                      Qt::NoModifier);
        QCOMPARE(key, 0);
        QVERIFY(panels.at(3)->isAncestorOf(QApplication::focusWidget()));
        // Tab likewise, once.
        key = Qt::Key_Tab;
        panels.at(3)->OnEditorKeyDown(QApplication::focusWidget(), key, Qt::NoModifier);
        QCOMPARE(key, 0);
        QVERIFY(panels.at(4)->isAncestorOf(QApplication::focusWidget()));
        // In the last panel nothing happens.
        key = Qt::Key_Return;
        panels.at(4)->OnEditorKeyDown(QApplication::focusWidget(), key, Qt::NoModifier);
        // The key comes back unchanged, which leaves it to whoever handles it next, and the focus
        // stays where it was.
        QCOMPARE(key, int(Qt::Key_Return));
        QVERIFY(panels.at(4)->isAncestorOf(QApplication::focusWidget()));
    }

    void barButtonAndEdit()
    {
        QVERIFY(m_session->Exec(QStringLiteral("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (42, "
                                               "'Built in', 1)")));
        TFormElement *other = Open(310);
        TFormElement *editor = Open(42);
        // A third editor, opened last, makes sure that the buttons below raise their own window
        // and not simply the newest one.
        Open(0, 1);
        QVERIFY(other != editor);
        editor->WindowsBarButton()->trigger();
        QCOMPARE(m_frame->Raised.data(), editor);
        other->WindowsBarButton()->trigger();
        QCOMPARE(m_frame->Raised.data(), other);
        // Cleared so that the next comparison can succeed only through RaiseOpen().
        m_frame->Raised = nullptr;
        QVERIFY(TFormElement::RaiseOpen(42));
        QCOMPARE(m_frame->Raised.data(), editor);
        // An editor with id 0 is open at this point, yet it must not be found: id 0 stands for any
        // new element and identifies none.
        QVERIFY(!TFormElement::RaiseOpen(0));
    }

    void wheelScrolls()
    {
        TFormElement *editor = Open(390);
        // The window is made too low for the nine panels, and processing events lets the layout
        // work out the scroll range before it is read.
        editor->resize(520, 200);
        QCoreApplication::processEvents();
        QScrollBar *bar = editor->scrollBoxData->verticalScrollBar();
        // A shorter range would clamp the starting value of 48 and spoil the arithmetic of the
        // test.
        QVERIFY(bar->maximum() > 48);
        bar->setValue(48);
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(editor->scrollBoxData->viewport(), &wheel);
        // One wheel notch of 120 units scrolls up by 24 pixels, from 48 to 24.
        QCOMPARE(bar->value(), 24);
    }

    void addFile()
    {
        QTemporaryDir dir;
        // The extension is in capitals, so the picture has to be accepted regardless of letter
        // case.
        const QString path = dir.filePath(QStringLiteral("PHOTO.JPG"));
        WritePicture(path);
        QString filterSeen;
        // Replaces the file dialog: it notes the filter it was offered and returns the prepared
        // path.
        TFormElement::OpenFileChooser = [&](QWidget *, const QString &, const QString &filter) {
            filterSeen = filter;
            return path;
        };
        TFormElement *editor = Open(390);
        editor->pageMain->setCurrentWidget(editor->tabPictures);
        editor->actPictureAdd->trigger();
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
        QCOMPARE(editor->Element()->ListPictures.Count(), 1);
        QCOMPARE(filterSeen, QtFileFilter(strtxtFormElement004));
        // The card edits type and description, into the picture as typed.
        editor->gridPictures->edit(editor->gridPictures->currentIndex());
        auto *type = editor->gridPictures->findChild<QComboBox *>(QStringLiteral("cmbPictureType"));
        auto *description = editor->gridPictures->findChild<QPlainTextEdit *>(QStringLiteral("memPictureDescription"));
        QVERIFY(type && description);
        QCOMPARE(type->itemText(1), QStringLiteral("Photos"));
        type->setCurrentIndex(1);
        description->insertPlainText(QStringLiteral("Fr"));
        // Typing in two steps checks that storing the text after the first one does not reset the
        // card. If the cursor jumped back to the start, the result would read ontFr instead of
        // Front.
        description->insertPlainText(QStringLiteral("ont"));
        const TFilePicture *picture = editor->Element()->ListPictures.At(0);
        QCOMPARE(picture->IdAttributeType(), 308);
        QCOMPARE(picture->Description(), QStringLiteral("Front"));
        editor->pageMain->setCurrentWidget(editor->tabFiles);
        editor->actFileAdd->trigger();
        QCOMPARE(editor->Element()->ListFiles.Count(), 1);
        // After adding, the current cell is the type column, ready for the user to choose the
        // file's type.
        QCOMPARE(editor->gridFiles->currentIndex().column(), int(FileColIdAttributeType));
    }

    // The catalogue form alternates labels and patterns, separated by bars, with semicolons inside
    // a pattern list. The Qt form puts the patterns in brackets and joins filters with two
    // semicolons. Each pattern is repeated in capitals for case-sensitive matching, except *.*,
    // which has no letters.
    void fileFilter_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("qt");
        QTest::newRow("all files") << "All files|*.*"
                                   << "All files (*.*)";
        QTest::newRow("pictures") << "Obrazy|*.jpg; *.jpeg; *.bmp"
                                  << "Obrazy (*.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP)";
        QTest::newRow("two filters") << "A|*.a|B|*.b"
                                     << "A (*.a *.A);;B (*.b *.B)";
    }

    void fileFilter()
    {
        QFETCH(QString, catalogue);
        QFETCH(QString, qt);
        QCOMPARE(QtFileFilter(catalogue), qt);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc file has to be included after it;
// without that the meta-object that finds the test slots would be missing.
QTEST_MAIN(TestFormElement)
#include "TestFormElement.moc"
