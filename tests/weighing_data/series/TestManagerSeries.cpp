/*
 * Drives the series manager as the series window would and checks the outcome in its list, its
 * result record and the WEIGHT_SERIES table. A typical test inserts rows by SQL, calls Open to
 * load them, edits cells through the grid source and then saves. The manager is one shared
 * instance that outlives the single test, while the database session is renewed by init, so the
 * list has to be loaded again before it is used. Access levels are set on the session, usually
 * after loading.
 */
#include "TTestSession.h"
#include "cDataSourceSeries.h"
#include "cItemWeighingSeries.h"
#include "cManagerSeries.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <memory>

namespace {

TManagerSeries *Series()
{
    return TManagerSeries::Instance();
}

} // namespace

// The series list manager and its grid source on a fresh database: the rules of the series window (rights, built-in
// rows, validation) and saving the list as edited in place.
class TestManagerSeries : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    // Watches the manager's grid source during the whole test, so a wrong model signal fails the
    // test that caused it.
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    void Insert(int id, const QString &name, int author)
    {
        // Author 0 is stored as null, which is what marks a series as built in for the tests
        // below.
        QVERIFY2(m_session->Exec(u"insert into WEIGHT_SERIES (ID, NAME, ID_AUTHOR) values (?, ?, ?)"_qs,
                                 {id, name, author == 0 ? QVariant() : QVariant(author)}),
                 qPrintable(m_session->Failure()));
    }

    int Count(const QString &sql) { return m_session->Scalar(sql).toInt(); }

    TDataSourceSeries *Open()
    {
        // Forces a new read. Without the flag the shared manager could go on with the list of an
        // earlier test, or with unsaved edits.
        Series()->NeedsLoad = true;
        return Series()->GetDataSource();
    }

    // Tests look rows up by id instead of relying on the order in which the list was loaded. An id
    // not in the list gives -1.
    int RowOf(int id)
    {
        for (int row = 0; row < Series()->SeriesList.Count(); ++row)
            if (Series()->SeriesList.At(row)->Id() == id)
                return row;
        return -1;
    }

