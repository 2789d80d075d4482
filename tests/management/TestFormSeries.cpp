/*
 * Runs the series window on three series inserted by init: a built-in one, one of the signed-in
 * user and one of a second user. Actions and cell edits go through the window, and results are
 * read from the manager's data source, the database, the message log and the frame's
 * notifications. The static receipt printer is replaced by a recorder for the length of each test
 * and put back in cleanup, so a preview ends as an entry in a list.
 */
#include "ManagementTestKit.h"
#include "TModelCheck.h"
#include "TTestSession.h"
#include "cDataSourceSeries.h"
#include "cManagerCustomScale.h"
#include "cManagerSeries.h"
#include "frmSeries.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uMessageKeys.h"

#include <QAction>
#include <QTest>

namespace {

constexpr int OtherUser = 301;

} // namespace

// The series window: the edit guard by level, author and built-in rows, the name filter, saving with the broadcast,
// the close query with an unnamed series and the preview of a series receipt.
class TestFormSeries : public TManagementWindowTest
{
    Q_OBJECT

    QList<QList<int>> m_printed;
    // Holds the printer found at the start of a test, so cleanup can restore it.
    TManagerCustomScale::TReceiptPrinter m_printer;

    // A failing statement marks the test as failed and shows the SQL, but the check returns only
    // from this helper; the calling function carries on with its next line.
    void Exec(const QString &sql, const QVariantList &values = {})
    {
        QVERIFY2(m_session->Exec(sql, values), qPrintable(m_session->Failure() + u" in "_qs + sql));
    }

    // Call it after the test's own rows are inserted, as preview does with its weighings.
    TFormSeries *Open()
    {
        TFormSeries *window = TFormSeries::Instance();
        window->show();
        CheckModels({window->gridSeriesTableView->SourceModel()});
        return window;
    }

    // Searches the data source, so the result is a source row that ignores the name filter; -1
    // means not found.
    int RowOf(const QString &name)
    {
        const TDataSourceSeries *source = TManagerSeries::Instance()->DataSource;
        for (int row = 0; row < source->GetRecordCount(); ++row)
            if (source->GetItem(row)->Name() == name)
                return row;
        return -1;
    }

private slots:
    void init()
    {
        QVERIFY2(StartWindows(), qPrintable(m_session->Error()));
        Exec(u"insert into USERS (ID, FIRST_NAME, SURNAME, LOGIN) values (301, 'Adam', 'Bak', 'adam')"_qs);
        // "Built-in" and "Own" have the same author and differ in id, 5 against 301, so it is the
        // id that marks a series as built-in.
        Exec(u"insert into WEIGHT_SERIES (ID, NAME, IS_ACTIVE, ID_AUTHOR) values (5, 'Built-in', 1, 1)"_qs);
        Exec(u"insert into WEIGHT_SERIES (ID, NAME, IS_ACTIVE, ID_AUTHOR) values (301, 'Own', 1, 1)"_qs);
        Exec(u"insert into WEIGHT_SERIES (ID, NAME, IS_ACTIVE, ID_AUTHOR) values (302, 'Other', 0, 301)"_qs);
        m_printed.clear();
        // Saved before it is overwritten; in the other order the original would be lost.
        m_printer = TManagerCustomScale::ReceiptPrinter;
        // The recorder captures this object while sitting in a static, so it must be removed
        // before the object goes. The flags are stored as 0 or 1 to fit one list with the id.
        TManagerCustomScale::ReceiptPrinter = [this](int id, bool isSeries, bool direct) {
            m_printed << QList<int>{id, int(isSeries), int(direct)};
        };
    }
    void cleanup()
    {
        TManagerCustomScale::ReceiptPrinter = m_printer;
        if (TFormSeries::Exists())
            TFormSeries::Instance()->CloseWithoutQuery();
        StopWindows();
    }

