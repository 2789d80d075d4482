/*
 * Drives the weighing types window through its actions, grids and close query, then checks the
 * outcome in the message log, the grid models, the manager's edit lists and the database. The
 * window and its managers are singletons, so data left from one test could reach the next; Open()
 * therefore marks the managers for reloading before it fetches the window. Rows a test needs from
 * the database and the access level it runs at are put in place before that call. Expected
 * messages are taken out of the log as the test goes, so each check sees just what came after the
 * previous one.
 */
#include "ManagementTestKit.h"
#include "TModelCheck.h"
#include "TTestSession.h"
#include "TToolBarCheck.h"
#include "cDataSourceWeightingTypes.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerWeightingTypes.h"
#include "frmWeightingTypes.h"
#include "uFrmResource.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <memory>

// Qt Test runs the private slots as tests, with init() and cleanup() around each of them. The
// session, the message log and the start and stop of the windows come from the base class.
class TestFormWeightingTypes : public TManagementWindowTest
{
    Q_OBJECT

    TManagerWeightingTypes &Manager() { return *TManagerWeightingTypes::Instance(); }

    TFormWeightingTypes *Open()
    {
        // Both flags go up before Instance() is called, so that loading done while the window
        // opens reads the database again instead of keeping an earlier test's rows.
        Manager().NeedsLoadWeightingTypes = true;
        TManagerElemAttribTypes::Instance()->AttributeTypesNeedLoad = true;
        TFormWeightingTypes *window = TFormWeightingTypes::Instance();
        CheckModels({window->gridScaleTableView->SourceModel(), window->gridScaleWeightTypesTableView->SourceModel(),
                     window->gridWeightTypesTableView->SourceModel(),
                     window->gridWeightAttrTypesTableView->SourceModel()});
        return window;
    }

    // Linear search by id in the manager's edit list; the position found is used as the source row
    // of the type grid. It gives -1 for an unknown id, and the tests pass the result on unchecked,
    // so the id must be in the list.
    int TypeRow(int id)
    {
        for (int row = 0; row < Manager().EditWeightingTypes.Count(); ++row)
            if (Manager().EditWeightingTypes.At(row)->Id() == id)
                return row;
        return -1;
    }

private slots:
    void init() { QVERIFY2(StartWindows(), qPrintable(m_session->Error())); }
    void cleanup()
    {
        // Exists() is asked first because Instance() creates the window on demand. The window goes
        // before StopWindows() ends what it works with.
        if (TFormWeightingTypes::Exists())
            delete TFormWeightingTypes::Instance();
        StopWindows();
    }

