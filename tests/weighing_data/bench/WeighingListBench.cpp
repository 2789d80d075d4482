// bench_weighing_list: the weighings list over 1,000,000 weighings spread over three years.
//
// The database is built once per schema and size (keyed and locked like the test template, which it starts from) and
// kept in the temp folder; each run works on a copy of it. Reported: the time from RefreshList of one month to its
// first rows, the time to read the whole month, the first rows with no date bounds, and the growth of the resident set
// after each (rss_growth_kb), as the median of five runs.

#include "TTestBenchDatabase.h"
#include "TTestWeighingsDatabase.h"
#include "cManagerWeightingList.h"

#include <QApplication>
#include <QSqlQueryModel>

#include <benchmark/benchmark.h>

namespace {

// The session frees the connection after the manager that reads through it.
class TBenchSession : public TTestBenchSession
{
public:
    TBenchSession()
        : TTestBenchSession(TTestWeighingsDatabase::CachedPath)
    {}
    ~TBenchSession() { FreeManagerWeightingList(); }
};

TBenchSession *g_session = nullptr;

// One month in the middle of the three years.
const QDateTime MonthStart(QDate(2023, 6, 1), QTime(0, 0));
const QDateTime MonthStop(QDate(2023, 6, 30), QTime(23, 59, 59, 999));

void Run(benchmark::State &state, const QDateTime &start, const QDateTime &stop, bool wholeRange)
{
    if (!g_session->Error().isEmpty()) {
        state.SkipWithError(qPrintable(g_session->Error()));
        return;
    }
    TManagerWeightingList *list = TManagerWeightingList::Instance();
    QSqlQueryModel *model = list->DataSource;
    long growth = 0;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        list->CloseQuery();
        const long before = TTestBenchDatabase::ResidentKb();
        state.ResumeTiming();
        list->RefreshList(start, stop);
        if (wholeRange)
            while (model->canFetchMore())
                model->fetchMore();
        rows = model->rowCount();
        state.PauseTiming();
        growth = TTestBenchDatabase::ResidentKb() - before;
        state.ResumeTiming();
    }
    if (rows == 0)
        state.SkipWithError("the list is empty");
    state.counters["rows"] = rows;
    state.counters["rss_growth_kb"] = double(growth);
    list->CloseQuery();
}

void FirstRowsOfAMonth(benchmark::State &state)
{
    Run(state, MonthStart, MonthStop, false);
}

void WholeMonth(benchmark::State &state)
{
    Run(state, MonthStart, MonthStop, true);
}

void FirstRowsWithoutDates(benchmark::State &state)
{
    Run(state, QDateTime(), QDateTime(), false);
}

} // namespace

BENCHMARK(FirstRowsOfAMonth)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(WholeMonth)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(FirstRowsWithoutDates)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        TBenchSession session;
        g_session = &session;
        benchmark::RunSpecifiedBenchmarks();
        g_session = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
