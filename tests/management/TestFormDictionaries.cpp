/*
 * Drives the dictionaries window, the item dialog and the attribute combo's quick add through
 * their own actions, then checks the outcome in the manager's edit lists, the message log and the
 * database. Each test starts from three dictionaries that differ only in name and author, plus one
 * item, all inserted by SQL before a form is opened. Window and manager are both singletons, so a
 * change made through one is seen through the other. That is why the manager's load flag is raised
 * before each opening and the window is closed before the session stops.
 */
#include "ManagementTestKit.h"
#include "TModelCheck.h"
#include "TTestSession.h"
#include "cDataSourceDictionaries.h"
#include "cItemWeightingType.h"
#include "cManagerDictionaries.h"
#include "frmAttributeComboBox.h"
#include "frmDictionaries.h"
#include "frmDictionaryItem.h"
#include "uFrmResource.h"
#include "uGridFilterProxy.h"
#include "uManagementGrid.h"
#include "uTypes.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

class TestFormDictionaries : public TManagementWindowTest
{
    Q_OBJECT

    int m_otherUser = 0;

    TManagerDictionaries &Manager() { return *TManagerDictionaries::Instance(); }

    // Returns the new row's id, or 0 when the insert fails, so a caller can test the result as a
    // condition. The table name only picks the generator; whether a dictionary is given picks the
    // statement, so the two arguments have to agree.
    int Insert(const QString &table, const QString &name, const QVariant &author, const QVariant &dictionary = {})
    {
        const QString generator = table == QLatin1String("DICTIONARIES") ? QStringLiteral("GEN_DICTIONARIES")
                                                                         : QStringLiteral("GEN_DICTIONARY_ITEMS");
        // The id is drawn before the insert because the caller needs it afterwards, for instance
        // as the ID_DICTIONARY of an item.
        const int id =
            m_session->Scalar(QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(generator)).toInt();
        // A default QVariant is invalid and means a dictionary row. A typed null would count as
        // valid here, so validity, not null, makes the choice.
        const bool ok =
            dictionary.isValid()
                ? m_session->Exec(QStringLiteral("insert into DICTIONARY_ITEMS (ID, NAME, ID_DICTIONARY, "
                                                 "ID_AUTHOR) values (?, ?, ?, ?)"),
                                  {id, name, dictionary, author})
                : m_session->Exec(QStringLiteral("insert into DICTIONARIES (ID, NAME, ID_AUTHOR) values (?, ?, ?)"),
                                  {id, name, author});
        return ok ? id : 0;
    }

    // The dictionary rows of the open window by name.
    int RowOf(const QString &name)
    {
        // The result is a row of the manager's edit list, which is a source row and not a position
        // in the view. The first match wins, and -1 means the name is absent.
        for (int row = 0; row < Manager().EditDictionaries.Count(); ++row)
            if (Manager().EditDictionaries.At(row)->Name() == name)
                return row;
        return -1;
    }

    TFormDictionaries *Open()
    {
        // Raised before Instance() so that the window shows the rows now in the database and not
        // edits left in the manager by an earlier window.
        Manager().NeedsLoad = true;
        TFormDictionaries *window = TFormDictionaries::Instance();
        window->show();
        return window;
    }

private slots:
    void init()
    {
        QVERIFY2(StartWindows(), qPrintable(m_session->Error()));
        // The second user's id comes from the generator too, so it cannot collide with user 1, who
        // stands for the signed-in user throughout.
        m_otherUser = m_session->Scalar(QStringLiteral("select gen_id(GEN_USERS, 1) from RDB$DATABASE")).toInt();
        QVERIFY(m_session->Exec(QStringLiteral("insert into USERS (ID, SURNAME, LOGIN) values (?, 'Other', 'other')"),
                                {m_otherUser}));
        const int own = Insert(QStringLiteral("DICTIONARIES"), QStringLiteral("Own"), 1);
        const int other = Insert(QStringLiteral("DICTIONARIES"), QStringLiteral("Other"), m_otherUser);
        // A typed null binds as SQL NULL, which gives a dictionary without an author. The guard
        // treats it differently from one that belongs to somebody else.
        const int none =
            Insert(QStringLiteral("DICTIONARIES"), QStringLiteral("None"), QVariant(QMetaType(QMetaType::Int)));
        QVERIFY(own && other && none);
        QVERIFY(Insert(QStringLiteral("DICTIONARY_ITEMS"), QStringLiteral("Red"), 1, own));
        // Open() raises the flag itself; this covers the tests that go straight to the item dialog
        // or the combo.
        Manager().NeedsLoad = true;
    }
    void cleanup()
    {
        // Instance() creates the window when there is none, so Exists() is asked first. Closing
        // without the query matters because several tests leave unsaved edits behind, which would
        // otherwise raise a question.
        if (TFormDictionaries::Exists())
            TFormDictionaries::Instance()->CloseWithoutQuery();
        StopWindows();
    }