    // Level 9 is limited to the user's own series and level 10 lifts that limit, but "Built-in"
    // stays locked at both although user 1 is its author.
    void guard_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("series");
        QTest::addColumn<bool>("editable");
        QTest::newRow("8 own") << 8 << "Own" << false;
        QTest::newRow("9 own") << 9 << "Own" << true;
        QTest::newRow("9 other") << 9 << "Other" << false;
        QTest::newRow("9 built-in") << 9 << "Built-in" << false;
        QTest::newRow("10 other") << 10 << "Other" << true;
        QTest::newRow("10 built-in") << 10 << "Built-in" << false;
    }
    void guard()
    {
        QFETCH(int, level);
        QFETCH(QString, series);
        QFETCH(bool, editable);
        m_session->Access.Levels.insert(RightMeasurementSeries, level);
        TFormSeries *window = Open();
        const int row = RowOf(series);
        QVERIFY(row >= 0);
        for (int column : {SeriesColName, SeriesColIsEnabled})
            QCOMPARE(Editable(window->gridSeriesTableView, row, column), editable);
        // The creation date is locked at every level, even in a row whose name may be edited.
        QVERIFY(!Editable(window->gridSeriesTableView, row, SeriesColCreationDate));
        for (QAction *action : {window->actSeriesAdd, window->actSeriesDel, window->actSeriesSave})
            QCOMPARE(action->isEnabled(), level > 8);
        // Printing changes nothing, so it is available at level 8 too.
        QVERIFY(window->actSeriesPrint->isEnabled());
    }

    // A name typed without a leading "%" searches inside the names; one with it stays as typed.
    void nameFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("shown");
        // "th" becomes "%th%" and finds "Other". "%n" gets no closing "%", so it matches only
        // names that end in n: "Own" and "Built-in".
        QTest::newRow("inside") << "th"
                                << "%th%" << QStringList{u"Other"_qs};
        QTest::newRow("as typed") << "%n"
                                  << "%n" << QStringList{u"Own"_qs, u"Built-in"_qs};
    }
    void nameFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pattern);
        QFETCH(QStringList, shown);
        TFormSeries *window = Open();
        window->gridSeriesTableView->FilterRow()->SetFilterText(SeriesColName, typed);
        QCOMPARE(window->gridSeriesTableView->Proxy()->ColumnPattern(SeriesColName), pattern);
        QStringList names;
        // This is the view's filtered model, so its row count covers just the rows that pass the
        // pattern.
        const QAbstractItemModel *model = window->gridSeriesTableView->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, SeriesColName).data().toString();
        // Both lists are sorted because the test is about which names appear, not in what order.
        names.sort();
        shown.sort();
        QCOMPARE(names, shown);
    }

    // Renaming and saving: the notice, the name stored, the broadcast to the series windows.
    void saveBroadcasts()
    {
        TFormSeries *window = Open();
        Set(window->gridSeriesTableView, RowOf(u"Own"_qs), SeriesColName, u"Renamed"_qs);
        window->actSeriesSave->trigger();
        QCOMPARE(m_session->Scalar(u"select NAME from WEIGHT_SERIES where ID = 301"_qs).toString(), u"Renamed"_qs);
        // Exactly one notification is expected, carrying the window's class name.
        QCOMPARE(m_frame->Notified, QStringList{u"TFormSeries"_qs});
        QVERIFY(!TManagerSeries::Instance()->IsModified());
        QVERIFY(RowOf(u"Renamed"_qs) >= 0);
    }

    // Closing with an unnamed new series and answering yes: the warning, the window stays on that row; answering no
    // closes without saving.
    void closeWithUnnamedSeries()
    {
        TFormSeries *window = Open();
        // Counted before the add, so the end of the test can show that the unnamed series never
        // reached the table.
        const int before = m_session->Scalar(u"select count(*) from WEIGHT_SERIES"_qs).toInt();
        window->actSeriesAdd->trigger();
        const int added = window->gridSeriesTableView->CurrentSourceRow();
        QCOMPARE(TManagerSeries::Instance()->DataSource->GetItem(added)->Name(), QString());
        // Yes starts a save, which the empty name stops; hence the question comes first in the log
        // and the warning second.
        m_log->Answer = TFormAppMessages::ResultYes;
        window->close();
        DeleteLater();
        QCOMPARE(m_log->Take(),
                 (QStringList{TMessageLog::Of(TAppMessageKind::Question, strtxtModyficationQuestion),
                              TMessageLog::Of(TAppMessageKind::Warning, strtxtManagerWeightingSeries001)}));
        QVERIFY(TFormSeries::Exists());
        // The window must return to the row that needs a name, so the user can complete it.
        QCOMPARE(window->gridSeriesTableView->CurrentSourceRow(), added);

        m_log->Answer = TFormAppMessages::ResultNo;
        window->close();
        DeleteLater();
        QVERIFY(!TFormSeries::Exists());
        QCOMPARE(m_session->Scalar(u"select count(*) from WEIGHT_SERIES"_qs).toInt(), before);
    }

    // The preview: nothing for a series without weighings, else the receipt of its first weighing as a series
    // receipt in the preview.
    void preview()
    {
        Exec(u"insert into SCALES (ID, NAME) values (301, 'Wjazd')"_qs);
        // Weighing 312 is inserted first but dated 12:00, and 311 follows with 11:00. The expected
        // 311 is therefore the earliest weighing and not the first one inserted.
        for (int id : {312, 311})
            Exec(u"insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, VALUE_NET, ID_SERIES, CREATION_DATE) values "
                 "(?, ?, 301, 10, 301, ?)"_qs,
                 {id, QString::number(id), QDateTime(QDate(2026, 1, 15), QTime(id - 300, 0))});
        TFormSeries *window = Open();
        // "Other" has no weighings, so the print action must not call the printer at all.
        Pick(window->gridSeriesTableView, RowOf(u"Other"_qs));
        window->actSeriesPrint->trigger();
        QVERIFY(m_printed.isEmpty());
        Pick(window->gridSeriesTableView, RowOf(u"Own"_qs));
        window->actSeriesPrint->trigger();
        // One call is expected: weighing 311, with the series flag set and direct printing off,
        // which means a preview.
        QCOMPARE(m_printed, (QList<QList<int>>{{311, 1, 0}}));
    }
};

QTEST_MAIN(TestFormSeries)
#include "TestFormSeries.moc"
