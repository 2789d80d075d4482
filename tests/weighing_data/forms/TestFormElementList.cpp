/*
 * Checks the element list window and the data source behind it against a test database session
 * seeded anew for every data row. The window is obtained through one shared accessor that returns
 * the open list if there is one, so a test closes it before asking for another type. Filters and
 * reloads are checked by the names the view shows, and a large table checks reading in batches
 * against a sorted full read. No main frame is set up, so editors opened from the list are found
 * among the top-level widgets.
 */
#include "ElementTestKit.h"
#include "TModelCheck.h"
#include "cDataSourceElements.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerElements.h"
#include "frmAppMessages.h"
#include "frmElement.h"
#include "frmElementList.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uGridView.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <tuple>

using namespace ElementKit;

// The element list window: one at a time, by type or all, filtered by name, reloaded by the broadcast.
class TestFormElementList : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    QStringList m_messages;

    // Reads the model attached to the view, not its source, so the result has the filter and the
    // sort order applied, just as a user would see it.
    static QStringList ShownNames(TFormElementList *list)
    {
        QStringList names;
        const QAbstractItemModel *model = list->gridElementsTableView->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, ElementColName).data().toString();
        return names;
    }

    // Editors are closed without the save question, which would otherwise call for an answer. The
    // final call runs the deferred deletes, so no window is left when the session goes.
    static void CloseAll()
    {
        TFormElementList::CloseFormElementList();
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *editor = qobject_cast<TFormElement *>(widget))
                editor->CloseWithoutQuery();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init()
    {
        FailOnForeignEditors();
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        // The first name starts with a letter outside ASCII, which tests sorting and case folding.
        // Element 320 is inactive, which shows that the lists do not leave out inactive elements.
        const QStringList statements = {
            "insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (310, 'Żabka Trade', 1)",
            "insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (311, 'Baltic', 1)",
            "insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE) values (320, 'Gravel', 2, 0)",
        };
        for (const QString &statement : statements)
            QVERIFY2(m_session->Exec(statement), qPrintable(m_session->Failure()));
        // Makes the shared manager read the rows of this session instead of keeping what an
        // earlier test loaded.
        TManagerElements::Instance()->NeedsLoad = true;
    }

    // The responder is removed first because it captures this object, and the windows are closed
    // before the session they read from is released.
    void cleanup()
    {
        SetAppMessageResponder({});
        m_messages.clear();
        CloseAll();
        m_session.reset();
    }

    void replacesByType()
    {
        TFormElementList *first = TFormElementList::Instance(1);
        first->show();
        CheckModels({first->gridElementsTableView->SourceModel(), first->gridElementsTableView->model()});
        QCOMPARE(ShownNames(first), (QStringList{"Baltic", "Żabka Trade"}));
        // One type: its type and active columns are not filtered.
        QVERIFY(!first->gridElementsTableView->FilterRow()->FilterCell(ElementColIdElementType)->isEnabled());
        QVERIFY(!first->gridElementsTableView->FilterRow()->FilterCell(ElementColIsActive)->isEnabled());
        // An open window is returned whatever type it shows.
        QCOMPARE(TFormElementList::Instance(2), first);

        QPointer<TFormElementList> old = first;
        TFormElementList::CloseFormElementList();
        // Asked for before any deferred delete has run: closing must already have given up the old
        // window, or Instance() would return it again. The flush further down then shows that it
        // is destroyed as well.
        TFormElementList *second = TFormElementList::Instance(2);
        QVERIFY(second != first);
        QCOMPARE(second->ElementTypeId(), 2);
        QCOMPARE(ShownNames(second), QStringList{"Gravel"});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old.isNull());

        TFormElementList::CloseFormElementList();
        // Type 0 lists the elements of every type, so here the type and active filters have a use
        // and are enabled.
        TFormElementList *all = TFormElementList::Instance(0);
        QCOMPARE(ShownNames(all), (QStringList{"Baltic", "Gravel", "Żabka Trade"}));
        auto *typeCell =
            qobject_cast<QComboBox *>(all->gridElementsTableView->FilterRow()->FilterCell(ElementColIdElementType));
        QVERIFY(typeCell && typeCell->isEnabled());
        QVERIFY(all->gridElementsTableView->FilterRow()->FilterCell(ElementColIsActive)->isEnabled());
        // The combo offers one entry more than there are element types.
        QCOMPARE(typeCell->count(), 1 + int(TManagerElemAttribTypes::Instance()->GetElementTypes().Count()));
    }

    void nameFilter()
    {
        TFormElementList *list = TFormElementList::Instance(0);
        // The typed text is wrapped in wildcards, so it matches anywhere in a name: ab is found
        // inside the first seeded name, while Baltic and Gravel do not contain it.
        list->gridElementsTableView->FilterRow()->SetFilterText(ElementColName, QStringLiteral("ab"));
        QCOMPARE(list->gridElementsTableView->Proxy()->ColumnPattern(ElementColName), QStringLiteral("%ab%"));
        QCOMPARE(ShownNames(list), QStringList{"Żabka Trade"});
        // Capitals find the same name, including its first letter, so case is ignored beyond ASCII
        // too.
        list->gridElementsTableView->FilterRow()->SetFilterText(ElementColName, QStringLiteral("ŻAB"));
        QCOMPARE(ShownNames(list), QStringList{"Żabka Trade"});
    }

    // A name filter longer than a name can be finds no element, however long, and the list's query takes it
    // without an error; one as long as a name finds that name.
    void nameFilterLongerThanANameFindsNothing_data()
    {
        // The stored name is 255 characters long. A filter of that length becomes 257 with its two
        // wildcards and must still match; 256 characters cannot fit into the name and give no row.
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("rows");
        QTest::newRow("as long as a name") << 255 << 1;
        QTest::newRow("one longer") << 256 << 0;
        QTest::newRow("far longer") << 1000 << 0;
    }
    void nameFilterLongerThanANameFindsNothing()
    {
        QFETCH(int, length);
        QFETCH(int, rows);
        QVERIFY2(m_session->Exec(QStringLiteral("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (312, ?, 1)"),
                                 {QString(255, QLatin1Char('n'))}),
                 qPrintable(m_session->Failure()));
        const QString log = THelpFunctions::GetExceptionLogFile();
        QVERIFY(QDir().mkpath(QFileInfo(log).path()));
        // Opening for writing empties the log, and the temporary file object closes it at the end
        // of the statement. Any size above 0 later means that the query logged an error.
        QVERIFY(QFile(log).open(QIODevice::WriteOnly));
        TFormElementList *list = TFormElementList::Instance(0);
        list->gridElementsTableView->FilterRow()->SetFilterText(ElementColName, QString(length, QLatin1Char('n')));
        QCOMPARE(ShownNames(list).size(), rows);
        QCOMPARE(QFileInfo(log).size(), 0);
    }

    // A broadcast reloads the list only if it names the list's own class and the manager is marked
    // as stale. The first two calls each lack one of these conditions and leave Baltic in place;
    // the third meets both and shows Amber.
    void refreshData()
    {
        TFormElementList *list = TFormElementList::Instance(1);
        QVERIFY(m_session->Exec(QStringLiteral("update ELEMENTS set NAME = 'Amber' where ID = 311")));
        TManagerElements::Instance()->NeedsLoad = true;
        list->RefreshData(QStringLiteral("TFormElement"));
        QCOMPARE(ShownNames(list), (QStringList{"Baltic", "Żabka Trade"}));
        TManagerElements::Instance()->NeedsLoad = false;
        list->RefreshData(QStringLiteral("TFormElementList"));
        QCOMPARE(ShownNames(list), (QStringList{"Baltic", "Żabka Trade"}));
        TManagerElements::Instance()->NeedsLoad = true;
        list->RefreshData(QStringLiteral("TFormElementList"));
        QCOMPARE(ShownNames(list), (QStringList{"Amber", "Żabka Trade"}));
        // Refresh reads again and keeps the type.
        QVERIFY(m_session->Exec(QStringLiteral("update ELEMENTS set NAME = 'Baltic' where ID = 311")));
        // Nothing marks the manager as stale before this, so the action has to force the read by
        // itself.
        list->actElemRefresh->trigger();
        QCOMPARE(ShownNames(list), (QStringList{"Baltic", "Żabka Trade"}));
    }

    // Level 9 is enough to add, since a new element belongs to the user who creates it; level 8
    // can only look.
    void rights_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("canAdd");
        QTest::newRow("view") << 8 << false;
        QTest::newRow("own") << 9 << true;
        QTest::newRow("full") << 10 << true;
    }

    void rights()
    {
        QFETCH(int, level);
        QFETCH(bool, canAdd);
        m_session->Access.Levels.insert(RightElements, level);
        TFormElementList *list = TFormElementList::Instance(0);
        QCOMPARE(list->actElemAddItem->isEnabled(), canAdd);
        // Edit stays enabled even at level 8, as it is also the way to open an element for
        // viewing; the editor disables its own changing actions.
        QVERIFY(list->actElemEdit->isEnabled());
    }

    // New elements only of an active type: the list of an inactive type offers no Add, and one whose type was
    // deactivated after it opened refuses it; the list of all elements adds (the editor offers the active types).
    void addOnlyForAnActiveType()
    {
        // Records each message so that the refusal can be checked by its text.
        SetAppMessageResponder([this](TAppMessageKind, const QString &text) {
            m_messages << text;
            return 0;
        });
        QVERIFY(m_session->Exec(QStringLiteral("insert into ELEMENT_TYPES (ID, NAME, IS_ACTIVE) values (301, "
                                               "'Vehicles', 0)")));
        TFormElementList *list = TFormElementList::Instance(301);
        QVERIFY(!list->actElemAddItem->isEnabled());
        // Without closing, the next call would return this window for type 301 again instead of
        // creating the list of all elements.
        TFormElementList::CloseFormElementList();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(TFormElementList::Instance(0)->actElemAddItem->isEnabled());
        TFormElementList::CloseFormElementList();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        list = TFormElementList::Instance(2);
        QVERIFY(list->actElemAddItem->isEnabled());
        QVERIFY(m_session->Exec(QStringLiteral("update ELEMENT_TYPES set IS_ACTIVE = 0 where ID = 2")));
        // The type was active when the list opened, so the Add action is still enabled. Marking
        // the types as stale lets the check made on the click see the new state.
        TManagerElemAttribTypes::Instance()->ElementTypesNeedLoad = true;
        list->actElemAddItem->trigger();
        QCOMPARE(m_messages, QStringList{strtxtManagerCustomElement014});
        // The refusal has to come before an editor is created, so none may exist, not even a
        // hidden one.
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TFormElement *>(widget));
    }

    // 10,000 elements: the list reads them as the view asks, and every condition and sort gives the rows that a full
    // read ordered alike gives.
    void readsOnDemand()
    {
        // Since 7919 and 10000 have no common factor, the products give each number from 0 to 9999
        // once, so names are unique and do not follow the ids. For n = 1 the row is id 1001, name
        // E07919, type 2, active; for n = 2 it is id 1002, name E05838, type 1, active. Every
        // third element, starting with n = 0, is inactive.
        QVERIFY2(m_session->Exec(QStringLiteral(
                     "execute block returns (DONE integer) as declare n integer = 0; begin while (n < 10000) do begin "
                     "insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE) values (:n + 1000, "
                     "'E' || lpad(mod(:n * 7919, 10000), 5, '0'), 1 + mod(:n, 2), iif(mod(:n, 3) = 0, 0, 1)); "
                     "n = n + 1; end DONE = 1; suspend; end")),
                 qPrintable(m_session->Failure()));
        TManagerElements *manager = TManagerElements::Instance();
        TDataSourceElements *source = manager->GetDataSource();
        // Only the first batch is there before the view asks for more.
        QCOMPARE(source->rowCount(), int(TDataSourceElements::FetchBatch));
        QVERIFY(source->canFetchMore(QModelIndex()));
        // The tester fetches a batch or two itself.
        CheckModels({source});
        while (source->canFetchMore(QModelIndex()))
            source->fetchMore(QModelIndex());
        // The 10,000 generated elements and the three from init().
        QCOMPARE(source->rowCount(), 10003);

        // The full read of every element, sorted as the list sorts.
        TObjectList<TElement> all;
        manager->GetElements(0, all);
        QCOMPARE(all.Count(), 10003);
        // Computes the right answer in memory, apart from the data source. A type of 0, an empty
        // name part and an invalid active value each switch off their condition.
        const auto expected = [&all](int typeId, const QString &part, const QVariant &active, int sortColumn,
                                     bool descending) {
            QList<const TElement *> rows;
            for (const TElement *element : all)
                if ((typeId == 0 || element->IdElementType() == typeId) &&
                    element->Name().contains(part, Qt::CaseInsensitive) &&
                    (!active.isValid() || element->IsActive() == active.toBool()))
                    rows << element;
            std::stable_sort(rows.begin(), rows.end(), [&](const TElement *a, const TElement *b) {
                const auto key = [sortColumn](const TElement *e) {
                    // Sorting by name needs no leading value, so it is 0 for every row and the
                    // name decides.
                    const int first = sortColumn == ElementColIdElementType ? e->IdElementType()
                                      : sortColumn == ElementColIsActive    ? int(e->IsActive())
                                                                            : 0;
                    // Type and active state have only two values here, so name and then id break
                    // the ties and give every row one definite place.
                    return std::make_tuple(first, e->Name(), e->Id());
                };
                // Descending order reverses the whole key, not just the chosen column: by type,
                // type 2 comes first and the names within it run backwards too.
                return descending ? key(b) < key(a) : key(a) < key(b);
            });
            QStringList names;
            for (const TElement *element : rows)
                names << QString::number(element->Id());
            return names;
        };
        // Fetches to the end before reading, because rowCount() covers only the rows loaded so
        // far. Ids are compared, as they identify the rows beyond doubt.
        const auto shown = [source] {
            while (source->canFetchMore(QModelIndex()))
                source->fetchMore(QModelIndex());
            QStringList ids;
            for (int row = 0; row < source->rowCount(); ++row)
                ids << source->index(row, ElementColId).data().toString();
            return ids;
        };

        // Generated names have the form E and five digits, so this pattern matches the hundred
        // from E01200 to E01299, in spite of the small e.
        source->SetColumnPattern(ElementColName, QStringLiteral("%e012%"));
        QCOMPARE(shown(), expected(0, QStringLiteral("e012"), QVariant(), ElementColName, false));
        // These conditions join the name pattern that is still set, so a row must meet all three.
        source->SetColumnPattern(ElementColIdElementType, QStringLiteral("2"));
        source->SetColumnPattern(ElementColIsActive, QStringLiteral("true"));
        QCOMPARE(shown(), expected(2, QStringLiteral("e012"), true, ElementColName, false));
        // Dropping the conditions lets the six sorts below run over all 10,003 rows.
        source->ClearFilter();
        for (int column : {int(ElementColName), int(ElementColIdElementType), int(ElementColIsActive)}) {
            for (bool descending : {false, true}) {
                source->SetSort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
                QCOMPARE(shown(), expected(0, QString(), QVariant(), column, descending));
            }
        }
        // A new condition opens the list again from its first rows.
        source->SetColumnPattern(ElementColName, QStringLiteral("%E0%"));
        // The pattern matches all 10,000 generated names and the previous step had loaded
        // everything, so a count of one batch shows that the loaded rows were dropped and reading
        // started over.
        QCOMPARE(source->rowCount(), int(TDataSourceElements::FetchBatch));
    }

    void editRaisesOpenEditor()
    {
        TFormElementList *list = TFormElementList::Instance(1);
        list->show();
        QVERIFY(list->gridElementsTableView->FocusSourceRow(0));
        // The manager's first loaded element is taken to be source row 0, the row just focused.
        const int id = TManagerElements::Instance()->Elements.At(0)->Id();
        list->actElemEdit->trigger();
        TFormElement *editor = TFormElement::FindOpen(id);
        QVERIFY(editor);
        QCOMPARE(editor->GetElementId(), id);
        // The second Edit on the same row must find the open editor; the count of 1 below shows
        // that no second one was created.
        list->actElemEdit->trigger();
        int editors = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            editors += qobject_cast<TFormElement *>(widget) ? 1 : 0;
        QCOMPARE(editors, 1);
        // Add opens a new element of the list's type.
        list->actElemAddItem->trigger();
        TFormElement *added = nullptr;
        // The editor opened before is still there, so the new one is told apart by its id of 0.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *candidate = qobject_cast<TFormElement *>(widget); candidate && candidate->GetElementId() == 0)
                added = candidate;
        QVERIFY(added);
        QCOMPARE(added->Element()->IdElementType(), 1);
    }
};

QTEST_MAIN(TestFormElementList)
#include "TestFormElementList.moc"