    // Levels 8, 9 and 10 against own, another's and authorless dictionaries: which names may be edited and which
    // actions run.
    void guardAndActions_data()
    {
        // Level 8 edits nothing, level 9 edits own and authorless dictionaries, and level 10 also
        // edits those of other users.
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("dictionary");
        QTest::addColumn<bool>("editable");
        QTest::newRow("8 own") << 8 << "Own" << false;
        QTest::newRow("9 own") << 9 << "Own" << true;
        QTest::newRow("9 other") << 9 << "Other" << false;
        QTest::newRow("9 none") << 9 << "None" << true;
        QTest::newRow("10 other") << 10 << "Other" << true;
    }
    void guardAndActions()
    {
        QFETCH(int, level);
        QFETCH(QString, dictionary);
        QFETCH(bool, editable);
        // The level has to be in place before the window opens, since the actions are checked
        // straight after opening.
        m_session->Access.Levels.insert(RightDictionaries, level);
        TFormDictionaries *window = Open();
        CheckModels({window->gridMasterTableView->SourceModel(), window->gridDetailTableView->SourceModel()});
        const int row = RowOf(dictionary);
        QVERIFY(row >= 0);
        QCOMPARE(Editable(window->gridMasterTableView, row, DictColName), editable);
        QCOMPARE(Editable(window->gridMasterTableView, row, DictColIsActive), editable);
        // The actions follow the level alone and not the row: in "9 other" the name is locked, yet
        // all four are expected to be enabled.
        for (QAction *action :
             {window->actDictAdd, window->actDictAddItem, window->actDictDelItem, window->actDictSave})
            QCOMPARE(action->isEnabled(), level > 8);
        QVERIFY(window->actDictRefresh->isEnabled());
        // Only "Own" has an item, so only its rows can check the detail view, where the item is
        // expected to follow the same guard as its dictionary.
        if (dictionary == QLatin1String("Own")) {
            Pick(window->gridMasterTableView, row);
            QCOMPARE(window->gridDetailTableView->model()->rowCount(), 1);
            QCOMPARE(Editable(window->gridDetailTableView, 0, DictColName), editable);
        }
    }

