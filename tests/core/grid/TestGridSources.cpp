/*
 * Drives the users, dictionaries and dictionary items sources over lists built by hand, without
 * the manager or a database. A table of cases performs one action on one source and then reads one
 * cell, sometimes from another source, to see what the action did. A second test covers edits made
 * by a view, the ids of new dictionaries and the link between master and detail. The items source
 * gets its rows through the dictionaries source, so it has none until a master row is set.
 */
#include "TModelCheck.h"
#include "cDataSourceDictionaries.h"
#include "cDataSourceUsers.h"
#include "cItemDictionary.h"
#include "cItemUser.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// The grid sources over their lists, each under QAbstractItemModelTester: the users source and the master/detail
// pair of the dictionaries window.
class TestGridSources : public QObject
{
    Q_OBJECT

    struct TFixture
    {
        // The order of the members matters. They are destroyed from the last to the first, so the
        // items source goes before the dictionaries source it points to, and the sources go before
        // the lists they read.
        TObjectList<TUser> Users;
        TObjectList<TDictionary> Dictionaries;
        std::unique_ptr<TDataSourceUsers> UsersSource;
        std::unique_ptr<TDataSourceDictionaries> DictionariesSource;
        std::unique_ptr<TDataSourceDictionaryItems> ItemsSource;

        // Users 5 (built in) and 301; dictionaries 4 (built in, item 11) and 301 "Colours" (items 250 built in and
        // 302), all unmodified.
        TFixture()
        {
            for (int id : {5, 301}) {
                auto *user = new TUser();
                user->SetId(id);
                user->SetSurname(QStringLiteral("S%1").arg(id));
                user->SetIdAuthor(7);
                // Comes after the other setters, because they mark the user as modified and the
                // cases need unmodified rows to start from.
                user->SetIsModified(false);
                Users.Add(user);
            }
            auto addDictionary = [&](int id, const QString &name, const QList<int> &items) {
                auto *dictionary = new TDictionary();
                dictionary->SetId(id);
                dictionary->SetName(name);
                for (int itemId : items) {
                    auto *item = new TDictionaryItem();
                    item->SetId(itemId);
                    item->SetIdDictionary(id);
                    item->SetName(QStringLiteral("I%1").arg(itemId));
                    // Cleared on the item before it is added, as the setters above have marked it.
                    item->SetIsModified(false);
                    dictionary->Items.Add(item);
                }
                // Cleared last, once the name is set and the items are in, so that the dictionary
                // too starts unmodified.
                dictionary->SetIsModified(false);
                Dictionaries.Add(dictionary);
            };
            addDictionary(4, QStringLiteral("Types"), {11});
            addDictionary(301, QStringLiteral("Colours"), {250, 302});
            UsersSource = std::make_unique<TDataSourceUsers>(&Users);
            DictionariesSource = std::make_unique<TDataSourceDictionaries>(&Dictionaries);
            // Takes the dictionaries source and not a list, since its rows are the items of
            // whichever dictionary is the master.
            ItemsSource = std::make_unique<TDataSourceDictionaryItems>(DictionariesSource.get());
            CheckModels({UsersSource.get(), DictionariesSource.get(), ItemsSource.get()});
        }

        // Turns the name used in the table of cases into a source; a name other than the first two
        // means the items source.
        TGridModelBase *Source(const QString &name) const
        {
            if (name == QLatin1String("users"))
                return UsersSource.get();
            if (name == QLatin1String("dictionaries"))
                return DictionariesSource.get();
            return ItemsSource.get();
        }
    };

private slots:
    // The master column is the row given to the items source first, -1 for none. The code column
    // is compared for appends alone. The modified column is the flag of the source, not of the
    // row. The last four columns name the cell to read afterwards and its value, where an invalid
    // value means that there is no such cell.
    void cases_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("master");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("readSource");
        QTest::addColumn<int>("readRow");
        QTest::addColumn<int>("readColumn");
        QTest::addColumn<QVariant>("expected");

