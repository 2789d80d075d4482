/*
 * Drives the weighings list window through the actions its user would take, on a database session
 * filled per test and under a clock the tests move by hand, then checks what reaches the screen,
 * the database and the saved files. A window test inserts its rows first, opens the window, sets
 * its edits or focus, runs an action and reads the model, tree, chart or file back; a few tests
 * use a manager, model or helper function directly. Messages go to a responder that records their
 * texts and returns a prepared answer, and file choosers are replaced or operated from a timer, so
 * nothing waits for a person. The set-up and the clean-up around each data row have a fixed order,
 * because the window, the managers, the session and the clock depend on one another.
 */
#include "ManagementTestKit.h"
#include "TManualClock.h"
#include "TModelCheck.h"
#include "TTestSession.h"
#include "TTestSpreadsheet.h"
#include "cItemReports.h"
#include "cItemWeighting.h"
#include "cManagerChartWeightingList.h"
#include "cManagerPhotoWeightingList.h"
#include "cManagerReports.h"
#include "cManagerScales.h"
#include "cManagerWeightVSTDetail.h"
#include "cManagerWeightingList.h"
#include "dmLang.h"
#include "frmAppMessages.h"
#include "frmWeightingList.h"
#include "uChartTools.h"
#include "uDateTimeEditEx.h"
#include "uFormatMessage.h"
#include "uGridExport.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uGridView.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uNoDataText.h"
#include "uPhotoCardModel.h"
#include "uSaveFileDialog.h"
#include "uTimer.h"
#include "uWeightingListModel.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QListView>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QScopeGuard>
#include <QSlider>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QValueAxis>

#include <memory>

namespace {

// The fixtures count their relative dates from this instant and init starts the clock at it, so
// results can be worked out by hand: the window's default range becomes 10 January 10:00 to 16
// January 10:00.
const QDateTime Now(QDate(2026, 1, 15), QTime(10, 0));

// Reads the display texts of one column from the rows the model reports at the moment, top to
// bottom. It does not fetch further rows itself, so for a list read in batches the result covers
// the loaded part. Comparing the returned list checks the content, the order and the count
// together.
QStringList Column(const QAbstractItemModel *model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

// The line of the attribute of that caption in the detail tree's "Attributes" group; null without one.
QTreeWidgetItem *AttributeLine(QTreeWidget *tree, const QString &caption)
{
    // The weighing's own lines are the first group and the attributes the second. With fewer than
    // two groups topLevelItem returns null, and the loop condition then ends the search before the
    // pointer is used.
    QTreeWidgetItem *group = tree->topLevelItem(1);
    for (int i = 0; group && i < group->childCount(); ++i)
        if (group->child(i)->text(0) == caption)
            return group->child(i);
    return nullptr;
}

// Gives the file's text without its UTF-8 byte order mark, which fromUtf8 drops; a test of the
// mark has to read the raw bytes. A file that can't be opened gives the marker "<missing>", so
// "nothing was written" differs from "an empty file was written", which gives an empty string.
QString ReadAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

} // namespace

// The weighings list window on a fixture: the date and search checks, the filter row and sort run in the query,
// row styles and weight formats, deleting under the rights, the detail tree after the focus rests and the list
// saved as CSV and TXT.
class TestWeightingList : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    // The delay before the details load runs on this clock, so a test moves it with Advance
    // instead of waiting in real time.
    std::unique_ptr<TManualClock> m_clock;
    // Checks that the list's model keeps Qt's model rules while the test works on it, and reports
    // a breach as a test failure. It has to go before the window whose model it watches.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    // The texts given to the message responder since the last clear, in order. Tests compare the
    // whole list, so an unexpected extra message fails them as well.
    QStringList m_messages;
    // The responder reads this when a message arrives, not when it is installed, so a test may
    // change the answer at any time before the action that asks.
    int m_answer = TFormAppMessages::ResultYes;
    QString m_settings;

    // Runs one statement of the fixture and reports the SQL with the failure. QVERIFY2 returns
    // from this helper alone: the test is marked as failed, but the calling function continues
    // with its next line.
    void Exec(const QString &sql, const QVariantList &values = {})
    {
        QVERIFY2(m_session->Exec(sql, values), qPrintable(m_session->Failure() + u" in "_qs + sql));
    }

    // A weighing of scale 301 (Accuracy 3) unless another scale is given.
    void Weighing(int id, const QString &nbr, const QDateTime &created, double gross, int author = 1, int scale = 301,
                  bool deleted = false, const QDateTime &edited = {})
    {
        // The values bind by position, and gross is bound twice because net equals gross at a tare
        // of 0. A scale or author of 0 is stored as a typed null, which gives a weighing without a
        // scale or without an author. Without an edit date the creation date is stored there too,
        // so the row does not count as modified. The weighing type is fixed at 1, which the tests
        // of the type criterion rely on when they ask for type 2 and expect nothing.
        Exec(
            u"insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, CREATION_DATE, EDIT_DATE, "
            "IS_DELETED, VALUE_GROSS, VALUE_TARE, VALUE_NET, ID_AUTHOR, ID_UNIT) values (?, ?, ?, 1, ?, ?, ?, ?, 0, ?, "
            "?, 23)"_qs,
            {id, nbr, scale > 0 ? QVariant(scale) : QVariant(QMetaType(QMetaType::Int)), created,
             edited.isValid() ? edited : created, deleted ? 1 : 0, gross, gross,
             author > 0 ? QVariant(author) : QVariant(QMetaType(QMetaType::Int))});
    }

