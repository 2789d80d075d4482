/*
 * Checks the offered report fields, the built report table and the weight sums against a fixture
 * that is created again for each test. A test fills a criteria object, has the service turn it
 * into a TReportTable and reads the result back by weighing id and attribute type. Two builders,
 * one reading sets and one reading value by value, are run on the same criteria, so a difference
 * between them fails even where no expected value is written out. The session and the fixture must
 * stand before any criteria are run, which init sees to.
 */
#include "ReportFixture.h"
#include "TTestSession.h"
#include "cManagerReports.h"
#include "cServiceReports.h"
#include "uConnectionFb.h"
#include "uMessageKeys.h"
#include "uReportTable.h"
#include "uSeriesReportBuilder.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QTest>

using namespace ReportFixture;

namespace {

// Column 0 holds the weighing id, so the list gives the rows in table order and one comparison
// checks both the selection and the sort.
QList<int> Ids(const TReportTable &table)
{
    QList<int> ids;
    for (int r = 0; r < table.RowCount(); ++r)
        ids.append(table.Value(r, 0).toInt());
    return ids;
}

// A missing row gives the text "no row" and not an empty QVariant, because an empty QVariant is
// itself an expected result for a weighing without that value.
QVariant Cell(const TReportTable &table, int weighing, int attributeType)
{
    for (int r = 0; r < table.RowCount(); ++r)
        if (table.Value(r, 0).toInt() == weighing)
            return table.Value(r, ReportColumnName(attributeType));
    return QVariant(QStringLiteral("no row"));
}

} // namespace

// The offered fields and the report data builder on a fixture with every data-type code; the set-oriented read
// checked against the row-per-value reference.
class TestServiceReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    // One service serves all the tests: it outlives each session, so a test must not count on
    // finding it fresh.
    TServiceReports m_service;

    // Both paths on the same criteria give the same table, cell for cell; the builder's table.
    void CompareWithReference(const TInputForReport &criteria, TReportTable &table)
    {
        // By default a failed check in here returns from this helper only. The calling test is
        // marked as failed but still runs its own checks.
        TReportTable reference;
        const int count = m_service.BuildReportData(criteria, table);
        // The row and column counts are compared before the loops, which use the sizes of one
        // table to index both.
        QCOMPARE(m_service.BuildReportDataByValues(criteria, reference), count);
        QCOMPARE(reference.Columns().size(), table.Columns().size());
        for (int c = 0; c < table.Columns().size(); ++c) {
            QCOMPARE(reference.Columns().at(c).Name, table.Columns().at(c).Name);
            QCOMPARE(reference.Columns().at(c).Type, table.Columns().at(c).Type);
        }
        for (int r = 0; r < count; ++r)
            for (int c = 0; c < table.Columns().size(); ++c)
                QVERIFY2(reference.Value(r, c) == table.Value(r, c),
                         qPrintable(QStringLiteral("row %1 column %2: %3 against %4")
                                        .arg(r)
                                        .arg(table.Columns().at(c).Name, reference.Value(r, c).toString(),
                                             table.Value(r, c).toString())));
    }

