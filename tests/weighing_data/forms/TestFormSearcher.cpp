/*
 * Checks the search dialog and the service that fills it against a seeded database and a clock
 * moved by hand. Some tests call TServiceSearcher directly and compare its lists as joined text.
 * Others build TFormSearcher and follow its grid, filter row and proxy down to the object that
 * receives the choice. They share the session and clock that init sets up: fixed ids for one
 * dictionary, contractors (type 1), products (type 2) and vehicles, some of them inactive.
 * Expected rows and counts rest on those seeds, so a changed seed row affects several tests at
 * once.
 */
#include "ElementTestKit.h"
#include "TManualClock.h"
#include "TModelCheck.h"
#include "cDataSourceSearcher.h"
#include "cItemSearcher.h"
#include "cItemWeightingType.h"
#include "cServiceSearcher.h"
#include "frmSearcher.h"
#include "uConnectionFb.h"
#include "uFrmResource.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uGridView.h"
#include "uTypes.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <tuple>
#include <utility>

using namespace ElementKit;

// The lookup: which candidates it lists, its columns, the filter cells' prefix rule and what a choice writes.
class TestFormSearcher : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    std::unique_ptr<TManualClock> m_clock;

    // Kind depends on DataType: with 21 it is an element type, with 16 a dictionary id. So (21, 1)
    // lists contractors and (16, 301) the items of dictionary 301.
    static TSearcherInput Input(int dataType, int kind, bool onlyActive)
    {
        TSearcherInput input;
        input.DataType = dataType;
        input.Kind = kind;
        input.OnlyActive = onlyActive;
        return input;
    }

    // Joins id, name and the four extra texts with bars. Empty texts keep their place, so a
    // product with just a code gives "320|Sand|P1|||". The expressions in namePatternOrder need
    // the id and name to stand first, so the field order can't change here alone.
    static QStringList Rows(const TObjectList<TItemSearcher> &list)
    {
        QStringList rows;
        for (const TItemSearcher *item : list)
            rows << QStringList{QString::number(item->Id()), item->Name(),        item->Additional1(),
                                item->Additional2(),         item->Additional3(), item->Additional4()}
                        .join(QLatin1Char('|'));
        return rows;
    }

    // Selects the view row of the element id in the dialog's grid.
    static bool SelectId(TFormSearcher &searcher, int id)
    {
        // The index found belongs to the source list, while the grid may show its rows sorted or
        // filtered, so it goes through FocusSourceRow instead of being used as a view row. An id
        // that List does not hold gives false.
        for (int row = 0; row < searcher.List.Count(); ++row)
            if (searcher.List.At(row)->Id() == id)
                return searcher.gridSearch->FocusSourceRow(row);
        return false;
    }

