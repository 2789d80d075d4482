/*
 * Runs the dictionaries manager against a new test session for each test and checks both its lists
 * in memory and the rows that reach the database. The tests edit through two grid sources, where
 * the items source shows the items of the chosen master row, then call Save and read the outcome
 * from a TResultRec. GetDataSource has to fill the edit list before the first grid edit. Reopen
 * loads the lists again, so that later checks see stored rows instead of the objects just edited.
 */
#include "TModelCheck.h"
#include "TTestSession.h"
#include "cDataSourceDictionaries.h"
#include "cManagerDictionaries.h"
#include "uFormatMessage.h"
#include "uFrmResource.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QTest>

#include <memory>

namespace {

// Asked for on each use, so the test class holds no manager pointer that could outlive a session.
TManagerDictionaries *Dictionaries()
{
    return TManagerDictionaries::Instance();
}

// Keeps the order of the list, so comparing the result checks the order of the items as well as
// their names.
QStringList Names(const TObjectList<TDictionaryItem> &items)
{
    QStringList names;
    for (const TDictionaryItem *item : items)
        names << item->Name();
    return names;
}

// What a failed save must leave as it was in one row: the ids and the modified flag. The defaulted
// comparison covers all three fields.
struct TRowState
{
    int Id;
    int IdDictionary;
    bool Modified;
    bool operator==(const TRowState &) const = default;
};

// Flattens the edit list into plain values, each dictionary followed by its items, so one
// dictionary with two items gives three rows. Values are needed because Save works on the very
// objects in the list: kept pointers would show the state after the save on both sides of the
// comparison.
QList<TRowState> EditState()
{
    QList<TRowState> state;
    for (const TDictionary *dictionary : Dictionaries()->EditDictionaries) {
        // A dictionary has no parent, so its row carries 0 where an item's row carries the id of
        // its dictionary.
        state.append({dictionary->Id(), 0, dictionary->IsModified()});
        for (const TDictionaryItem *item : dictionary->Items)
            state.append({item->Id(), item->IdDictionary(), item->IsModified()});
    }
    return state;
}

} // namespace

class TestManagerDictionaries : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;

    // A user dictionary with items, written through the manager as the dictionaries window does; its row.
    int AddDictionary(const QString &name, const QStringList &items)
    {
        TResultRec result;
        Dictionaries()->AddDictionary(result);
        // A refused add ends the helper with -1, which the callers catch by asking for a row of at
        // least 0 or for an exact row.
        if (!result.Ok)
            return -1;
        // On success Code holds the row of the new record. It serves to name the dictionary and
        // then as the master row.
        const int row = result.Code;
        Dictionaries()->DictionariesDataSource->SetValue(row, DictColName, name);
        // Must come before the loop, because AddDictionaryItem adds to the dictionary of the
        // master row and is refused without one. The row stays chosen on return, and some tests
        // rely on that when they change an item afterwards.
        Dictionaries()->ItemsDataSource->SetMasterRow(row);
        for (const QString &item : items) {
            Dictionaries()->AddDictionaryItem(result);
            if (!result.Ok)
                return -1;
            Dictionaries()->ItemsDataSource->SetValue(result.Code, DictColName, item);
        }
        return row;
    }

    // NeedsLoad marks the lists as stale and GetDataSource then fills them from the database,
    // which also drops edits that were not saved. Tests that go on to edit items choose the master
    // row again after this call.
    void Reopen()
    {
        Dictionaries()->NeedsLoad = true;
        Dictionaries()->GetDataSource();
    }

    // Besides counts, this reads flags and flag sums such as IS_ACTIVE * 10 + IS_DELETED from a
    // single row.
    int Count(const QString &sql, const QVariantList &values = {}) { return m_session->Scalar(sql, values).toInt(); }

