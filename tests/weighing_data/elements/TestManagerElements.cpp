/*
 * Checks which elements are listed, in what order, and how the cached list behind the grid reacts
 * to edits. init() opens a new session and stores five elements, one inactive, one of another type
 * and one deleted; cleanup() frees the manager and the session. Results are mostly reduced to
 * their ids in list order, so a comparison covers content and sorting at once. The pattern tests
 * query TServiceElement directly, while the others go through the manager and its data source.
 */
#include "TModelCheck.h"
#include "TTestSession.h"
#include "cDataSourceElements.h"
#include "cItemElement.h"
#include "cManagerElements.h"
#include "cServiceElement.h"
#include "uConnectionFb.h"

#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <memory>

namespace {

TManagerElements *Elements()
{
    return TManagerElements::Instance();
}

QList<int> Ids(const TObjectList<TElement> &list)
{
    QList<int> ids;
    for (const TElement *element : list)
        ids << element->Id();
    return ids;
}

} // namespace

// Element lists on a fresh database: the lists by type with and without inactive elements, the cached list behind
// the element list window and its grid source.
class TestManagerElements : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;

    void AddElement(int id, const QString &name, int elementType, bool active)
    {
        // The check returns from this helper alone: a failed insert marks the test as failed, but
        // the calling function runs on.
        QVERIFY2(m_session->Exec(QStringLiteral("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE) "
                                                "values (?, ?, ?, ?)"),
                                 {id, name, elementType, active ? 1 : 0}),
                 qPrintable(m_session->Failure()));
    }

