/*
 * Checks the base fields of a database item: their defaults, the rules that raise its modified
 * flag, copying, loading from an SQL row, and how an object list owns such items. Tests first give
 * an item known values with Preset or clear its flag, then act, so that a leftover value or an
 * unexpected flag shows. TSnapshot compares whole items where nothing may change, while
 * TCountedItem makes deletions visible. The loading tests open their own TTestDatabase and use
 * Firebird SQL; the others need no database.
 */
#include "TManualClock.h"
#include "TTestDatabase.h"
#include "uItemDbBase.h"
#include "uObjectList.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// An item with every base field set to something that no query below returns.
void Preset(TItemDBBase &item)
{
    item.SetId(99);
    item.SetName(QStringLiteral("Old"));
    item.SetIsDeleted(true);
    item.SetCreationDate(QDateTime(QDate(2001, 2, 3), QTime(4, 5)));
    item.SetIdAuthor(11);
    item.SetEditDate(QDateTime(QDate(2002, 3, 4), QTime(5, 6)));
    item.SetIdEditor(12);
    // Must stay last: SetId, SetName and SetIsDeleted raise the flag when they change a value, so
    // clearing it earlier would leave the preset item modified.
    item.SetIsModified(false);
}

// Copies the fields through the getters, so the values stay comparable after the item itself has
// been passed to a load or an assignment.
struct TSnapshot
{
    int Id;
    QString Name;
    bool IsDeleted;
    QDateTime CreationDate;
    int IdAuthor;
    QDateTime EditDate;
    int IdEditor;
    bool IsModified;

    explicit TSnapshot(const TItemDBBase &item)
        : Id(item.Id())
        , Name(item.Name())
        , IsDeleted(item.IsDeleted())
        , CreationDate(item.CreationDate())
        , IdAuthor(item.IdAuthor())
        , EditDate(item.EditDate())
        , IdEditor(item.IdEditor())
        , IsModified(item.IsModified())
    {}
    // The defaulted comparison goes through the members one by one, so a field added to the struct
    // is compared without further work, provided the constructor fills it.
    bool operator==(const TSnapshot &) const = default;
};

// Counts destructions, to see what an object list frees.
class TCountedItem : public TItemDBBase
{
public:
    explicit TCountedItem(int *destroyed)
        : m_destroyed(destroyed)
    {}
    // Runs also when the list deletes through a TItemDBBase pointer, since the base destructor is
    // virtual.
    ~TCountedItem() override { ++*m_destroyed; }

private:
    // Not owned. The counter has to outlive the items that point to it, so the test declares it
    // before the list.
    int *m_destroyed;
};

} // namespace

class TestItemDbBase : public QObject
{
    Q_OBJECT
private slots:
    void newItemIsEmptyDatedNowAndModified()
    {
        // Set up before the item, because the constructor takes its two dates from the current
        // time; the comparisons below then need no tolerance.
        TManualClock clock(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
        TItemDBBase item;
        QCOMPARE(item.Id(), 0);
        QVERIFY(item.Name().isEmpty());
        QVERIFY(!item.IsDeleted());
        QCOMPARE(item.CreationDate(), clock.Now());
        QCOMPARE(item.EditDate(), clock.Now());
        QCOMPARE(item.IdAuthor(), 0);
        QCOMPARE(item.IdEditor(), 0);
        QVERIFY(item.IsModified());
    }

    void setName_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("stored");
        QTest::newRow("same text") << "Scale"
                                   << "Scale" << false << "Scale";
        QTest::newRow("trailing blanks keep the old text") << "Scale"
                                                           << "Scale  \t" << false << "Scale";
        QTest::newRow("leading blanks keep the old text") << "Scale"
                                                          << "\r\n Scale" << false << "Scale";
        // Control characters count as blanks here, which QString::trimmed() would not give: it
        // strips white space, and 0x01 is none.
        QTest::newRow("0x01 is a blank") << "Scale" << QStringLiteral("Scale\x01") << false << "Scale";
        // Trimming serves the comparison alone. "Big scale" differs from "Scale", so the name is
        // stored with both outer blanks still in place.
        QTest::newRow("different text is stored as typed") << "Scale"
                                                           << " Big scale " << true << " Big scale ";
        // The new value is compared without its blanks, the stored one with them: "Big" against "
        // Big " differs, so even an identical name raises the flag.
        QTest::newRow("a padded name set again raises the flag again") << " Big "
                                                                       << " Big " << true << " Big ";
        // The opposite case to 0x01: QString::trimmed() would strip U+00A0, but here it makes the
        // text different and is stored.
        QTest::newRow("non-breaking space is not a blank")
            << "Scale" << QStringLiteral("Scale\u00a0") << true << QStringLiteral("Scale\u00a0");
        // Three blanks shrink to an empty text, which equals the empty name, so nothing is stored
        // and the flag stays down.
        QTest::newRow("blanks only on an empty name") << ""
                                                      << "   " << false << "";
    }