private slots:
    void initTestCase() { TFormResources catalogue; }

    // Qt Test calls this before each test function and before each data row, so the rows of
    // validation do not see one another's dictionaries.
    void init()
    {
        m_session = std::make_unique<TTestSession>();
        // A session that could not be opened ends the test here with its own error text, before
        // the manager is used.
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        // The window's grid sources are checked as models through every test.
        CheckModels({Dictionaries()->DictionariesDataSource, Dictionaries()->ItemsDataSource});
    }

    // Frees the old session before init() builds the next. Left to the assignment in init(), the
    // new session would be built while the old one still existed.
    void cleanup() { m_session.reset(); }

    void builtInDictionariesAndLookups()
    {
        const TObjectList<TDictionary> &all = Dictionaries()->GetDictionaries();
        QCOMPARE(all.Count(), 5);
        const QList<int> itemCounts = {2, 12, 4, 12, 4};
        for (int i = 0; i < 5; ++i) {
            // The ids follow the list order from 1, so row 0 is dictionary 1 and row 4 is
            // dictionary 5.
            QCOMPARE(all.At(i)->Id(), i + 1);
            QCOMPARE(all.At(i)->Items.Count(), itemCounts.at(i));
            QVERIFY(!all.At(i)->IsModified());
            // The items have come with their dictionary and none of the lists still waits for a
            // load of its own.
            QVERIFY(!all.At(i)->ItemsNeedLoad);
        }
        QCOMPARE(all.At(0)->Name(), QStringLiteral("Access groups"));
        QCOMPARE(all.At(4)->Name(), QStringLiteral("Units of measure"));

        // One list is filled again by each call. The unknown id 999 at the end must leave it empty
        // and not keep the items of the call before.
        TObjectList<TDictionaryItem> items;
        Dictionaries()->GetDictionaryItems(items, DictionaryRightTypes);
        QCOMPARE(items.At(0)->Id(), int(RightSettings));
        QCOMPARE(items.Last()->Id(), int(RightTerminals));
        QCOMPARE(items.Last()->Name(), QStringLiteral("Terminals"));
        QCOMPARE(items.Last()->IdDictionary(), int(DictionaryRightTypes));
        Dictionaries()->GetDictionaryItems(items, DictionaryAccessKinds);
        QCOMPARE(Names(items), (QStringList{"No access", "View only", "Own records", "Full access"}));
        QCOMPARE(items.At(0)->Id(), AccessRefusedLevel);
        Dictionaries()->GetDictionaryItems(items, DictionaryAttributeDataTypes);
        QCOMPARE(items.At(0)->Id(), 11);
        QCOMPARE(items.Last()->Id(), 22);
        Dictionaries()->GetDictionaryItems(items, 999);
        QCOMPARE(items.Count(), 0);

        // The lookup goes by item id but answers for units alone: 11 is an attribute data type and
        // 999 is no item at all, and both give an empty string.
        QCOMPARE(Dictionaries()->GetUnitName(23), QStringLiteral("kg"));
        QCOMPARE(Dictionaries()->GetUnitName(26), QStringLiteral("lb"));
        QCOMPARE(Dictionaries()->GetUnitName(11), QString()); // an item, but no unit
        QCOMPARE(Dictionaries()->GetUnitName(999), QString());

        // The five built-in dictionaries do not count as user dictionaries, so this list is empty
        // until one has been added and saved.
        TObjectList<TDictionary> user;
        Dictionaries()->GetUserDictionaries(user);
        QCOMPARE(user.Count(), 0);
        Dictionaries()->GetDataSource();
        QVERIFY(AddDictionary(QStringLiteral("Colours"), {QStringLiteral("Red")}) >= 0);
        TResultRec result;
        Dictionaries()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // Forces a reload, so the dictionary checked below is the stored one and not the object
        // that was edited.
        Dictionaries()->NeedsLoad = true;
        Dictionaries()->GetUserDictionaries(user);
        QCOMPARE(user.Count(), 1);
        // Ids above 300 belong to user rows; the built-in ones stay below.
        QVERIFY(user.At(0)->Id() > 300);
        QCOMPARE(Names(user.At(0)->Items), QStringList{QStringLiteral("Red")});
    }

    void activeItemsKeepTheChosenOne()
    {
        // Item 25 is the unit "t", the third of four.
        QVERIFY(m_session->Exec(QStringLiteral("update DICTIONARY_ITEMS set IS_ACTIVE = 0 where ID = 25")));
        TObjectList<TDictionaryItem> items;
        // The second argument is the item already chosen, 0 for none. With 0 the inactive "t"
        // drops out and three names remain; with 25 it comes back in its usual third place, still
        // flagged as inactive.
        Dictionaries()->GetActiveDictionaryItems(DictionaryUnits, 0, items);
        QCOMPARE(Names(items), (QStringList{"kg", "g", "lb"}));
        Dictionaries()->GetActiveDictionaryItems(DictionaryUnits, 25, items);
        QCOMPARE(Names(items), (QStringList{"kg", "g", "t", "lb"}));
        QVERIFY(!items.At(2)->IsActive());
        // Inactive items stay in the full list and keep their names.
        Dictionaries()->GetDictionaryItems(items, DictionaryUnits);
        QCOMPARE(items.Count(), 4);
        QCOMPARE(Dictionaries()->GetUnitName(25), QStringLiteral("t"));
    }

    void newDictionaryWithTwoNewItems()
    {
        Dictionaries()->GetDataSource();
        const int row = AddDictionary(QStringLiteral(" Colours "), {QStringLiteral("Red"), QStringLiteral(" Blue ")});
        // The edit list leaves out the built-in dictionaries, so the first user dictionary is row
        // 0.
        QCOMPARE(row, 0);
        const TDictionary *dictionary = Dictionaries()->EditDictionaries.At(row);
        // An unsaved dictionary has no id yet, so its items report 0 as well. Save must give the
        // dictionary its id before the items can be stored under it.
        QCOMPARE(dictionary->Items.At(1)->IdDictionary(), 0);
        QVERIFY(Dictionaries()->IsModified());
        TResultRec result;
        Dictionaries()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // Read from the same object as before the save: Save writes the new ids back into the
        // edited rows and clears their modified flags.
        const int id = dictionary->Id();
        QVERIFY(id > 300);
        for (const TDictionaryItem *item : dictionary->Items) {
            QVERIFY(item->Id() > 300);
            QCOMPARE(item->IdDictionary(), id);
            QVERIFY(!item->IsModified());
        }
        // Names are stored trimmed, so " Colours " and " Blue " reach the tables without their
        // outer spaces.
        QCOMPARE(m_session->Scalar(QStringLiteral("select NAME from DICTIONARIES where ID = ?"), {id}).toString(),
                 QStringLiteral("Colours"));
        QCOMPARE(Count(QStringLiteral("select count(*) from DICTIONARY_ITEMS where ID_DICTIONARY = ? and ID_AUTHOR = 1 "
                                      "and NAME in ('Red', 'Blue')"),
                       {id}),
                 2);

        // Only what changed is written: a renamed item of an unchanged dictionary.
        Reopen();
        Dictionaries()->ItemsDataSource->SetMasterRow(0);
        Dictionaries()->ItemsDataSource->SetValue(1, DictColName, QStringLiteral("Navy"));
        // The change marks the item alone. The dictionary stays unmodified, yet Save must still
        // find the item beneath it.
        QVERIFY(!Dictionaries()->EditDictionaries.At(0)->IsModified());
        Dictionaries()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(QStringLiteral("select count(*) from DICTIONARY_ITEMS where NAME = 'Navy' and ID_EDITOR = 1")),
                 1);
        // EDIT_DATE is still null, which shows that the dictionary's own row was not updated along
        // with its item.
        QCOMPARE(Count(QStringLiteral("select count(*) from DICTIONARIES where ID = ? and EDIT_DATE is null"), {id}),
                 1);
    }

    void duplicateItemRollsBackEverything()
    {
        Dictionaries()->GetDataSource();
        // The two items clash although they are typed differently: " RED " without its spaces
        // equals "Red" when case is ignored.
        QVERIFY(AddDictionary(QStringLiteral("Colours"), {QStringLiteral("Red"), QStringLiteral(" RED ")}) >= 0);
        // Taken before the save, so that an id or a cleared flag left behind by the failed attempt
        // would show as a difference.
        const QList<TRowState> before = EditState();
        TResultRec result;
        Dictionaries()->Save(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, 1);
        // The message quotes the name as typed, with its spaces, although the comparison ignores
        // them.
        QCOMPARE(result.Message, FormatMessage(strtxtServiceDictionary002, QStringLiteral(" RED ")));
        QVERIFY(EditState() == before);
        // The tables hold the five built-in dictionaries and no user item, so neither the new
        // dictionary nor its valid item "Red" outlived the failure.
        QCOMPARE(Count(QStringLiteral("select count(*) from DICTIONARIES")), 5);
        QCOMPARE(Count(QStringLiteral("select count(*) from DICTIONARY_ITEMS where ID > 300")), 0);

        // Corrected, the next save writes all three rows.
        Dictionaries()->ItemsDataSource->SetValue(1, DictColName, QStringLiteral("Green"));
        // The failed save left the modified flags set, so the rows are sent again without being
        // entered anew.
        Dictionaries()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        const int id = Dictionaries()->EditDictionaries.At(0)->Id();
        QCOMPARE(Count(QStringLiteral("select count(*) from DICTIONARY_ITEMS where ID_DICTIONARY = ?"), {id}), 2);

        // A duplicate dictionary name fails with its name as typed.
        Reopen();
        // The clash is with the stored "Colours", again regardless of case and of the trailing
        // space.
        QVERIFY(AddDictionary(QStringLiteral("colours "), {}) >= 0);
        Dictionaries()->Save(result);
        QCOMPARE(result.Code, 1);
        QCOMPARE(result.Message, FormatMessage(strtxtServiceDictionary001, QStringLiteral("colours ")));
    }

    void deletingAnItemInUseDeactivates()
    {
        Dictionaries()->GetDataSource();
        QVERIFY(AddDictionary(QStringLiteral("Colours"), {QStringLiteral("Red"), QStringLiteral("Blue")}) >= 0);
        QVERIFY(AddDictionary(QStringLiteral("Shapes"), {QStringLiteral("Round")}) >= 0);
        TResultRec result;
        Dictionaries()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // Save has written the id into the object, so it can be read here and used for the
        // reference below.
        const int red = Dictionaries()->EditDictionaries.At(0)->Items.At(0)->Id();
        // A foreign key to DICTIONARY_ITEMS is what can put an item in use. Only "Red" gets a row
        // here, so "Blue" and "Round" remain free to be deleted.
        QVERIFY(m_session->Exec(
            QStringLiteral("create table TEST_USES (ID_ITEM integer references DICTIONARY_ITEMS (ID))")));
        QVERIFY2(m_session->Exec(QStringLiteral("insert into TEST_USES values (?)"), {red}),
                 qPrintable(m_session->Failure()));

        Reopen();
        // Deleting marks the dictionary and its items but leaves them in the edit list until Save.
        // That is why "Shapes" is still row 1 in the next call.
        Dictionaries()->DeleteDictionary(0, result);
        QVERIFY(result.Ok);
        for (const TDictionaryItem *item : Dictionaries()->EditDictionaries.At(0)->Items)
            QVERIFY(item->IsDeleted());
        Dictionaries()->DeleteDictionary(1, result);
        QVERIFY(result.Ok);
        Dictionaries()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // The save counts as a success; Notice is the place that tells of rows deactivated instead
        // of deleted.
        QCOMPARE(result.Notice, strtxtDeactivationMessage001);
        // The dictionary in use and its item in use are deactivated; the rest is deleted.
        QCOMPARE(Count(QStringLiteral("select IS_ACTIVE * 10 + IS_DELETED from DICTIONARIES where NAME = 'Colours'")),
                 0);
        QCOMPARE(Count(QStringLiteral("select IS_ACTIVE * 10 + IS_DELETED from DICTIONARY_ITEMS where NAME = 'Red'")),
                 0);
        QCOMPARE(Count(QStringLiteral("select IS_DELETED from DICTIONARY_ITEMS where NAME = 'Blue'")), 1);
        QCOMPARE(Count(QStringLiteral("select IS_DELETED from DICTIONARIES where NAME = 'Shapes'")), 1);
        Reopen();
        // The deleted "Shapes" is no longer loaded, while the deactivated "Colours" still is and
        // can be seen as inactive.
        QCOMPARE(Dictionaries()->EditDictionaries.Count(), 1);
        QVERIFY(!Dictionaries()->EditDictionaries.At(0)->IsActive());
    }

    // Each row gives the two names, whether the dictionary itself is modified when Save runs, and
    // the expected message. An empty message means that the save must succeed.
    void validation_data()
    {
        QTest::addColumn<QString>("dictionaryName");
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<bool>("dictionaryModified");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank dictionary name") << " "
                                               << "Red" << true << strtxtManagerDictionaries005;
        QTest::newRow("blank item name") << "Colours"
                                         << "\t" << true << strtxtManagerDictionaries006;
        // Here the item is the only modified row, and its blank name does not stop the save.
        QTest::newRow("blank item, dictionary unchanged") << "Colours"
                                                          << " " << false << QString();
    }

    void validation()
    {
        QFETCH(QString, dictionaryName);
        QFETCH(QString, itemName);
        QFETCH(bool, dictionaryModified);
        QFETCH(QString, message);
        Dictionaries()->GetDataSource();
        // A valid modified dictionary first: every modified row is tested.
        QVERIFY(AddDictionary(QStringLiteral("Shapes"), {}) >= 0);
        const int row = AddDictionary(dictionaryName, {itemName});
        // "Shapes" took row 0, so the dictionary under test is row 1, and a refused save must
        // report that row in Code.
        QCOMPARE(row, 1);
        // To get a changed item under an unchanged dictionary, the pair is first saved with a
        // valid item name, which clears both flags. The blank name is then set through the items
        // source, whose master row is still the one AddDictionary chose.
        if (!dictionaryModified) {
            TResultRec stored;
            Dictionaries()->EditDictionaries.At(row)->Items.At(0)->SetName(QStringLiteral("Red"));
            Dictionaries()->Save(stored);
            QVERIFY2(stored.Ok, qPrintable(stored.Message));
            Dictionaries()->ItemsDataSource->SetValue(0, DictColName, itemName);
        }
        TResultRec result;
        Dictionaries()->Save(result);
        QCOMPARE(result.Message, message);
        // Success and an empty message go together, so the one column settles both checks.
        QCOMPARE(result.Ok, message.isEmpty());
        if (!result.Ok)
            QCOMPARE(result.Code, row);
        else // sent with an empty name
            QCOMPARE(Count(QStringLiteral("select count(*) from DICTIONARY_ITEMS where NAME = ''")), 1);
    }

    // Nothing has been loaded into the edit list and no master row is chosen, so row 0 exists in
    // neither source. The calls must be refused with a message and leave the manager unmodified.
    void addingAndDeletingWithoutAMasterRow()
    {
        Dictionaries()->GetDataSource();
        TResultRec result;
        Dictionaries()->AddDictionaryItem(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtManagerDictionaries007);
        Dictionaries()->DeleteDictionaryItem(0, result);
        QCOMPARE(result.Message, strtxtDeleteMessage001);
        Dictionaries()->DeleteDictionary(0, result);
        QCOMPARE(result.Message, strtxtDeleteMessage001);
        QVERIFY(!Dictionaries()->IsModified());
    }

    void rightsOfTheDictionariesWindow()
    {
        // User 301 owns dictionary 301, which holds item 302 of user 1; dictionary 303 of user 1 holds the built-in
        // item 250.
        QVERIFY(m_session->Exec(QStringLiteral("insert into USERS (ID, LOGIN) values (301, 'me')")));
        // The ids are given outright, because the checks below depend on which side of 300 they
        // lie and on who the author is.
        QVERIFY(m_session->Exec(
            QStringLiteral("insert into DICTIONARIES (ID, NAME, ID_AUTHOR) values (301, 'Mine', 301)")));
        QVERIFY(
            m_session->Exec(QStringLiteral("insert into DICTIONARIES (ID, NAME, ID_AUTHOR) values (303, 'Other', 1)")));
        // Whether an item is built in goes by its own id: 250 counts as built in although its
        // dictionary 303 does not.
        QVERIFY(m_session->Exec(QStringLiteral("insert into DICTIONARY_ITEMS (ID, NAME, ID_DICTIONARY, ID_AUTHOR) "
                                               "values (250, 'Fixed', 303, 1)")));
        QVERIFY(m_session->Exec(QStringLiteral("insert into DICTIONARY_ITEMS (ID, NAME, ID_DICTIONARY, ID_AUTHOR) "
                                               "values (302, 'Theirs', 301, 1)")));
        // The login and the access data are set separately and must both name user 301. This is
        // done before the lists are loaded.
        TTestSession::LogIn(301);
        m_session->Access.OwnId = 301;
        m_session->Access.Levels[RightDictionaries] = AccessViewLevel;
        Dictionaries()->GetDataSource();
        QCOMPARE(Dictionaries()->EditDictionaries.Count(), 2);
        // Row 1 is dictionary 303, whose single item is the built-in 250; row 0 is dictionary 301
        // with item 302.
        Dictionaries()->ItemsDataSource->SetMasterRow(1);
        TResultRec result;

        // Built-in rows are refused before the rights are asked.
        Dictionaries()->DeleteDictionaryItem(0, result);
        QCOMPARE(result.Message, strtxtManagerDictionaries004);
        Dictionaries()->ItemsDataSource->SetMasterRow(0);

        // View only: no adding, deleting or saving.
        Dictionaries()->AddDictionary(result);
        QCOMPARE(result.Message, strtxtFormMain007);
        Dictionaries()->AddDictionaryItem(result);
        QCOMPARE(result.Message, strtxtFormMain007);
        Dictionaries()->DeleteDictionary(0, result);
        QCOMPARE(result.Message, strtxtManagerAccessGroup004);
        Dictionaries()->DeleteDictionaryItem(0, result);
        QCOMPARE(result.Message, strtxtManagerAccessGroup004);
        QCOMPARE(result.Code, 0);
        // The rename goes into the edit list, and it is Save that has to turn it down for lack of
        // rights.
        Dictionaries()->DictionariesDataSource->SetValue(0, DictColName, QStringLiteral("Renamed"));
        Dictionaries()->Save(result);
        QCOMPARE(result.Message, strtxtFormMain007);
        // An item outside the edit list, as a one-item dialog would hand it over.
        // SaveDictionaryItem returns the new id, or 0 when refused. The same object is saved again
        // further down, once the level allows it.
        TDictionaryItem fresh;
        fresh.SetIdDictionary(301);
        fresh.SetName(QStringLiteral("New"));
        QCOMPARE(Dictionaries()->SaveDictionaryItem(fresh, result), 0);
        QCOMPARE(result.Message, strtxtFormMain007);

        // Own records: another author's item cannot be edited, in the grid or in the one-item dialog ...
        m_session->Access.Levels[RightDictionaries] = AccessOwnLevel;
        // The reload also drops the refused rename of dictionary 301, which would otherwise still
        // be waiting and go into the next save.
        Reopen();
        Dictionaries()->ItemsDataSource->SetMasterRow(0);
        Dictionaries()->ItemsDataSource->SetValue(0, DictColName, QStringLiteral("Changed"));
        Dictionaries()->Save(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtManagerAccessGroup006);
        // Code names row 0, where the refused change was made.
        QCOMPARE(result.Code, 0);
        TDictionaryItem theirs;
        // Taken from the edit list after the rename there, so the count of "Changed" below covers
        // both ways of saving.
        theirs.Assign(*Dictionaries()->EditDictionaries.At(0)->Items.At(0));
        Dictionaries()->SaveDictionaryItem(theirs, result);
        QCOMPARE(result.Message, strtxtManagerAccessGroup006);
        QCOMPARE(Count(QStringLiteral("select count(*) from DICTIONARY_ITEMS where NAME = 'Changed'")), 0);
        // ... a new item can ...
        QVERIFY(Dictionaries()->SaveDictionaryItem(fresh, result) > 300);
        // The new id comes back in three places: as the return value, in the item passed in and in
        // LastAddedItemId.
        QCOMPARE(Dictionaries()->LastAddedItemId, fresh.Id());
        // ... and the own dictionary goes, others' items with it.
        Reopen();
        // Owning the dictionary is enough here, although item 302 in it belongs to user 1 and
        // could not be edited above.
        Dictionaries()->DeleteDictionary(0, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        Dictionaries()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(QStringLiteral("select IS_DELETED from DICTIONARIES where ID = 301")), 1);
        // The two rows are item 302 and the item just added. ID_EDITOR shows that the deletion was
        // recorded under the logged-in user.
        QCOMPARE(Count(QStringLiteral("select count(*) from DICTIONARY_ITEMS where ID_DICTIONARY = 301 and "
                                      "IS_DELETED = 1 and ID_EDITOR = 301")),
                 2);
    }
};

QTEST_GUILESS_MAIN(TestManagerDictionaries)
#include "TestManagerDictionaries.moc"