private slots:
    // Qt Test runs this before each test function and again for each data row. The fixed ids below
    // can be inserted every time because a new session does not hold the rows of the previous run.
    void init()
    {
        FailOnForeignEditors();
        m_clock = std::make_unique<TManualClock>();
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        // Comes before the statements, which insert elements 330 and 331 with the literal type
        // 301. The tests look these up through VehicleType, so the literal and the constant have
        // to stay equal.
        QVERIFY2(SeedVehicleType(*m_session), qPrintable(m_session->Failure()));
        // Parents come before the rows that refer to them. Attributes 5, 3, 4 and 7 of contractor
        // 310 are expected back as its extra texts one to four: K01, Main St, 00-001 Town and 123.
        // Attribute 6 gives a product its first extra text. Rows 302, 311 and 331 are inactive and
        // tell the active lists from the full ones.
        const QStringList statements = {
            "insert into DICTIONARIES (ID, NAME) values (301, 'Colours')",
            "insert into DICTIONARY_ITEMS (ID, NAME, ID_DICTIONARY) values (301, 'Red', 301)",
            "insert into DICTIONARY_ITEMS (ID, NAME, ID_DICTIONARY, IS_ACTIVE) values (302, 'Green', 301, 0)",
            "insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (310, 'Ąbc Trade', 1)",
            "insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE) values (311, 'Łąka', 1, 0)",
            "insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (320, 'Sand', 2)",
            "insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (330, 'Truck', 301)",
            "insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE) values (331, 'Old truck', 301, 0)",
            "insert into ELEM_ATTR_VALUES (ID, ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100) values (301, 310, 5, "
            "'K01')",
            "insert into ELEM_ATTR_VALUES (ID, ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100) values (302, 310, 3, "
            "'Main St')",
            "insert into ELEM_ATTR_VALUES (ID, ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100) values (303, 310, 4, "
            "'00-001 Town')",
            "insert into ELEM_ATTR_VALUES (ID, ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100) values (304, 310, 7, "
            "'123')",
            "insert into ELEM_ATTR_VALUES (ID, ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100) values (305, 320, 6, "
            "'P1')",
        };
        for (const QString &statement : statements)
            QVERIFY2(m_session->Exec(statement), qPrintable(m_session->Failure()));
    }

    void cleanup()
    {
        // Released in the reverse order of init, so the clock still exists while the session is
        // taken down.
        m_session.reset();
        m_clock.reset();
    }

    void fillList_data()
    {
        QTest::addColumn<int>("dataType");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("onlyActive");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("dictionary, active") << 16 << 301 << true << QStringList{"301|Red||||"};
        QTest::newRow("dictionary, all") << 16 << 301 << false << QStringList{"301|Red||||", "302|Green||||"};
        QTest::newRow("contractors, active")
            << 21 << 1 << true << QStringList{"310|Ąbc Trade|K01|Main St|00-001 Town|123"};
        QTest::newRow("contractors, all")
            << 21 << 1 << false << QStringList{"310|Ąbc Trade|K01|Main St|00-001 Town|123", "311|Łąka||||"};
        QTest::newRow("products") << 21 << 2 << true << QStringList{"320|Sand|P1|||"};
        QTest::newRow("other type, active") << 21 << VehicleType << true << QStringList{"330|Truck||||"};
        // The expected order is by name and not by id: "Old truck" (331) stands before "Truck"
        // (330).
        QTest::newRow("other type, all") << 21 << VehicleType << false
                                         << QStringList{"331|Old truck||||", "330|Truck||||"};
        // Data type 17 offers no candidates, yet the list must still come back empty, without the
        // placeholder that fillList puts in.
        QTest::newRow("text attribute") << 17 << 0 << false << QStringList{};
    }

    void fillList()
    {
        QFETCH(int, dataType);
        QFETCH(int, kind);
        QFETCH(bool, onlyActive);
        QFETCH(QStringList, rows);
        TServiceSearcher service;
        TObjectList<TItemSearcher> list;
        // The placeholder shows that FillList replaces the content of the list instead of adding
        // to it. If it stayed, the "products" case would give two rows, not one.
        list.Add(new TItemSearcher());
        service.FillList(Input(dataType, kind, onlyActive), list);
        QCOMPARE(Rows(list), rows);
    }

    void closedConnectionKeepsList()
    {
        TServiceSearcher service;
        TObjectList<TItemSearcher> list;
        list.Add(new TItemSearcher());
        // With the connection closed the load has to give up before it touches the list, so the
        // placeholder survives. In fillList, on an open connection, the same kind of placeholder
        // is removed.
        TConnectionFb::Instance()->Disconnect();
        service.LoadSearcherList(1, true, list);
        QCOMPARE(list.Count(), 1);
    }

    void captions_data()
    {
        QTest::addColumn<int>("dataType");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("contractors") << 21 << 1
                                     << QStringList{strtxtFormSearcher005, "Name", strtxtFormSearcher001,
                                                    strtxtFormSearcher002, strtxtFormSearcher003};
        QTest::newRow("products") << 21 << 2 << QStringList{strtxtFormSearcher004, "Name"};
        QTest::newRow("other elements") << 21 << VehicleType << QStringList{"Name"};
        QTest::newRow("dictionary") << 16 << 301 << QStringList{"Name"};
    }

    void captions()
    {
        QFETCH(int, dataType);
        QFETCH(int, kind);
        QFETCH(QStringList, shown);
        // Nothing is chosen in this test, so the dialog is built without a target to write to.
        TFormSearcher searcher(nullptr, Input(dataType, kind, true), nullptr);
        CheckModels({searcher.gridSearch->SourceModel()});
        QStringList captions;
        // Goes through the columns in model order and leaves out the hidden ones. One comparison
        // thus covers which columns a kind shows, their order and their captions: five for
        // contractors, two for products, one for a dictionary.
        for (int column = 0; column < SearcherColumnTotal; ++column)
            if (!searcher.gridSearch->isColumnHidden(column))
                captions << searcher.gridSearch->model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(captions, shown);
    }

    // Name and address texts get a leading percent sign and so match inside the text: "bc" becomes
    // "%bc" and finds "Ąbc Trade". A percent sign already typed is not doubled. The tax number
    // stays as typed and matches from its start: against 123, "12" finds one row and "23" none.
    void prefixRule_data()
    {
        QTest::addColumn<int>("dataType");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("rows");
        QTest::newRow("name") << 21 << int(SearcherColName) << "bc"
                              << "%bc" << 1;
        QTest::newRow("name, other case") << 21 << int(SearcherColName) << "BC TR"
                                          << "%BC TR" << 1;
        QTest::newRow("name, kept percent") << 21 << int(SearcherColName) << "%ka"
                                            << "%ka" << 1;
        QTest::newRow("address") << 21 << int(SearcherColAdditional2) << "St"
                                 << "%St" << 1;
        QTest::newRow("tax number as typed") << 21 << int(SearcherColAdditional4) << "23"
                                             << "23" << 0;
        QTest::newRow("tax number from its start") << 21 << int(SearcherColAdditional4) << "12"
                                                   << "12" << 1;
        QTest::newRow("dictionary at once") << 16 << int(SearcherColName) << "ed"
                                            << "%ed" << 1;
    }

    // Elements are read again after a pause in typing; dictionary items filter at once.
    void prefixRule()
    {
        QFETCH(int, dataType);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, pattern);
        QFETCH(int, rows);
        // Inactive rows are included, so both data types start with two rows: contractors 310 and
        // 311, or items 301 and 302. The "%ka" case depends on it, because the "Łąka" it finds is
        // inactive.
        TFormSearcher searcher(nullptr, Input(dataType, dataType == 21 ? 1 : 301, false), nullptr);
        searcher.show();
        // The focus check and the typed keys below need a window that is really on screen, so the
        // test waits for it.
        QVERIFY(QTest::qWaitForWindowExposed(&searcher));
        auto *cell = qobject_cast<QLineEdit *>(searcher.gridSearch->FilterRow()->FilterCell(column));
        QVERIFY(cell);
        if (column == SearcherColName)
            QCOMPARE(QApplication::focusWidget(), cell);
        // Typed, not confirmed.
        cell->setFocus();
        QTest::keyClicks(cell, typed);
        if (dataType == 21) {
            // One millisecond before the delay ends the pattern is still empty and both
            // contractors are listed; the next millisecond must bring the new read. The manual
            // clock makes this border exact, with no real waiting.
            m_clock->Advance(TFormSearcher::FilterDelayMs - 1);
            QCOMPARE(searcher.gridSearch->Proxy()->ColumnPattern(column), QString());
            QCOMPARE(searcher.gridSearch->model()->rowCount(), 2);
            m_clock->Advance(1);
        }
        // The completed pattern is written back into the cell, so after typing "bc" the user sees
        // "%bc", the same text the proxy holds.
        QCOMPARE(cell->text(), pattern);
        QCOMPARE(searcher.gridSearch->Proxy()->ColumnPattern(column), pattern);
        QCOMPARE(searcher.gridSearch->model()->rowCount(), rows);
    }

    // 600 contractors come in batches under the model tester; a pattern opens the list again; the sorts by an extra
    // column match a full read sorted alike, those without the text last.
    void readsOnDemand()
    {
        // Names N0000 to N0599 rise with the id, while the code number is n * 7 % 600. As 7 and
        // 600 have no common factor, the codes k000 to k599 occur once each but in another order
        // than the names: n = 1 gives k007, n = 86 gives k002.
        for (int n = 0; n < 600; ++n) {
            QVERIFY2(m_session->Exec("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (?, ?, 1)",
                                     {n + 1000, QStringLiteral("N%1").arg(n, 4, 10, QLatin1Char('0'))}),
                     qPrintable(m_session->Failure()));
            QVERIFY2(
                m_session->Exec("insert into ELEM_ATTR_VALUES (ID, ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100) "
                                "values (?, ?, 5, ?)",
                                {n + 1000, n + 1000, QStringLiteral("k%1").arg(n * 7 % 600, 3, 10, QLatin1Char('0'))}),
                qPrintable(m_session->Failure()));
        }
        TFormSearcher searcher(nullptr, Input(21, 1, false), nullptr);
        QAbstractItemModel *source = searcher.gridSearch->SourceModel();
        // The first batch holds 256 of 602 rows, which are the 600 added above plus contractors
        // 310 and 311. The count has to be checked before the tester is built, since the tester
        // changes it.
        QCOMPARE(source->rowCount(), 256);
        QVERIFY(source->canFetchMore({}));
        // The tester itself asks for more rows as it starts.
        QAbstractItemModelTester tester(source, QAbstractItemModelTester::FailureReportingMode::QtTest);
        while (source->canFetchMore({}))
            source->fetchMore({});
        QCOMPARE(source->rowCount(), 602);

        // "K00" in capitals must find the ten codes k000 to k009, few enough that nothing is left
        // to fetch. SetFilterText takes effect without moving the clock, unlike the typing in
        // prefixRule.
        searcher.gridSearch->FilterRow()->SetFilterText(SearcherColAdditional1, u"K00"_qs);
        QCOMPARE(source->rowCount(), 10);
        QVERIFY(!source->canFetchMore({}));
        // With the filter left in place the sorts below would see ten rows, not the 602 they are
        // compared with.
        searcher.gridSearch->FilterRow()->SetFilterText(SearcherColAdditional1, QString());

        TObjectList<TItemSearcher> full;
        TServiceSearcher().LoadSearcherList(1, false, full);
        QCOMPARE(full.Count(), 602);
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            searcher.gridSearch->sortByColumn(SearcherColAdditional1, order);
            // The comparison below runs over the rows List holds at that moment. Reading has to be
            // finished first, or the later batches would go unchecked.
            while (source->canFetchMore({}))
                source->fetchMore({});
            // Holds pointers to the items of full, so full must outlive it. A new copy for each
            // direction leaves the order of full itself untouched.
            QList<const TItemSearcher *> expected(full.begin(), full.end());
            // Contractors without a code come last both ways.
            std::stable_sort(expected.begin(), expected.end(), [order](const TItemSearcher *a, const TItemSearcher *b) {
                // Ascending needs the empty flag in front, or a missing code would sort first.
                // Descending swaps the two sides, and the empty text, being the smallest, ends up
                // last without a flag. Upper case makes K01 of contractor 310 fall between k009
                // and k010.
                const auto key = [](const TItemSearcher *item) {
                    return std::make_tuple(item->Additional1().isEmpty(), item->Additional1().toUpper(), item->Name());
                };
                const auto left = std::make_pair(a->Additional1().toUpper(), a->Name());
                const auto right = std::make_pair(b->Additional1().toUpper(), b->Name());
                return order == Qt::AscendingOrder ? key(a) < key(b) : right < left;
            });
            QStringList ids;
            QStringList expectedIds;
            for (int row = 0; row < searcher.List.Count(); ++row) {
                ids << QString::number(searcher.List.At(row)->Id());
                expectedIds << QString::number(expected.at(row)->Id());
            }
            QCOMPARE(ids, expectedIds);
        }
    }

    // A name pattern that fewer elements match than the sort limit has its matches read and sorted, one that more
    // match walks the indexes: either way its rows and their order are those of the whole list in that sort with the
    // other names left out (equal texts and names by id, texts in any case, contractors without the text last).
    void namePatternOrder_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<int>("sortColumn");
        QTest::newRow("contractors by name") << 1 << 1;
        QTest::newRow("contractors by code") << 1 << 2;
        QTest::newRow("contractors by address") << 1 << 3;
        QTest::newRow("products by code") << 2 << 2;
        // No product has attribute 3, so name and id alone decide this order.
        QTest::newRow("products by a text they lack") << 2 << 3;
        QTest::newRow("every type by the first text") << 0 << 2;
    }

    void namePatternOrder()
    {
        QFETCH(int, typeId);
        QFETCH(int, sortColumn);
        // The data is built for ties. 340 and 345 share the name Ant and the code K05, so their
        // ids decide; 344 differs from them in the case of its name, 341 in the case of its code,
        // and 346 has no code. Sandy gives the products a second match, which the size check below
        // needs.
        const QList<std::tuple<int, QString, int>> elements = {
            {340, "Ant", 1}, {341, "Banana", 1}, {342, "Cane", 1},
            {343, "Dan", 1}, {344, "ant", 1},    {345, "Ant", 1},
            {346, "Ant", 1}, {350, "Sandy", 2},  {332, "Vantage", VehicleType},
        };
        for (const auto &[id, name, type] : elements)
            QVERIFY2(
                m_session->Exec("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (?, ?, ?)", {id, name, type}),
                qPrintable(m_session->Failure()));
        const QList<std::tuple<int, int, QString>> texts = {
            {340, 5, "K05"}, {341, 5, "k05"},  {342, 5, "K02"},  {344, 5, "K01"},
            {345, 5, "K05"}, {340, 3, "Mill"}, {344, 3, "mill"}, {350, 6, "P0"},
        };
        // Starts above 301 to 305, the value ids that init has already used.
        int valueId = 400;
        for (const auto &[element, attribute, text] : texts)
            QVERIFY2(m_session->Exec("insert into ELEM_ATTR_VALUES (ID, ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100) "
                                     "values (?, ?, ?, ?)",
                                     {valueId++, element, attribute, text}),
                     qPrintable(m_session->Failure()));
        for (const bool descending : {false, true}) {
            // The 100 rows asked for are more than the test seeds, so the fetch cuts nothing off.
            // If the query does not open, the result is empty and fails the size check or the
            // comparison below.
            const auto read = [&](const QString &pattern) {
                TServiceSearcher service;
                TServiceSearcher::TSearcherQuery searcherQuery;
                searcherQuery.ElementTypeId = typeId;
                searcherQuery.NamePattern = pattern;
                searcherQuery.SortColumn = sortColumn;
                searcherQuery.Descending = descending;
                TObjectList<TItemSearcher> list;
                QSqlQuery query;
                if (service.OpenSearcherList(query, searcherQuery))
                    service.FetchSearchers(query, list, 100);
                return Rows(list);
            };
            // This read without a pattern is the reference for one sort and direction. The test
            // proves that a pattern drops rows without moving the others; it does not prove the
            // order of the whole list.
            const QStringList all = read(QString());
            // "%AN" is tested as a text to contain, "%a_%" as a LIKE pattern.
            for (const QString &pattern : {u"%AN"_qs, u"%a_%"_qs}) {
                // [^|]* can't cross a bar, so the match stays within the name. "%AN" asks for "an"
                // in it; "%a_%" asks for an "a" with another character after it, which Banana has
                // and Łąka, ending in its "a", has not.
                const QRegularExpression matches(pattern == u"%AN" ? u"^\\d+\\|[^|]*an"_qs : u"^\\d+\\|[^|]*a[^|]"_qs,
                                                 QRegularExpression::CaseInsensitiveOption);
                const QStringList expected = all.filter(matches);
                // At least two matches are needed, so that their number is above the limit of 1
                // and below the limit of 100. With a single match the second limit would not be
                // exceeded.
                QVERIFY(expected.size() > 1);
                for (const int limit : {100, 1}) {
                    // The limit is a function in the database, so it is replaced before the read
                    // it should affect. The value 1 remains in force when the next pattern or
                    // direction begins.
                    QVERIFY2(m_session->Exec(QStringLiteral("create or alter function ELEMENT_SORT_LIMIT returns "
                                                            "integer as begin return %1; end")
                                                 .arg(limit)),
                             qPrintable(m_session->Failure()));
                    const QStringList rows = read(pattern);
                    // The loops share one data row, and QCOMPARE would not tell which pattern,
                    // direction or limit failed.
                    if (rows != expected)
                        qWarning("%s%s under a sort limit of %d", qPrintable(pattern), descending ? ", descending" : "",
                                 limit);
                    QCOMPARE(rows, expected);
                }
            }
        }
    }

    void choosing()
    {
        // An element attribute value: AttrValue set and shown in the bound control.
        TElemAttribTypeValue elementValue;
        // The combo gets an entry whose data is 310, so that the bound control has something to
        // show for the chosen contractor.
        QComboBox combo;
        combo.addItem(QString(), 0);
        combo.addItem(QStringLiteral("Ąbc Trade"), 310);
        elementValue.BindControl(&combo, QStringLiteral("AttrValue"));
        {
            // The inner block destroys the dialog before the checks, so the choice has to be held
            // by the target and not by the dialog.
            TFormSearcher searcher(nullptr, Input(21, 1, true), &elementValue);
            QVERIFY(SelectId(searcher, 310));
            searcher.actOkExecute();
            QCOMPARE(searcher.result(), int(QDialog::Accepted));
        }
        QCOMPARE(elementValue.AttrValue().toInt(), 310);
        QVERIFY(elementValue.IsModified());
        QCOMPARE(combo.currentData().toInt(), 310);

        // A weighing value carrying a tare runs its handler.
        TWeightingAttribTypeValue weighingValue;
        weighingValue.SetHasTare(true);
        int changed = 0;
        // Counting the calls shows more than a flag would: one choice must run the handler exactly
        // once.
        weighingValue.OnValueChanged = [&changed](TWeightingAttribTypeValue *) { ++changed; };
        {
            TFormSearcher searcher(nullptr, Input(21, 2, true), &weighingValue);
            QVERIFY(SelectId(searcher, 320));
            // Accepts with Return in the grid instead of actOkExecute, so both ways of confirming
            // are covered.
            QTest::keyClick(searcher.gridSearch, Qt::Key_Return);
            QCOMPARE(searcher.result(), int(QDialog::Accepted));
        }
        QCOMPARE(weighingValue.AttrValue().toInt(), 320);
        QCOMPARE(changed, 1);

        // Any other item takes id and name.
        TItemSearcher plain;
        {
            // Item 302 is inactive. With onlyActive set it would not be listed and SelectId would
            // return false.
            TFormSearcher searcher(nullptr, Input(16, 301, false), &plain);
            QVERIFY(SelectId(searcher, 302));
            searcher.actOkExecute();
        }
        QCOMPARE(plain.Id(), 302);
        QCOMPARE(plain.Name(), QStringLiteral("Green"));
    }

    void noChoice()
    {
        TItemSearcher target;
        // 7 is not the id of a listed row, so if it is still there at the end, neither the refused
        // OK nor Esc has written to the target.
        target.SetId(7);
        TFormSearcher searcher(nullptr, Input(21, 1, true), &target);
        // Shown here, unlike in choosing, because the checks below use isVisible to tell an open
        // dialog from a closed one.
        searcher.show();
        QVERIFY(QTest::qWaitForWindowExposed(&searcher));
        // A row without an id keeps the dialog open.
        searcher.List.At(0)->SetId(0);
        // Row 0 exists because contractor 310 is active. It now carries the id 0, so SelectId
        // finds it by that value and OK meets a selected row without an id.
        QVERIFY(SelectId(searcher, 0));
        searcher.actOkExecute();
        QVERIFY(searcher.isVisible());
        QCOMPARE(target.Id(), 7);
        // Esc cancels and leaves the target.
        QTest::keyClick(&searcher, Qt::Key_Escape);
        QVERIFY(!searcher.isVisible());
        QCOMPARE(searcher.result(), int(QDialog::Rejected));
        QCOMPARE(target.Id(), 7);
    }
};

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestFormSearcher)
#include "TestFormSearcher.moc"
