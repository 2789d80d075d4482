// bench_series_grouping: the weighing series grid and chart in memory. 100,000 report rows in 200 series behind the
// grid's filter proxy, grouped by series with the net sum and average of each group; and a chart of 20 lines of
// 5,000 points each, drawn and fitted as the window does.

#include "uChartTools.h"
#include "uGridFilterProxy.h"
#include "uReportTable.h"
#include "uSeriesGroupProxy.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QLineSeries>
#include <QValueAxis>

#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 100000;
constexpr int Series = 200;
constexpr int Lines = 20;
constexpr int Points = 5000;

void FillTable(TReportTable &table)
{
    table.Open({{TReportTable::FieldName(-8), QMetaType::fromType<QString>(), QStringLiteral("Series")},
                {TReportTable::FieldName(-2), QMetaType::fromType<QDateTime>(), QStringLiteral("Date")},
                {TReportTable::FieldName(-3), QMetaType::fromType<double>(), QStringLiteral("Net")},
                {TReportTable::FieldName(311), QMetaType::fromType<int>(), QStringLiteral("Axles")}});
    const QDateTime start(QDate(2026, 1, 1), QTime(6, 0));
    for (int row = 0; row < Rows; ++row)
        table.AppendRow({QStringLiteral("2026/01/%1").arg(row % Series, 3, 10, QLatin1Char('0')),
                         start.addSecs(row * 60), 900.0 + row % 977, 2 + row % 5});
}

// Groups the filtered rows by series with both sums, from flat.
void BM_GroupSeries(benchmark::State &state)
{
    TReportTable table;
    FillTable(table);
    TGridFilterProxy filter;
    filter.setSourceModel(&table);
    TSeriesGroupProxy groups;
    groups.SetSourceModel(&filter);
    for (auto _ : state) {
        groups.SetGrouping(0, 2, QStringLiteral("Net sum 0.0000"), QStringLiteral("Net average 0.0000"));
        benchmark::DoNotOptimize(groups.index(Series - 1, 0).data(TSeriesGroupProxy::RoleGroupAverage));
        state.PauseTiming();
        groups.SetGrouping(-1, -1, {}, {});
        state.ResumeTiming();
    }
    if (groups.GroupCount() != 0 || groups.rowCount() != Rows)
        state.SkipWithError("the rows did not come back flat");
    state.counters["rows"] = Rows;
    state.counters["groups"] = Series;
}
BENCHMARK(BM_GroupSeries)->Unit(benchmark::kMillisecond);

// Draws the lines with their points on a fresh chart and fits it.
void BM_ChartLines(benchmark::State &state)
{
    QList<QList<QPointF>> lines;
    for (int line = 0; line < Lines; ++line) {
        QList<QPointF> points;
        points.reserve(Points);
        for (int point = 0; point < Points; ++point)
            points.append({double(point + 1), 900.0 + (point * 7 + line * 13) % 977});
        lines << points;
    }
    for (auto _ : state) {
        QChartView view;
        view.resize(960, 400);
        QChart *chart = view.chart();
        auto *bottom = new QValueAxis(chart);
        auto *left = new QValueAxis(chart);
        chart->addAxis(bottom, Qt::AlignBottom);
        chart->addAxis(left, Qt::AlignLeft);
        for (int line = 0; line < Lines; ++line) {
            auto *series = new QLineSeries(chart);
            series->setName(QStringLiteral("Series %1").arg(line));
            series->setPointsVisible(true);
            series->setMarkerSize(3);
            series->replace(lines.at(line));
            chart->addSeries(series);
            series->attachAxis(bottom);
            series->attachAxis(left);
        }
        ChartTools::Fit(chart, {}, {});
        view.grab();
    }
    state.counters["points"] = Lines * Points;
}
BENCHMARK(BM_ChartLines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