        using C = TDataSourceUsers::TColumn;
        const QVariant none;
        // A typed null is a valid QVariant that holds a null string, while none is invalid.
        // Written to a text cell, it must read back as an empty string.
        const QVariant null = QVariant(QMetaType::fromType<QString>());
        // The modified flag shows that the typed password was taken, though the cell does not give
        // it back.
        QTest::newRow("password cell reads empty after typing")
            << "users" << -1 << "set" << 1 << int(C::ColPassword) << QVariant("secret") << 0 << true << "users" << 1
            << int(C::ColPassword) << QVariant(QString());
        // User 5 is built in, so the delete changes neither the row's flag nor that of the source.
        QTest::newRow("built-in user delete") << "users" << -1 << "delete" << 0 << 0 << none << 0 << false << "users"
                                              << 0 << int(C::ColIsDeleted) << QVariant(false);
        QTest::newRow("user delete") << "users" << -1 << "delete" << 1 << 0 << none << 0 << true << "users" << 1
                                     << int(C::ColIsDeleted) << QVariant(true);
        // The two users fill rows 0 and 1. Writing to row 2 does nothing, and reading it gives an
        // invalid value.
        QTest::newRow("user cell outside the list")
            << "users" << -1 << "set" << 2 << int(C::ColSurname) << QVariant("X") << 0 << false << "users" << 2
            << int(C::ColSurname) << none;
        QTest::newRow("Null surname") << "users" << -1 << "set" << 1 << int(C::ColSurname) << null << 0 << true
                                      << "users" << 1 << int(C::ColSurname) << QVariant(QString());
        // A null written to a cell that is not text becomes the zero value of its type, here false
        // and in the next case 0.
        QTest::newRow("Null enabled") << "users" << -1 << "set" << 1 << int(C::ColIsEnabled) << QVariant() << 0 << true
                                      << "users" << 1 << int(C::ColIsEnabled) << QVariant(false);
        QTest::newRow("Null id") << "users" << -1 << "set" << 1 << int(C::ColId) << QVariant() << 0 << true << "users"
                                 << 1 << int(C::ColId) << QVariant(0);
        // The author stays 7, as set in the fixture, while the source still counts as modified.
        QTest::newRow("author not written") << "users" << -1 << "set" << 1 << int(C::ColIdAuthor) << QVariant(99) << 0
                                            << true << "users" << 1 << int(C::ColIdAuthor) << QVariant(7);
        // AppendRecord returns the new row, 2 after rows 0 and 1, and a new user starts out
        // enabled.
        QTest::newRow("user append") << "users" << -1 << "append" << 0 << 0 << none << 2 << true << "users" << 2
                                     << int(C::ColIsEnabled) << QVariant(true);
        // The delete goes to one source and the read to another: with master row 1 the items
        // source shows the items of the dictionary being deleted.
        QTest::newRow("dictionary delete marks its items")
            << "dictionaries" << 1 << "delete" << 1 << 0 << none << 0 << true << "items" << 1 << int(DictColIsDeleted)
            << QVariant(true);
        QTest::newRow("built-in dictionary delete") << "dictionaries" << -1 << "delete" << 0 << 0 << none << 0 << false
                                                    << "dictionaries" << 0 << int(DictColIsDeleted) << QVariant(false);
        QTest::newRow("built-in item delete") << "items" << 1 << "delete" << 0 << 0 << none << 0 << false << "items"
                                              << 0 << int(DictColIsDeleted) << QVariant(false);
        QTest::newRow("item delete") << "items" << 1 << "delete" << 1 << 0 << none << 0 << true << "items" << 1
                                     << int(DictColIsDeleted) << QVariant(true);
        // Negative codes are refusals, -1 for want of a master row and, in the next case, -2 for a
        // built-in dictionary. No row is added, so the read finds no cell.
        QTest::newRow("item append without a master row")
            << "items" << -1 << "append" << 0 << 0 << none << -1 << false << "items" << 0 << int(DictColName) << none;
        // Master row 0 is dictionary 4, whose single item stays in row 0, so row 1 must not exist.
        QTest::newRow("item append to dictionary 4")
            << "items" << 0 << "append" << 0 << 0 << none << -2 << false << "items" << 1 << int(DictColName) << none;
        QTest::newRow("item append") << "items" << 1 << "append" << 0 << 0 << none << 2 << true << "items" << 2
                                     << int(DictColIsActive) << QVariant(true);
        QTest::newRow("item cell without a master row")
            << "items" << -1 << "set" << 0 << int(DictColName) << QVariant("X") << 0 << false << "items" << 0
            << int(DictColName) << none;
        QTest::newRow("Null dictionary name") << "dictionaries" << -1 << "set" << 1 << int(DictColName) << null << 0
                                              << true << "dictionaries" << 1 << int(DictColName) << QVariant(QString());
        // The spaces are trimmed off before the comparison, so " Colours " equals the stored
        // "Colours" and the row keeps its unmodified state.
        QTest::newRow("unchanged value marks the source, not the row")
            << "dictionaries" << -1 << "set" << 1 << int(DictColName) << QVariant(" Colours ") << 0 << true
            << "dictionaries" << 1 << int(DictColIsModified) << QVariant(false);
        QTest::newRow("modified flag written directly")
            << "items" << 1 << "set" << 1 << int(DictColIsModified) << QVariant(true) << 0 << true << "items" << 1
            << int(DictColIsModified) << QVariant(true);
        // The fixture gives its dictionaries no author, so the cell still reads 0 and not the 5
        // that was written.
        QTest::newRow("dictionary author not written")
            << "dictionaries" << -1 << "set" << 1 << int(DictColIdAuthor) << QVariant(5) << 0 << true << "dictionaries"
            << 1 << int(DictColIdAuthor) << QVariant(0);
    }

    void cases()
    {
        QFETCH(QString, source);
        QFETCH(int, master);
        QFETCH(QString, action);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(int, code);
        QFETCH(bool, modified);
        QFETCH(QString, readSource);
        QFETCH(int, readRow);
        QFETCH(int, readColumn);
        QFETCH(QVariant, expected);

        TFixture fixture;
        // Set before the action, because an append or delete on the items source works on the
        // items of this dictionary. The other two sources do not depend on it.
        fixture.ItemsSource->SetMasterRow(master);
        QCOMPARE(fixture.ItemsSource->GetMasterIndex(), master);
        TGridModelBase *model = fixture.Source(source);
        // Append alone returns something to compare; delete and set are judged by the flag and by
        // the cell read below.
        if (action == QLatin1String("append"))
            QCOMPARE(model->AppendRecord(), code);
        else if (action == QLatin1String("delete"))
            model->DeleteRecord(row);
        else
            model->SetValue(row, column, value);
        QCOMPARE(model->Modified(), modified);
        const QVariant read = fixture.Source(readSource)->GetValue(readRow, readColumn);
        // Validity is compared on its own first: an invalid expected value says that the cell must
        // not exist, so there is no value to compare.
        QCOMPARE(read.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(read, expected);
        // The view side reads the same cells.
        if (readRow < fixture.Source(readSource)->rowCount()) {
            // The edit role must agree with GetValue. Rows past the end are left out, as index()
            // gives an invalid index for them.
            const QModelIndex index = fixture.Source(readSource)->index(readRow, readColumn);
            QCOMPARE(index.data(Qt::EditRole), read);
        }
    }

    void viewEditsAndNewDictionaryIds()
    {
        TFixture fixture;
        // A view writes through setData; only the editable columns are offered.
        TDataSourceUsers &users = *fixture.UsersSource;
        QVERIFY(users.flags(users.index(1, TDataSourceUsers::ColLogin)) & Qt::ItemIsEditable);
        QVERIFY(!(users.flags(users.index(1, TDataSourceUsers::ColId)) & Qt::ItemIsEditable));
        // Starts listening before the write, so the single edit can be matched with exactly one
        // signal.
        QSignalSpy changed(&users, &QAbstractItemModel::dataChanged);
        QVERIFY(users.setData(users.index(1, TDataSourceUsers::ColLogin), QStringLiteral("jan")));
        QCOMPARE(changed.count(), 1);
        // Row 1 is user 301. The edit reaches the object in the list itself and marks it as
        // modified.
        QCOMPARE(fixture.Users.At(1)->Login(), QStringLiteral("jan"));
        QVERIFY(fixture.Users.At(1)->IsModified());

        // An item appended to a new dictionary carries dictionary id 0 until the dictionary gets its id.
        const int row = fixture.DictionariesSource->AppendRecord();
        // The fixture has two dictionaries, so the new one is row 2. It has no items yet, and the
        // first one appended to it becomes row 0.
        QCOMPARE(row, 2);
        fixture.ItemsSource->SetMasterRow(row);
        QCOMPARE(fixture.ItemsSource->rowCount(), 0);
        QCOMPARE(fixture.ItemsSource->AppendRecord(), 0);
        TDictionary *dictionary = fixture.DictionariesSource->GetItem(row);
        QCOMPARE(dictionary->Items.At(0)->IdDictionary(), 0);
        // Setting the id on the dictionary is enough: the item is not touched, yet it reports 345
        // from then on.
        dictionary->SetId(345);
        QCOMPARE(dictionary->Items.At(0)->IdDictionary(), 345);
        // Rows 0 to 2 exist now, so 3 is the first row past the end and gives null.
        QCOMPARE(fixture.DictionariesSource->GetItem(3), nullptr);

        // Refilling the master list resets the detail with it.
        QSignalSpy reset(fixture.ItemsSource.get(), &QAbstractItemModel::modelReset);
        // The detail rows come from objects in the master list, so a view of the items would hold
        // stale rows if the master alone were reset.
        fixture.DictionariesSource->DataChanged();
        QCOMPARE(reset.count(), 1);
        // A negative row is brought to -1, the one value that stands for no master row.
        fixture.ItemsSource->SetMasterRow(-7);
        QCOMPARE(fixture.ItemsSource->GetMasterIndex(), -1);
    }
};

QTEST_MAIN(TestGridSources)
#include "TestGridSources.moc"