    void setName()
    {
        QFETCH(QString, current);
        QFETCH(QString, value);
        QFETCH(bool, modified);
        QFETCH(QString, stored);
        TItemDBBase item;
        item.SetName(current);
        // Storing the starting name may have raised the flag, and a new item starts with it
        // raised; clearing it here leaves the property write as the sole cause of what is checked.
        item.SetIsModified(false);
        // Through the property, as bound controls write it.
        QVERIFY(item.setProperty("Name", value));
        QCOMPARE(item.IsModified(), modified);
        QCOMPARE(item.Name(), stored);
    }

    void idAndDeletedFlagRaiseTheFlagOnlyOnAChange()
    {
        TItemDBBase item;
        item.SetIsModified(false);
        // 0 and false are what a new item already holds, so these two calls write equal values and
        // must leave the flag down.
        item.SetId(0);
        item.SetIsDeleted(false);
        QVERIFY(!item.IsModified());
        item.SetId(301);
        QVERIFY(item.IsModified());
        item.SetIsModified(false);
        item.SetIsDeleted(true);
        QVERIFY(item.IsModified());
    }

    void assignCopiesAllBaseFields()
    {
        TItemDBBase source, target;
        Preset(source);
        // The target is new and therefore modified, while the preset source is not. Equality thus
        // requires the flag to be copied too, and not left raised by the changes to the other
        // fields.
        target.Assign(source);
        QVERIFY(TSnapshot(target) == TSnapshot(source));
        source.SetIsModified(true);
        target.Assign(source);
        QVERIFY(target.IsModified());
    }

    void onlyNameIsPublished()
    {
        // Starting at propertyOffset() skips the properties inherited from QObject, such as
        // objectName.
        const QMetaObject &meta = TItemDBBase::staticMetaObject;
        QStringList own;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            own << QLatin1String(meta.property(i).name());
        QCOMPARE(own, QStringList({"Name"}));
    }

    void loadFromQueryReadsTheRowOfAStoredProcedure()
    {
        TTestDatabase db;
        QVERIFY2(db.IsValid(), qPrintable(db.Error()));
        QSqlDatabase database = db.Database();
        QVERIFY(database.transaction());
        QSqlQuery insert(database);
        QVERIFY(insert.prepare(QStringLiteral("execute procedure SERIALIZATION_INSERT_UPDATE(0, null, :NAME, null, "
                                              ":ITEM_TYPE, 0, 0, 0, 0, :ID_USER)")));
        insert.bindValue(QStringLiteral(":NAME"), QStringLiteral("Receipt"));
        insert.bindValue(QStringLiteral(":ITEM_TYPE"), 5);
        insert.bindValue(QStringLiteral(":ID_USER"), 1);
        // The procedure returns its result as a row, so next() has to succeed before STATUS and
        // NEW_ID can be read.
        QVERIFY2(insert.exec() && insert.next(), qPrintable(insert.lastError().text()));
        QCOMPARE(insert.value(QStringLiteral("STATUS")).toInt(), 1);
        const int newId = insert.value(QStringLiteral("NEW_ID")).toInt();
        QVERIFY(newId > 0);
        QVERIFY(database.commit());

        QSqlQuery query(database);
        query.setForwardOnly(true);
        QVERIFY(query.prepare(QStringLiteral("select * from SERIALIZATION_SELECT(:ITEM_TYPE, 0)")));
        query.bindValue(QStringLiteral(":ITEM_TYPE"), 5);
        // next() puts the query on the row. LoadFromQuery reads the current row without advancing,
        // which is why the same query can fill a second item below.
        QVERIFY2(query.exec() && query.next(), qPrintable(query.lastError().text()));

        TItemDBBase withoutName;
        Preset(withoutName);
        // With false the name is skipped and "Old" survives, although the row does have a NAME.
        withoutName.LoadFromQuery(query, false);
        QCOMPARE(withoutName.Id(), newId);
        QCOMPARE(withoutName.Name(), QStringLiteral("Old"));
        QVERIFY(withoutName.CreationDate().isValid());
        QVERIFY(withoutName.CreationDate() != QDateTime(QDate(2001, 2, 3), QTime(4, 5)));
        QCOMPARE(withoutName.IdAuthor(), 1);
        QVERIFY(withoutName.EditDate().isNull()); // never edited: NULL is "no date"
        QCOMPARE(withoutName.IdEditor(), 0);
        QVERIFY(withoutName.IsDeleted()); // not a column it reads
        // The ID went from 99 to the new one, yet the flag is still down: loading does not count
        // as a change.
        QVERIFY(!withoutName.IsModified());

        TItemDBBase withName; // new, so modified: loading leaves the flag alone
        withName.LoadFromQuery(query, true);
        QCOMPARE(withName.Name(), QStringLiteral("Receipt"));
        QVERIFY(withName.IsModified());
    }