    // Qt 6.4's tester fetches more rows while it still checks a reset, so the tests of fetching in batches attach
    // it after the query is open (watch false).
    TFormWeightingList *Window(bool watch = true)
    {
        // The window is a single instance, so further calls within a test return the same one.
        TFormWeightingList *window = TFormWeightingList::Instance();
        // One tester per window is enough. A test that deletes the window and opens another must
        // reset m_tester first, or the new model would go unwatched.
        if (watch && !m_tester)
            m_tester = std::make_unique<QAbstractItemModelTester>(
                window->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        return window;
    }

    // The window opened on the fixture's range.
    TFormWeightingList *Opened(bool watch = true)
    {
        // Rows have to be inserted before this call: the list is read while the window opens, and
        // tests compare it without a refresh. The tester is attached before show, so it also sees
        // the first load.
        TFormWeightingList *window = Window(watch);
        window->show();
        return window;
    }

private slots:
    // Runs before each test function and before each row of its data, so every row starts with a
    // new session, clock and settings file.
    void init()
    {
        FailOnForeignEditors();
        // The clock comes before the session and cleanup releases it after the session, so the
        // fixed time holds for as long as the session lives.
        m_clock = std::make_unique<TManualClock>(Now);
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        // Paths are joined here and in the tests by plain concatenation, which needs Path() to end
        // in a separator.
        m_settings = m_session->Data->Path() + QStringLiteral("settings.kdx");
        QFile file(m_settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Only scale 301 gets an accuracy, so 12.5 shows there as "12.500". Scale 302 exists in
        // the database without settings, and its weights are expected without decimals: 12.5 shows
        // as "13".
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION><SCALES><ID_301><IS_ACTIVE>1</IS_ACTIVE>"
                   "<ACCURACY>3</ACCURACY></ID_301></SCALES></CONFIGURATION>\n");
        file.close();
        // The file is closed by now, so its content is complete on disk when the manager is given
        // the path.
        TManagerScales::Instance()->SetSettingsFile(m_settings);
        Exec(u"insert into SCALES (ID, NAME) values (301, 'Wjazd')"_qs);
        Exec(u"insert into SCALES (ID, NAME) values (302, 'Zniesiona')"_qs);
        // The grid shows authors with the surname first, "Zielinska Anna" and "Bak Adam". Author
        // 1, whom Weighing uses by default, comes with the session's own data and shows as
        // "Administrator System".
        Exec(u"insert into USERS (ID, FIRST_NAME, SURNAME, LOGIN) values (301, 'Anna', 'Zielinska', 'anna')"_qs);
        Exec(u"insert into USERS (ID, FIRST_NAME, SURNAME, LOGIN) values (302, 'Adam', 'Bak', 'adam')"_qs);
        m_messages.clear();
        m_answer = TFormAppMessages::ResultYes;
        // The responder takes the place of the message window, which would otherwise stop the
        // test. It captures this object, and cleanup removes it again.
        SetAppMessageResponder([this](TAppMessageKind, const QString &text) {
            m_messages << text;
            return m_answer;
        });
        // The opener is static and outlives a window. A test that fails or ends without clearing
        // it would leave a callback that may refer to its local variables, so each test starts
        // without one.
        TFormWeightingList::WeighingOpener = {};
    }

    // Runs after a failed test too, so nothing here may rely on how far the test got. The order
    // goes from user to used: the tester before the window, the window before the managers it
    // shows, and the session and the clock last.
    void cleanup()
    {
        m_tester.reset();
        delete TFormWeightingList::Existing();
        SetListPathChooser({});
        ChartTools::SetChartPathChooser({});
        // These managers are shared instances that keep their criteria, such as a chosen scale of
        // 302. Freeing them lets the next test start from fresh criteria.
        FreeManagerChartWeightingList();
        FreeManagerPhotoWeightingList();
        FreeManagerReports();
        SetAppMessageResponder({});
        m_session.reset();
        m_clock.reset();
    }

    // The window opens on now - 5 days to now + 1 day with "Include dates" ticked and the number edit off; rows
    // outside the range stay out.
    void opensOnTheBarsRange()
    {
        // Number 1 lies on 9 January, a day before the range starts. Number 2 lies on 11 January,
        // and number 3 lies an hour after the present, which the extra day at the end of the range
        // still covers.
        Weighing(301, u"1"_qs, Now.addDays(-6), 1);
        Weighing(302, u"2"_qs, Now.addDays(-4), 2);
        Weighing(303, u"3"_qs, Now.addSecs(3600), 3);
        TFormWeightingList *window = Opened();
        QCOMPARE(window->deDateStart->Value(), Now.addDays(-5));
        QCOMPARE(window->deDateStop->Value(), Now.addDays(1));
        QVERIFY(window->chBoxSearchWithDates->isChecked());
        QVERIFY(!window->teSearchWeightNbr->isEnabled());
        // Without a sort the newest weighing comes first.
        QCOMPARE(Column(window->Model(), TWeightingListModel::ColumnNbr), (QStringList{u"3"_qs, u"2"_qs}));
        QCOMPARE(window->Model()->headerData(TWeightingListModel::ColumnValueGross, Qt::Horizontal).toString(),
                 u"Gross"_qs);
    }

    // An invalid QDateTime stands for an emptied date edit. The last two columns are the expected
    // result: a warning, or no warning and the numbers listed. The rows are compared only when no
    // warning is expected.
    void checksDatesAndSearch_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("stop");
        QTest::addColumn<bool>("search");
        QTest::addColumn<bool>("withNumber");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withDates");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QStringList>("rows");
        // Both weighings of the test lie on this day: "12" at 12:00 and "112" at 14:00.
        const QDateTime day(QDate(2026, 1, 10), QTime(12, 0));
        QTest::newRow("from after to") << day.addDays(1) << day << false << false << u""_qs << u""_qs << true
                                       << strtxtFormWeightingList002 << QStringList{};
        QTest::newRow("from with empty to") << day << QDateTime() << false << false << u""_qs << u""_qs << true
                                            << strtxtFormWeightingList002 << QStringList{};
        // An empty start leaves the range open at that end, while an empty end next to a filled
        // start counts as a wrong range. With the end at 11 January 12:00 both weighings are
        // listed, the later one first.
        QTest::newRow("empty from loads") << QDateTime() << day.addDays(1) << false << false << u""_qs << u""_qs << true
                                          << QString() << QStringList{u"112"_qs, u"12"_qs};
        // The text "1" would find both weighings, but a ticked number field left empty is refused
        // all the same.
        QTest::newRow("number ticked, empty") << QDateTime() << QDateTime() << true << true << u""_qs << u"1"_qs << true
                                              << strtxtFormWeightingList014 << QStringList{};
        // Text made of spaces counts as no text.
        QTest::newRow("no text") << QDateTime() << QDateTime() << true << false << u""_qs << u"  "_qs << true
                                 << strtxtFormWeightingList015 << QStringList{};
        // The dates are the wrong way round here and must cause no warning, since they take no
        // part in the search. The number is matched as a whole, so "12" does not bring "112".
        QTest::newRow("dates off ignores them") << day.addDays(1) << day << true << true << u"12"_qs << u""_qs << false
                                                << QString() << QStringList{u"12"_qs};
        // The text "1" occurs in both numbers, and the range of 11:00 to 13:00 keeps "112" of
        // 14:00 out, so text and dates have to hold together.
        QTest::newRow("search within dates") << day.addSecs(-3600) << day.addSecs(3600) << true << false << u""_qs
                                             << u"1"_qs << true << QString() << QStringList{u"12"_qs};
    }
    void checksDatesAndSearch()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, stop);
        QFETCH(bool, search);
        QFETCH(bool, withNumber);
        QFETCH(QString, number);
        QFETCH(QString, text);
        QFETCH(bool, withDates);
        QFETCH(QString, warning);
        QFETCH(QStringList, rows);
        Weighing(301, u"12"_qs, QDateTime(QDate(2026, 1, 10), QTime(12, 0)), 1);
        Weighing(302, u"112"_qs, QDateTime(QDate(2026, 1, 10), QTime(14, 0)), 1);
        TFormWeightingList *window = Opened();
        // The edits are set after opening, because the window fills in its own range when it
        // opens.
        window->deDateStart->SetValue(start);
        window->deDateStop->SetValue(stop);
        window->chBoxSearchWeightNbr->setChecked(withNumber);
        window->teSearchWeightNbr->setText(number);
        window->edtSearchText->setText(text);
        window->chBoxSearchWithDates->setChecked(withDates);
        // Drops whatever was reported up to here, so the comparison below covers the action alone.
        m_messages.clear();
        if (search)
            window->actSearchAdvancedExecute();
        else
            window->actElemRefreshExecute();
        QCOMPARE(m_messages, warning.isEmpty() ? QStringList{} : QStringList{warning});
        // A wrong range also moves the focus to the start date. That edit is made of inner
        // widgets, so the focus may rest on one of its children, which the ancestor check accepts.
        if (warning == strtxtFormWeightingList002) {
            QWidget *focused = window->focusWidget();
            QVERIFY(focused == window->deDateStart || window->deDateStart->isAncestorOf(focused));
        }
        if (warning.isEmpty())
            QCOMPARE(Column(window->Model(), TWeightingListModel::ColumnNbr), rows);
    }

    // The filter row and the header's sort run in the query over the whole range, and a refresh drops both.
    void filtersAndSortsInTheQuery()
    {
        // The four weighings lie on 12 January 08:00, 13 January 08:00 and 08:01, and 14 January
        // 08:00. Values and authors follow other orders than the dates, so each sort below gives a
        // sequence of its own. The apostrophe in the last number shows that filter text can't
        // break the query.
        const QDateTime day(QDate(2026, 1, 12), QTime(8, 0));
        Weighing(301, u"12"_qs, day, 30, 301);
        Weighing(302, u"212"_qs, day.addDays(1), 10, 302);
        Weighing(303, u"5"_qs, day.addDays(1).addSecs(60), 20, 1);
        Weighing(304, u"O'12"_qs, day.addDays(2), 40, 302);
        TFormWeightingList *window = Opened();
        TGridFilterRow *filterRow = window->gridWeightings->FilterRow();
        auto numbers = [window] { return Column(window->Model(), TWeightingListModel::ColumnNbr); };

        // Text without a wildcard is searched anywhere in the value: the cell turns "12" into
        // "%12%", which finds "12", "212" and "O'12" but not "5".
        filterRow->SetFilterText(TWeightingListModel::ColumnNbr, u"12"_qs);
        QCOMPARE(qobject_cast<QLineEdit *>(filterRow->FilterCell(TWeightingListModel::ColumnNbr))->text(), u"%12%"_qs);
        QCOMPARE(numbers(), (QStringList{u"O'12"_qs, u"212"_qs, u"12"_qs}));
        // Text that already holds a wildcard is taken as typed. "%12" asks for numbers that end in
        // 12, which the same three do.
        filterRow->SetFilterText(TWeightingListModel::ColumnNbr, u"%12"_qs);
        QCOMPARE(numbers(), (QStringList{u"O'12"_qs, u"212"_qs, u"12"_qs}));
        // A small "o" finds the capital "O", so the case of letters does not count, and the
        // apostrophe is matched as an ordinary character.
        filterRow->SetFilterText(TWeightingListModel::ColumnNbr, u"o'"_qs);
        QCOMPARE(numbers(), (QStringList{u"O'12"_qs}));
        // Emptied so that the date filter below is checked by itself.
        filterRow->SetFilterText(TWeightingListModel::ColumnNbr, QString());

        // A date without a time covers the whole day, so both weighings of 13 January match, at
        // 08:00 and at 08:01.
        filterRow->SetFilterText(TWeightingListModel::ColumnDate, QDate(2026, 1, 13).toString(u"yyyy-MM-dd"_qs));
        QCOMPARE(numbers(), (QStringList{u"5"_qs, u"212"_qs}));
        // The short date of the workstation's language as the grid shows it, the German one with a two-digit year.
        for (const QLocale &locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Polish)}) {
            // A default-constructed QLocale is a copy of the current default, so it has to be
            // taken before setDefault changes it.
            const QLocale saved;
            QLocale::setDefault(locale);
            filterRow->SetFilterText(TWeightingListModel::ColumnDate,
                                     locale.toString(QDate(2026, 1, 13), QLocale::ShortFormat));
            // Restored before the comparison, because a failing QCOMPARE leaves the function at
            // once and the changed locale would stay in force for the tests that follow.
            QLocale::setDefault(saved);
            QCOMPARE(numbers(), (QStringList{u"5"_qs, u"212"_qs}));
        }
        filterRow->SetFilterText(TWeightingListModel::ColumnDate, QString());

        auto *authors = qobject_cast<QComboBox *>(filterRow->FilterCell(TWeightingListModel::ColumnAuthor));
        QVERIFY(authors);
        const int bak = authors->findText(u"Bak Adam"_qs);
        // Entry 0 lifts the filter, as the step below shows, so a real author has to stand after
        // it. A name that isn't found gives -1 and fails here too.
        QVERIFY(bak > 0);
        authors->setCurrentIndex(bak);
        // Setting the index from code does not emit activated, which Qt keeps for a choice made by
        // the user, so the test emits it.
        emit authors->activated(bak);
        QCOMPARE(numbers(), (QStringList{u"O'12"_qs, u"212"_qs}));
        authors->setCurrentIndex(0);
        emit authors->activated(0);
        QCOMPARE(numbers().size(), 4);

        // Gross ascending is 10, 20, 30, 40, which puts the numbers in the order 212, 5, 12, O'12,
        // unlike the date order in either direction.
        window->gridWeightings->sortByColumn(TWeightingListModel::ColumnValueGross, Qt::AscendingOrder);
        QCOMPARE(numbers(), (QStringList{u"212"_qs, u"5"_qs, u"12"_qs, u"O'12"_qs}));
        QCOMPARE(Column(window->Model(), TWeightingListModel::ColumnValueGross).first(), u"10.000"_qs);
        // The sort goes by the name shown and not by the author's id: descending ids would put the
        // two rows of 302 before the one of 301.
        window->gridWeightings->sortByColumn(TWeightingListModel::ColumnAuthor, Qt::DescendingOrder);
        QCOMPARE(Column(window->Model(), TWeightingListModel::ColumnAuthor),
                 (QStringList{u"Zielinska Anna"_qs, u"Bak Adam"_qs, u"Bak Adam"_qs, u"Administrator System"_qs}));

        // A filter is set once more on top of the sort, so the refresh has both to drop. All four
        // rows then return with the newest first, and the manager's view, the sort column and the
        // filter cell are empty.
        filterRow->SetFilterText(TWeightingListModel::ColumnNbr, u"12"_qs);
        window->actElemRefreshExecute();
        QCOMPARE(numbers(), (QStringList{u"O'12"_qs, u"5"_qs, u"212"_qs, u"12"_qs}));
        QVERIFY(TManagerWeightingList::Instance()->View().Patterns.isEmpty());
        QVERIFY(TManagerWeightingList::Instance()->View().SortColumn.isEmpty());
        QVERIFY(qobject_cast<QLineEdit *>(filterRow->FilterCell(TWeightingListModel::ColumnNbr))->text().isEmpty());
    }

    // Rows of one value keep the date and id order in the column's direction, both ways.
    void sortsTiesByDateAndId()
    {
        // Three weighings share the value 10, and "b" and "c" share the time as well, so only
        // their ids tell them apart. Descending order is the exact reverse of ascending order,
        // ties included: d, a, b, c becomes c, b, a, d.
        const QDateTime day = Now.addDays(-2);
        Weighing(301, u"a"_qs, day, 10);
        Weighing(302, u"b"_qs, day.addSecs(60), 10);
        Weighing(303, u"c"_qs, day.addSecs(60), 10);
        Weighing(304, u"d"_qs, day.addSecs(120), 5);
        TFormWeightingList *window = Opened();
        auto numbers = [window] { return Column(window->Model(), TWeightingListModel::ColumnNbr); };
        window->gridWeightings->sortByColumn(TWeightingListModel::ColumnValueGross, Qt::AscendingOrder);
        QCOMPARE(numbers(), (QStringList{u"d"_qs, u"a"_qs, u"b"_qs, u"c"_qs}));
        window->gridWeightings->sortByColumn(TWeightingListModel::ColumnValueGross, Qt::DescendingOrder);
        QCOMPARE(numbers(), (QStringList{u"c"_qs, u"b"_qs, u"a"_qs, u"d"_qs}));
        window->gridWeightings->sortByColumn(TWeightingListModel::ColumnDate, Qt::AscendingOrder);
        QCOMPARE(numbers(), (QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}));
    }

    // A sorted list of 1,000 rows is still read in batches; the export reads all of them on its own.
    void largeListsStayLazyAndExportWhole()
    {
        // The weighings lie one minute apart, so the oldest is 999 minutes back and all of them
        // fall within the default range. Values repeat from 0 to 96, so the descending sort must
        // begin with "96.000"; a sort of the loaded rows alone could miss that.
        for (int i = 0; i < 1000; ++i)
            Weighing(1000 + i, QString::number(i), Now.addSecs(-60 * i), i % 97);
        TFormWeightingList *window = Opened(false);
        window->gridWeightings->sortByColumn(TWeightingListModel::ColumnValueGross, Qt::DescendingOrder);
        // Checked before a tester is attached, since a tester may fetch rows itself.
        QVERIFY(TManagerWeightingList::Instance()->DataSource->rowCount() < 1000);
        QCOMPARE(window->Model()->index(0, TWeightingListModel::ColumnValueGross).data().toString(), u"96.000"_qs);
        // A local tester, gone at the end of the function and so before cleanup deletes the
        // window.
        QAbstractItemModelTester tester(window->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Counted again after the tester has run its first checks. This number is the reference
        // for the export at the end.
        const int fetched = TManagerWeightingList::Instance()->DataSource->rowCount();
        QVERIFY2(fetched < 1000, qPrintable(QString::number(fetched)));
        QVERIFY(TManagerWeightingList::Instance()->DataSource->canFetchMore());
        const QString path = m_session->Data->Path() + u"list.csv"_qs;
        // The chooser stays installed until cleanup, after this function has returned, so it holds
        // its own copy of the path.
        SetListPathChooser([path](QWidget *, const QString &) { return path; });
        window->actSaveListExecute();
        const QStringList lines = ReadAll(path).split(u"\r\n"_qs, Qt::SkipEmptyParts);
        // One header line and 1,000 weighings.
        QCOMPARE(lines.size(), 1001);
        // The list's own query has not moved, so the export neither used it nor loaded more rows
        // into the grid.
        QCOMPARE(TManagerWeightingList::Instance()->DataSource->rowCount(), fetched);
    }

    // Deleted wins over edited; edited is blue only when the two times differ as shown; weights at the scale's
    // decimals (Accuracy 0 rounds) or "0.####" without a known scale.
    void paintsRowsAndWeights()
    {
        // All three rows have an edit date later than their creation date, and only the second is
        // to be blue: the first is deleted, and the third was edited 200 milliseconds after its
        // creation, which shows as the same second. The newest comes first, so the model's rows 0,
        // 1 and 2 are the weighings 301, 302 and 303.
        Weighing(301, u"1"_qs, Now.addSecs(-100), 12.5, 1, 301, true, Now.addSecs(-50));
        Weighing(302, u"2"_qs, Now.addSecs(-200), 12.5, 1, 302, false, Now.addSecs(-100));
        Weighing(303, u"3"_qs, Now.addSecs(-300), 12.5, 1, 0, false, Now.addSecs(-300).addMSecs(200));
        TFormWeightingList *window = Opened();
        TWeightingListModel *model = window->Model();
        QCOMPARE(model->RowStyleAt(0), TWeightingListModel::StyleDeleted);
        QVERIFY(model->index(0, 1).data(Qt::FontRole).value<QFont>().strikeOut());
        QCOMPARE(model->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(model->RowStyleAt(1), TWeightingListModel::StyleModified);
        QCOMPARE(model->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
        QCOMPARE(model->RowStyleAt(2), TWeightingListModel::StyleNone);
        QCOMPARE(Column(model, TWeightingListModel::ColumnValueGross),
                 (QStringList{u"12.500"_qs, u"13"_qs, u"12.5"_qs}));
        QCOMPARE(Column(model, TWeightingListModel::ColumnScale), (QStringList{u"Wjazd"_qs, u"Zniesiona"_qs, u""_qs}));
        // Decimals of -1 mean that no scale is known. Up to four decimals are then shown and none
        // that are needless: 13 has no point at all, and 0.12345 is rounded to 0.1235.
        QCOMPARE(TWeightingListModel::WeightText(13, -1), u"13"_qs);
        QCOMPARE(TWeightingListModel::WeightText(0.12345, -1), u"0.1235"_qs);
    }

    // An author of 0 is stored as null, and such a weighing may be deleted at the own level like
    // one's own. A foreign one is refused at that level with a message of its own instead of the
    // question. At the full level the question comes for a foreign one too, and the answer "no"
    // leaves it as it was.
    void deletesUnderTheRights_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("author");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("own at 9") << AccessOwnLevel << 1 << TFormAppMessages::ResultYes << strtxtFormWeightingList001
                                  << true;
        QTest::newRow("no author at 9") << AccessOwnLevel << 0 << TFormAppMessages::ResultYes
                                        << strtxtFormWeightingList001 << true;
        QTest::newRow("other's at 9") << AccessOwnLevel << 301 << TFormAppMessages::ResultYes
                                      << strtxtFormWeightingList016 << false;
        QTest::newRow("answer no") << AccessFullLevel << 301 << TFormAppMessages::ResultNo << strtxtFormWeightingList001
                                   << false;
    }
    void deletesUnderTheRights()
    {
        QFETCH(int, level);
        QFETCH(int, author);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(bool, deleted);
        // The level is set before the window opens; the test of the level's effect on the buttons
        // also makes a new window after changing it.
        m_session->Access.Levels.insert(43, level);
        Weighing(301, u"1"_qs, Now.addSecs(-100), 5, author);
        // Twenty days back is outside the default range, so this weighing is listed only while the
        // start date is empty.
        Weighing(302, u"2"_qs, Now.addDays(-20), 5, author);
        TFormWeightingList *window = Opened();
        // A search result is replaced by the bar's range after the delete.
        window->deDateStart->SetValue({});
        window->actElemRefreshExecute();
        // Setting the date alone does not read the list again, so both weighings are still shown.
        // The single row after the delete therefore proves that the list was read anew with the
        // bar's dates.
        window->deDateStart->SetValue(Now.addDays(-5));
        QCOMPARE(window->Model()->rowCount(), 2);
        QVERIFY(window->gridWeightings->FocusSourceRow(0));
        m_answer = answer;
        window->actElemDelExecute();
        QCOMPARE(m_messages, QStringList{message});
        // A delete sets the flag and keeps the record, which is why the row is still listed
        // afterwards in the style of deleted ones. After a refusal or a "no" the flag stays 0.
        QCOMPARE(m_session->Scalar(u"select IS_DELETED from WEIGHTINGS where ID = 301"_qs).toInt(), deleted ? 1 : 0);
        if (deleted) {
            QCOMPARE(window->Model()->rowCount(), 1);
            QCOMPARE(window->Model()->RowStyleAt(0), TWeightingListModel::StyleDeleted);
        }
    }

    // At view level "Edit" and "Delete" stay off; "Edit" needs the viewer's opener and refuses a deleted row.
    void editAndDeleteFollowTheLevel()
    {
        m_session->Access.Levels.insert(43, AccessViewLevel);
        TFormWeightingList *window = Opened();
        QVERIFY(!window->actElemDel->isEnabled());
        QVERIFY(!window->actElemEdit->isEnabled());
        // The tester goes before the window it watches, and Window attaches a new one only when
        // none is held.
        m_tester.reset();
        delete window;
        m_session->Access.Levels.insert(43, AccessFullLevel);
        QList<int> opened;
        TFormWeightingList::WeighingOpener = [&opened](int id) { opened << id; };
        // The deleted weighing is the newer one and so becomes row 0, and the kept one becomes row
        // 1.
        Weighing(301, u"1"_qs, Now.addSecs(-100), 5, 1, 301, true);
        Weighing(302, u"2"_qs, Now.addSecs(-200), 5);
        window = Opened();
        QCOMPARE(window->gridWeightings->CurrentSourceRow(), 0); // the first row is current once the list is read
        QVERIFY(window->actElemEdit->isEnabled());
        QVERIFY(window->gridWeightings->FocusSourceRow(0));
        window->actElemEditExecute();
        QCOMPARE(m_messages, QStringList{strtxtFormWeightingList013});
        QVERIFY(window->gridWeightings->FocusSourceRow(1));
        window->actElemEditExecute();
        // The list holds 302 alone, so the refused attempt on the deleted weighing did not reach
        // the opener either.
        QCOMPARE(opened, QList<int>{302});
        // The callback refers to a local list and must not outlive this function.
        TFormWeightingList::WeighingOpener = {};
    }

    // Moving through ten rows loads the tree once, 300 ms after the last move; its lines follow the weighing and
    // its scale's decimals.
    void detailTreeWaitsForTheFocusToRest()
    {
        // Each weighing is a minute older than the one before it, so row 0 is 301 and row 9 is
        // 310. The first has no scale and the others have scale 301.
        for (int i = 0; i < 10; ++i)
            Weighing(301 + i, QString::number(301 + i), Now.addSecs(-60 * (i + 1)), 12.5, 1, i == 0 ? 0 : 301);
        Exec(u"update WEIGHTINGS set IS_HAND_TARE = 1, ALIBI_NBR = 7, EDIT_DATE = ? where ID = 310"_qs,
             {Now.addSecs(-30)});
        TFormWeightingList *window = Opened();
        // Each move comes 100 ms after the last, less than the delay of 300 ms, so every move
        // starts the wait again. After the loop 100 ms have passed since the last move and the
        // tree is still empty; the 200 ms added below complete the wait.
        for (int row = 0; row < 10; ++row) {
            QVERIFY(window->gridWeightings->FocusSourceRow(row));
            m_clock->Advance(100);
        }
        QCOMPARE(window->vstDetails->topLevelItemCount(), 0);
        m_clock->Advance(200);
        QCOMPARE(window->FocusedWeighting()->Id(), 310);
        QCOMPARE(window->vstDetails->topLevelItemCount(), 2);
        QTreeWidgetItem *info = window->vstDetails->topLevelItem(0);
        QStringList lines;
        // Caption and value are joined so that one comparison covers both. The checks address the
        // lines by position, so a change in the order of the tree's lines has to be followed here.
        for (int i = 0; i < info->childCount(); ++i)
            lines << info->child(i)->text(0) + u"="_qs + info->child(i)->text(1);
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines.at(0), strtxtFormWeightingList005 + u"=310"_qs);
        // Only the beginning is compared, so the rest of this line is left open.
        QVERIFY(lines.at(1).startsWith(strtxtManagerWeightVSTDetail002));
        QCOMPARE(lines.at(4), strtxtFormWeightingList008 + u"=Wjazd"_qs);
        QCOMPARE(lines.at(6), strtxtFormWeightingList021 + u"=7"_qs);
        QCOMPARE(lines.at(7), strtxtFormWeightingList012 + u"=12.500 kg"_qs);
        QCOMPARE(lines.at(8), strtxtFormWeightingList022 + u"=0.000 kg"_qs);
        QVERIFY(info->child(7)->font(1).bold());

        // Without a known scale the weight shows as the grid's "0.####".
        QVERIFY(window->gridWeightings->FocusSourceRow(0));
        m_clock->Advance(300);
        QCOMPARE(window->FocusedWeighting()->Id(), 301);
        info = window->vstDetails->topLevelItem(0);
        QStringList weights;
        // Looked up by caption, since this weighing lacks values that 310 has and its lines need
        // not stand at the same positions.
        for (int i = 0; i < info->childCount(); ++i)
            if (info->child(i)->text(0) == strtxtFormWeightingList012)
                weights << info->child(i)->text(1);
        QCOMPARE(weights, QStringList{u"12.5 kg"_qs});
    }

    // A save in the viewer shows in the details of the weighing at once; the list keeps its rows.
    void detailsFollowTheViewersSave()
    {
        // An attribute needs three records to show: the type with its name, its place in the list
        // of weighing type 1, and the value of the weighing. Data type 17 goes with the
        // 100-character text column here, and type 18 with the 500-character one in the test of
        // line heights.
        Exec(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (311, 'Note', 17)"_qs);
        Exec(u"insert into WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST) "
             "values (311, 1, 311, 1)"_qs);
        Weighing(301, u"1"_qs, Now.addSecs(-60), 12.5);
        Exec(u"insert into WEIGHT_ATTR_VALUES (ID, ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100) "
             "values (301, 301, 311, 'before')"_qs);
        // Stands in for the viewer: it changes the stored value while the edit action runs, as a
        // save there would.
        TFormWeightingList::WeighingOpener = [this](int id) {
            Exec(u"update WEIGHT_ATTR_VALUES set VALUE_TEXT_100 = 'after' where ID_WEIGHTING = ?"_qs, {id});
        };
        TFormWeightingList *window = Opened();
        QVERIFY(window->gridWeightings->FocusSourceRow(0));
        m_clock->Advance(300);
        const auto note = [window] {
            const QTreeWidgetItem *line = AttributeLine(window->vstDetails, u"Note:"_qs);
            return line ? line->text(1) : u"<none>"_qs;
        };
        QCOMPARE(note(), u"before"_qs);
        // The clock is not moved after this, so the new text must be there without the usual
        // delay.
        window->actElemEditExecute();
        QCOMPARE(note(), u"after"_qs);
        TFormWeightingList::WeighingOpener = {};
    }

    // A filter, a range or a search that leaves no row ("No data") leaves no details either, also once the focus has
    // rested; the next row listed brings its own.
    void noRowNoDetails_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("filter") << u"filter"_qs;
        QTest::newRow("range") << u"range"_qs;
        QTest::newRow("search") << u"search"_qs;
    }
    void noRowNoDetails()
    {
        QFETCH(QString, how);
        // The older weighing 301 is row 1 and 302 is row 0. The focus goes to row 1, so that the
        // details shown at the start belong to another weighing than those at the end.
        Weighing(301, u"11"_qs, Now.addSecs(-120), 12.5);
        Weighing(302, u"12"_qs, Now.addSecs(-60), 20);
        TFormWeightingList *window = Opened();
        QVERIFY(window->gridWeightings->FocusSourceRow(1));
        m_clock->Advance(300);
        QCOMPARE(window->FocusedWeighting()->Id(), 301);
        QCOMPARE(window->vstDetails->topLevelItemCount(), 2);

        TGridFilterRow *filterRow = window->gridWeightings->FilterRow();
        if (how == u"filter"_qs) {
            // Neither 11 nor 12 contains 99, so the filter leaves no row.
            filterRow->SetFilterText(TWeightingListModel::ColumnNbr, u"99"_qs);
        } else if (how == u"range"_qs) {
            window->deDateStart->SetValue(Now.addDays(-30));
            window->deDateStop->SetValue(Now.addDays(-20));
            window->actElemRefreshExecute();
        } else {
            window->edtSearchText->setText(u"nothing like it"_qs);
            window->actSearchAdvancedExecute();
        }
        QCOMPARE(window->gridWeightings->model()->rowCount(), 0);
        QCOMPARE(window->gridWeightings->NoDataText(), strtxtNoData);
        // The details go at once, not after the delay. The second check 300 ms later makes sure
        // that no pending load brings them back, and the focused weighing's id is then 0.
        QCOMPARE(window->vstDetails->topLevelItemCount(), 0);
        m_clock->Advance(300);
        QCOMPARE(window->vstDetails->topLevelItemCount(), 0);
        QCOMPARE(window->FocusedWeighting()->Id(), 0);

        if (how == u"filter"_qs) {
            // "12" leaves one row, which gets the focus without a call from the test and loads its
            // details after the usual delay. The first line of the tree then carries the new
            // number.
            filterRow->SetFilterText(TWeightingListModel::ColumnNbr, u"12"_qs);
            m_clock->Advance(300);
            QCOMPARE(window->FocusedWeighting()->Id(), 302);
            QCOMPARE(window->vstDetails->topLevelItem(0)->child(0)->text(1), u"12"_qs);
        }
        QVERIFY(m_messages.isEmpty());
        // The search criteria outlive the window.
        window->edtSearchText->clear();
    }

    // The empty photo cards say "No data", like the grids.
    void emptyPhotosSayNoData()
    {
        TFormWeightingList *window = Opened();
        QCOMPARE(NoDataText::Of(window->gridPhotosView), strtxtNoData);
    }

    // The limit lies between 40 and 41 characters, and one carriage return or line feed is enough
    // on its own, however short the text.
    void multiLineValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("multiLine");
        QTest::newRow("40") << QString(40, u'x') << false;
        QTest::newRow("41") << QString(41, u'x') << true;
        QTest::newRow("CR") << u"a\rb"_qs << true;
        QTest::newRow("LF") << u"a\nb"_qs << true;
    }
    void multiLineValues()
    {
        QFETCH(QString, value);
        QFETCH(bool, multiLine);
        QCOMPARE(TItemWeightVSTDetail(u"x"_qs, value, TItemWeightVSTDetail::KindText, false).IsMultiLine(), multiLine);
    }

    // A value longer than 40 characters, or with a line break, gets a line as tall as its wrapped text; one of 40
    // characters keeps one line.
    void detailLinesAsTallAsTheirText_data()
    {
        // The expected number of lines is exact only when it is 1. For more it is a lower bound,
        // because the real wrapping depends on the font and the column width.
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("lines");
        QTest::newRow("short") << u"abc"_qs << 1;
        QTest::newRow("40") << QString(40, u'x') << 1;
        QTest::newRow("41") << QString(41, u'x') << 2;
        QTest::newRow("words") << u"seventy tons of gravel from the northern pit, loaded by the second crew, wet"_qs
                               << 3;
        QTest::newRow("LF") << u"a\nb"_qs << 2;
        QTest::newRow("CR LF") << u"a\r\nb"_qs << 2;
    }
    void detailLinesAsTallAsTheirText()
    {
        QFETCH(QString, value);
        QFETCH(int, lines);
        // Data type 18 keeps its text in VALUE_TEXT_500, which leaves room for the longer samples.
        Exec(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (311, 'Note', 18)"_qs);
        Exec(u"insert into WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST) "
             "values (311, 1, 311, 1)"_qs);
        Weighing(301, u"1"_qs, Now.addSecs(-60), 12.5);
        Exec(u"insert into WEIGHT_ATTR_VALUES (ID, ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_TEXT_500) "
             "values (301, 301, 311, ?)"_qs,
             {value});
        TFormWeightingList *window = Opened();
        QVERIFY(window->gridWeightings->FocusSourceRow(0));
        m_clock->Advance(300);
        QTreeWidget *tree = window->vstDetails;
        QCOMPARE(tree->topLevelItemCount(), 2);
        QTreeWidgetItem *line = AttributeLine(tree, u"Note:"_qs);
        QVERIFY(line);
        // The tooltip carries the whole text, with a CR LF pair turned into a single line feed.
        QCOMPARE(line->toolTip(1), QString(value).replace(u"\r\n"_qs, u"\n"_qs));
        // The first line of the first group holds the short number and serves as the height of one
        // line, so the test does not depend on a pixel value.
        const int one = tree->visualItemRect(tree->topLevelItem(0)->child(0)).height();
        const int height = tree->visualItemRect(line).height();
        if (lines == 1)
            QCOMPARE(height, one);
        else
            QVERIFY2(height >= lines * tree->fontMetrics().height(), qPrintable(QString::number(height)));
        // A narrower value column makes a wrapped line taller still.
        if (lines > 1 && !value.contains(u'\n')) {
            tree->setColumnWidth(1, 60);
            QVERIFY(tree->visualItemRect(line).height() > height);
        }
    }

    void quotesCsvValues_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("quoted");
        QTest::addColumn<QString>("line");
        // With quotes on, every value is enclosed, the plain "c" and the empty one too, and a
        // quote inside is doubled: a"b becomes "a""b". Separators and line breaks inside the
        // quotes stay as they are.
        QTest::newRow("quote") << QStringList{u"a\"b"_qs, u"c"_qs} << true << u"\"a\"\"b\";\"c\""_qs;
        QTest::newRow("separator") << QStringList{u"a;b"_qs, u""_qs} << true << u"\"a;b\";\"\""_qs;
        QTest::newRow("line break") << QStringList{u"a\nb"_qs} << true << u"\"a\nb\""_qs;
        // Without quotes a quote character in the text is written as it is.
        QTest::newRow("txt") << QStringList{u"a\"b"_qs, u"c"_qs} << false << u"a\"b;c"_qs;
        // TXT has no quotes: a text keeps to its column.
        QTest::newRow("txt separator in a text") << QStringList{u"a;b"_qs, u"c, d"_qs} << false << u"a,b;c, d"_qs;
        // Each break becomes one space, a CR LF pair included, so the row stays on one line.
        QTest::newRow("txt line breaks in a text")
            << QStringList{u"a\r\nb\nc\rd"_qs, u"e"_qs} << false << u"a b c d;e"_qs;
    }
    void quotesCsvValues()
    {
        QFETCH(QStringList, values);
        QFETCH(bool, quoted);
        QFETCH(QString, line);
        QCOMPARE(DelimitedLine(values, u";"_qs, quoted), line);
    }

    // Every TXT row splits on the separator into the columns it was written from, in the languages whose decimal
    // separator is the comma too: a weight is then written with a point, and a text's separator becomes the other
    // one; with the semicolon a weight stays as the grid shows it.
    void txtRowsSplitIntoTheirColumns_data()
    {
        // Separator id 1 is the semicolon and 2 the comma. The number in the fixture is "A,1;2",
        // which holds both, so one of them has to be replaced either way: "A;1;2" with the comma
        // and "A,1,2" with the semicolon.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("separatorId");
        QTest::addColumn<QString>("nbr");
        QTest::addColumn<QString>("gross");
        const QLocale polish(QLocale::Polish, QLocale::Poland);
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("Polish, comma") << polish << 2 << u"A;1;2"_qs << u"12.500"_qs;
        QTest::newRow("German, comma") << german << 2 << u"A;1;2"_qs << u"12.500"_qs;
        QTest::newRow("Polish, semicolon") << polish << 1 << u"A,1,2"_qs << u"12,500"_qs;
        QTest::newRow("German, semicolon") << german << 1 << u"A,1,2"_qs << u"12,500"_qs;
        QTest::newRow("English, comma") << english << 2 << u"A;1;2"_qs << u"12.500"_qs;
    }
    void txtRowsSplitIntoTheirColumns()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, separatorId);
        QFETCH(QString, nbr);
        QFETCH(QString, gross);
        Weighing(301, u"A,1;2"_qs, Now.addSecs(-60), 12.5);
        // A negative fraction, so that the sign and the leading zero are read back as well.
        Weighing(302, u"B"_qs, Now.addSecs(-30), -0.25);
        TFormWeightingList *window = Opened();
        const QString path = m_session->Data->Path() + u"list.txt"_qs;
        SetListPathChooser([path](QWidget *, const QString &) { return path; });
        {
            // The block limits the separator and the locale to the save, so the reading below does
            // not run under them.
            const TExportFormatScope format(separatorId, locale);
            window->actSaveListExecute();
        }
        QVERIFY(m_messages.isEmpty());

        const QChar separator = separatorId == 2 ? u',' : u';';
        // The last line ends in a line break too; SkipEmptyParts drops the empty piece that the
        // split leaves after it.
        const QStringList lines = ReadAll(path).split(u"\r\n"_qs, Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        const QStringList header = lines.at(0).split(separator);
        QCOMPARE(header.size(), 9);
        // The columns are found by their captions, so their order may change without touching the
        // test; a missing caption gives -1 and fails.
        const int nbrColumn = header.indexOf(u"Weighing nbr"_qs);
        const int grossColumn = header.indexOf(u"Gross"_qs);
        const int netColumn = header.indexOf(u"Net"_qs);
        QVERIFY(nbrColumn >= 0 && grossColumn >= 0 && netColumn >= 0);
        // The map sorts by key, so the comparison of the keys does not depend on "B" being the
        // newer weighing and standing first in the file.
        QMap<QString, QStringList> rows;
        for (int i = 1; i < lines.size(); ++i) {
            const QStringList cells = lines.at(i).split(separator);
            // A separator left in a text or a weight would give this row more cells than the
            // header.
            QVERIFY2(cells.size() == header.size(), qPrintable(lines.at(i)));
            rows.insert(cells.at(nbrColumn), cells);
        }
        QCOMPARE(rows.keys(), (QStringList{nbr, u"B"_qs}));
        QCOMPARE(rows.value(nbr).at(grossColumn), gross);
        // Each weight reads back as itself: with the point where the comma separates, else in the language's format.
        const QLocale reader = separatorId == 2 ? QLocale::c() : locale;
        bool ok = false;
        QCOMPARE(reader.toDouble(rows.value(nbr).at(netColumn), &ok), 12.5);
        QVERIFY(ok);
        QCOMPARE(reader.toDouble(rows.value(u"B"_qs).at(grossColumn), &ok), -0.25);
        QVERIFY(ok);
    }

    // The extension decides the format, whatever filter was chosen; another extension writes nothing and says so.
    void savesTheListByExtension_data()
    {
        // The content is what the file must begin with, its header line. "<missing>" is the text
        // ReadAll gives when there is no file, so for the unsupported extensions the same
        // comparison proves that nothing was written.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content");
        QTest::newRow("csv") << u"list.csv"_qs
                             << u"\"Weighing nbr\";\"Date\";\"Operator\";\"Scale\";\"Weighing type\";\"Gross\";"
                                "\"Tare\";\"Net\";\"Unit\"\r\n"_qs;
        QTest::newRow("TXT upper case") << u"list.TXT"_qs
                                        << u"Weighing nbr;Date;Operator;Scale;Weighing type;Gross;Tare;Net;"
                                           "Unit\r\n"_qs;
        QTest::newRow("dat") << u"list.dat"_qs << u"<missing>"_qs;
        QTest::newRow("xlsx") << u"list.xlsx"_qs << u"<missing>"_qs;
    }
    void savesTheListByExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, content);
        Weighing(301, u"A\"1"_qs, Now.addSecs(-60), 12.5);
        TFormWeightingList *window = Opened();
        const QString path = m_session->Data->Path() + name;
        SetListPathChooser([path](QWidget *, const QString &) { return path; });
        window->actSaveListExecute();
        const QString written = ReadAll(path);
        QVERIFY2(written.startsWith(content), qPrintable(written));
        // The message names the path with the platform's own separators, so the expected text has
        // to be built in the same way.
        QCOMPARE(m_messages, content == u"<missing>"_qs ? QStringList{FormatMessage(strtxtFormWeightingList024,
                                                                                    QDir::toNativeSeparators(path))}
                                                        : QStringList());
        if (content != u"<missing>"_qs) {
            QFile raw(path);
            QVERIFY(raw.open(QIODevice::ReadOnly));
            // The byte order mark is checked on the raw bytes, because it is already gone from the
            // text ReadAll returned.
            QCOMPARE(raw.read(3), QByteArray("\xEF\xBB\xBF"));
            const QString row = written.mid(content.size());
            // The number A"1 shows which format was written: quoted and doubled in CSV, plain in
            // TXT.
            QVERIFY2(row.startsWith(name.endsWith(u"csv"_qs) ? u"\"A\"\"1\";"_qs : u"A\"1;"_qs), qPrintable(row));
            QVERIFY(row.contains(u"12.500"_qs));
        }
    }

    // In the save dialog a name that does not end in an extension of the offered types gets the one of the chosen
    // type, dots in the name or not, and the file is written in that type; a typed extension still decides. Choosing
    // the type after typing the name swaps only an extension of the offered types. The report export's dialog
    // follows the same rules, with ".xlsx" kept as well.
    void saveDialogAddsTheChosenTypesExtension_data()
    {
        // The type is the position in the dialog's type box: 0 text, 1 CSV and 2 Excel for the
        // list, 0 Excel and 1 HTML as used for the report. An empty "begins" stands for a
        // spreadsheet, which is read back as one instead of being compared as text.
        QTest::addColumn<bool>("report");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("typeAfterName");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("begins");
        // The part after the last dot, "2026", looks like an extension but is not one of the
        // offered types, so it has to stay in the name. The first letters also carry a character
        // outside ASCII.
        const QString dated = u"Ważenia 18.12.2026"_qs;
        QTest::newRow("csv chosen") << false << 1 << u"list"_qs << false << u"list.csv"_qs << u"\"Weighing nbr\";"_qs;
        QTest::newRow("excel chosen") << false << 2 << u"list"_qs << false << u"list.xls"_qs << QString();
        QTest::newRow("text chosen") << false << 0 << u"list"_qs << false << u"list.txt"_qs << u"Weighing nbr;"_qs;
        QTest::newRow("typed extension") << false << 1 << u"list.txt"_qs << false << u"list.txt"_qs
                                         << u"Weighing nbr;"_qs;
        QTest::newRow("dotted name") << false << 1 << dated << false << dated + u".csv"_qs << u"\"Weighing nbr\";"_qs;
        QTest::newRow("type chosen after a dotted name")
            << false << 2 << dated << true << dated + u".xls"_qs << QString();
        // "txt" is one of the offered types and is therefore swapped; "list.txt.csv" would be
        // wrong.
        QTest::newRow("type chosen after an extension")
            << false << 1 << u"list.txt"_qs << true << u"list.csv"_qs << u"\"Weighing nbr\";"_qs;
        QTest::newRow("html export") << true << 1 << u"Weighings report 18.12.2026"_qs << false
                                     << u"Weighings report 18.12.2026.html"_qs << u"<!DOCTYPE html>"_qs;
        QTest::newRow("xlsx export") << true << 0 << u"report.xlsx"_qs << false << u"report.xlsx"_qs << QString();
    }
    void saveDialogAddsTheChosenTypesExtension()
    {
        QFETCH(bool, report);
        QFETCH(int, type);
        QFETCH(QString, typed);
        QFETCH(bool, typeAfterName);
        QFETCH(QString, written);
        QFETCH(QString, begins);
        Weighing(301, u"A1"_qs, Now.addSecs(-60), 12.5);
        TFormWeightingList *window = Opened();
        // A folder of its own, because the data folder already holds the settings file and the
        // check below expects exactly one file.
        const QString folder = m_session->Data->Path() + u"out/"_qs;
        QVERIFY(QDir().mkpath(folder));
        QStringList offered;
        // The dialog blocks the call that opens it, so its operator is scheduled beforehand. The
        // timer fires in the dialog's own event loop, fills it in and accepts it, after which the
        // export continues.
        QTimer::singleShot(0, window, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            offered = dialog->nameFilters();
            // Chosen as the person does: in the type box.
            const auto chooseType = [dialog, type] {
                // This box is a child of the file dialog that Qt draws itself; a dialog of the
                // platform would not have it. As with the filter row, activated must be emitted,
                // since setting the index does not do so.
                auto *types = dialog->findChild<QComboBox *>(u"fileTypeCombo"_qs);
                QVERIFY(types);
                types->setCurrentIndex(type);
                emit types->activated(type);
            };
            if (!typeAfterName)
                chooseType();
            dialog->selectFile(folder + typed);
            if (typeAfterName)
                chooseType();
            // Called by name through the meta-object because accept is a protected slot of
            // QFileDialog.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        if (report) {
            // The export of the report wizard and the report buttons, through the dialog the program gives it.
            TManagerReports *reports = TManagerReports::Instance();
            reports->SaveFileChooser = [window](const QString &title, const QStringList &filters,
                                                const QString &proposed, const QStringList &known) {
                return ChooseSaveFileName(window, TFileKind::ReportExport, title, filters, proposed, known);
            };
            // The criteria cover the single weighing: it has type 1 and lies a minute before the
            // end of the range.
            reports->Criteria.SetIdWeightingType(1);
            reports->Criteria.SetDateType(3);
            reports->Criteria.SetDateStart(Now.addDays(-1));
            reports->Criteria.SetDateStop(Now);
            reports->Criteria.SetIdSortField(ReportFieldWeightNbr);
            // The fields have to be loaded before they can be ticked in the loop below.
            reports->LoadReportFields();
            for (TReportField *field : reports->ReportFields)
                field->SetChecked(field->IdField() == ReportFieldWeightNbr || field->IdField() == ReportFieldGross);
            TResultRec result;
            reports->ExportToExcel(result);
            QVERIFY2(result.Ok, qPrintable(result.Message));
        } else {
            window->actSaveListExecute();
            QCOMPARE(offered.size(), 3);
        }
        // The exact list of files shows both that the name is right and that no second file
        // appeared under the name as typed.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{written});
        if (begins.isEmpty())
            QCOMPARE(ReadBackSpreadsheet(folder + written).size(), 1);
        else
            QVERIFY2(ReadAll(folder + written).startsWith(begins), qPrintable(ReadAll(folder + written)));
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'|')));
    }

    // The chart plots kept weighings by net and gross and deleted ones at the indicator's value, of the chosen scale
    // and type; the lines wait for the legend.
    void chartsTheRange()
    {
        // Three kept weighings and a deleted one. The deleted one gets an indicator value of 33
        // next to its gross of 30, so the chart shows which of the two it plots. The last belongs
        // to scale 302 and is the only one left once that scale is chosen.
        Weighing(301, u"1"_qs, Now.addSecs(-7200), 10);
        Weighing(302, u"2"_qs, Now.addSecs(-3600), 20);
        Weighing(303, u"3"_qs, Now.addSecs(-1800), 30, 1, 301, true);
        Exec(u"update WEIGHTINGS set VALUE_REAL = 33 where ID = 303"_qs);
        Weighing(304, u"4"_qs, Now.addSecs(-600), 40, 1, 302);
        TFormWeightingList *window = Opened();
        window->pcMainWeightings->setCurrentIndex(TFormWeightingList::PageChart);
        QVERIFY(!window->actElemDel->isVisible());
        window->actElemRefreshExecute();
        QCOMPARE(window->serieWeightingsPoint->count(), 3);
        QCOMPARE(window->Series1->at(0).y(), 10.0);
        // The x value is the time in milliseconds since the epoch, as QDateTimeAxis expects it.
        QCOMPARE(window->seriesWeightingsDeleted->points(),
                 (QList<QPointF>{{double(Now.addSecs(-1800).toMSecsSinceEpoch()), 33.0}}));
        // No axis or grid lines; points of 3 x 3 pixels; the dates labelled as days, also over two hours of data.
        for (QAbstractAxis *axis : window->chartWeightings->chart()->axes())
            QVERIFY(!axis->isLineVisible() && !axis->isGridLineVisible() && !axis->isMinorGridLineVisible());
        QCOMPARE(window->serieWeightingsPoint->markerSize(), 3.0);
        QCOMPARE(window->Series1->markerSize(), 3.0);
        QCOMPARE(window->seriesWeightingsDeleted->markerSize(), 3.0);
        QCOMPARE(window->axisBottom->format(), u"yyyy-MM-dd"_qs);
        // Even a range of ten minutes must not switch the labels to times.
        window->axisBottom->setRange(Now.addSecs(-600), Now);
        QCOMPARE(window->axisBottom->format(), u"yyyy-MM-dd"_qs);
        QVERIFY(window->serieWeightingsPoint->isVisible());
        QVERIFY(!window->seriesWeightingsLine->isVisible());
        QLegendMarker *marker =
            window->chartWeightings->chart()->legend()->markers(window->seriesWeightingsLine).first();
        // The marker has to stay visible while its series is hidden, or there would be nothing
        // left to click to bring the line in.
        QVERIFY(marker->isVisible());
        emit marker->clicked();
        QVERIFY(window->seriesWeightingsLine->isVisible());
        QVERIFY(marker->isVisible());

        // The choice reaches the criteria at once, but the points change only with the refresh
        // that follows.
        window->cmbChartScale->setCurrentIndex(window->cmbChartScale->findData(302));
        QCOMPARE(TManagerChartWeightingList::Instance()->Criteria->IdScale, 302);
        window->actElemRefreshExecute();
        QCOMPARE(window->serieWeightingsPoint->count(), 1);
        QCOMPARE(window->serieWeightingsPoint->at(0).y(), 40.0);
        window->cmbChartScale->setCurrentIndex(0);
        QCOMPARE(window->cmbWeightingType->count(), 1);
        window->cmbWeightingType->setCurrentIndex(0);
        QCOMPARE(TManagerChartWeightingList::Instance()->Criteria->IdWeightingType, 0);
    }

    // The time axis spans the data, deleted rows too; without data the bar's dates, and without those a day around
    // now.
    void chartDatesFollowTheData()
    {
        // Works on the manager alone, without a window, so the dates passed to Refresh play the
        // part of the bar.
        TManagerChartWeightingList *chart = TManagerChartWeightingList::Instance();
        chart->Refresh(Now.addDays(-1), Now);
        QCOMPARE(chart->GetFirstDate(), Now.addDays(-1));
        QCOMPARE(chart->GetLastDate(), Now);
        // Without data and without dates the axis still needs a range: twelve hours on either side
        // of the clock's time.
        chart->Refresh({}, {});
        QCOMPARE(chart->GetFirstDate(), Now.addSecs(-12 * 3600));
        QCOMPARE(chart->GetLastDate(), Now.addSecs(12 * 3600));
        // Both weighings are deleted, so the kept list stays empty, and the dates must come from
        // the deleted ones: two hours and one hour back.
        Weighing(301, u"1"_qs, Now.addSecs(-7200), 10, 1, 301, true);
        Weighing(302, u"2"_qs, Now.addSecs(-3600), 10, 1, 301, true);
        chart->Refresh(Now.addDays(-1), Now);
        QVERIFY(chart->Weighings.isEmpty());
        QCOMPARE(chart->GetFirstDate(), Now.addSecs(-7200));
        QCOMPARE(chart->GetLastDate(), Now.addSecs(-3600));
        // The weighings have type 1, so asking for type 2 must empty the deleted list as well.
        chart->Criteria->IdWeightingType = 2;
        chart->Refresh({}, {});
        QVERIFY(chart->DeletedWeighings.isEmpty());
    }

    // Zoom in and out change the view; fit returns to the data at 90 percent; the bitmap has the view's size on
    // white.
    void chartToolsZoomFitAndSave()
    {
        Weighing(301, u"1"_qs, Now.addSecs(-7200), 10);
        Weighing(302, u"2"_qs, Now.addSecs(-3600), 20);
        TFormWeightingList *window = Opened();
        // A size is set and the events are processed before the refresh, so the plot has its final
        // dimensions when the axes are fitted to the data.
        window->resize(800, 600);
        window->pcMainWeightings->setCurrentIndex(TFormWeightingList::PageChart);
        QCoreApplication::processEvents();
        window->actElemRefreshExecute();
        auto range = [window] { return std::make_pair(window->axisLeft->min(), window->axisLeft->max()); };
        const auto fitted = range();
        // The fitted range reaches beyond 10 and 20 on both sides, so the outermost points do not
        // lie on the border.
        QVERIFY(fitted.first < 10 && fitted.second > 20);
        window->actChartZoomIn->trigger();
        QVERIFY(range().second - range().first < fitted.second - fitted.first);
        window->actChartZoomOut->trigger();
        // Zooming out once after zooming in does not land on the fitted range, so the fit below
        // has something to restore.
        QVERIFY(range() != fitted);
        window->actChartDefSize->trigger();
        // The ends are calculated in floating point, so they are compared within a small
        // tolerance.
        QVERIFY(qAbs(range().first - fitted.first) < 1e-6 && qAbs(range().second - fitted.second) < 1e-6);

        const QString path = m_session->Data->Path() + u"chart.bmp"_qs;
        ChartTools::SetChartPathChooser([path](QWidget *) { return path; });
        window->actChartSave->trigger();
        const QImage image(path, "BMP");
        QCOMPARE(image.size(), window->chartWeightings->size());
        // The corner lies outside the plotted data and shows the background.
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    }

    // The value axis writes its numbers as the list does in the window's language: "867,2" in Polish and German.
    void chartAxisNumbersFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Polish") << int(LanguagePolish);
        QTest::newRow("English") << int(LanguageEnglish);
        QTest::newRow("German") << int(LanguageGerman);
    }

    void chartAxisNumbersFollowTheLanguage()
    {
        QFETCH(int, language);
        // Holds the current default, which is valid for the whole process and would otherwise pass
        // on to later tests. The guard below puts it back on every way out, after a failed check
        // too.
        const QLocale saved;
        // Set before the window is opened, so the window and its chart are built in this language.
        QLocale::setDefault(TLangDispatcher::LanguageLocale(language));
        const auto restore = qScopeGuard([&saved] { QLocale::setDefault(saved); });
        Weighing(301, u"1"_qs, Now.addSecs(-7200), 867.25);
        Weighing(302, u"2"_qs, Now.addSecs(-3600), 1014.1);
        TFormWeightingList *window = Opened();
        window->resize(800, 600);
        window->pcMainWeightings->setCurrentIndex(TFormWeightingList::PageChart);
        window->actElemRefreshExecute();
        QCoreApplication::processEvents();

        // In Qt 6 decimalPoint returns a string, of which the first character is taken. The other
        // of the two signs is then the one that must not occur.
        const QChar point = THelpFunctions::NumberLocale().decimalPoint().at(0);
        const QChar other = point == u'.' ? u',' : u'.';
        // Matches plain numbers with one decimal sign. The date labels contain hyphens and fall
        // out, and so does other text in the scene.
        const QRegularExpression number(u"^-?[0-9]+[.,][0-9]+$"_qs);
        QStringList labels;
        for (const QGraphicsItem *item : window->chartWeightings->scene()->items())
            if (const auto *text = dynamic_cast<const QGraphicsTextItem *>(item);
                text && text->isVisible() && number.match(text->toPlainText()).hasMatch())
                labels << text->toPlainText();
        // Without this the loop below would pass on an empty list and prove nothing.
        QVERIFY2(labels.size() >= 2, qPrintable(labels.join(u' ')));
        for (const QString &label : std::as_const(labels))
            QVERIFY2(label.contains(point) && !label.contains(other), qPrintable(label));
    }

    // The XLS file holds the rows of the CSV file, numbers and dates typed; empty cells stay empty.
    void savesTheListAsXls()
    {
        // The first weighing has a full set of values. The second lacks author and scale, which
        // gives the empty cells, and it shows that deleted rows are saved too.
        Weighing(301, u"A\"1"_qs, Now.addSecs(-60), 12.5);
        Weighing(302, u"A2"_qs, Now.addSecs(-120), 7, 0, 0, true);
        TFormWeightingList *window = Opened();
        QString path;
        // Captures the variable by reference, so one chooser serves both saves with the path set
        // before each.
        SetListPathChooser([&path](QWidget *, const QString &) { return path; });
        path = m_session->Data->Path() + u"list.txt"_qs;
        window->actSaveListExecute();
        path = m_session->Data->Path() + u"list.XLS"_qs;
        window->actSaveListExecute();
        QVERIFY(m_messages.isEmpty());
        // The variable holds the lines of the TXT file, which has no quotes, so its cells can be
        // compared directly. Empty parts are kept here: the last one comes from the final line
        // break and is checked and removed.
        QStringList csv = ReadAll(m_session->Data->Path() + u"list.txt"_qs).split(u"\r\n"_qs);
        QCOMPARE(csv.takeLast(), QString());
        const QJsonArray sheets = ReadBackSpreadsheet(path);
        QCOMPARE(sheets.size(), 1);
        // Each sheet holds its rows, and each cell is a pair of type name and value, which the
        // loop takes apart.
        const QJsonArray rows = sheets.at(0).toObject().value(u"rows"_qs).toArray();
        QCOMPARE(rows.size(), csv.size());
        const QLocale numbers = THelpFunctions::NumberLocale();
        for (int r = 0; r < rows.size(); ++r) {
            const QStringList expected = csv.at(r).split(u';');
            const QJsonArray cells = rows.at(r).toArray();
            QCOMPARE(cells.size(), expected.size());
            for (int c = 0; c < cells.size(); ++c) {
                const QString type = cells.at(c).toArray().at(0).toString();
                const QString value = cells.at(c).toArray().at(1).toString();
                const QString where = QString::number(r) + u":"_qs + QString::number(c) + u" "_qs + value;
                // Numbers are compared by value, since the text carries the decimals of the grid:
                // 12.5 against "12.500". Row 0 is the header and must hold no number.
                if (type == u"float"_qs)
                    QVERIFY2(r > 0 && value.toDouble() == numbers.toDouble(expected.at(c)), qPrintable(where));
                else if (type == u"datetime"_qs)
                    QCOMPARE(THelpFunctions::DateTimeToText(QDateTime::fromString(value, u"yyyy-MM-dd HH:mm:ss"_qs)),
                             expected.at(c));
                else if (type == u"NoneType"_qs)
                    QVERIFY2(expected.at(c).isEmpty(), qPrintable(where));
                else
                    QCOMPARE(value, expected.at(c));
            }
        }
        // The loop accepts a cell kept as text if it reads the same, so the types of a weight
        // (column 5) and a date (column 1) are checked separately.
        QCOMPARE(rows.at(1).toArray().at(5).toArray().at(0).toString(), u"float"_qs);
        QCOMPARE(rows.at(1).toArray().at(1).toArray().at(0).toString(), u"datetime"_qs);
    }

    // Cards describe the photo by its type, deleted weighings included; the picture comes from the database, from the
    // file, or not at all when the file is gone; the bar's scale reaches the query; a double click opens the photo's
    // weighing, a deleted one too.
    void showsPhotoCards()
    {
        // One picture serves all photos: encoded in memory for the database column and saved as a
        // file for the one that is stored by path.
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(red.save(&buffer, "JPG"));
        const QString file = m_session->Data->Path() + u"photo.jpg"_qs;
        QVERIFY(red.save(file, "JPG"));
        Weighing(301, u"N1"_qs, Now.addSecs(-600), 10, 1, 301, true);
        Weighing(302, u"N2"_qs, Now.addSecs(-500), 10, 1, 302);
        Weighing(303, u"N3"_qs, Now.addSecs(-400), 10);
        const QString sql = u"insert into WEIGHTING_PHOTOS (ID, ID_WEIGHTING, CAMERA_NBR, PHOTO_TYPE, FILE_PATH, "
                            "FILE_PHOTO) values (?, ?, ?, ?, ?, ?)"_qs;
        // Four cases: a stored picture of a deleted weighing, a stored one of scale 302, one kept
        // as a file and one whose file does not exist. The photo types 1, 2 and 0 give the two
        // captions and a card without one.
        Exec(sql, {301, 301, 1, 1, QString(), jpeg});
        Exec(sql, {302, 302, 2, 1, QString(), jpeg});
        Exec(sql, {303, 303, 1, 2, file, QVariant(QMetaType(QMetaType::QByteArray))});
        Exec(sql,
             {304, 303, 3, 0, m_session->Data->Path() + u"gone.jpg"_qs, QVariant(QMetaType(QMetaType::QByteArray))});
        // Opened ids go into the list of messages, so a refusal would show up in the same
        // comparison as an opened weighing.
        TFormWeightingList::WeighingOpener = [this](int id) { m_messages << QString::number(id); };
        TFormWeightingList *window = Opened();
        QAbstractItemModelTester tester(window->PhotoModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        window->pcMainWeightings->setCurrentIndex(TFormWeightingList::PagePhotos);
        window->actElemRefreshExecute();
        TPhotoCardModel *model = window->PhotoModel();
        // The photos of every weighing of the range, the deleted one's first.
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->index(0).data(TPhotoCardModel::RoleIdWeighting).toInt(), 301);
        auto description = [model](int row) {
            return model->index(row).data(TPhotoCardModel::RoleDescription).toString();
        };
        // The description is the caption of the photo type, a line break and the camera's number.
        // Photo type 0 has no caption, so the fourth card starts with the camera.
        QCOMPARE(description(1),
                 strtxtServicePhotoWeightingList003 + u"\n"_qs + FormatMessage(strtxtServicePhotoWeightingList002, 2));
        QCOMPARE(description(2),
                 strtxtServicePhotoWeightingList004 + u"\n"_qs + FormatMessage(strtxtServicePhotoWeightingList002, 1));
        QCOMPARE(description(3), FormatMessage(strtxtServicePhotoWeightingList002, 3));
        TPhotoCardDelegate *delegate = window->PhotoDelegate();
        // The picture measures 40 x 30 and is asked for at 20 x 10. The result has exactly the
        // size asked for although the proportions differ.
        QCOMPARE(delegate->Picture(model->index(0), QSize(20, 10)).size(), QSize(20, 10));
        QCOMPARE(delegate->Picture(model->index(1), QSize(20, 10)).size(), QSize(20, 10));
        QCOMPARE(delegate->Picture(model->index(2), QSize(20, 10)).size(), QSize(20, 10));
        // A missing file gives a null picture and not an error, and the card keeps its
        // description.
        QVERIFY(delegate->Picture(model->index(3), QSize(20, 10)).isNull());
        // The deleted weighing opens from its card.
        window->gridPhotosView->setCurrentIndex(model->index(0));
        // The edit action works on the current card on this page. In the list the same action
        // refuses a deleted weighing.
        window->actElemEditExecute();
        QCOMPARE(m_messages, QStringList{u"301"_qs});

        // The scale box is the one the chart uses. The choice takes effect with the refresh, which
        // leaves the single photo of the weighing at scale 302.
        window->cmbChartScale->setCurrentIndex(window->cmbChartScale->findData(302));
        window->actElemRefreshExecute();
        QCOMPARE(model->rowCount(), 1);
        window->gridPhotosView->setCurrentIndex(model->index(0));
        m_messages.clear();
        window->actElemEditExecute();
        QCOMPARE(m_messages, QStringList{u"302"_qs});
        // The sliders change the delegate straight away, without a refresh.
        window->trackBar->setValue(26);
        QCOMPARE(delegate->Lines, 26);
        window->trackWidth->setValue(500);
        QCOMPARE(delegate->CardWidth, 500);
    }

    // 450 photos come in batches of 200 as the view asks for them; the weighing type reaches the query.
    void fetchesPhotosInBatches()
    {
        Weighing(301, u"1"_qs, Now.addSecs(-600), 10);
        // 450 photos make two full batches and one of 50, so the last fetch is a partial one. One
        // weighing is enough, as the batches count photos.
        for (int i = 0; i < 450; ++i)
            Exec(u"insert into WEIGHTING_PHOTOS (ID, ID_WEIGHTING, CAMERA_NBR, PHOTO_TYPE) values (?, 301, 1, 2)"_qs,
                 {1000 + i});
        TManagerPhotoWeightingList *photos = TManagerPhotoWeightingList::Instance();
        TPhotoCardModel model(photos);
        // Refresh runs the manager's query and Reload lets the model take it over, so the two are
        // called as a pair and in this order.
        photos->Refresh({}, {});
        model.Reload();
        QCOMPARE(model.rowCount(), 200);
        QVERIFY(model.canFetchMore({}));
        // Attached after the first count, since a tester may fetch rows on its own. It is declared
        // after the model and so is destroyed before it.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        while (model.canFetchMore({}))
            model.fetchMore({});
        QCOMPARE(model.rowCount(), 450);
        QVERIFY(!model.canFetchMore({}));
        // The weighing has type 1, so type 2 leaves no photo, and the model must drop the 450 rows
        // it had loaded.
        photos->Criteria->IdWeightingType = 2;
        photos->Refresh({}, {});
        model.Reload();
        QCOMPARE(model.rowCount(), 0);
    }
};

// Creates the application object that the widgets need and runs the private slots as tests, with
// init and cleanup around each data row. The moc file is included below because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestWeightingList)
#include "TestWeightingList.moc"