private slots:
    void init()
    {
        // A failed check in init makes Qt Test skip the test function, so no test runs on half a
        // fixture.
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        QVERIFY(Create(*m_session));
    }

    // Runs after a failed test too. Without it the next init would construct its new session while
    // the old one was still alive.
    void cleanup() { m_session.reset(); }

    void OfferedFields_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("series");
        QTest::addColumn<QList<int>>("fields");
        // The order of the ids is part of the expectation. Without the series flag -8 is not
        // offered; the next row shows it coming first when the flag is set.
        QTest::newRow("all") << 0 << false
                             << QList<int>{-7, -6, -2, -5, -4, -3, 301, 302, 303, 304, 305, 306, 307, 308, 309, 1};
        QTest::newRow("date with series") << -2 << true << QList<int>{-8, -2, -3};
        QTest::newRow("one attribute") << 306 << false << QList<int>{-3, 306};
    }

    void OfferedFields()
    {
        QFETCH(int, filter);
        QFETCH(bool, series);
        QFETCH(QList<int>, fields);
        TObjectList<TReportField> offered;
        TObjectList<TAttributeType> types;
        // One entry is put in beforehand to show that FillReportFields adds to the list and does
        // not clear it.
        types.Add(new TAttributeType());
        TServiceReports::FillReportFields(WeighingType, filter, series, offered, types);
        QList<int> ids;
        for (const TReportField *field : offered) {
            // An offered field carries the attribute type as its own id too, and already counts as
            // modified.
            ids.append(field->IdField());
            QCOMPARE(field->IdField(), field->IdAttributeType());
            QVERIFY(field->IsModified());
        }
        // Only the negative, built-in ids add a description: "date with series" has three, so
        // types must hold 1 + 3 = 4; "one attribute" has only -3, so 2.
        QCOMPARE(ids, fields);
        // Built-in descriptions are appended to what the list held.
        QCOMPARE(types.Count(), 1 + int(std::count_if(fields.begin(), fields.end(), [](int id) { return id < 0; })));
        // The net field has to be in the expected list of each data row, as indexOf would
        // otherwise give -1 as the position.
        QCOMPARE(offered.At(int(fields.indexOf(ReportFieldNet)))->Name(), strtxtManagerReports030);
    }

    void ColumnsAndTypedCells()
    {
        TInputForReport criteria;
        AllFields(criteria);
        TReportTable table;
        // Attached before the build, so that the tester also watches the model while its columns
        // and rows are being filled.
        QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m_service.BuildReportData(criteria, table), 3);
        // Sorted by weighing id; the deleted weighing and March stay out.
        QCOMPARE(Ids(table), QList<int>({401, 402, 403}));

        const QList<TReportTable::TColumn> &columns = table.Columns();
        // The extra column is the hidden weighing id in front, which moves the field columns to
        // index 1 and up.
        QCOMPARE(columns.size(), criteria.ListReportFields.Count() + 1);
        QCOMPARE(columns.at(0).Name, QStringLiteral("id_weighing"));
        QVERIFY(!columns.at(0).Visible);
        struct TExpect
        {
            int Attribute;
            QMetaType Type;
            int Width;
        };
        // The width belongs to the field and not to its type: text columns appear here with 20,
        // 70, 110 and 200.
        const QList<TExpect> expected = {
            {-7, QMetaType::fromType<QString>(), 70},   {-6, QMetaType::fromType<QString>(), 70},
            {-2, QMetaType::fromType<QDateTime>(), 70}, {-5, QMetaType::fromType<double>(), 35},
            {301, QMetaType::fromType<int>(), 35},      {302, QMetaType::fromType<double>(), 35},
            {303, QMetaType::fromType<QDate>(), 40},    {305, QMetaType::fromType<QTime>(), 40},
            {306, QMetaType::fromType<QString>(), 110}, {308, QMetaType::fromType<QString>(), 200},
            {309, QMetaType::fromType<QString>(), 20},  {1, QMetaType::fromType<QString>(), 110},
        };
        for (const TExpect &e : expected) {
            // A name that is not found gives -1 and index 0 is the id column, so a field column
            // must lie above 0.
            const int c = table.ColumnIndex(ReportColumnName(e.Attribute));
            QVERIFY2(c > 0, qPrintable(ReportColumnName(e.Attribute)));
            QCOMPARE(columns.at(c).Type, e.Type);
            QCOMPARE(columns.at(c).DisplayWidth, e.Width);
            QVERIFY(columns.at(c).Visible);
            QCOMPARE(columns.at(c).Caption, FieldOf(criteria, e.Attribute)->Name());
        }

        QCOMPARE(Cell(table, 401, -7), QVariant(QStringLiteral("1/2024")));
        QCOMPARE(Cell(table, 401, -6), QVariant(QStringLiteral("Waga testowa")));
        // Weighing 402 has no scale, so the cell is an empty QVariant and not an empty text.
        QCOMPARE(Cell(table, 402, -6), QVariant());
        QCOMPARE(Cell(table, 401, -2), QVariant(QDateTime(QDate(2024, 2, 10), QTime(8, 0))));
        QCOMPARE(Cell(table, 401, -5), QVariant(12.5));
        QCOMPARE(Cell(table, 401, 301), QVariant(7));
        QCOMPARE(Cell(table, 401, 302), QVariant(1.5));
        QCOMPARE(Cell(table, 401, 303), QVariant(QDate(2024, 2, 1)));
        QCOMPARE(Cell(table, 401, 304), QVariant(QDateTime(QDate(2024, 2, 2), QTime(10, 11, 12))));
        QCOMPARE(Cell(table, 401, 305), QVariant(QTime(13, 14, 15)));
        QCOMPARE(Cell(table, 401, 306), QVariant(QStringLiteral("O'Brien_%")));
        QCOMPARE(Cell(table, 401, 307), QVariant(QStringLiteral("alpha")));
        QCOMPARE(Cell(table, 401, 1), QVariant(QStringLiteral("Acme")));
        // Yes/no from true, false and no value; a deleted value is no value.
        QCOMPARE(Cell(table, 401, 309), QVariant(strtxtManagerReports038));
        QCOMPARE(Cell(table, 402, 309), QVariant(strtxtManagerReports039));
        QCOMPARE(Cell(table, 403, 309), QVariant());
        QCOMPARE(Cell(table, 402, 307), QVariant());
    }

    void FiltersSortAndSeries()
    {
        TInputForReport criteria;
        AllFields(criteria, true);
        TReportTable table;
        // One scale: the weighing without a scale stays out.
        criteria.SetIdScale(2);
        CompareWithReference(criteria, table);
        QCOMPARE(Ids(table), QList<int>({401, 403}));
        // The scale filter alone already gives 401 and 403, the very rows expected next. Left on,
        // it would hide an attribute filter that does nothing.
        criteria.SetIdScale(0);

        TReportField *carrier = FieldOf(criteria, 306);
        // A filter is the whole text in any letter case, its quote, "_" and "%" taken literally.
        carrier->SetIdValue(310);
        carrier->SetValueStr(QStringLiteral("o'brien_%"));
        CompareWithReference(criteria, table);
        QCOMPARE(Ids(table), QList<int>({401, 403}));
        // Id 0 with a stale text filters nothing.
        carrier->SetIdValue(0);
        QCOMPARE(m_service.BuildReportData(criteria, table), 3);

        // Text sort ignoring case, descending; empty cells last then.
        criteria.SetIdSortField(307);
        criteria.SetSortDescending(true);
        CompareWithReference(criteria, table);
        QCOMPARE(Ids(table), QList<int>({403, 401, 402}));

        // The rows come as 401, 403 although series 302 is listed first and the descending sort
        // set above put 403 first. Neither decides the order once the criteria are prepared for
        // series.
        criteria.PrepareForSeries(WeighingType, {302, 301});
        CompareWithReference(criteria, table);
        QCOMPARE(Ids(table), QList<int>({401, 403}));
        QCOMPARE(table.Value(0, QStringLiteral("field_2")), QVariant(QStringLiteral("S-A")));
        // Weighing 401 belongs to series 301 and 403 to series 302, so one series leaves one row.
        criteria.SeriesIds = {302};
        QCOMPARE(m_service.BuildReportData(criteria, table), 1);
    }

    void FormattedWeights()
    {
        // The accuracy is set before the build because the formatted texts take their decimals
        // from it: 12.5 on this scale becomes "12.500", while 402, which has no scale, shows a
        // plain "20".
        TManagerScales::Instance()->FindScale(2)->SetAccuracy(3);
        TInputForReport criteria;
        AllFields(criteria);
        criteria.FormattedWeights = true;
        TReportTable table;
        TReportSums sums;
        QCOMPARE(m_service.BuildReportData(criteria, table, &sums), 3);
        // The separator comes from the current locale, so the expected texts hold wherever the
        // test is run.
        const QString point = QLocale().decimalPoint();
        QCOMPARE(table.Columns().at(table.ColumnIndex(QStringLiteral("field_5"))).Type, QMetaType::fromType<QString>());
        QCOMPARE(Cell(table, 401, -5).toString(), QStringLiteral("12") + point + QStringLiteral("500"));
        QCOMPARE(Cell(table, 402, -5).toString(), QStringLiteral("20"));
        QCOMPARE(Cell(table, 401, -3).toString(), QStringLiteral("10") + point + QStringLiteral("250"));
        // An attribute of code 12 stays a number.
        QCOMPARE(Cell(table, 401, 302), QVariant(1.5));
        // The sums stay numbers although the weight cells are now text: 12.5 + 20 + 7 gives 39.5.
        QCOMPARE(sums.Gross, 39.5);
        QCOMPARE(sums.Net, 31.25);
        QCOMPARE(sums.Decimals, 3);
        CompareWithReference(criteria, table);

        // The sums cover the weighings a field filter keeps, not every weighing read.
        TReportField *carrier = FieldOf(criteria, 306);
        carrier->SetIdValue(310);
        carrier->SetValueStr(QStringLiteral("o'brien_%"));
        TReportSums filtered;
        QCOMPARE(m_service.BuildReportData(criteria, table, &filtered), 2);
        QCOMPARE(Ids(table), QList<int>({401, 403}));
        // Without 402 its gross of 20 drops out, 39.5 - 20 = 19.5, and the net still equals gross
        // less tare: 19.5 - 3.25 = 16.25.
        QCOMPARE(filtered.Gross, 19.5);
        QCOMPARE(filtered.Tare, 3.25);
        QCOMPARE(filtered.Net, 16.25);
    }

    void NothingFound()
    {
        TInputForReport criteria;
        AllFields(criteria);
        // The period starts after the weighings of the fixture. The columns must be laid out even
        // when no row is found.
        criteria.SetDateStart(QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
        criteria.SetDateStop(QDateTime());
        TReportTable table;
        QCOMPARE(m_service.BuildReportData(criteria, table), 0);
        QCOMPARE(table.Columns().size(), criteria.ListReportFields.Count() + 1);
        QCOMPARE(m_service.BuildReportDataByValues(criteria, table), 0);

        AllFields(criteria);
        // A closed connection looks like an empty result to the caller: a count of 0, the columns
        // in place and no rows.
        TConnectionFb::Instance()->Disconnect();
        QCOMPARE(m_service.BuildReportData(criteria, table), 0);
        QCOMPARE(table.Columns().size(), criteria.ListReportFields.Count() + 1);
        QCOMPARE(table.RowCount(), 0);
    }

    void SeriesReportBuilder()
    {
        // Called for its effect, not for its result: with the manager in place a builder is
        // registered, which the next line fetches.
        TManagerReports::Instance();
        TSeriesReportBuilder *builder = TSeriesReportBuilder::Registered();
        QVERIFY(builder);
        TObjectList<TItemDBBase> series;
        auto *a = new TItemDBBase();
        a->SetId(301);
        series.Add(a);
        TReportTable table;
        builder->BuildSeriesReport(WeighingType, series, -2, table);
        QCOMPARE(table.RowCount(), 1);
        // The column names follow the attribute type plus 10: -8 gives field_2, -3 gives field_7,
        // -2 gives field_8 and 306 gives field_316.
        QCOMPARE(table.Value(0, QStringLiteral("field_2")), QVariant(QStringLiteral("S-A")));
        QCOMPARE(table.Value(0, QStringLiteral("field_7")), QVariant(10.25));
        QCOMPARE(table.Value(0, QStringLiteral("field_8")), QVariant(QDateTime(QDate(2024, 2, 10), QTime(8, 0))));
        // An attribute filter keeps the date column the series charts read.
        builder->BuildSeriesReport(WeighingType, series, 306, table);
        QCOMPARE(table.RowCount(), 1);
        QVERIFY(table.ColumnIndex(QStringLiteral("field_8")) > 0);
        QCOMPARE(table.Value(0, QStringLiteral("field_316")), QVariant(QStringLiteral("O'Brien_%")));
        // field_3 would be type -7, which the attribute filter does not offer. The table is
        // reused, so this also shows that columns of an earlier build do not linger.
        QCOMPARE(table.ColumnIndex(QStringLiteral("field_3")), -1);
        // Freeing the manager takes the registration back, so builder is not used past this point.
        FreeManagerReports();
        QVERIFY(!TSeriesReportBuilder::Registered());
    }
};

QTEST_MAIN(TestServiceReports)
#include "TestServiceReports.moc"
