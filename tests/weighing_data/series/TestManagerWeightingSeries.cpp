#include "TManualClock.h"
#include "TTestSession.h"
#include "cItemWeighingSeriesChart.h"
#include "cManagerSettings.h"
#include "cManagerWeightingSeries.h"
#include "uItemDbBase.h"
#include "uMessageKeys.h"
#include "uReportTable.h"
#include "uSeriesReportBuilder.h"
#include "uTypes.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <memory>

namespace {

TManagerWeightingSeries *Manager()
{
    return TManagerWeightingSeries::Instance();
}

// A builder that fills the table from fixed rows: series name, weighing date, net weight and attribute 311.
class TFixtureBuilder : public TSeriesReportBuilder
{
public:
    // Registration happens on construction, so the object has to stay in scope for as long as the
    // manager is expected to find a builder.
    TFixtureBuilder() { Register(this); }

    void BuildSeriesReport(int weighingTypeId, const TObjectList<TItemDBBase> &series, int attributeFilter,
                           TReportTable &table) override
    {
        ++Calls;
        WeighingType = weighingTypeId;
        Filter = attributeFilter;
        // Cleared on each call, so the list describes the latest call only, while Calls keeps
        // adding up.
        SeriesIds.clear();
        for (const TItemDBBase *item : series)
            SeriesIds << item->Id();
        // The column order must match the order of values in Rows, because rows are appended as
        // they stand. Identifiers -2 and 311 are also the chart choices used for the date and for
        // the attribute.
        table.Open({{TReportTable::FieldName(-8), QMetaType::fromType<QString>(), u"Series"_qs},
                    {TReportTable::FieldName(-2), QMetaType::fromType<QDateTime>(), u"Date"_qs},
                    {TReportTable::FieldName(-3), QMetaType::fromType<double>(), u"Net"_qs},
                    {TReportTable::FieldName(311), QMetaType::fromType<int>(), u"Axles"_qs}});
        for (const QVariantList &row : Rows)
            table.AppendRow(row);
    }

    // One list per table row, with values in column order. A row may be shorter than the columns,
    // which the report test uses for a missing attribute.
    QList<QVariantList> Rows;
    int Calls = 0;
    int WeighingType = 0;
    int Filter = 0;
    QList<int> SeriesIds;
};

// A time in March 2024. Hours divisible by 3 give exact day fractions: At(7, 6) is a quarter of a
// day, hence 45358.25 in the expected points.
QDateTime At(int day, int hour)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, 0));
}

// The caller owns the returned chart; the tests put it into a unique_ptr. Lines get the ids 301,
// 302 and so on in the order of the names, which is what the builder is later expected to have
// received.
TWeighingSeriesForChart *Chart(int choice, const QStringList &names)
{
    auto *chart = new TWeighingSeriesForChart();
    chart->IdWeightingType = 301;
    chart->IdValueChoice = choice;
    int id = 301;
    for (const QString &name : names) {
        auto *line = new TWeighingChartSeries();
        line->Name = name;
        line->Id = id++;
        chart->Series.Add(line);
    }
    return chart;
}

// Copies the values into plain points in stored order, so that a whole line can be compared at
// once and a mismatch in order fails too.
QList<QPointF> Points(const TWeighingChartSeries *line)
{
    QList<QPointF> points;
    for (const TWeighingSeriesValue *value : line->Values)
        points << QPointF(value->X, value->Y);
    return points;
}

} // namespace

// The weighing series manager: names and first weighings of series, the chart's X choices, and the report table and
// chart points built by the registered series-report builder.
class TestManagerWeightingSeries : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;

    void Exec(const QString &sql, const QVariantList &values = {})
    {
        // QVERIFY2 returns from this helper only: a failed statement marks the test as failed, but
        // the calling test function still runs on.
        QVERIFY2(m_session->Exec(sql, values), qPrintable(m_session->Failure()));
    }