private slots:
    void init()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        // User 301 is the other author, to whom the "Others" series belong.
        QVERIFY(m_session->Exec(u"insert into USERS (ID, FIRST_NAME, SURNAME, LOGIN, IS_ENABLED) "
                                "values (301, 'Other', 'User', 'other', 1)"_qs));
        m_tester = std::make_unique<QAbstractItemModelTester>(Series()->DataSource,
                                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void cleanup()
    {
        // The tester goes first, before the session behind the data it watches.
        m_tester.reset();
        m_session.reset();
    }

    // A new series needs a name unless it is deleted before the save.
    void aBlankNewNameFails()
    {
        Open();
        TResultRec result;
        Series()->AddSeries(result);
        QVERIFY(result.Ok);
        // AddSeries returns the row of the new series in Code. It is kept in a variable because
        // the following calls write to the same result.
        const int row = result.Code;
        // Three blanks count as no name, so the save must fail and give back this row and the
        // message.
        Series()->DataSource->SetValue(row, SeriesColName, u"   "_qs);
        Series()->Save(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, row);
        QCOMPARE(result.Message, QString(strtxtManagerWeightingSeries001));
        // Once marked as deleted, the unsaved series no longer needs a name. The save succeeds and
        // inserts nothing, so the table stays empty.
        Series()->DeleteSeries(row, result);
        QVERIFY(result.Ok);
        Series()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(u"select count(*) from WEIGHT_SERIES"_qs), 0);
    }

    // Adding, editing and saving; the list is saved as edited, and a reload shows it.
    void addRenameAndSave()
    {
        Insert(901, u"Gravel"_qs, 1);
        Open();
        QCOMPARE(Series()->SeriesList.Count(), 1);
        TResultRec result;
        Series()->AddSeries(result);
        QCOMPARE(Series()->DataSource->GetValue(result.Code, SeriesColIsEnabled).toBool(), true);
        Series()->DataSource->SetValue(result.Code, SeriesColName, u"Sand"_qs);
        // Changes a loaded row next to the new one, so a single save has to do both an insert and
        // an update: Sand stays active and 901 becomes inactive.
        Series()->DataSource->SetValue(RowOf(901), SeriesColIsEnabled, false);
        QVERIFY(Series()->IsModified());
        Series()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(u"select count(*) from WEIGHT_SERIES where IS_ACTIVE = 1"_qs), 1);
        QCOMPARE(Count(u"select IS_ACTIVE from WEIGHT_SERIES where ID = 901"_qs), 0);
        Open();
        // The reload lists both series, so the inactive one is not left out, and it clears the
        // modified state.
        QCOMPARE(Series()->SeriesList.Count(), 2);
        QVERIFY(!Series()->IsModified());
    }

    // Deleting: another user's series needs full access; a built-in one is left alone; outside the list is asked
    // for a row.
    void deleting()
    {
        Insert(200, u"Built in"_qs, 0);
        Insert(301, u"Others"_qs, 301);
        Open();
        m_session->Access.Levels[RightMeasurementSeries] = AccessOwnLevel;
        TResultRec result;
        Series()->DeleteSeries(RowOf(301), result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, RowOf(301));
        QCOMPARE(result.Message, QString(strtxtManagerAccessGroup004));
        QVERIFY(!Series()->SeriesList.At(RowOf(301))->IsDeleted());
        // For a built-in series the result is Ok although nothing is deleted. A caller that needs
        // to know has to look at IsDeleted.
        Series()->DeleteSeries(RowOf(200), result);
        QVERIFY(result.Ok);
        QVERIFY(!Series()->SeriesList.At(RowOf(200))->IsDeleted());
        // The list has two rows, so 5 lies outside it.
        Series()->DeleteSeries(5, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, QString(strtxtDeleteMessage001));
    }

    // Cell writes through the grid source: nulls give the empty value of the column; a name that differs only by
    // blanks changes nothing.
    void columnWrites_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<bool>("modified");
        QTest::newRow("id null") << int(SeriesColId) << QVariant() << QVariant(0) << true;
        QTest::newRow("name trimmed same")
            << int(SeriesColName) << QVariant(u" Gravel "_qs) << QVariant(u"Gravel"_qs) << false;
        // Blanks are ignored when names are compared but kept when a new one is stored: " Gravel "
        // changes nothing, while "Sand " is kept with its trailing blank.
        QTest::newRow("name new") << int(SeriesColName) << QVariant(u"Sand "_qs) << QVariant(u"Sand "_qs) << true;
        QTest::newRow("name null") << int(SeriesColName) << QVariant() << QVariant(QString()) << true;
        QTest::newRow("enabled null") << int(SeriesColIsEnabled) << QVariant() << QVariant(false) << true;
        QTest::newRow("creation null") << int(SeriesColCreationDate) << QVariant() << QVariant(QDateTime()) << false;
        QTest::newRow("modified null") << int(SeriesColIsModified) << QVariant() << QVariant(false) << false;
        QTest::newRow("deleted") << int(SeriesColIsDeleted) << QVariant(true) << QVariant(true) << true;
        // The author goes from 1 to 0 and yet the item does not count as modified.
        QTest::newRow("author null") << int(SeriesColIdAuthor) << QVariant() << QVariant(0) << false;
    }
    void columnWrites()
    {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        QFETCH(bool, modified);
        Insert(301, u"Gravel"_qs, 1);
        TDataSourceSeries *source = Open();
        source->SetValue(0, column, value);
        QCOMPARE(source->GetValue(0, column), expected);
        QCOMPARE(Series()->SeriesList.At(0)->IsModified(), modified);
        // The source reports a change after each of these writes, even where the item itself stays
        // unmodified, so the two flags are not interchangeable.
        QVERIFY(source->Modified());
        source->SetValue(7, SeriesColName, u"x"_qs); // outside the list: ignored
    }

    // View level refuses adding and saving; a save without changes writes nothing and is Ok at any level.
    void viewLevelRefusesChanges()
    {
        Insert(301, u"Gravel"_qs, 1);
        Open();
        m_session->Access.Levels[RightMeasurementSeries] = AccessViewLevel;
        TResultRec result;
        Series()->Save(result);
        QVERIFY(result.Ok);
        Series()->AddSeries(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, QString(strtxtManagerAccessGroup006));
        QCOMPARE(Series()->SeriesList.Count(), 1);
        // The grid source accepts the edit at view level; the right is checked by Save. The table
        // must therefore still hold "Gravel" afterwards.
        Series()->DataSource->SetValue(0, SeriesColName, u"Sand"_qs);
        Series()->Save(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, QString(strtxtManagerAccessGroup006));
        QCOMPARE(m_session->Scalar(u"select NAME from WEIGHT_SERIES where ID = 301"_qs).toString(), u"Gravel"_qs);
    }

    // A changed row the user may not change is refused with its row: a built-in one, or another user's at own level.
    void changedRowsTheUserMayNotChange()
    {
        Insert(200, u"Built in"_qs, 0);
        Insert(301, u"Others"_qs, 301);
        Open();
        TResultRec result;
        // This part runs before the level is lowered: a built-in series is refused because it has
        // no author, not because of the own level.
        Series()->DataSource->SetValue(RowOf(200), SeriesColName, u"Renamed"_qs);
        Series()->Save(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, RowOf(200));
        QCOMPARE(result.Message, QString(strtxtManagerAccessGroup006));
        // Drops the refused edit of row 200. If it stayed in the list, the next save could stop at
        // that row and not at 301.
        Open();
        m_session->Access.Levels[RightMeasurementSeries] = AccessOwnLevel;
        Series()->DataSource->SetValue(RowOf(301), SeriesColName, u"Renamed"_qs);
        Series()->Save(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, RowOf(301));
        // Covers both refused saves, since both tried to write the same name.
        QCOMPARE(Count(u"select count(*) from WEIGHT_SERIES where NAME = 'Renamed'"_qs), 0);
    }
};

QTEST_MAIN(TestManagerSeries)
#include "TestManagerSeries.moc"
