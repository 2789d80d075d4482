/*
 * Runs the weighings list manager against a database session that is built anew for every test.
 * init opens the session, attaches a model tester to the list's model and inserts the shared
 * weighing type; a test then adds its weighings, calls RefreshList, SearchList, SetSort or
 * DeleteWeighting on the one manager instance and compares what the model shows. Results are
 * mostly read through Ids, which makes the lazy model fetch its remaining rows before it collects
 * the ids in shown order. Fixture rows are inserted with fixed ids from 301 up, so the expected
 * lists can be written as plain numbers.
 */
#include "TTestSession.h"
#include "cItemWeightingType.h"
#include "cManagerWeightingList.h"
#include "uConnectionFb.h"
#include "uMessageKeys.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QAbstractItemModelTester>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTest>

#include <memory>

namespace {

// Asks Instance() on each call, so no test keeps a manager pointer from one session to the next.
TManagerWeightingList *List()
{
    return TManagerWeightingList::Instance();
}

// The year is fixed to 2024, a leap year, so At(2, 29) is a valid date and the day right before 1
// March. Seconds are zero: At(3, 31, 23, 59) is the start of the last minute of March, not its
// end.
QDateTime At(int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute));
}

} // namespace

// The weighings list manager on a fixture: listing a date range lazily, searching, deleting by marking and the
// display values of a weighing.
class TestManagerWeightingList : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    // Checks the model's signals and row counts while a test works with it. It holds on to the
    // model, so cleanup drops it before the session.
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    // QVERIFY2 returns from this helper only. A failing statement marks the test as failed, but
    // the calling test goes on with its next line.
    void Exec(const QString &sql, const QVariantList &values = {})
    {
        QVERIFY2(m_session->Exec(sql, values), qPrintable(m_session->Failure() + u" in "_qs + sql));
    }

    // A statement run as it stands (no placeholders), committed when done.
    void Statement(const QString &sql)
    {
        // Goes straight to QSqlQuery::exec without a prepare, so the :n variables of an execute
        // block are not taken for named placeholders.
        QSqlQuery query(TConnectionFb::Instance()->Connection());
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
    }

    // The id also serves as the weighing number. An edited weighing gets an edit date 60 seconds
    // after its creation, an unedited one the same moment for both, and this difference is what
    // IS_MODIFIED is expected to show. Series 0 is stored as NULL.
    void Weighing(int id, const QDateTime &created, bool deleted = false, bool edited = false, int series = 0)
    {
        Exec(u"insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_WEIGHTING_TYPE, CREATION_DATE, EDIT_DATE, IS_DELETED, "
             "ID_SERIES, VALUE_NET, ID_AUTHOR) values (?, ?, 301, ?, ?, ?, ?, 10, 1)"_qs,
             {id, QString::number(id), created, edited ? created.addSecs(60) : created, deleted ? 1 : 0,
              series > 0 ? QVariant(series) : QVariant()});
    }

    // A weighing type 301 with an integer, a dictionary, a text and a yes/no attribute besides the contractor (kind
    // 1) and the product (kind 2), a user dictionary with two items and four elements.
    void Types()
    {
        Exec(u"insert into DICTIONARIES (ID, NAME) values (301, 'Grades')"_qs);
        Exec(u"insert into DICTIONARY_ITEMS (ID, NAME, ID_DICTIONARY) values (301, 'Pierwsza klasa', 301)"_qs);
        Exec(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (311, 'Axles', 11)"_qs);
        // ID_KIND ties this attribute to dictionary 301, from which its value's item is taken; the
        // display test reads the same number back through IdKind.
        Exec(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND) values (312, 'Grade', 16, 301)"_qs);
        Exec(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (313, 'Remark', 17)"_qs);
        Exec(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (314, 'Checked', 19)"_qs);
        Exec(u"insert into WEIGHT_TYPES (ID, NAME) values (301, 'Trucks')"_qs);
        // The position in this list fixes both the row id and the place on the weighing's list:
        // index 3, attribute 312, becomes row 304 with NUMBER_ON_LIST 4. The display test relies
        // on this order when it reads values by index.
        const QList<int> attributes{1, 2, 311, 312, 313, 314};
        for (int i = 0; i < attributes.size(); ++i)
            Exec(u"insert into WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST) "
                 "values (?, 301, ?, ?)"_qs,
                 {301 + i, attributes.at(i), i + 1});
        Exec(u"insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (301, 'Kowalski Transport', 1)"_qs);
        Exec(u"insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (302, 'Nowak', 1)"_qs);
        Exec(u"insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (303, 'Gravel', 2)"_qs);
    }

    // The column name is put into the text with arg because a placeholder can only stand for a
    // value. Ids come from the generator, so a weighing can get several values without the test
    // numbering them.
    void Value(int weighing, int attribute, const QString &column, const QVariant &value)
    {
        Exec(u"insert into WEIGHT_ATTR_VALUES (ID, ID_WEIGHTING, ID_ATTRIBUTE_TYPE, %1) values "
             "(next value for GEN_WEIGHT_ATTR_VALUES, ?, ?, ?)"_qs.arg(column),
             {weighing, attribute, value});
    }

    // Gives the ids of the whole list in shown order, whatever the model had read before.
    QList<int> Ids()
    {
        QSqlQueryModel *model = List()->DataSource;
        // rowCount covers only the rows fetched so far; without this loop a long list would be
        // compared by its first batch alone.
        while (model->canFetchMore())
            model->fetchMore();
        QList<int> ids;
        for (int row = 0; row < model->rowCount(); ++row)
            ids << List()->GetValue(row, u"id"_qs).toInt();
        return ids;
    }

private slots:
    void init()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        // In QtTest mode a broken model rule is reported as a failure of the running test instead
        // of a log line or an abort.
        m_tester = std::make_unique<QAbstractItemModelTester>(List()->DataSource,
                                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
        Types();
    }

    void cleanup()
    {
        // The tester goes first, so it no longer listens to the model when the session behind it
        // is taken down.
        m_tester.reset();
        m_session.reset();
    }

    // One month lists its weighings only, newest first, deleted and edited ones flagged; both dates null list all.
    void aMonthListsItsWeighings()
    {
        // The five dates sit on the edges of March: 301 is one minute before the range, 302
        // exactly on its start, 304 in its last minute and 305 on the first moment after it.
        Weighing(301, At(2, 29, 23, 59));
        Weighing(302, At(3, 1, 0, 0));
        Weighing(303, At(3, 15), true);
        Weighing(304, At(3, 31, 23, 59), false, true);
        Weighing(305, At(4, 1, 0, 0));
        // The end reaches to the last millisecond of the month, since the range includes its end
        // and a weighing may fall within the last minute.
        List()->RefreshList(At(3, 1, 0, 0), QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59, 999)));
        QCOMPARE(Ids(), (QList<int>{304, 303, 302}));
        // Row 0 is weighing 304, the edited one. The column names in these checks are in capitals,
        // small letters and mixed case, because GetValue has to find a column in any of them.
        QCOMPARE(List()->GetValue(0, u"IS_MODIFIED"_qs).toInt(), 1);
        QCOMPARE(List()->GetValue(1, u"is_deleted"_qs).toInt(), 1);
        // Weighing 303 is deleted but has equal creation and edit dates: the two flags are
        // independent.
        QCOMPARE(List()->GetValue(1, u"Is_Modified"_qs).toInt(), 0);
        QCOMPARE(List()->GetValue(2, u"weight_nbr"_qs).toString(), u"302"_qs);
        QCOMPARE(List()->GetValue(2, u"creation_date"_qs).toDateTime(), At(3, 1, 0, 0));
        // Three rows are listed, so row 3 is past the end and must give an invalid variant.
        QVERIFY(!List()->GetValue(3, u"id"_qs).isValid());
        List()->RefreshList(QDateTime(), QDateTime());
        QCOMPARE(Ids(), (QList<int>{305, 304, 303, 302, 301}));
        // Closing the query has to empty the model too, not only release the cursor.
        List()->CloseQuery();
        QCOMPARE(List()->DataSource->rowCount(), 0);
    }

    // The model reads the rows in batches: the first ones are there before the whole range is read.
    void rowsLoadInBatches()
    {
        // Inserts ids 301 to 1300, one minute apart from midnight of 1 March. The last one, n =
        // 999, falls at 16:39 of the same day, so the whole set lies inside the range asked for
        // below.
        Statement(u"execute block as declare n integer = 0; begin while (n < 1000) do begin "
                  "insert into WEIGHTINGS (ID, WEIGHT_NBR, CREATION_DATE, EDIT_DATE) values (301 + :n, :n, "
                  "dateadd(:n minute to timestamp '2024-03-01 00:00:00'), dateadd(:n minute to timestamp "
                  "'2024-03-01 00:00:00')); n = n + 1; end end"_qs);
        // Qt 6.4's tester asks for more rows while it still checks the reset that a new query makes, and then
        // takes its own fetch for an insert inside the reset: it watches this model from after the refresh on.
        m_tester.reset();
        List()->RefreshList(At(3, 1, 0, 0), At(3, 31, 23, 59));
        QSqlQueryModel *model = List()->DataSource;
        m_tester =
            std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Some rows but not all: these checks hold only as long as nothing has called Ids or
        // fetchMore after the refresh.
        QVERIFY(model->rowCount() > 0);
        QVERIFY(model->rowCount() < 1000);
        QVERIFY(model->canFetchMore());
        while (model->canFetchMore())
            model->fetchMore();
        QCOMPARE(model->rowCount(), 1000);
        // The newest weighing comes first, so row 0 is the one inserted with n = 999, id 301 +
        // 999.
        QCOMPARE(List()->GetValue(0, u"ID"_qs).toInt(), 1300);
    }

    // A sort by the name shown for an id gives the rows of a plain sort of the list's rows by that name, the date
    // and the id: weighings without the id first going up and last going down, two ids of one name merged, within
    // the dates and under a pattern of another column.
    void sortsByANameAsAPlainSort_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<bool>("narrowed");
        // Each pair holds the id column that SetSort is given and the name column that the plain
        // query sorts by. With two directions and two ranges this makes 16 test rows.
        const QList<std::pair<QString, QString>> columns = {{u"ID_AUTHOR"_qs, u"AUTHOR_NAME"_qs},
                                                            {u"ID_SCALE"_qs, u"SCALE_NAME"_qs},
                                                            {u"ID_WEIGHTING_TYPE"_qs, u"WEIGHTING_TYPE_NAME"_qs},
                                                            {u"ID_UNIT"_qs, u"UNIT_NAME"_qs}};
        for (const auto &[column, name] : columns)
            for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder})
                for (const bool narrowed : {false, true})
                    QTest::addRow("%s %s%s", qPrintable(name), order == Qt::AscendingOrder ? "up" : "down",
                                  narrowed ? " in dates, number pattern" : "")
                        << column << name << order << narrowed;
    }
    void sortsByANameAsAPlainSort()
    {
        QFETCH(QString, column);
        QFETCH(QString, name);
        QFETCH(Qt::SortOrder, order);
        QFETCH(bool, narrowed);
        // Two ids of each lookup share a name, and one more sorts before the built-in one.
        Exec(u"insert into USERS (ID, FIRST_NAME, SURNAME, LOGIN) values (301, 'Adam', 'Bak', 'bak1')"_qs);
        Exec(u"insert into USERS (ID, FIRST_NAME, SURNAME, LOGIN) values (302, 'Adam', 'Bak', 'bak2')"_qs);
        Exec(u"insert into USERS (ID, FIRST_NAME, SURNAME, LOGIN) values (303, 'Zed', 'Abel', 'abel')"_qs);
        for (const auto &[id, scale] : {std::pair{301, "Beta"}, {302, "Alpha"}, {303, "Alpha"}})
            Exec(u"insert into SCALES (ID, NAME) values (?, ?)"_qs, {id, QString::fromLatin1(scale)});
        Exec(u"insert into WEIGHT_TYPES (ID, NAME) values (302, 'Trucks')"_qs);
        Exec(u"insert into DICTIONARY_ITEMS (ID, NAME, ID_DICTIONARY) values (302, 'kg', 301)"_qs);
        // A typed null, which is bound as NULL; it stands for a weighing without that id.
        const QVariant none(QMetaType(QMetaType::Int));
        const QVariantList authors = {none, 1, 301, 302, 303};
        const QVariantList scales = {none, 2, 301, 302, 303};
        const QVariantList types = {none, 1, 301, 302};
        // The loop below steps through these lists at different paces. Days repeat after 12
        // weighings, so i = 0 and i = 12 both fall on 1 March; both also get type 301 and unit 23,
        // and only their ids 301 and 313 decide the order.
        const QVariantList units = {none, 23, 301, 302};
        // Days 1 to 12 of March, some taken twice, so that ties of name and date go by id.
        for (int i = 0; i < 24; ++i)
            Exec(u"insert into WEIGHTINGS (ID, WEIGHT_NBR, CREATION_DATE, EDIT_DATE, ID_AUTHOR, ID_SCALE, "
                 "ID_WEIGHTING_TYPE, ID_UNIT) values (?, ?, ?, ?, ?, ?, ?, ?)"_qs,
                 {301 + i, QString::number(i), At(3, 1 + i * 7 % 12), At(3, 1 + i * 7 % 12), authors.at(i % 5),
                  scales.at((i * 3 + 1) % 5), types.at((i + 2) % 4), units.at((i * 3 + 1) % 4)});

        const QDateTime start = narrowed ? At(3, 3, 0, 0) : QDateTime();
        const QDateTime stop = narrowed ? At(3, 10, 23, 59) : QDateTime();
        const QString direction = order == Qt::DescendingOrder ? u" desc"_qs : QString();
        QSqlQuery plain(TConnectionFb::Instance()->Connection());
        // The first placeholder switches the filter off when it is 0, so one statement serves both
        // ranges and the other three values are bound in either case. The direction is repeated on
        // each sort key, because in SQL it applies to one key only.
        QVERIFY(plain.prepare(u"select ID from WEIGHTING_LIST_ROWS where (? = 0 or CREATION_DATE between ? and ? "
                              "and WEIGHT_NBR like ?) order by %1%2, CREATION_DATE%2, ID%2"_qs.arg(name, direction)));
        plain.addBindValue(narrowed ? 1 : 0);
        plain.addBindValue(At(3, 3, 0, 0));
        plain.addBindValue(At(3, 10, 23, 59));
        plain.addBindValue(u"%1%"_qs);
        QVERIFY2(plain.exec(), qPrintable(plain.lastError().text()));
        QList<int> expected;
        while (plain.next())
            expected << plain.value(0).toInt();
        // Ends the reference query's cursor before the list opens its own on the same connection.
        plain.finish();
        // Keeps the comparison from passing on lists too short to show an order. Of the 24
        // weighings inserted here, eight have a 1 in their number and a date from 3 to 10 March.
        QVERIFY(expected.size() > 5);

        List()->RefreshList(start, stop);
        if (narrowed)
            List()->SetColumnPattern(u"WEIGHT_NBR"_qs, u"%1%"_qs);
        // Pattern and sort are set on a list that is already open, so each has to change what the
        // model shows without another RefreshList.
        List()->SetSort(column, order);
        QCOMPARE(Ids(), expected);
    }

    // A save's transaction would end the list's cursor: the list is not read inside one.
    void noListInsideASave()
    {
        // Inserted before the scope opens, so the rollback below does not take it away and the
        // last refresh still finds it.
        Weighing(301, At(3, 1));
        TTransactionScope scope;
        List()->RefreshList(QDateTime(), QDateTime());
        QCOMPARE(List()->DataSource->rowCount(), 0);
        scope.Rollback();
        List()->RefreshList(QDateTime(), QDateTime());
        QCOMPARE(List()->DataSource->rowCount(), 1);
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("byNumber");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("withDates");
        QTest::addColumn<QList<int>>("expected");
        // Expected ids follow the list's order, newest first. Weighing 303 is from May and appears
        // only where the dates are left out.
        QTest::newRow("empty matches all in range") << QString() << false << QString() << true << QList<int>{302, 301};
        QTest::newRow("polish text in other case") << u"ŻÓŁTY"_qs << false << QString() << true << QList<int>{301};
        QTest::newRow("dictionary item") << u"pierwsza"_qs << false << QString() << true << QList<int>{302};
        QTest::newRow("element name") << u"transport"_qs << false << QString() << true << QList<int>{301};
        QTest::newRow("series name") << u"gravel run"_qs << false << QString() << true << QList<int>{302};
        // Taken as a wildcard, the sign would match both weighings of March; as a plain character
        // it occurs in none of their texts.
        QTest::newRow("wildcards are literal") << u"%"_qs << false << QString() << true << QList<int>{};
        // The blanks around the number are dropped before the comparison. The next row shows that
        // the rest must match in full: 30 finds neither 301 nor 302.
        QTest::newRow("exact number") << QString() << true << u" 302 "_qs << true << QList<int>{302};
        QTest::newRow("part of a number") << QString() << true << u"30"_qs << true << QList<int>{};
        QTest::newRow("number ignored without the flag")
            << QString() << false << u"302"_qs << true << QList<int>{302, 301};
        QTest::newRow("without dates") << QString() << false << QString() << false << QList<int>{303, 302, 301};
        QTest::newRow("deleted value is not searched") << u"stary"_qs << false << QString() << true << QList<int>{};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(bool, byNumber);
        QFETCH(QString, number);
        QFETCH(bool, withDates);
        QFETCH(QList<int>, expected);
        Exec(u"insert into WEIGHT_SERIES (ID, NAME) values (301, 'Gravel run')"_qs);
        Weighing(301, At(3, 1));
        Weighing(302, At(3, 2), false, false, 301);
        Weighing(303, At(5, 1));
        Value(301, 313, u"VALUE_TEXT_100"_qs, u"Żółty piasek"_qs);
        Value(301, 1, u"VALUE_ID_ELEMENT"_qs, 301);
        Value(302, 312, u"VALUE_ID_DICT_ITEM"_qs, 301);
        // Written directly because Value has no way to set IS_DELETED. Id 399 is given by hand,
        // apart from those the generator hands out.
        Exec(u"insert into WEIGHT_ATTR_VALUES (ID, ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, IS_DELETED) "
             "values (399, 302, 313, 'Stary', 1)"_qs);
        // The criteria are kept in the manager's searcher, not passed to SearchList. All four are
        // set for each data row, so none is left from an earlier search.
        TWeightingSearcher *searcher = List()->Searcher;
        searcher->SearchText = text;
        searcher->WithIdWeighting = byNumber;
        searcher->WeightingNbr = number;
        searcher->WithDates = withDates;
        // The dates are passed in every case; WithDates decides whether they count.
        List()->SearchList(At(3, 1, 0, 0), At(3, 31, 23, 59));
        QCOMPARE(Ids(), expected);
    }

    // Deleting marks the weighing and keeps its values; a user without the right is refused with the weighing's id.
    void deleteMarksTheWeighing()
    {
        Weighing(301, At(3, 1));
        Value(301, 313, u"VALUE_TEXT_100"_qs, u"kept"_qs);
        Exec(u"insert into USERS (ID, LOGIN) values (301, 'guest')"_qs);
        // User 301 belongs to no group, so the right to delete is missing. The rights are those of
        // the logged-in user, as DeleteWeighting takes no user.
        TTestSession::LogIn(301);
        TResultRec result;
        List()->DeleteWeighting(301, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, 301);
        QCOMPARE(result.Message, QString(strtxtServiceWeightingList001));
        QCOMPARE(m_session->Scalar(u"select IS_DELETED from WEIGHTINGS where ID = 301"_qs).toInt(), 0);
        // The same call now succeeds for user 1, which shows that the refusal came from the rights
        // and not from the weighing.
        TTestSession::LogIn(1);
        List()->DeleteWeighting(301, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(m_session->Scalar(u"select IS_DELETED from WEIGHTINGS where ID = 301"_qs).toInt(), 1);
        QCOMPARE(m_session
                     ->Scalar(u"select count(*) from WEIGHT_ATTR_VALUES where ID_WEIGHTING = 301 and "
                              "IS_DELETED = 0"_qs)
                     .toInt(),
                 1);
    }

    // Display values by data type; elements of kind 1 and 2 with the texts of their own values.
    void attributeValuesForDisplay_data()
    {
        QTest::addColumn<int>("contractor");
        QTest::addColumn<QString>("contractorText");
        QTest::newRow("both address lines") << 301 << u"Kowalski Transport\rul. Polna 1\r00-001 Warszawa"_qs;
        // This contractor's address is an empty text. It must leave no blank line, so the post
        // code follows the name directly.
        QTest::newRow("no street") << 302 << u"Nowak\r02-002 Kraków"_qs;
    }
    void attributeValuesForDisplay()
    {
        QFETCH(int, contractor);
        QFETCH(QString, contractorText);
        // The contractors' code (5), address (3), post code and town (4); the products' code (6).
        const QList<QVariantList> texts{
            {301, 5, u"K-1"_qs}, {301, 3, u"ul. Polna 1"_qs},   {301, 4, u"00-001 Warszawa"_qs},
            {302, 3, u""_qs},    {302, 4, u"02-002 Kraków"_qs}, {303, 6, u"P-7"_qs}};
        // Both contractors and the product get their texts in each run. Contractor 301 also has a
        // code, K-1, which must not appear in its text, while the product's code P-7 goes before
        // its name.
        for (const QVariantList &row : texts)
            Exec(u"insert into ELEM_ATTR_VALUES (ID, ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100) values "
                 "(next value for GEN_ELEM_ATTR_VALUES, ?, ?, ?)"_qs,
                 row);
        Weighing(301, At(3, 1));
        Value(301, 1, u"VALUE_ID_ELEMENT"_qs, contractor);
        Value(301, 2, u"VALUE_ID_ELEMENT"_qs, 303);
        Value(301, 313, u"VALUE_TEXT_100"_qs, u"Wet"_qs);
        TObjectList<TWeightingAttribTypeValue> values;
        List()->LoadAttributeValues(301, values);
        // One value for each of the six attributes of type 301, although only three were stored;
        // the others come with their definition alone.
        QCOMPARE(values.Count(), 6);
        QCOMPARE(values.At(0)->AttrValue().toString(), contractorText);
        QCOMPARE(values.At(1)->AttrValue().toString(), u"P-7, Gravel"_qs);
        QCOMPARE(values.At(2)->AttrValue(), QVariant(0));         // integer never set
        QCOMPARE(values.At(3)->AttrValue(), QVariant(QString())); // dictionary never set: empty text
        QCOMPARE(values.At(4)->AttrValue(), QVariant(u"Wet"_qs));
        QVERIFY(values.At(5)->AttrValue().isNull()); // yes/no never set
        QCOMPARE(values.At(2)->IdDictDataType(), 11);
        QCOMPARE(values.At(3)->IdKind(), 301);
        QCOMPARE(values.At(4)->Name(), u"Remark"_qs);
        // Filling the objects from the database must not count as an edit, or a later save would
        // write them again.
        for (const TWeightingAttribTypeValue *value : values) {
            QVERIFY(!value->IsModified());
            QCOMPARE(value->IdWeightingType(), 301);
        }
    }
};

// The Q_OBJECT class is defined in this source file, so its moc code has to be included after it,
// below.
QTEST_MAIN(TestManagerWeightingList)
#include "TestManagerWeightingList.moc"