    // Built-in rows are neither edited nor deleted: the manager's refusal is shown as an error.
    void builtInRows()
    {
        TFormDictionaries *window = Open();
        const int row = RowOf(QStringLiteral("Own"));
        Pick(window->gridMasterTableView, row);
        // Changing the id in the edit list turns the item into a built-in one without touching the
        // database. With the user's level unchanged, the id alone now locks the row.
        Manager().EditDictionaries.At(row)->Items.At(0)->SetId(250);
        Pick(window->gridDetailTableView, 0);
        QVERIFY(!Editable(window->gridDetailTableView, 0, DictColName));
        // One action serves both views and works on the row picked last: here it refuses the item,
        // and further down, with the master view picked, it refuses the dictionary with a
        // different message.
        window->actDictDelItem->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Error, strtxtManagerDictionaries004)});

        Manager().EditDictionaries.At(row)->SetId(250);
        Pick(window->gridMasterTableView, row);
        QVERIFY(!Editable(window->gridMasterTableView, row, DictColName));
        window->actDictDelItem->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Error, strtxtManagerDictionaries003)});
        // The message alone would not prove the refusal, so the row's deletion mark is checked as
        // well.
        QVERIFY(!Manager().EditDictionaries.At(row)->IsDeleted());
    }

    // Adding an element needs a focused dictionary; with one the new item row is focused in the detail view.
    void addElement()
    {
        TFormDictionaries *window = Open();
        QVERIFY(window->gridMasterTableView->currentIndex().isValid()); // the first dictionary, once opened
        window->gridMasterTableView->setCurrentIndex({});
        window->actDictAddItem->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Error, strtxtManagerDictionaries007)});

        // "None" has no items, so the added one must be row 0 of the detail view.
        Pick(window->gridMasterTableView, RowOf(QStringLiteral("None")));
        window->actDictAddItem->trigger();
        QVERIFY(m_log->Take().isEmpty());
        QCOMPARE(window->gridDetailTableView->CurrentSourceRow(), 0);
        QCOMPARE(window->FocusedView->Current(), window->gridDetailTableView);
        // Written through the source model, so no cell editor is involved and the save has nothing
        // pending to commit.
        window->gridDetailTableView->SourceModel()->setData(
            window->gridDetailTableView->SourceModel()->index(0, DictColName), QStringLiteral("Blue"));
        window->actDictSave->trigger();
        // The author is expected to be user 1 although the dictionary itself has none: a new item
        // takes the user who adds it.
        QCOMPARE(m_session
                     ->Scalar(QStringLiteral("select count(*) from DICTIONARY_ITEMS where NAME = 'Blue' and "
                                             "ID_AUTHOR = 1"))
                     .toInt(),
                 1);
        QVERIFY(!Manager().IsModified());
    }

    // Closing: at level 8 never a question; No drops the edits and the next window shows what is stored.
    void closeQuery()
    {
        m_session->Access.Levels.insert(RightDictionaries, AccessViewLevel);
        TFormDictionaries *window = Open();
        // Setting the value on the data source bypasses the view's edit guard. This is how a
        // change can exist at level 8 at all, and closing must still stay silent.
        Manager().DictionariesDataSource->SetValue(RowOf(QStringLiteral("Own")), DictColName, QStringLiteral("X"));
        QVERIFY(Manager().IsModified());
        window->close();
        DeleteLater();
        QVERIFY(m_log->Take().isEmpty());
        QVERIFY(!TFormDictionaries::Exists());

        m_session->Access.Levels.insert(RightDictionaries, AccessFullLevel);
        window = Open();
        // Finding "Own" again shows that the rename from the first window was dropped and the list
        // was read anew.
        QVERIFY(RowOf(QStringLiteral("Own")) >= 0);
        Manager().DictionariesDataSource->SetValue(RowOf(QStringLiteral("Own")), DictColName, QStringLiteral("X"));
        // No answer is set on the log, so its default applies: the question is recorded, the
        // window closes and the rename is lost.
        window->close();
        DeleteLater();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Question, strtxtModyficationQuestion)});
        QVERIFY(!TFormDictionaries::Exists());
        Open();
        QVERIFY(RowOf(QStringLiteral("Own")) >= 0);
        QCOMPARE(RowOf(QStringLiteral("X")), -1);
    }

    // A name typed into a cell and left open (the save button of the main window's ribbon takes no focus): the save
    // writes it and the close query sees it as a change, in either view.
    void openEditorIsCommitted_data()
    {
        QTest::addColumn<bool>("detail");
        QTest::addColumn<bool>("save");
        QTest::newRow("dictionary, save") << false << true;
        QTest::newRow("item, save") << true << true;
        QTest::newRow("dictionary, close") << false << false;
        QTest::newRow("item, close") << true << false;
    }
    void openEditorIsCommitted()
    {
        QFETCH(bool, detail);
        QFETCH(bool, save);
        TFormDictionaries *window = Open();
        const int own = RowOf(QStringLiteral("Own"));
        Pick(window->gridMasterTableView, own);
        TGridView *view = detail ? window->gridDetailTableView : window->gridMasterTableView;
        const int row = detail ? 0 : own;
        // The view may be sorted or filtered, so the source row is mapped to a view row before an
        // index is taken from the view's own model.
        const QModelIndex cell = view->model()->index(view->ViewRowOf(row), DictColName);
        view->setCurrentIndex(cell);
        view->edit(cell);
        // The editor is a child of the viewport and is found by its object name. It exists only
        // while the cell is being edited.
        auto *editor = view->viewport()->findChild<QLineEdit *>(QStringLiteral("TextEditor"));
        QVERIFY(editor);
        // This changes the line edit only; the model still holds the old name until something
        // commits the editor.
        editor->setText(QStringLiteral("Renamed"));
        const QString table = detail ? QStringLiteral("DICTIONARY_ITEMS") : QStringLiteral("DICTIONARIES");
        if (save) {
            // Triggering an action moves no focus, so the editor is not closed by losing it and
            // the save itself has to commit the text.
            window->actDictSave->trigger();
        } else {
            // With Yes the close has to save, so both branches end in the same database check.
            m_log->Answer = TFormAppMessages::ResultYes;
            window->close();
            DeleteLater();
            QCOMPARE(m_log->Take(),
                     QStringList{TMessageLog::Of(TAppMessageKind::Question, strtxtModyficationQuestion)});
        }
        QCOMPARE(m_session->Scalar(QStringLiteral("select count(*) from %1 where NAME = 'Renamed'").arg(table)).toInt(),
                 1);
        QVERIFY(!Manager().IsModified());
    }

    // The item dialog: OK on an unchanged item writes nothing, a blank name is refused and the dialog stays, a
    // change is written at once.
    void itemDialog()
    {
        const int dictionary =
            m_session->Scalar(QStringLiteral("select ID from DICTIONARIES where NAME = 'Own'")).toInt();
        const int item =
            m_session->Scalar(QStringLiteral("select ID from DICTIONARY_ITEMS where NAME = 'Red'")).toInt();
        // The edit date is read afresh on each call; an equal value before and after OK is taken
        // as proof that nothing was written.
        auto editDate = [&] {
            return m_session->Scalar(QStringLiteral("select EDIT_DATE from DICTIONARY_ITEMS where ID = ?"), {item});
        };
        const QVariant before = editDate();

        TFormDictionaryItem unchanged(nullptr, item, dictionary);
        QCOMPARE(unchanged.edtValue->text(), QStringLiteral("Red"));
        QCOMPARE(unchanged.cmbType->currentText(), QStringLiteral("Own"));
        QVERIFY(!unchanged.cmbType->isEnabled());
        unchanged.actOk->trigger();
        QCOMPARE(unchanged.result(), int(QDialog::Accepted));
        QCOMPARE(editDate(), before);

        TFormDictionaryItem blank(nullptr, 0, dictionary);
        // Shown because the test later asks whether it is still visible. The other dialogs are
        // judged by their result and need no showing.
        blank.show();
        // Blanks alone must be refused just like an empty name.
        blank.edtValue->setText(QStringLiteral("   "));
        blank.actOk->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Error, strtxtManagerDictionaries006)});
        QVERIFY(blank.isVisible());
        QCOMPARE(m_session->Scalar(QStringLiteral("select count(*) from DICTIONARY_ITEMS")).toInt() > 0, true);

        TFormDictionaryItem renamed(nullptr, item, dictionary);
        renamed.edtValue->setText(QStringLiteral("Crimson"));
        renamed.actOk->trigger();
        QCOMPARE(renamed.result(), int(QDialog::Accepted));
        QCOMPARE(m_session->Scalar(QStringLiteral("select NAME from DICTIONARY_ITEMS where ID = ?"), {item}).toString(),
                 QStringLiteral("Crimson"));
        QVERIFY(Manager().NeedsLoad);

        // A view-only user sees the item but cannot confirm.
        m_session->Access.Levels.insert(RightDictionaries, AccessViewLevel);
        TFormDictionaryItem viewOnly(nullptr, item, dictionary);
        QVERIFY(!viewOnly.actOk->isEnabled());
    }

    // The attribute combo's add button opens the item dialog; the item saved there becomes the combo's choice.
    void comboQuickAdd()
    {
        const int dictionary =
            m_session->Scalar(QStringLiteral("select ID from DICTIONARIES where NAME = 'Own'")).toInt();
        // The combo reaches the dialog through this hook on the main frame, so the test plugs the
        // real dialog in here.
        m_frame->OpenDictionaryItem = [](int itemId, int dictionaryId) {
            return TFormDictionaryItem::Execute(nullptr, itemId, dictionaryId);
        };
        // Declared before the parent and the form, and therefore destroyed last: the form works on
        // this object through a raw pointer. The form goes first, which also detaches it from the
        // parent before the parent could delete it a second time.
        auto value = std::make_unique<TWeightingAttribTypeValue>();
        value->SetIdDictDataType(16);
        value->SetIdKind(dictionary);
        value->SetName(QStringLiteral("Colour"));
        QWidget parent;
        std::unique_ptr<TFormAttributeComboBox> form(
            TFormAttributeComboBox::CreateForDictionary(&parent, value.get(), true, true, 1));
        QVERIFY(form->actAddDictionary->isEnabled());
        bool seen = false;
        // Registered before the trigger, because the trigger returns only after the modal dialog
        // has closed. A dialog of another type leaves seen false and the test fails.
        OnNextModal([&seen](QDialog *dialog) {
            auto *item = qobject_cast<TFormDictionaryItem *>(dialog);
            if (!item)
                return;
            seen = item->cmbType->currentText() == QLatin1String("Own");
            item->edtValue->setText(QStringLiteral("Yellow"));
            item->actOk->trigger();
        });
        form->actAddDictionary->trigger();
        QVERIFY(seen);
        // New ids are expected above 300, well clear of the 250 that builtInRows uses as a
        // built-in id.
        QVERIFY(Manager().LastAddedItemId > 300);
        QCOMPARE(value->AttrValue().toInt(), Manager().LastAddedItemId);
        QCOMPARE(form->comboBox->currentText(), QStringLiteral("Yellow"));
    }
};

QTEST_MAIN(TestFormDictionaries)
#include "TestFormDictionaries.moc"
