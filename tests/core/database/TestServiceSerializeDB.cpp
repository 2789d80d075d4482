/*
 * Stores an object's Qt properties, and optionally a keyed list of elements, as a tree of
 * SERIALIZATION rows, and checks both the rows and the objects read back from them. Each test gets
 * a new session, builds sample objects and saves them through one shared service. On success the
 * Code of the result is the root row's id, which the tests hand on to SelectNodes and LoadObject.
 * Refused saves, malformed rows, deleted trees and a closed connection are covered too, mostly by
 * presetting values that must survive. The default locale is shared by the whole process and
 * shapes number texts, so it is set before each test and reset after it.
 */
#include "TTestSession.h"
#include "cItemSerializeDb.h"
#include "cServiceSerializeDB.h"
#include "uConnectionFb.h"
#include "uFormatMessage.h"
#include "uFrmResource.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QDateTime>
#include <QLocale>
#include <QTest>

#include <memory>

// An object with a property of every stored kind, and some that are never stored.
class TSampleCriteria : public QObject
{
    Q_OBJECT
public:
    // Stored by key name, not by number: Blue becomes the text "Blue". Renaming a key would
    // therefore orphan stored rows, while reordering the keys would not.
    enum TColour
    {
        Red,
        Green,
        Blue
    };
    // Registers the key names with the meta-object. Without it there would be no way to turn Blue
    // into its name and back through the property.
    Q_ENUM(TColour)
    enum TOption
    {
        // Single bits, so that values combine: A | B is 3 and is stored as "A,B", joined by a
        // comma and not by the bar that Qt's own valueToKeys writes.
        A = 1,
        B = 2,
        C = 4
    };
    Q_DECLARE_FLAGS(TOptions, TOption)
    Q_FLAG(TOptions)

    Q_PROPERTY(int Count MEMBER Count)
    Q_PROPERTY(qint64 Big MEMBER Big)
    Q_PROPERTY(double Ratio MEMBER Ratio)
    Q_PROPERTY(QDateTime Moment MEMBER Moment)
    Q_PROPERTY(QDateTime Never MEMBER Never)
    Q_PROPERTY(bool Enabled MEMBER Enabled)
    Q_PROPERTY(TColour Colour MEMBER Colour)
    Q_PROPERTY(TOptions Options READ GetOptions WRITE SetOptions)
    Q_PROPERTY(QChar Letter MEMBER Letter)
    Q_PROPERTY(QVariant Extra MEMBER Extra)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString Hidden MEMBER Hidden STORED false)
    Q_PROPERTY(QString Skipped MEMBER Skipped)
    Q_PROPERTY(QString ReadOnly READ ReadOnly)
    Q_PROPERTY(QObject *Child MEMBER Child)

    QString Title() const { return m_title; }
    // Counts its calls, so that the round trip can prove that loading goes through the setter,
    // exactly once, and does not bypass it.
    void SetTitle(const QString &value)
    {
        m_title = value;
        ++TitleWrites;
    }
    // Has no setter: the value is saved as a row like the others, but on loading that row has
    // nowhere to go and is passed over.
    QString ReadOnly() const { return QStringLiteral("fixed"); }
    TOptions GetOptions() const { return Options; }
    void SetOptions(TOptions value) { Options = value; }

    int Count = 0;
    qint64 Big = 0;
    double Ratio = 0;
    QDateTime Moment;
    // Left null by Fill, to cover a date without a value. It is stored as "0" and must come back
    // null.
    QDateTime Never;
    bool Enabled = false;
    TColour Colour = Red;
    TOptions Options;
    QChar Letter;
    QVariant Extra;
    QString Hidden;
    QString Skipped;
    // A pointer property gets no row, yet it does not fail the save, unlike the string list of
    // TListHolder.
    QObject *Child = nullptr;
    int TitleWrites = 0;

private:
    QString m_title;
};

// Without these operators A | B would be a plain int, which does not convert to TOptions, and the
// assignment in Fill would not compile.
Q_DECLARE_OPERATORS_FOR_FLAGS(TSampleCriteria::TOptions)

