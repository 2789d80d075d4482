/*
 * Drives the element types window, where one grid lists element types, one the attributes assigned
 * to the chosen element type and one the attribute types that can be assigned. The tests trigger
 * its actions and read back the message log, the manager's edit lists, the database and the
 * frame's count of button rebuilds. Order matters throughout: an attribute type has to be stored
 * before it can be assigned, and on closing it is saved before the element types. Unlike a real
 * close, the cleanup deletes the window outright.
 */
#include "ManagementTestKit.h"
#include "TModelCheck.h"
#include "TTestSession.h"
#include "TToolBarCheck.h"
#include "cDataSourceElementTypes.h"
#include "cItemAttributeType.h"
#include "cManagerElemAttribTypes.h"
#include "frmElementTypes.h"
#include "uFrmResource.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QAction>
#include <QTest>

#include <memory>

class TestFormElementTypes : public TManagementWindowTest
{
    Q_OBJECT

    TManagerElemAttribTypes &Manager() { return *TManagerElemAttribTypes::Instance(); }

    // Raises both load flags before the window is created, so each of the manager's two lists is
    // read from the database, and checks the three grid models on every opening. The window is not
    // shown here.
    TFormElementTypes *Open()
    {
        Manager().ElementTypesNeedLoad = true;
        Manager().AttributeTypesNeedLoad = true;
        TFormElementTypes *window = TFormElementTypes::Instance();
        CheckModels({window->gridElemTypesTableView->SourceModel(), window->gridElemAttribTypesTableView->SourceModel(),
                     window->gridAttribTypesTableView->SourceModel()});
        return window;
    }

    // A new attribute type row with its name; its row.
    int NewAttributeType(TFormElementTypes *window, const QString &name)
    {
        // The add action leaves the new row current, which is how its source row is found. The row
        // gets a name and data type 17 but no kind; closeOrder shows that such a row can be saved.
        window->actAttribAdd->trigger();
        const int row = window->gridAttribTypesTableView->CurrentSourceRow();
        Set(window->gridAttribTypesTableView, row, AttrTypeColName, name);
        Set(window->gridAttribTypesTableView, row, AttrTypeColIdDictDataType, 17);
        return row;
    }

    // Gives the row in the manager's edit list, or -1 when no element type has that name.
    int ElementTypeRow(const QString &name)
    {
        for (int row = 0; row < Manager().EditElementTypes.Count(); ++row)
            if (Manager().EditElementTypes.At(row)->Name() == name)
                return row;
        return -1;
    }

private slots:
    // Nothing is inserted here: the tests build on rows that are present once the windows start,
    // such as "Contractors" and the attribute types with ids 3 and 4.
    void init() { QVERIFY2(StartWindows(), qPrintable(m_session->Error())); }
    void cleanup()
    {
        // Deleting skips the close query, so edits left by a test raise no question. Exists() is
        // asked first because Instance() would create a window.
        if (TFormElementTypes::Exists())
            delete TFormElementTypes::Instance();
        StopWindows();
    }