private slots:
    void init()
    {
        // The previous session is already gone through cleanup(), so two sessions never overlap
        // and each test can insert the same fixed ids again.
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
    }

    void cleanup() { m_session.reset(); }

    // The choices: the two fixed ones, then only the integer and decimal attributes of the weighing type.
    void chartChoices()
    {
        Exec(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (311, 'Axles', 11)"_qs);
        Exec(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (312, 'Moisture', 12)"_qs);
        Exec(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (313, 'Remark', 17)"_qs);
        Exec(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (314, 'Day', 13)"_qs);
        Exec(u"insert into WEIGHT_TYPES (ID, NAME) values (301, 'Trucks')"_qs);
        // The position in this list becomes NUMBER_ON_LIST. Moisture (312) is second and Axles
        // (311) fifth, so the expected result has 312 before 311, which ordering by id would
        // reverse.
        const QList<int> attributes{313, 312, 1, 314, 311};
        for (int i = 0; i < attributes.size(); ++i)
            Exec(u"insert into WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST) "
                 "values (?, 301, ?, ?)"_qs,
                 {301 + i, attributes.at(i), i + 1});
        TObjectList<TItemDBBase> choices;
        // An item present beforehand must not show up in the result: the call replaces the list's
        // content instead of adding to it.
        choices.Add(new TItemDBBase());
        Manager()->GetChartValueChoices(301, choices);
        QList<std::pair<int, QString>> got;
        for (const TItemDBBase *choice : choices)
            got.append({choice->Id(), choice->Name()});
        const QList<std::pair<int, QString>> expected{{-1, strtxtManagerWeightingSeries002},
                                                      {-2, strtxtManagerWeightingSeries003},
                                                      {312, u"Moisture"_qs},
                                                      {311, u"Axles"_qs}};
        QCOMPARE(got, expected);
    }

    // The points by choice: running numbers, day numbers of the dates, an attribute; names match exactly, rows of
    // other series are skipped, and points already in a line stay with the numbering continuing.
    void chartPoints_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QList<QPointF>>("gravel");
        QTest::addColumn<QList<QPointF>>("sand");
        // 2024-03-07 is day 45358 after 1899-12-30.
        QTest::newRow("next number") << -1 << QList<QPointF>{{1, 100}, {2, 300}, {3, 400}} << QList<QPointF>{{1, 200}};
        QTest::newRow("weighing date") << -2 << QList<QPointF>{{45358.25, 100}, {45358.5, 300}, {45359.75, 400}}
                                       << QList<QPointF>{{45358.375, 200}};
        QTest::newRow("attribute") << 311 << QList<QPointF>{{2, 100}, {0, 300}, {6, 400}} << QList<QPointF>{{4, 200}};
    }
    void chartPoints()
    {
        QFETCH(int, choice);
        QFETCH(QList<QPointF>, gravel);
        QFETCH(QList<QPointF>, sand);
        TFixtureBuilder builder;
        // The lower-case "gravel" row matches neither "Gravel" nor "GRAVEL", and "Clay" has no
        // line at all, so both are skipped. The Gravel row without an attribute value still gives
        // a point, with X = 0 for choice 311.
        builder.Rows = {{u"Gravel"_qs, At(7, 6), 100.0, 2},  {u"Sand"_qs, At(7, 9), 200.0, 4},
                        {u"gravel"_qs, At(7, 10), 250.0, 5}, {u"Gravel"_qs, At(7, 12), 300.0, QVariant()},
                        {u"Clay"_qs, At(7, 13), 350.0, 1},   {u"Gravel"_qs, At(8, 18), 400.0, 6}};
        std::unique_ptr<TWeighingSeriesForChart> chart(Chart(choice, {u"Gravel"_qs, u"Sand"_qs, u"GRAVEL"_qs}));
        Manager()->LoadChartPoints(*chart);
        QCOMPARE(builder.Calls, 1);
        QCOMPARE(builder.WeighingType, 301);
        // The choice is handed on unchanged as the attribute filter, the negative fixed choices
        // included.
        QCOMPARE(builder.Filter, choice);
        QCOMPARE(builder.SeriesIds, (QList<int>{301, 302, 303}));
        QCOMPARE(Points(chart->Series.At(0)), gravel);
        QCOMPARE(Points(chart->Series.At(1)), sand);
        QCOMPARE(Points(chart->Series.At(2)), QList<QPointF>{});
        if (choice == -1) {
            // Loading again without emptying the lines: Sand already holds one point, so its
            // single row is appended as the second with X = 2 instead of starting again at 1.
            Manager()->LoadChartPoints(*chart);
            QCOMPARE(chart->Series.At(1)->Values.Count(), 2);
            QCOMPARE(chart->Series.At(1)->Values.At(1)->X, 2.0);
        }
    }

    // Choice 0 asks nothing; without a builder the table and the lines stay empty.
    void nothingToBuild()
    {
        {
            // The inner scope ends the builder's life before the second half, which relies on no
            // builder being registered.
            TFixtureBuilder builder;
            builder.Rows = {{u"Gravel"_qs, At(7, 6), 100.0, 2}};
            std::unique_ptr<TWeighingSeriesForChart> chart(Chart(0, {u"Gravel"_qs}));
            Manager()->LoadChartPoints(*chart);
            QCOMPARE(builder.Calls, 0);
            QCOMPARE(chart->Series.At(0)->Values.Count(), 0);
        }
        QCOMPARE(TSeriesReportBuilder::Registered(), nullptr);
        std::unique_ptr<TWeighingSeriesForChart> chart(Chart(-1, {u"Gravel"_qs}));
        Manager()->LoadChartPoints(*chart);
        QCOMPARE(chart->Series.At(0)->Values.Count(), 0);
        TObjectList<TItemDBBase> series;
        Manager()->LoadSeriesReportData(301, series);
        QVERIFY(!Manager()->ReportTable->IsOpen());
        QCOMPARE(Manager()->ReportTable->rowCount(), 0);
    }

    // The report of the chosen series goes into the manager's table, a model the grid shows, until closed.
    void seriesReportTable()
    {
        // Attached before loading, so the model's signals are checked while the table is filled
        // and while it is closed. Violations are reported as failures of this test.
        QAbstractItemModelTester tester(Manager()->ReportTable, QAbstractItemModelTester::FailureReportingMode::QtTest);
        TFixtureBuilder builder;
        // The Sand row has three values for four columns; its missing last cell has to read as
        // null.
        builder.Rows = {{u"Gravel"_qs, At(7, 6), 100.0, 2}, {u"Sand"_qs, At(7, 9), 200.0}};
        TObjectList<TItemDBBase> series;
        series.Add(new TItemDBBase());
        series.At(0)->SetId(301);
        Manager()->LoadSeriesReportData(301, series);
        // The report passes 0 as the filter, whereas the chart passes its choice.
        QCOMPARE(builder.Filter, 0);
        TReportTable *table = Manager()->ReportTable;
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->columnCount(), 4);
        QCOMPARE(table->headerData(2, Qt::Horizontal).toString(), u"Net"_qs);
        // The net column was opened under FieldName(-3) and is found here as FIELD_7.
        QCOMPARE(table->Value(1, u"FIELD_7"_qs), QVariant(200.0));
        QVERIFY(table->Value(1, u"field_321"_qs).isNull());
        QVERIFY(table->data(table->index(1, 3)).isNull());
        Manager()->CloseReportData();
        QVERIFY(!table->IsOpen());
        QCOMPARE(table->rowCount(), 0);
    }

    // The next name in the workstation's format; the first weighing of a series, 0 for an empty one.
    void namesAndFirstWeighings()
    {
        // Fixes today as 2024-03-07, so the stored prefix '2024/03/07/' counts as today's and the
        // number after 4 is proposed.
        TManualClock clock(At(7, 9));
        Exec(u"insert into WEIGHT_SERIES (ID, NAME, SERIES_NBR, FORMAT_NUM) values (301, '2024/03/07/4', 4, "
             "'2024/03/07/')"_qs);
        Exec(u"insert into WEIGHT_SERIES (ID, NAME) values (302, 'Empty')"_qs);
        // The weighing with the lower id is the later one, 11:00 against 10:00 for 311. Expecting
        // 311 below shows that the creation date decides, not the id.
        Exec(u"insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SERIES, CREATION_DATE) values (310, '10', 301, ?)"_qs,
             {At(7, 11)});
        Exec(u"insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SERIES, CREATION_DATE) values (311, '11', 301, ?)"_qs,
             {At(7, 10)});
        TManagerSettings::Instance()->Settings->SetIdSeriesFormatNum(0);
        QString name;
        TResultRec named;
        Manager()->GetNextSeriesName(name, named);
        QCOMPARE(name, u"2024/03/07/5"_qs);
        // Format 1 has no numbered proposal. The call still succeeds, and it must empty the name,
        // which holds the previous proposal at this point.
        TManagerSettings::Instance()->Settings->SetIdSeriesFormatNum(1);
        Manager()->GetNextSeriesName(name, named);
        QVERIFY(named.Ok);
        QCOMPARE(name, QString());
        QCOMPARE(Manager()->GetFirstSeriesWeighingId(301), 311);
        QCOMPARE(Manager()->GetFirstSeriesWeighingId(302), 0);
    }

    void dayNumbers_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("day zero") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
        // 1899-12-31 is day 1 and 1900-01-01 day 2; noon adds 0.5.
        QTest::newRow("noon") << QDateTime(QDate(1900, 1, 1), QTime(12, 0)) << 2.5;
        QTest::newRow("before day zero") << QDateTime(QDate(1899, 12, 29), QTime(0, 0)) << -1.0;
        // An invalid date gives 0, the same number as day zero, so the result alone can't tell the
        // two apart.
        QTest::newRow("no date") << QDateTime() << 0.0;
    }
    void dayNumbers()
    {
        QFETCH(QDateTime, value);
        QFETCH(double, expected);
        QCOMPARE(TManagerWeightingSeries::DayNumber(value), expected);
    }
};

// The test class is declared in a source file, so the moc output included below is needed for its
// meta-object, through which QTest finds the private slots.
QTEST_MAIN(TestManagerWeightingSeries)
#include "TestManagerWeightingSeries.moc"