    void loadFromQueryReadsNullsAsZeroEmptyAndNoDate()
    {
        TTestDatabase db;
        QVERIFY2(db.IsValid(), qPrintable(db.Error()));
        QSqlQuery query(db.Database());
        // RDB$DATABASE is Firebird's one-row system table, so this yields exactly one row; the
        // casts give the null columns a type.
        QVERIFY2(query.exec(QStringLiteral(
                     "select cast(null as integer) as ID, cast(null as varchar(100)) as NAME, "
                     "cast(null as timestamp) as CREATION_DATE, cast(null as integer) as ID_AUTHOR, "
                     "cast(null as timestamp) as EDIT_DATE, cast(null as integer) as ID_EDITOR from RDB$DATABASE")),
                 qPrintable(query.lastError().text()));
        QVERIFY(query.next());
        TItemDBBase item;
        // Without these values the checks would also pass if a null column were skipped, since a
        // new item has ID 0 and an empty name anyway.
        Preset(item);
        item.LoadFromQuery(query, true);
        QCOMPARE(item.Id(), 0);
        QVERIFY(item.Name().isEmpty());
        QVERIFY(item.CreationDate().isNull());
        QCOMPARE(item.IdAuthor(), 0);
        QVERIFY(item.EditDate().isNull());
        QCOMPARE(item.IdEditor(), 0);
        QVERIFY(!item.IsModified());
    }

    void loadFromQueryOffARowChangesNothing()
    {
        TTestDatabase db;
        QVERIFY2(db.IsValid(), qPrintable(db.Error()));
        const QString sql = QStringLiteral("select 1 as ID, 'New' as NAME, current_timestamp as CREATION_DATE, "
                                           "2 as ID_AUTHOR, current_timestamp as EDIT_DATE, 3 as ID_EDITOR "
                                           "from RDB$DATABASE");
        TItemDBBase item;
        Preset(item);
        const TSnapshot before(item);

        // Prepared but not executed, so there is no result to read from.
        QSqlQuery notRun(db.Database());
        QVERIFY(notRun.prepare(sql));
        item.LoadFromQuery(notRun, true);
        QVERIFY(TSnapshot(item) == before);

        // Executed, but without next() the position is still before the first row.
        QSqlQuery beforeFirst(db.Database());
        QVERIFY(beforeFirst.exec(sql));
        item.LoadFromQuery(beforeFirst, true);
        QVERIFY(TSnapshot(item) == before);

        // The single row has been passed: the second next() fails and leaves the query behind the
        // end.
        QSqlQuery exhausted(db.Database());
        exhausted.setForwardOnly(true);
        QVERIFY(exhausted.exec(sql));
        QVERIFY(exhausted.next());
        QVERIFY(!exhausted.next());
        item.LoadFromQuery(exhausted, true);
        QVERIFY(TSnapshot(item) == before);
    }

    void objectListFreesWhatItHolds()
    {
        int destroyed = 0;
        auto *kept = new TCountedItem(&destroyed);
        {
            TObjectList<TItemDBBase> list;
            list.Add(new TCountedItem(&destroyed));
            list.Add(kept);
            list.Add(new TCountedItem(&destroyed));
            QCOMPARE(list.Count(), 3);
            // Remove returns the index the item had, 0 for the first, and deletes the item: the
            // counter goes to 1.
            QCOMPARE(list.Remove(list.First()), 0);
            QCOMPARE(destroyed, 1);
            // Extract hands the pointer back without deleting it, so the caller owns it from here
            // on.
            QCOMPARE(list.Extract(kept), kept);
            QCOMPARE(list.Count(), 1);
            // The move takes over the remaining item and leaves the source empty. When both lists
            // go out of scope the item is deleted once, not twice.
            TObjectList<TItemDBBase> moved(std::move(list));
            QCOMPARE(moved.Count(), 1);
            QCOMPARE(list.Count(), 0);
        }
        QCOMPARE(destroyed, 2); // the moved-to list freed the last one; the extracted one is ours
        delete kept;
    }
};

// Runs under a QCoreApplication without a GUI. The moc include after it is needed because the
// Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestItemDbBase)
#include "TestItemDbBase.moc"