    // The middle buttons' refusals and moves; deleting with a scale (not a link) focused.
    void middleButtons()
    {
        TFormWeightingTypes *window = Open();
        QVERIFY(window->gridScaleTableView->currentIndex().isValid()); // the first scale, once opened
        // With no current row in either grid the add is refused with message 002; once
        // actWeightTypeAdd has given the type grid a current row, the same action gets 001. A
        // missing weighing type is thus reported ahead of a missing scale.
        window->gridScaleTableView->setCurrentIndex({});
        window->gridWeightTypesTableView->setCurrentIndex({});
        window->actScaleWeightTypeAdd->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Warning, strtxtFormWeightingTypes002)});
        window->actWeightTypeAdd->trigger();
        window->actScaleWeightTypeAdd->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Warning, strtxtFormWeightingTypes001)});
        Pick(window->gridScaleTableView, 0);
        window->actScaleWeightTypeDel->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Warning, strtxtDeleteMessage001)});

        // The built-in type holds two attributes: the first cannot go up, the last down changes nothing.
        Pick(window->gridWeightTypesTableView, TypeRow(1));
        // The moves below rely on exactly two rows: row 0 is the first and row 1 the last.
        QCOMPARE(window->gridWeightAttrTypesTableView->model()->rowCount(), 2);
        Pick(window->gridWeightAttrTypesTableView, 0);
        window->actAttrMoveUp->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Warning, strtxtFormWeightingTypes003)});
        Pick(window->gridWeightAttrTypesTableView, 1);
        window->actAttrMoveDown->trigger();
        QVERIFY(m_log->Take().isEmpty());
        QCOMPARE(window->gridWeightAttrTypesTableView->CurrentSourceRow(), 1);
        // The focus travels with the moved attribute, from row 1 to row 0.
        window->actAttrMoveUp->trigger();
        QCOMPARE(window->gridWeightAttrTypesTableView->CurrentSourceRow(), 0);

        // Adding the stored type to the test scale focuses the new link.
        Pick(window->gridScaleTableView, 0);
        Pick(window->gridWeightTypesTableView, TypeRow(1));
        // Counted before the add because the new link goes to the end: its row equals the old
        // count, so with 1 link before, the focus must be on row 1.
        const int links = window->gridScaleWeightTypesTableView->model()->rowCount();
        window->actScaleWeightTypeAdd->trigger();
        QCOMPARE(window->gridScaleWeightTypesTableView->model()->rowCount(), links + 1);
        QCOMPARE(window->gridScaleWeightTypesTableView->CurrentSourceRow(), links);
    }

    // The attribute name list leaves out file and picture slots; the kind column names the element type.
    void lookups()
    {
        // Both rows must be stored before Open() loads the attribute types. Inserted later they
        // would be missing from the list anyway, and the loop below would prove nothing.
        QVERIFY(m_session->Exec(QStringLiteral("insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values "
                                               "(gen_id(GEN_ATTRIBUTE_TYPES, 1), 'Scan', 20)")));
        QVERIFY(m_session->Exec(QStringLiteral("insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values "
                                               "(gen_id(GEN_ATTRIBUTE_TYPES, 1), 'Photo', 22)")));
        TFormWeightingTypes *window = Open();
        // An empty list would let the loop pass without checking a single entry.
        QVERIFY(!window->AttributeTypes.isEmpty());
        for (const auto &entry : std::as_const(window->AttributeTypes))
            QVERIFY(entry.second != QLatin1String("Scan") && entry.second != QLatin1String("Photo"));
        Pick(window->gridWeightTypesTableView, TypeRow(1));
        const QAbstractItemModel *attributes = window->gridWeightAttrTypesTableView->SourceModel();
        QCOMPARE(window->KindDelegate->NameOf(attributes->index(0, WeightAttrColIdKind)),
                 QStringLiteral("Contractors"));
        QCOMPARE(window->KindDelegate->NameOf(attributes->index(1, WeightAttrColIdKind)), QStringLiteral("Products"));
        QVERIFY(!Editable(window->gridWeightAttrTypesTableView, 0, WeightAttrColIdDictDataType));
        QVERIFY(!Editable(window->gridWeightAttrTypesTableView, 0, WeightAttrColIdKind));
    }

    // The name cell takes as much as the database stores: a longer paste is cut to it, and the save keeps it whole.
    void longNameIsStoredWhole()
    {
        TFormWeightingTypes *window = Open();
        window->show();
        window->actWeightTypeAdd->trigger();
        TGridView *view = window->gridWeightTypesTableView;
        // The added type is the current row, whatever column has the focus, so the name cell is
        // reached as its sibling.
        const QModelIndex cell = view->currentIndex().siblingAtColumn(WeightTypeColName);
        view->edit(cell);
        // An open cell editor is a child of the view's viewport, hence the search there by object
        // name.
        auto *editor = view->viewport()->findChild<QLineEdit *>(QStringLiteral("TextEditor"));
        QVERIFY(editor);
        // QLineEdit cuts text set from code to its maximum length, just as it does a paste: 300
        // letters go in and 255 stay.
        editor->setText(QString(300, QLatin1Char('w')));
        QCOMPARE(editor->text().size(), 255);
        // Triggered while the editor is still open, so the typed text has to reach the model
        // before the save reads it.
        window->actWeightTypeSave->trigger();
        const QStringList messages = m_log->Take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        // Comparing with the full 255 letters finds no row if the stored name was shortened
        // anywhere on the way.
        QCOMPARE(m_session
                     ->Scalar(QStringLiteral("select count(*) from WEIGHT_TYPES where NAME = ?"),
                              {QString(255, QLatin1Char('w'))})
                     .toInt(),
                 1);
        // The lists of the other windows read it whole.
        QCOMPARE(
            m_session->Scalar(QStringLiteral("select max(char_length(NAME)) from WEIGHT_TYPES_SELECT_LIST(0)")).toInt(),
            255);
    }

    // A built-in weighing type is renamed at level 10; its delete changes nothing.
    void builtInType()
    {
        TFormWeightingTypes *window = Open();
        const int row = TypeRow(1);
        QVERIFY(Editable(window->gridWeightTypesTableView, row, WeightTypeColName));
        Set(window->gridWeightTypesTableView, row, WeightTypeColName, QStringLiteral("Standard"));
        window->actWeightTypeSave->trigger();
        // A cleared modified flag is the sign that the save went through; the log is printed only
        // if it did not.
        QVERIFY2(!Manager().IsWeightingTypesModified(), qPrintable(m_log->Messages.join(u'\n')));
        QCOMPARE(m_session->Scalar(QStringLiteral("select NAME from WEIGHT_TYPES where ID = 1")).toString(),
                 QStringLiteral("Standard"));
        // The row is looked up again by id, since its position from before the save need not still
        // hold.
        Pick(window->gridWeightTypesTableView, TypeRow(1));
        window->actWeightTypesDel->trigger();
        // Deleting marks an item in the edit list, so the refusal shows without a save.
        QVERIFY(!Manager().EditWeightingTypes.At(TypeRow(1))->IsDeleted());
    }

    // Closing with both lists changed: Yes saves the weighing types first; their failure keeps the window open and
    // the links unsaved.
    void closeOrder()
    {
        TFormWeightingTypes *window = Open();
        Pick(window->gridScaleTableView, 0);
        QVERIFY(window->gridScaleWeightTypesTableView->model()->rowCount() > 0);
        Set(window->gridScaleWeightTypesTableView, 0, LinkColIsSeries, true);
        window->actWeightTypeAdd->trigger(); // no name: the save fails
        // The answer stays set for the second QueryClose() below as well.
        m_log->Answer = TFormAppMessages::ResultYes;
        QVERIFY(!window->QueryClose());
        // The link edit survives the failed close: still pending in the manager, while the
        // database keeps 0.
        QVERIFY(Manager().IsScalesModified());
        QCOMPARE(m_session->Scalar(QStringLiteral("select IS_SERIES from SCALE_WEIGHT_TYPES where ID = 1")).toInt(), 0);
        m_log->Take();

        // Naming the row that blocked the save, which is still current, lets the next close store
        // both lists.
        Set(window->gridWeightTypesTableView, window->gridWeightTypesTableView->CurrentSourceRow(), WeightTypeColName,
            QStringLiteral("Delivery"));
        QVERIFY(window->QueryClose());
        QCOMPARE(m_session->Scalar(QStringLiteral("select count(*) from WEIGHT_TYPES where NAME = 'Delivery'")).toInt(),
                 1);
        QCOMPARE(m_session->Scalar(QStringLiteral("select IS_SERIES from SCALE_WEIGHT_TYPES where ID = 1")).toInt(), 1);
    }

    // At level 9 the attributes follow the weighing type's author; at level 8 nothing changes and closing never
    // asks, though the links' check boxes still take edits.
    void levels()
    {
        // Own id 99 differs from author 1 set below, which is what makes that type someone else's.
        m_session->Access.Levels.insert(RightWeighingTypes, AccessOwnLevel);
        m_session->Access.OwnId = 99;
        TFormWeightingTypes *window = Open();
        window->actWeightTypeAdd->trigger();
        const int row = window->gridWeightTypesTableView->CurrentSourceRow();
        window->actAttribAdd->trigger();
        QCOMPARE(window->gridWeightAttrTypesTableView->CurrentSourceRow(), 0);
        // A type without author is anybody's; another user's type keeps its attributes.
        QVERIFY(Editable(window->gridWeightAttrTypesTableView, 0, WeightAttrColIdAttributeType));
        // Set directly on the item, without a reload: editability is worked out from the author at
        // the time of asking, for the attributes and the type's name alike.
        Manager().EditWeightingTypes.At(row)->SetIdAuthor(1);
        QVERIFY(!Editable(window->gridWeightAttrTypesTableView, 0, WeightAttrColIdAttributeType));
        QVERIFY(!Editable(window->gridWeightTypesTableView, row, WeightTypeColName));
        // The window must be gone before the level changes, so that the next Open() builds a new
        // one under the view level.
        delete window;
        DeleteLater();

        // A link that is not built in.
        const int type =
            m_session->Scalar(QStringLiteral("select gen_id(GEN_WEIGHT_TYPES, 1) from RDB$DATABASE")).toInt();
        // The id is drawn from the generator beforehand because the link inserted next has to
        // refer to the same type.
        QVERIFY(m_session->Exec(QStringLiteral("insert into WEIGHT_TYPES (ID, NAME) values (?, 'Second')"), {type}));
        QVERIFY(
            m_session->Exec(QStringLiteral("insert into SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE) values "
                                           "(gen_id(GEN_SCALE_WEIGHT_TYPES, 1), 2, ?)"),
                            {type}));
        m_session->Access.Levels.insert(RightWeighingTypes, AccessViewLevel);
        window = Open();
        // Both save actions are among the disabled ones, so the link edit made below cannot be
        // stored from the toolbar.
        for (QAction *action :
             {window->actWeightTypeAdd, window->actWeightTypesDel, window->actScaleWeightTypeAdd,
              window->actScaleWeightTypeDel, window->actScaleWeightTypeSave, window->actAttribAdd, window->actAttribDel,
              window->actAttrMoveUp, window->actAttrMoveDown, window->actWeightTypeSave})
            QVERIFY(!action->isEnabled());
        Pick(window->gridScaleTableView, 0);
        // The link inserted above is expected last: with 2 links its row is 2 - 1 = 1.
        const int link = window->gridScaleWeightTypesTableView->model()->rowCount() - 1;
        QVERIFY(Editable(window->gridScaleWeightTypesTableView, link, LinkColIsSeries));
        QVERIFY(!Editable(window->gridWeightTypesTableView, TypeRow(1), WeightTypeColName));
        // The edit does set the modified flag, so the silent close that follows comes from the
        // access level and not from a lack of changes.
        Set(window->gridScaleWeightTypesTableView, link, LinkColIsSeries, true);
        QVERIFY(Manager().IsScalesModified());
        QVERIFY(window->QueryClose());
        QVERIFY(m_log->Take().isEmpty());
    }

    // At the size the window opens with, no command of its toolbars hides behind an overflow button, in any of the
    // three languages (the German texts are the longest).
    void everyToolbarCommandIsInSightAtTheOpeningSize_data() { AddLanguageRows(); }
    // Runs once for each language row that the function of the same name ending in _data adds.
    // Open() is handed over as a callback, leaving it to the helper when the window is built; an
    // empty result means no command is hidden.
    void everyToolbarCommandIsInSightAtTheOpeningSize()
    {
        QFETCH(int, language);
        QCOMPARE(HiddenToolBarCommandsAtOpening(language, [this] { return Open(); }), QStringList());
    }
};

// Generates main(). The moc include after it is needed because the Q_OBJECT class is declared in a
// source file, not in a header.
QTEST_MAIN(TestFormWeightingTypes)
#include "TestFormWeightingTypes.moc"