// A list element: an item, so its Name is stored as well.
class TSampleField : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(int Width MEMBER Width)
    Q_PROPERTY(bool Visible MEMBER Visible)
public:
    // Zero also serves as the mark of an untouched element in the tests where a list must not be
    // loaded.
    int Width = 0;
    bool Visible = false;
};

// Shares the base of TSampleField but has another class name, which lets findListElement show that
// a matching key is not enough.
class TOtherField : public TItemDBBase
{
    Q_OBJECT
};

// Its string list cannot be written as one text, which makes a save fail. Count is declared first,
// so a partly written tree would show up in the row count.
class TListHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Count MEMBER Count)
    Q_PROPERTY(QStringList Names MEMBER Names)
public:
    int Count = 1;
    QStringList Names;
};

namespace {

const QString ItemType = QStringLiteral("ReportTemplate");
// This text is the value of the LIST row and is compared on loading. It is just a label: the
// elements here are TSampleField objects, and the two need not agree.
const QString ListClass = QStringLiteral("TObjectList<cItemReports.TReportField>");

// Puts a new element at the end of the list. Position matters, because the keys passed to the
// service are matched to the elements by index.
TSampleField *Field(TObjectList<TSampleField> &list, const QString &name, int width, bool visible)
{
    auto *field = new TSampleField();
    field->SetName(name);
    field->Width = width;
    field->Visible = visible;
    list.Add(field);
    return field;
}

// Gives the properties values that a careless conversion would damage, and also sets Hidden and
// Skipped, so that their missing rows cannot be put down to empty values.
void Fill(TSampleCriteria &criteria)
{
    criteria.Count = -42;
    // This is 2^53 + 1, the smallest positive whole number a double cannot hold. Passed through a
    // double it would come back as 9007199254740992.
    criteria.Big = Q_INT64_C(9007199254740993);
    criteria.Ratio = 1234.5678;
    // A leap day just before midnight, with milliseconds: rounding to whole seconds would move it
    // to the next day.
    criteria.Moment = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 987));
    criteria.Enabled = true;
    criteria.Colour = TSampleCriteria::Blue;
    criteria.Options = TSampleCriteria::A | TSampleCriteria::B;
    criteria.Letter = QChar(0x0141); // Ł
    criteria.Extra = QStringLiteral("any text");
    criteria.SetTitle(QStringLiteral("Ważenia źródłowe – żółć"));
    criteria.Hidden = QStringLiteral("not stored");
    criteria.Skipped = QStringLiteral("excluded");
}

} // namespace

// Some tests count all the rows or roots, and one expects 0 rows after a refused save. A new
// session must therefore begin with an empty SERIALIZATION table, or these counts fail.
class TestServiceSerializeDB : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    // Lives as long as the test object, across all the tests, while the session beneath it is
    // replaced each time. State kept in the service would leak from one test to the next.
    TServiceSerializeDB m_service;

    // Lists the direct children of a row, and the roots when parent is 0. The order is the one
    // SelectNodes delivers, and the tests compare it with the order of writing.
    QStringList RowNames(int parent)
    {
        QStringList names;
        TObjectList<TItemSerializeDb> nodes;
        m_service.SelectNodes(ItemType, parent, nodes);
        for (const TItemSerializeDb *node : nodes)
            names << node->Name();
        return names;
    }
    // Returns the value of the first row of that name, which matters under a LIST node, where
    // several rows share one class name. The fallback text keeps a missing row apart from one with
    // an empty value.
    QString ValueOf(int parent, const QString &name)
    {
        TObjectList<TItemSerializeDb> nodes;
        m_service.SelectNodes(ItemType, parent, nodes);
        for (const TItemSerializeDb *node : nodes)
            if (node->Name() == name)
                return node->ValueStr();
        return QStringLiteral("<none>");
    }
    // Counts the whole table with no filter, so rows marked as deleted are included, as are those
    // of other item types.
    int RowCount() { return m_session->Scalar(QStringLiteral("select count(*) from SERIALIZATION")).toInt(); }
    // Saves a small tree without a list. The callers look at result, because the returned Code is
    // a root id only when the save succeeded.
    int SaveSimple(const QString &name, TResultRec &result)
    {
        TSampleCriteria criteria;
        criteria.Count = 1;
        m_service.SaveObject(name, false, false, ItemType, &criteria, {}, nullptr, {}, result);
        return result.Code;
    }