private slots:
    void init()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        CheckModels({Elements()->DataSource});
        // Listed by name: Alpha (inactive), Beta, Gamma of contractors; Delta of products; a deleted one.
        AddElement(301, QStringLiteral("Beta"), 1, true);
        AddElement(302, QStringLiteral("Alpha"), 1, false);
        AddElement(303, QStringLiteral("Gamma"), 1, true);
        AddElement(304, QStringLiteral("Delta"), 2, true);
        // By name this one would come first, so a deleted element that slipped into a list would
        // push the others down.
        AddElement(305, QStringLiteral("Aardvark"), 1, true);
        QVERIFY(m_session->Exec(QStringLiteral("update ELEMENTS set IS_DELETED = 1 where ID = 305")));
    }

    void cleanup()
    {
        // The manager keeps a cached list and a load flag. It is freed before the session so that
        // neither reaches the next test.
        FreeManagerElements();
        m_session.reset();
    }

    void listsByType()
    {
        TObjectList<TElement> list;
        // The second argument is the id of an element to keep even if it is inactive; 0 keeps
        // none, so Alpha (302) is missing here.
        Elements()->GetActiveElements(1, 0, list);
        QCOMPARE(Ids(list), (QList<int>{301, 303}));
        // The chosen inactive element stays, at its place in the database's order.
        Elements()->GetActiveElements(1, 302, list);
        QCOMPARE(Ids(list), (QList<int>{302, 301, 303}));
        QVERIFY(!list.At(0)->IsActive());
        Elements()->GetElements(1, list);
        QCOMPARE(Ids(list), (QList<int>{302, 301, 303}));
        // Type 0 asks for elements of all types, which puts Delta (304) between Beta and Gamma.
        Elements()->GetElements(0, list);
        QCOMPARE(Ids(list), (QList<int>{302, 301, 304, 303}));
        for (const TElement *element : list) {
            QVERIFY(!element->IsModified());
            // An element without a stored value for the attribute has a null value here, not an
            // empty text.
            QVERIFY(element->CustomValue.isNull());
        }
        QCOMPARE(list.At(2)->IdElementType(), 2);
        QCOMPARE(list.At(2)->Name(), QStringLiteral("Delta"));
    }

    void customValue()
    {
        // The list procedure returns the value of attribute type 357 of each element.
        QVERIFY(m_session->Exec(QStringLiteral("insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) "
                                               "values (357, 'Code', 17)")));
        QVERIFY(m_session->Exec(QStringLiteral("insert into ELEM_ATTR_VALUES (ID, ID_ELEMENT, ID_ATTRIBUTE_TYPE, "
                                               "VALUE_TEXT_100) values (301, 303, 357, 'G-1')")));
        TObjectList<TElement> list;
        Elements()->GetElements(1, list);
        QCOMPARE(Ids(list), (QList<int>{302, 301, 303}));
        // Beta has no row in ELEM_ATTR_VALUES and still appears in the list, with a null value;
        // Gamma, at row 2, has the text.
        QVERIFY(list.At(1)->CustomValue.isNull());
        QCOMPARE(list.At(2)->CustomValue.toString(), QStringLiteral("G-1"));
    }

    // Name patterns as the filter row sends them ("%text%") and with wildcards inside, as a prefix or ending in a
    // blank: any case, in name order, never a deleted element.
    void namePatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("contains") << QStringLiteral("%ta%") << QList<int>{301, 304};
        QTest::newRow("contains, open end") << QStringLiteral("%TA") << QList<int>{301, 304};
        // The underscore stands for exactly one character: "l_h" fits the "lph" in Alpha.
        QTest::newRow("one-character wildcard inside") << QStringLiteral("%l_h%") << QList<int>{302};
        QTest::newRow("percent inside") << QStringLiteral("%e%a") << QList<int>{301, 304};
        // Without a wildcard the text is taken as the start of the name, in any case, so "ga"
        // finds Gamma.
        QTest::newRow("prefix") << QStringLiteral("ga") << QList<int>{303};
        // The blank at the end counts. Beta and Delta hold "ta" but no blank after it, so nothing
        // is found.
        QTest::newRow("ends in a blank") << QStringLiteral("%ta %") << QList<int>{};
        QTest::newRow("percent only") << QStringLiteral("%%") << QList<int>{302, 301, 304, 303};
        QTest::newRow("deleted") << QStringLiteral("%ardv%") << QList<int>{};
    }

    void namePatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QList<int>, ids);
        TServiceElement service;
        TServiceElement::TListQuery listQuery;
        // Only the pattern is set. The sort fields keep their defaults, and the expected ids are
        // in name order.
        listQuery.NamePattern = pattern;
        QSqlQuery query;
        QVERIFY(service.OpenElementList(query, listQuery));
        TObjectList<TElement> list;
        // The rows are read in a second step, after the query is open. 100 is well above the
        // number of rows here, so one fetch is enough.
        service.FetchElements(query, list, 100);
        QCOMPARE(Ids(list), ids);
    }

    // A pattern that fewer elements match than the sort limit has its matches read and sorted, one that more match
    // walks the index: either way its rows and their order are those of the whole list in that sort with the other
    // names left out, ties by id (equal names of one type and state, names differing in case).
    void namePatternOrder_data()
    {
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<bool>("descending");
        QTest::newRow("name") << 1 << false;
        QTest::newRow("name, descending") << 1 << true;
        QTest::newRow("type") << 2 << false;
        QTest::newRow("type, descending") << 2 << true;
        QTest::newRow("active") << 3 << false;
        QTest::newRow("active, descending") << 3 << true;
    }

    void namePatternOrder()
    {
        QFETCH(int, sortColumn);
        QFETCH(bool, descending);
        // These rows create the ties: 301 and 310 agree in name, type and state, 307 differs from
        // them in case, 311 in state, and 306 in type and state.
        AddElement(306, QStringLiteral("Beta"), 2, false);
        AddElement(307, QStringLiteral("beta"), 1, true);
        AddElement(308, QStringLiteral("Zeta"), 2, false);
        AddElement(309, QStringLiteral("Theta"), 1, false);
        AddElement(310, QStringLiteral("Beta"), 1, true);
        AddElement(311, QStringLiteral("Beta"), 1, false);
        const auto read = [&](const QString &pattern, TObjectList<TElement> &list) {
            TServiceElement service;
            TServiceElement::TListQuery listQuery;
            listQuery.NamePattern = pattern;
            listQuery.SortColumn = sortColumn;
            listQuery.Descending = descending;
            QSqlQuery query;
            // The list is emptied first, so a query that cannot be opened leaves it empty and
            // fails the checks on it below.
            list.Clear();
            if (service.OpenElementList(query, listQuery))
                service.FetchElements(query, list, 100);
        };
        TObjectList<TElement> all;
        // An empty pattern filters nothing. This full list in the sort under test is the reference
        // from which the expected ids are picked.
        read(QString(), all);
        QCOMPARE(all.Count(), 10);
        // Each pattern is paired with the same condition written in C++. Of the ten elements,
        // seven contain "eta" and five start with "b".
        const QList<std::pair<QString, std::function<bool(const QString &)>>> patterns = {
            {QStringLiteral("%ETA%"), [](const QString &name) { return name.contains(u"eta", Qt::CaseInsensitive); }},
            {QStringLiteral("b%"), [](const QString &name) { return name.startsWith(u"b", Qt::CaseInsensitive); }},
        };
        for (const auto &[pattern, matches] : patterns) {
            QList<int> expected;
            for (const TElement *element : all)
                if (matches(element->Name()))
                    expected << element->Id();
            // With fewer than two matches the comparison would say nothing about the order.
            QVERIFY(expected.size() > 1);
            // The patterns match seven and five elements, so a limit of 100 lies above both and a
            // limit of 1 below both. Each pattern is thus read in both ways and has to give the
            // same ids.
            for (const int limit : {100, 1}) {
                QVERIFY2(m_session->Exec(QStringLiteral("create or alter function ELEMENT_SORT_LIMIT returns integer "
                                                        "as begin return %1; end")
                                             .arg(limit)),
                         qPrintable(m_session->Failure()));
                TObjectList<TElement> list;
                read(pattern, list);
                // The comparison below does not say which pattern and limit it was run for, so
                // they are logged first.
                if (Ids(list) != expected)
                    qWarning("%s under a sort limit of %d", qPrintable(pattern), limit);
                QCOMPARE(Ids(list), expected);
            }
        }
    }

    void cachedSourceReadsOnce()
    {
        TDataSourceElements *source = Elements()->GetDataSource();
        QCOMPARE(source->GetRecordCount(), 4);
        QCOMPARE(source->GetValue(0, ElementColName).toString(), QStringLiteral("Alpha"));
        QCOMPARE(source->GetValue(0, ElementColIsActive).toBool(), false);
        QCOMPARE(source->GetValue(2, ElementColIdElementType).toInt(), 2);
        // Row 4 is one past the last of the four records: the answer is an invalid value, not a
        // failure.
        QVERIFY(!source->GetValue(4, ElementColId).isValid());

        AddElement(306, QStringLiteral("Epsilon"), 1, true);
        // The new element does not show yet, because the list is read once and then kept.
        // NeedsLoad makes the next GetDataSource() read again, and that read clears the flag.
        QCOMPARE(Elements()->GetDataSource()->GetRecordCount(), 4);
        Elements()->NeedsLoad = true;
        QCOMPARE(Elements()->GetDataSource()->GetRecordCount(), 5);
        QVERIFY(!Elements()->NeedsLoad);
    }

    void deleteAndAppend()
    {
        // Added before the source is first fetched, so the load includes it. By name it follows
        // Alpha and Beta, which gives row 2.
        AddElement(150, QStringLiteral("Built in"), 1, true);
        TDataSourceElements *source = Elements()->GetDataSource();
        const int builtIn = 2;
        QCOMPARE(source->GetValue(builtIn, ElementColId).toInt(), 150);
        // An element with a low id such as 150 is protected: the call is ignored, and neither the
        // element nor the source is marked. A row out of range, 99 below, is passed over in the
        // same way.
        source->DeleteRecord(builtIn);
        QVERIFY(!source->GetItem(builtIn)->IsDeleted());
        QVERIFY(!source->Modified());
        source->DeleteRecord(99);
        QVERIFY(!source->Modified());

        QCOMPARE(source->GetValue(1, ElementColId).toInt(), 301);
        source->DeleteRecord(1);
        // The deleted element keeps its row and is just marked. The list therefore still has five
        // records, and the appended one gets row 5.
        QCOMPARE(source->GetValue(1, ElementColIsDeleted).toBool(), true);
        QCOMPARE(source->GetValue(1, ElementColIsModified).toBool(), true);
        QVERIFY(source->Modified());

        const int row = source->AppendRecord();
        QCOMPARE(row, 5);
        // A new record starts active and without a type, so the type still has to be chosen.
        QCOMPARE(source->GetValue(row, ElementColIsActive).toBool(), true);
        QCOMPARE(source->GetValue(row, ElementColIdElementType).toInt(), 0);
        // Handing the source out again clears its flag.
        QVERIFY(!Elements()->GetDataSource()->Modified());
    }

    void closedConnectionKeepsTheList()
    {
        TObjectList<TElement> list;
        Elements()->GetElements(1, list);
        QCOMPARE(list.Count(), 3);
        TConnectionFb::Instance()->Disconnect();
        Elements()->GetElements(2, list);
        // The second call asks for type 2, which would give Delta alone. With the connection
        // closed, the list must keep the three contractors from the first call instead of being
        // emptied.
        QCOMPARE(Ids(list), (QList<int>{302, 301, 303}));
    }
};

// Supplies this test's own main(), so it is built as a program separate from the other test class.
QTEST_MAIN(TestManagerElements)
#include "TestManagerElements.moc"