    // The middle buttons' refusals: no attribute type, an unsaved one, moving without an attribute or past the top;
    // deleting with the element type row focused.
    void middleButtons()
    {
        TFormElementTypes *window = Open();
        window->actElemAttribAdd->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Warning, strtxtFormElementTypes002)});
        NewAttributeType(window, QStringLiteral("Colour"));
        window->actElemAttribAdd->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Warning, strtxtFormElementTypes001)});

        // Contractors (built in) get two stored attribute types; the first cannot go up, the last down does nothing.
        Pick(window->gridElemTypesTableView, ElementTypeRow(QStringLiteral("Contractors")));
        // The rows already assigned are counted first, so the later checks hold whatever number
        // "Contractors" starts with.
        const int before = window->gridElemAttribTypesTableView->model()->rowCount();
        window->actAttrMoveUp->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Warning, strtxtFormElementTypes003)});
        // The element type row still has the focus, so the delete has no assigned attribute to
        // work on and must warn.
        window->actElemAttribDel->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Warning, strtxtDeleteMessage001)});
        // The two ids are looked up in the edit list because a grid row says nothing about the id.
        // The unsaved "Colour" row is passed over, since assigning it would only repeat the
        // warning above.
        for (int attribute : {3, 4}) {
            int row = -1;
            for (int i = 0; i < Manager().EditAttributeTypes.Count(); ++i)
                if (Manager().EditAttributeTypes.At(i)->Id() == attribute)
                    row = i;
            Pick(window->gridAttribTypesTableView, row);
            window->actElemAttribAdd->trigger();
            // The messages are looked at and not taken, so that their text can be shown if the
            // check fails.
            QVERIFY2(m_log->Messages.isEmpty(), qPrintable(m_log->Messages.join(u'\n')));
        }
        const int rows = window->gridElemAttribTypesTableView->model()->rowCount();
        QCOMPARE(rows, before + 2);
        // Each added attribute goes to the end and becomes current. Starting from 0 rows, for
        // example, there are now 2 and the current one is 1; moving down leaves it at 1 and moving
        // up takes it to 0.
        QCOMPARE(window->gridElemAttribTypesTableView->CurrentSourceRow(), rows - 1);
        window->actAttrMoveDown->trigger();
        QVERIFY(m_log->Take().isEmpty());
        QCOMPARE(window->gridElemAttribTypesTableView->CurrentSourceRow(), rows - 1);
        window->actAttrMoveUp->trigger();
        QCOMPARE(window->gridElemAttribTypesTableView->CurrentSourceRow(), rows - 2);
        // The top row is picked explicitly, since with attributes assigned beforehand one move up
        // does not reach it.
        Pick(window->gridElemAttribTypesTableView, 0);
        window->actAttrMoveUp->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Warning, strtxtFormElementTypes003)});
    }

    // Stored attribute types keep their data type and kind; a new row's kind list follows its data type.
    void attributeTypeColumns()
    {
        // Inserted before the window opens, so that the kind list has a dictionary to offer.
        QVERIFY(m_session->Exec(QStringLiteral("insert into DICTIONARIES (ID, NAME) values (gen_id(GEN_DICTIONARIES, "
                                               "1), 'Colours')")));
        TFormElementTypes *window = Open();
        TGridView *view = window->gridAttribTypesTableView;
        // A built-in type: nothing editable.
        for (int column : {AttrTypeColName, AttrTypeColIdDictDataType, AttrTypeColIdKind, AttrTypeColIsActive})
            QVERIFY(!Editable(view, 0, column));
        const int row = NewAttributeType(window, QStringLiteral("Colour"));
        for (int column : {AttrTypeColName, AttrTypeColIdDictDataType, AttrTypeColIdKind, AttrTypeColIsActive})
            QVERIFY(Editable(view, row, column));
        // A plain index is enough for the calls below because they change values only and neither
        // add nor remove rows. It is not used after the save.
        const QModelIndex kind = view->SourceModel()->index(row, AttrTypeColIdKind);
        // The entries are asked for anew after each change of data type: none for 17, the single
        // dictionary for a dictionary item, and the element types for an element.
        QVERIFY(window->KindDelegate->Entries(kind).isEmpty());
        Set(view, row, AttrTypeColIdDictDataType, AttributeDataTypeDictionaryItem);
        QCOMPARE(window->KindDelegate->Entries(kind).size(), 1);
        QCOMPARE(window->KindDelegate->Entries(kind).first().second, QStringLiteral("Colours"));
        Set(view, row, AttrTypeColIdDictDataType, AttributeDataTypeElement);
        const TLookupList elementTypes = window->KindDelegate->Entries(kind);
        QVERIFY(elementTypes.contains({1, QStringLiteral("Contractors")}));
        // The cell stores the id 1, and the delegate turns it into the name for display.
        Set(view, row, AttrTypeColIdKind, 1);
        QCOMPARE(window->KindDelegate->NameOf(kind), QStringLiteral("Contractors"));
        window->actAttribSave->trigger();
        QVERIFY(!Manager().IsAttributeTypesModified());
        // The row is searched by name after the save, so the test does not depend on the saved row
        // keeping its old position.
        int stored = -1;
        for (int i = 0; i < Manager().EditAttributeTypes.Count(); ++i)
            if (Manager().EditAttributeTypes.At(i)->Name() == QLatin1String("Colour"))
                stored = i;
        // Once stored, the row keeps an editable name, while the data type and kind that were open
        // a moment ago are locked.
        QVERIFY(Editable(view, stored, AttrTypeColName));
        QVERIFY(!Editable(view, stored, AttrTypeColIdDictDataType));
        QVERIFY(!Editable(view, stored, AttrTypeColIdKind));
    }

    // Closing with both lists changed: Yes saves the attribute types first; when they fail the element types stay
    // unsaved and the window open. Saved element types rebuild the main window's buttons.
    void closeOrder()
    {
        TFormElementTypes *window = Open();
        window->actElemTypeAddItem->trigger();
        Set(window->gridElemTypesTableView, window->gridElemTypesTableView->CurrentSourceRow(), ElemTypeColName,
            QStringLiteral("Vehicles"));
        const int row = NewAttributeType(window, QStringLiteral("Colour"));
        // A dictionary item needs a kind, and none is chosen. This is what makes the save of the
        // attribute types fail.
        Set(window->gridAttribTypesTableView, row, AttrTypeColIdDictDataType, AttributeDataTypeDictionaryItem);
        m_log->Answer = TFormAppMessages::ResultYes;
        QVERIFY(!window->QueryClose());
        // The question comes first and the failure's own message second; only the first is
        // compared by text.
        QCOMPARE(m_log->Messages.size(), 2);
        QCOMPARE(m_log->Messages.first(), TMessageLog::Of(TAppMessageKind::Question, strtxtModyficationQuestion));
        m_log->Take();
        QVERIFY(Manager().IsElementTypesModified());
        QCOMPARE(
            m_session->Scalar(QStringLiteral("select count(*) from ELEMENT_TYPES where NAME = 'Vehicles'")).toInt(), 0);
        QCOMPARE(m_frame->ElementButtonsRebuilt, 0);

        // Back to a data type that saves without a kind. The answer is still Yes, so the second
        // query saves both lists.
        Set(window->gridAttribTypesTableView, row, AttrTypeColIdDictDataType, 17);
        QVERIFY(window->QueryClose());
        QCOMPARE(
            m_session->Scalar(QStringLiteral("select count(*) from ELEMENT_TYPES where NAME = 'Vehicles'")).toInt(), 1);
        QCOMPARE(
            m_session->Scalar(QStringLiteral("select count(*) from ATTRIBUTE_TYPES where NAME = 'Colour'")).toInt(), 1);
        // One rebuild in total: the failed attempt added none and the successful one added exactly
        // one.
        QCOMPARE(m_frame->ElementButtonsRebuilt, 1);
    }

    // At view level every changing action is off and closing never asks.
    void viewLevel()
    {
        m_session->Access.Levels.insert(RightElementTypes, AccessViewLevel);
        TFormElementTypes *window = Open();
        // The list includes the two move actions, since a changed order is a change like any
        // other.
        for (QAction *action :
             {window->actElemTypeAddItem, window->actElemTypesDelItem, window->actElemTypesSave, window->actAttribAdd,
              window->actAttribDel, window->actAttribSave, window->actElemAttribAdd, window->actElemAttribDel,
              window->actAttrMoveUp, window->actAttrMoveDown})
            QVERIFY(!action->isEnabled());
        QVERIFY(window->actElemTypesRefresh->isEnabled());
        // Goes past the grid, whose guard would not allow the edit, so that a modified list really
        // exists when the query is asked.
        Manager().ElementTypesDataSource->SetValue(0, ElemTypeColName, QStringLiteral("X"));
        QVERIFY(window->QueryClose());
        QVERIFY(m_log->Take().isEmpty());
    }

    // At the size the window opens with, no command of its toolbars hides behind an overflow button, in any of the
    // three languages (the German texts are the longest).
    void everyToolbarCommandIsInSightAtTheOpeningSize_data() { AddLanguageRows(); }
    void everyToolbarCommandIsInSightAtTheOpeningSize()
    {
        QFETCH(int, language);
        // The opening is passed as a callable, so the helper decides when the window is created
        // for the given language. An empty list means no command is hidden.
        QCOMPARE(HiddenToolBarCommandsAtOpening(language, [this] { return Open(); }), QStringList());
    }
};

QTEST_MAIN(TestFormElementTypes)
#include "TestFormElementTypes.moc"