private slots:
    // A fixed locale keeps the number texts independent of the machine. If the session is not
    // valid, Qt Test skips the test function itself.
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
    }
    // Runs after a failed check as well, so a locale switched in the middle of a test does not
    // reach the next one.
    void cleanup()
    {
        m_session.reset();
        QLocale::setDefault(QLocale::c());
    }

    void roundTripOfAnObjectAndItsKeyedList()
    {
        TSampleCriteria criteria;
        Fill(criteria);
        TObjectList<TSampleField> fields;
        Field(fields, QStringLiteral("Brutto"), 10, true);
        Field(fields, QStringLiteral("Tara"), 20, false);
        Field(fields, QStringLiteral("Netto – ąę"), 30, true);
        const QStringList keys{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")};
        const TSerializeList list(fields, ListClass);
        TResultRec result;
        // The two flags after the name end up as IsDefault (true) and IsChangeable (false) of the
        // root, as checked below. "Skipped" is excluded by name for this call alone.
        m_service.SaveObject(QStringLiteral("Monthly"), true, false, ItemType, &criteria, keys, &list,
                             {QStringLiteral("Skipped")}, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        const int rootId = result.Code;
        QVERIFY(rootId > 300);

        // The tree's shape and text forms.
        TObjectList<TItemSerializeDb> roots;
        // Roots are the rows whose parent is 0.
        m_service.SelectNodes(ItemType, 0, roots);
        QCOMPARE(roots.Count(), 1);
        QCOMPARE(roots.First()->Name(), QStringLiteral("Monthly"));
        QCOMPARE(roots.First()->ValueStr(), QStringLiteral("Monthly"));
        QVERIFY(roots.First()->IsDefault());
        QVERIFY(!roots.First()->IsChangeable());
        QVERIFY(!roots.First()->IsModified());
        // The rows follow the order in which the properties are declared, with LIST behind them.
        // Absent are Hidden (STORED false), Skipped (excluded by the call), Child (a pointer) and
        // the objectName inherited from QObject.
        QCOMPARE(RowNames(rootId), (QStringList{"Count", "Big", "Ratio", "Moment", "Never", "Enabled", "Colour",
                                                "Options", "Letter", "Extra", "Title", "ReadOnly", "LIST"}));
        QCOMPARE(ValueOf(rootId, QStringLiteral("Enabled")), QStringLiteral("True"));
        QCOMPARE(ValueOf(rootId, QStringLiteral("Options")), QStringLiteral("A,B"));
        QCOMPARE(ValueOf(rootId, QStringLiteral("Colour")), QStringLiteral("Blue"));
        // A character is stored as its decimal code: 0x0141 is 321.
        QCOMPARE(ValueOf(rootId, QStringLiteral("Letter")), QStringLiteral("321"));
        QCOMPARE(ValueOf(rootId, QStringLiteral("Never")), QStringLiteral("0"));
        QCOMPARE(ValueOf(rootId, QStringLiteral("LIST")), ListClass);
        TObjectList<TItemSerializeDb> children;
        m_service.SelectNodes(ItemType, rootId, children);
        // The list node is written after the properties, so it is the last child.
        const int listId = children.Last()->Id();
        QVERIFY(children.Last()->IsList());
        // Each element is a row named after its class, with its key as the value. The element's
        // own properties lie one level deeper.
        QCOMPARE(RowNames(listId), (QStringList{"TSampleField", "TSampleField", "TSampleField"}));
        QCOMPARE(ValueOf(listId, QStringLiteral("TSampleField")), QStringLiteral("11"));

        // Fresh objects, the elements in another order: matched by key, not position.
        TSampleCriteria loaded;
        // These values must survive the load, since neither property has a row. Never is the
        // opposite case: its row "0" has to overwrite the current time with a null date.
        loaded.Skipped = QStringLiteral("kept");
        loaded.Hidden = QStringLiteral("kept too");
        loaded.Never = QDateTime::currentDateTime();
        TObjectList<TSampleField> fresh;
        Field(fresh, QString(), 0, false);
        Field(fresh, QString(), 0, false);
        Field(fresh, QString(), 0, false);
        const TSerializeList freshList(fresh, ListClass);
        // Keys and elements pair up by index: key 13 stands for fresh[0], which therefore receives
        // the third saved field, while 11 and 12 lead to fresh[1] and fresh[2].
        m_service.LoadObject(ItemType, rootId, &loaded,
                             {QStringLiteral("13"), QStringLiteral("11"), QStringLiteral("12")}, &freshList);
        QCOMPARE(loaded.Count, criteria.Count);
        QCOMPARE(loaded.Big, criteria.Big);
        QCOMPARE(loaded.Ratio, criteria.Ratio);
        QCOMPARE(loaded.Moment, criteria.Moment);
        QVERIFY(loaded.Never.isNull());
        QCOMPARE(loaded.Enabled, true);
        QCOMPARE(loaded.Colour, TSampleCriteria::Blue);
        QCOMPARE(loaded.Options, criteria.Options);
        QCOMPARE(loaded.Letter, criteria.Letter);
        QCOMPARE(loaded.Extra, QVariant(QStringLiteral("any text")));
        QCOMPARE(loaded.Title(), criteria.Title());
        QCOMPARE(loaded.TitleWrites, 1); // through the setter
        QCOMPARE(loaded.Skipped, QStringLiteral("kept"));
        QCOMPARE(loaded.Hidden, QStringLiteral("kept too"));
        QCOMPARE(loaded.objectName(), QString());
        QCOMPARE(fresh[0]->Name(), QStringLiteral("Netto – ąę"));
        QCOMPARE(fresh[0]->Width, 30);
        QCOMPARE(fresh[1]->Name(), QStringLiteral("Brutto"));
        QCOMPARE(fresh[1]->Width, 10);
        QCOMPARE(fresh[1]->Visible, true);
        QCOMPARE(fresh[2]->Name(), QStringLiteral("Tara"));
        QCOMPARE(fresh[2]->Visible, false);
    }

    void aPropertyWithoutTextFormFailsTheSave()
    {
        TListHolder holder;
        TResultRec result;
        m_service.SaveObject(QStringLiteral("Names"), false, false, ItemType, &holder, {}, nullptr, {}, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, FormatMessage(strtxtServiceSerializeDb002, QStringLiteral("Names")));
        // Nothing is left behind, neither the root nor the row of Count, which precedes the
        // failing property.
        QCOMPARE(RowCount(), 0);
        // Left out, it is no obstacle.
        m_service.SaveObject(QStringLiteral("Names"), false, false, ItemType, &holder, {}, nullptr,
                             {QStringLiteral("Names")}, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(RowNames(result.Code), QStringList{QStringLiteral("Count")});
    }

    // Each row names the locale used for saving, the one used for loading, and the text expected
    // in the database. The fraction .125 is an eighth, exact in binary, so the values can be
    // compared exactly.
    void numbersAndDatesCrossLocales_data()
    {
        QTest::addColumn<QLocale>("saving");
        QTest::addColumn<QLocale>("loading");
        QTest::addColumn<QString>("ratioText");
        QTest::newRow("pl to en") << QLocale(QLocale::Polish, QLocale::Poland)
                                  << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral("1234567,125");
        QTest::newRow("en to pl") << QLocale(QLocale::English, QLocale::UnitedStates)
                                  << QLocale(QLocale::Polish, QLocale::Poland) << QStringLiteral("1234567.125");
        QTest::newRow("de to pl") << QLocale(QLocale::German, QLocale::Germany)
                                  << QLocale(QLocale::Polish, QLocale::Poland) << QStringLiteral("1234567,125");
    }
    void numbersAndDatesCrossLocales()
    {
        QFETCH(QLocale, saving);
        QFETCH(QLocale, loading);
        QFETCH(QString, ratioText);
        // Has to precede the save, as the text is formed with the default locale of that moment: a
        // comma under Polish or German, a point under English, and no group separators.
        QLocale::setDefault(saving);
        TSampleCriteria criteria;
        criteria.Ratio = 1234567.125;
        // One millisecond past noon, the finest step QTime has, shows a date that loses precision
        // on its way through the text.
        criteria.Moment = QDateTime(QDate(1999, 12, 31), QTime(12, 0, 0, 1));
        TResultRec result;
        m_service.SaveObject(QStringLiteral("Locale"), false, true, ItemType, &criteria, {}, nullptr, {}, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(ValueOf(result.Code, QStringLiteral("Ratio")), ratioText);

        // The row does not change with the locale, so loading must understand a decimal sign that
        // is foreign to the current one.
        QLocale::setDefault(loading);
        TSampleCriteria loaded;
        m_service.LoadObject(ItemType, result.Code, &loaded, {}, nullptr);
        QCOMPARE(loaded.Ratio, criteria.Ratio);
        QCOMPARE(loaded.Moment, criteria.Moment);
        QCOMPARE(loaded.Moment.time().msec(), 1);
    }

    void aKeyCountUnlikeTheListStoresAndLoadsOnlyTheObject()
    {
        TSampleCriteria criteria;
        criteria.Count = 7;
        TObjectList<TSampleField> fields;
        Field(fields, QStringLiteral("one"), 1, true);
        Field(fields, QStringLiteral("two"), 2, true);
        const TSerializeList list(fields, ListClass);
        TResultRec result;
        // One key for two elements: the list cannot be matched, so it is left out as a whole,
        // while the object is saved and the call still succeeds.
        m_service.SaveObject(QStringLiteral("Short keys"), false, false, ItemType, &criteria, {QStringLiteral("1")},
                             &list, {}, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QVERIFY(!RowNames(result.Code).contains(QStringLiteral("LIST")));
        QVERIFY(RowNames(result.Code).contains(QStringLiteral("Count")));

        // A full tree loaded with keys that do not fit the list: only the object changes.
        m_service.SaveObject(QStringLiteral("Full"), false, false, ItemType, &criteria,
                             {QStringLiteral("1"), QStringLiteral("2")}, &list, {}, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        TSampleCriteria loaded;
        TObjectList<TSampleField> fresh;
        Field(fresh, QString(), 0, false);
        Field(fresh, QString(), 0, false);
        const TSerializeList freshList(fresh, ListClass);
        m_service.LoadObject(ItemType, result.Code, &loaded, {QStringLiteral("1")}, &freshList);
        QCOMPARE(loaded.Count, 7);
        QCOMPARE(fresh[0]->Width, 0);
        QCOMPARE(fresh[1]->Width, 0);
        // Another list class: the list node is not this list's.
        const TSerializeList otherClass(fresh, QStringLiteral("TObjectList<TOther>"));
        // A null object is allowed and loads the list alone. The keys fit here, so the differing
        // class text is what keeps Width at 0.
        m_service.LoadObject(ItemType, result.Code, nullptr, {QStringLiteral("1"), QStringLiteral("2")}, &otherClass);
        QCOMPARE(fresh[0]->Width, 0);
        // The counter-check: with the right class text the same tree fills both elements, so the
        // zeros above came from the mismatches and not from a missing list.
        m_service.LoadObject(ItemType, result.Code, nullptr, {QStringLiteral("1"), QStringLiteral("2")}, &freshList);
        QCOMPARE(fresh[0]->Width, 1);
        QCOMPARE(fresh[1]->Width, 2);
    }

    void findListElement()
    {
        TObjectList<TItemDBBase> elements;
        auto *first = new TSampleField();
        auto *second = new TSampleField();
        auto *other = new TOtherField();
        elements.Add(first);
        elements.Add(second);
        elements.Add(other);
        const TSerializeList list(elements, ListClass);
        // The first two elements share key 5, and the search returns the earlier one.
        const QStringList keys{QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("6")};
        QCOMPARE(TServiceSerializeDB::FindListElement(QStringLiteral("5"), QStringLiteral("TSampleField"), list, keys),
                 first);
        QCOMPARE(TServiceSerializeDB::FindListElement(QStringLiteral("6"), QStringLiteral("TOtherField"), list, keys),
                 other);
        // Key 6 exists but belongs to a TOtherField, so the class name rules it out.
        QCOMPARE(TServiceSerializeDB::FindListElement(QStringLiteral("6"), QStringLiteral("TSampleField"), list, keys),
                 nullptr);
        // Class names are compared with regard to case.
        QCOMPARE(TServiceSerializeDB::FindListElement(QStringLiteral("5"), QStringLiteral("tsamplefield"), list, keys),
                 nullptr);
        // Two keys for three elements: the answer is null although key and class fit the very
        // first element.
        QCOMPARE(TServiceSerializeDB::FindListElement(QStringLiteral("5"), QStringLiteral("TSampleField"), list,
                                                      keys.mid(0, 2)),
                 nullptr);
    }

    void rowsThatMatchNothingAreSkipped()
    {
        TItemSerializeDb root;
        root.SetName(QStringLiteral("Hand made"));
        root.SetValueStr(root.Name());
        root.SetItemType(ItemType);
        TResultRec result;
        // Must come before the loop: the save gives the root its id, and the child rows below need
        // it as their parent.
        m_service.SaveNode(root, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(result.Code, root.Id());
        // Most of these rows name a real property but hold a value it cannot take: 70000 exceeds
        // the 65535 of a QChar, "A,Z" has one unknown key, "1e3" is no plain whole number, and
        // 1e300 lies beyond any date. "1,5" and "applied" do load, which shows that a bad row does
        // not end the load.
        const QList<std::pair<QString, QString>> rows{
            {"NoSuchProperty", "1"}, {"ReadOnly", "changed"}, {"Child", "0"},       {"objectName", "named"},
            {"Hidden", "stored?"},   {"Count", "abc"},        {"Colour", "Purple"}, {"Enabled", "maybe"},
            {"Letter", "70000"},     {"Options", "A,Z"},      {"Big", "1e3"},       {"Ratio", "1,5"},
            {"Moment", "1e300"},     {"Never", "-1e300"},     {"Title", "applied"},
        };
        for (const auto &[name, value] : rows) {
            TItemSerializeDb node;
            node.SetIdParent(root.Id());
            node.SetName(name);
            node.SetValueStr(value);
            node.SetItemType(ItemType);
            m_service.SaveNode(node, result);
            QVERIFY2(result.Ok, qPrintable(result.Message));
        }
        TSampleCriteria target;
        target.Count = 3;
        target.Enabled = true;
        target.Colour = TSampleCriteria::Green;
        target.Big = 9;
        const QDateTime moment(QDate(2024, 5, 6), QTime(7, 8, 9));
        target.Moment = moment;
        target.Never = moment;
        m_service.LoadObject(ItemType, root.Id(), &target, {}, nullptr);
        QCOMPARE(target.Moment, moment);
        QCOMPARE(target.Never, moment);
        QCOMPARE(target.Count, 3);
        QCOMPARE(target.Colour, TSampleCriteria::Green);
        QCOMPARE(target.Enabled, true);
        QCOMPARE(target.Letter, QChar());
        // One unknown key rejects the whole text: A is not set either.
        QCOMPARE(target.Options, TSampleCriteria::TOptions());
        QCOMPARE(target.Big, 9);
        // The comma is accepted as a decimal sign although the default locale is US English.
        QCOMPARE(target.Ratio, 1.5);
        QCOMPARE(target.Title(), QStringLiteral("applied"));
        QVERIFY(target.Hidden.isEmpty());
        // A real, writable property inherited from QObject, so its row could have been applied. It
        // must be ignored all the same.
        QCOMPARE(target.objectName(), QString());
        // QObject::setProperty creates a dynamic property when the name is unknown, so the loader
        // has to filter out NoSuchProperty first.
        QVERIFY(target.dynamicPropertyNames().isEmpty());
    }

    void aSecondTreeOfTheSameNameIsRefused()
    {
        TResultRec result;
        SaveSimple(QStringLiteral("Daily"), result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        const int rows = RowCount();
        // Surrounding spaces and letter case do not make a new name, so this collides with
        // "Daily". The message quotes the name as it was passed in, spaces included.
        SaveSimple(QStringLiteral("  dAILY "), result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, FormatMessage(strtxtServiceSerializeDb001, QStringLiteral("  dAILY ")));
        QCOMPARE(RowCount(), rows);
        // Another item type has names of its own.
        TSampleCriteria criteria;
        m_service.SaveObject(QStringLiteral("Daily"), false, false, QStringLiteral("Other"), &criteria, {}, nullptr, {},
                             result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
    }

    void saveNodesRollsBackAllOnADuplicateRename()
    {
        TResultRec result;
        SaveSimple(QStringLiteral("First"), result);
        QVERIFY(result.Ok);
        SaveSimple(QStringLiteral("Second"), result);
        QVERIFY(result.Ok);
        TObjectList<TItemSerializeDb> roots;
        m_service.SelectNodes(ItemType, 0, roots);
        QCOMPARE(roots.Count(), 2);
        const int firstId = roots[0]->Id();
        const int secondId = roots[1]->Id();
        // The new names differ only in case: the first one is free, and the second then collides
        // with it inside the same save.
        roots[0]->SetName(QStringLiteral("Third"));
        roots[1]->SetName(QStringLiteral("third"));
        m_service.SaveNodes(roots, result);
        QVERIFY(!result.Ok);
        // On this failure Code is not a row id: it is 1, the zero-based position of the node that
        // was refused.
        QCOMPARE(result.Code, 1);
        QCOMPARE(result.Message, FormatMessage(strtxtServiceSerializeDb001, QStringLiteral("third")));
        // The flag stays up on the first node too, although it was not the one refused. Were it
        // lowered, the next save could pass over a change that was rolled back.
        QVERIFY(roots[0]->IsModified());
        QVERIFY(roots[1]->IsModified());
        QCOMPARE(roots[0]->Id(), firstId);
        QCOMPARE(roots[1]->Id(), secondId);
        QCOMPARE(RowNames(0), (QStringList{"First", "Second"}));

        // Mended, the next save writes both.
        roots[1]->SetName(QStringLiteral("Fourth"));
        m_service.SaveNodes(roots, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(RowNames(0), (QStringList{"Third", "Fourth"}));
        QVERIFY(!roots[0]->IsModified());
    }

    void aDeletedRootHidesItsTreeAndNonRootsAreIgnored()
    {
        TSampleCriteria criteria;
        TObjectList<TSampleField> fields;
        Field(fields, QStringLiteral("f"), 1, true);
        const TSerializeList list(fields, ListClass);
        TResultRec result;
        m_service.SaveObject(QStringLiteral("Gone"), false, false, ItemType, &criteria, {QStringLiteral("1")}, &list,
                             {}, result);
        QVERIFY(result.Ok);
        const int rootId = result.Code;
        SaveSimple(QStringLiteral("Stays"), result);
        QVERIFY(result.Ok);

        TObjectList<TItemSerializeDb> nodes;
        m_service.SelectNodes(ItemType, 0, nodes);
        TObjectList<TItemSerializeDb> children;
        m_service.SelectNodes(ItemType, rootId, children);
        // Taken out of its own list before it joins nodes, so that it is not held by two lists at
        // once.
        auto *child = children.ExtractAt(0);
        child->SetName(QStringLiteral("Renamed"));
        QVERIFY(child->IsModified());
        // A changed child among the roots: SaveNodes must succeed and yet leave it unwritten.
        nodes.Add(child);
        nodes[0]->SetNodeIsDeleted(true);
        m_service.SaveNodes(nodes, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(RowNames(0), QStringList{QStringLiteral("Stays")});
        QVERIFY(RowNames(rootId).isEmpty());
        QVERIFY(child->IsModified()); // not written
        QCOMPARE(m_session->Scalar(QStringLiteral("select count(*) from SERIALIZATION where NAME = 'Renamed'")).toInt(),
                 0);
        // The whole tree is marked, down to the elements' properties.
        QCOMPARE(m_session
                     ->Scalar(QStringLiteral("select count(*) from SERIALIZATION where IS_DELETED = 0 and ID <> ?"),
                              {nodes[1]->Id()})
                     .toInt(),
                 RowNames(nodes[1]->Id()).size());
        // Loading a deleted tree leaves the object alone, so the 5 remains.
        TSampleCriteria loaded;
        loaded.Count = 5;
        m_service.LoadObject(ItemType, rootId, &loaded, {}, nullptr);
        QCOMPARE(loaded.Count, 5);
        // Saving the gone root again: the row is no longer there.
        nodes[0]->SetNodeIsDeleted(false);
        m_service.SaveNode(*nodes[0], result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtRecordNoLongerExists);
    }

    void withoutAConnectionNothingHappens()
    {
        // The connection is a shared instance, so closing it here reaches the service without
        // passing it anything.
        TConnectionFb::Instance()->Disconnect();
        TSampleCriteria criteria;
        TResultRec result;
        m_service.SaveObject(QStringLiteral("Offline"), false, false, ItemType, &criteria, {}, nullptr, {}, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtNoDbConnection);
        TObjectList<TItemSerializeDb> nodes;
        // Filled beforehand, because SelectNodes must empty the list even when it cannot read;
        // stale nodes would look like a result.
        nodes.Add(new TItemSerializeDb());
        m_service.SelectNodes(ItemType, 0, nodes);
        QVERIFY(nodes.IsEmpty());
        TItemSerializeDb node;
        m_service.SaveNode(node, result);
        QVERIFY(!result.Ok);
        // An id of 0 and a raised flag mean the node still counts as new and unsaved, so it can be
        // saved later.
        QCOMPARE(node.Id(), 0);
        QVERIFY(node.IsModified());
        criteria.Count = 4;
        m_service.LoadObject(ItemType, 301, &criteria, {}, nullptr);
        QCOMPARE(criteria.Count, 4);
    }

    void clearAndAssignOfANode()
    {
        TItemSerializeDb node;
        node.SetId(9);
        node.SetName(QStringLiteral("n"));
        node.SetIdParent(3);
        node.SetValueStr(QStringLiteral("v"));
        node.SetItemType(ItemType);
        node.SetIsList(true);
        node.SetIsDefault(true);
        node.SetIsChangeable(true);
        node.SetNodeIsDeleted(true);
        TItemSerializeDb copy;
        // Assign takes over the id and the deleted mark as well, so the copy stands for the same
        // row and is not a new one.
        copy.Assign(node);
        QCOMPARE(copy.Id(), 9);
        QCOMPARE(copy.ValueStr(), QStringLiteral("v"));
        QVERIFY(copy.IsList() && copy.IsDefault() && copy.IsChangeable() && copy.NodeIsDeleted());
        node.Clear();
        QCOMPARE(node.Id(), 0);
        QVERIFY(node.Name().isEmpty() && node.ValueStr().isEmpty() && node.ItemType().isEmpty());
        QVERIFY(!node.IsList() && !node.IsDefault() && !node.IsChangeable() && !node.NodeIsDeleted());
        // Clear ends with the flag down, although it has just emptied the fields. The setter calls
        // below start from that state.
        QVERIFY(!node.IsModified());
        node.SetIsDefault(false); // no change: no flag
        QVERIFY(!node.IsModified());
        node.SetIsChangeable(true);
        QVERIFY(node.IsModified());
    }
};

// The Q_OBJECT classes are declared in this .cpp, so the moc output has to be included below, or
// their meta-objects would be missing when linking.
QTEST_MAIN(TestServiceSerializeDB)
#include "TestServiceSerializeDB.moc"
