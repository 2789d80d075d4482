// bench_weighing_list: the weighings list over 1,000,000 weighings spread over three years.
//
// The database is built once per schema (keyed and locked like the test template, which it starts from) and kept in
// the temp folder; each run works on a copy of it. Reported: the time from RefreshList of one month to its first rows,
// the time to read the whole month, the first rows with no date bounds, and the growth of the resident set after
// each (rss_growth_kb), as the median of five runs.

#include "TTestDataDir.h"
#include "TTestDatabase.h"
#include "TTestWeighingsDatabase.h"
#include "cManagerWeightingList.h"
#include "uConnectionFb.h"
#include "uDatabaseSchema.h"
#include "uHelpFunctions.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

// The resident set in KiB.
long ResidentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// A data folder holding a copy of the cached database, with the program's connection open on it.
class TBenchSession
{
public:
    TBenchSession()
    {
        // The data folder first: it gives the engine its lock folder.
        if (!m_data.InstallDatabase(&m_error))
            return;
        const QString cached = TTestWeighingsDatabase::CachedPath(&m_error);
        if (cached.isEmpty())
            return;
        const QString target = THelpFunctions::GetDatabaseFolder() + QStringLiteral("Quarvel.fdb");
        QFile::remove(target);
        if (!QFile::copy(cached, target)) {
            m_error = QStringLiteral("cannot copy the cached database");
            return;
        }
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!TConnectionFb::Instance()->Connect(QString(), QString(), QString(), QString(), true))
            m_error = QStringLiteral("the database did not open");
    }
    ~TBenchSession()
    {
        FreeManagerWeightingList();
        FreeConnectionFb();
    }
    QString Error() const { return m_error; }

private:
    TTestDataDir m_data;
    QString m_error;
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
        const long before = ResidentKb();
        state.ResumeTiming();
        list->RefreshList(start, stop);
        if (wholeRange)
            while (model->canFetchMore())
                model->fetchMore();
        rows = model->rowCount();
        state.PauseTiming();
        growth = ResidentKb() - before;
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
