// bench_weighing_list: the weighings list over 1,000,000 weighings spread over three years.
//
// The database is built once per schema (keyed and locked like the test template, which it starts from) and kept in
// the temp folder; each run works on a copy of it. Reported: the time from RefreshList of one month to its first rows,
// the time to read the whole month, the first rows with no date bounds, and the growth of the resident set after
// each (rss_growth_kb), as the median of five runs.

#include "TTestDataDir.h"
#include "TTestDatabase.h"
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

constexpr int WeighingCount = 1000000;
// The weighings are spread evenly over three years from this day.
const QDateTime FirstWeighing(QDate(2022, 1, 1), QTime(0, 0));

// Fills an empty schema: one weighing every ~94.6 s, every 50th deleted, every 10th edited later.
const char *FillSql =
    "execute block as "
    "declare n integer = 0; declare t timestamp; "
    "begin "
    "  while (n < 1000000) do begin "
    "    t = dateadd(cast(:n * 94.608 as integer) second to timestamp '2022-01-01 00:00:00'); "
    "    insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, VALUE_NET, VALUE_GROSS, VALUE_TARE, "
    "      VALUE_REAL, ALIBI_NBR, ID_UNIT, IS_HAND_TARE, ACTION_TYPE, IS_DELETED, CREATION_DATE, ID_AUTHOR, "
    "      EDIT_DATE) "
    "    values (:n + 301, cast(:n + 1 as varchar(30)), 2, 1, 1000 + mod(:n, 977), 1500 + mod(:n, 977), 500, "
    "      1000 + mod(:n, 977), :n, 23, 0, 0, iif(mod(:n, 50) = 0, 1, 0), :t, 1, "
    "      iif(mod(:n, 10) = 0, dateadd(1 minute to :t), :t)); "
    "    n = n + 1; "
    "  end "
    "end";

// The cached database of the current schema; built on first use under a lock, so that parallel runs build it once.
QString CachedDatabase(QString *error)
{
    const QString templ = TTestDatabase::TemplatePath(error);
    if (templ.isEmpty())
        return {};
    const QByteArray key = TDatabaseSchema::Script() + FillSql;
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
    const QString dir = QDir::tempPath() + QStringLiteral("/quarvel-test-templates");
    const QString path = dir + QStringLiteral("/weighings-1m-") + hash + QStringLiteral(".fdb");
    if (QFile::exists(path))
        return path;
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(30 * 60 * 1000);
    if (!lock.lock()) {
        *error = QStringLiteral("cannot lock %1").arg(lock.fileName());
        return {};
    }
    if (QFile::exists(path))
        return path;
    const QString partial =
        dir + QStringLiteral("/partial-") + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".fdb");
    if (!QFile::copy(templ, partial)) {
        *error = QStringLiteral("cannot copy the template to %1").arg(partial);
        return {};
    }
    QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QElapsedTimer timer;
    timer.start();
    bool filled = false;
    {
        QSqlDatabase db =
            TTestDatabase::Open(QStringLiteral("bench-fill"), partial, {}, -1, QStringLiteral("SYSDBA"), {}, error);
        if (db.isOpen()) {
            // The date indexes are built once after the load (faster than row by row), which also gives the
            // optimizer their statistics over the real data.
            const QStringList indexes{QStringLiteral("IX_WEIGHTINGS_CREATION"),
                                      QStringLiteral("IX_WEIGHTINGS_CREATION_DESC")};
            for (const QString &index : indexes)
                QSqlQuery(db).exec(QStringLiteral("alter index %1 inactive").arg(index));
            {
                QSqlQuery query(db);
                filled = query.exec(QString::fromLatin1(FillSql));
                if (!filled)
                    *error = query.lastError().text();
            }
            for (const QString &index : indexes) {
                QSqlQuery query(db);
                if (!query.exec(QStringLiteral("alter index %1 active").arg(index)) && filled) {
                    filled = false;
                    *error = query.lastError().text();
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
    if (!filled || !QFile::rename(partial, path)) {
        QFile::remove(partial);
        if (error->isEmpty())
            *error = QStringLiteral("cannot move the database to %1").arg(path);
        return {};
    }
    fprintf(stderr, "bench_weighing_list: built %s in %.1f s\n", qPrintable(path), timer.elapsed() / 1000.0);
    return path;
}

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
        const QString cached = CachedDatabase(&m_error);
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
