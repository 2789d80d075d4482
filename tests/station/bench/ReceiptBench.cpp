// bench_receipt: PrintReceipt into a PDF file of the newest and of the oldest of the 1,000,000 weighings of the
// benchmarks' database, the list procedure's filtered read of the oldest beside it, and a series receipt of 500
// weighings.

#include "TTestDataDir.h"
#include "TTestWeighingsDatabase.h"
#include "cItemScale.h"
#include "cManagerDictionaries.h"
#include "cManagerLicence.h"
#include "cManagerReceipt.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "cManagerWeightingList.h"
#include "uConnectionFb.h"
#include "uFrmResource.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Shared by the SQL that builds the series and by the row check in SeriesReceipt500, so the two
// can't drift apart.
constexpr int SeriesSize = 500;

// The program's connection on the big database, a logged-in user and a scale that prints graphic receipts into
// a PDF file.
struct TBenchStation
{
    // Members are destroyed in reverse order after the destructor body, so both temporary folders
    // outlast the managers and the connection freed there.
    TTestDataDir Data;
    TFormResources Catalogue;
    QTemporaryDir Output;
    // Empty means ready. The constructor fills it and returns at the first failed step, leaving
    // the later ones undone, and Ready turns it into a skipped benchmark.
    QString Error;
    int Newest = 0;
    int Oldest = 0;

    TBenchStation()
    {
        Data.EnableExceptionLog();
        // A copy of the benchmarks' weighings database; the newest 500 live weighings form one series.
        if (!Data.InstallDatabase(&Error))
            return;
        const QString cached = TTestWeighingsDatabase::CachedPath(&Error);
        if (cached.isEmpty())
            return;
        // QFile::copy refuses to overwrite, so a file already at the target has to go first.
        const QString target = TConnectionFb::LocalDatabaseFile();
        QFile::remove(target);
        if (!QFile::copy(cached, target)) {
            Error = QStringLiteral("cannot copy %1").arg(cached);
            return;
        }
        // The copy takes over the permissions of the cached file. The insert and update below need
        // it writable even if the cache is read-only.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!TConnectionFb::Instance()->Connect(QString(), QString(), QString(), QString(), true)) {
            Error = QStringLiteral("the database did not open");
            return;
        }
        // The inner select takes the newest 500 live ids and min gives the lowest of them. With
        // ids 1 to 1,000,000 and none deleted, from is 999,501. The update repeats the IS_DELETED
        // test, so a deleted row inside that range does not join and the series keeps exactly 500
        // rows.
        QSqlQuery series(TConnectionFb::Instance()->Connection());
        int from = 0;
        if (series.exec(QStringLiteral("select min(ID) from (select first %1 ID from WEIGHTINGS where IS_DELETED = 0 "
                                       "order by ID desc)")
                            .arg(SeriesSize)) &&
            series.next())
            from = series.value(0).toInt();
        // Ends the select before the same query object runs the insert and the update.
        series.finish();
        if (from <= 0 ||
            !series.exec(QStringLiteral("insert into WEIGHT_SERIES (ID, NAME, ID_AUTHOR) values (301, 'bench', 1)")) ||
            !series.exec(
                QStringLiteral("update WEIGHTINGS set ID_SERIES = 301 where ID >= %1 and IS_DELETED = 0").arg(from))) {
            Error = series.lastError().text();
            return;
        }
        TManagerUsers::Instance()->CurrentUser->SetId(1);
        QSqlQuery query(TConnectionFb::Instance()->Connection());
        if (query.exec(QStringLiteral("select min(ID), max(ID) from WEIGHTINGS")) && query.next()) {
            Oldest = query.value(0).toInt();
            Newest = query.value(1).toInt();
        }
        // Compares the span of the ids with the expected count: ids 1 to 1,000,000 give 1,000,000
        // - 1 + 1. A failed query leaves both at 0, a span of 1, and is refused here as well.
        if (Newest - Oldest + 1 != TTestWeighingsDatabase::WeighingCount()) {
            Error = QStringLiteral("%1 holds weighings %2 to %3").arg(cached).arg(Oldest).arg(Newest);
            return;
        }
        TScale *scale = TManagerScales::Instance()->FindScale(2);
        if (!scale) {
            Error = QStringLiteral("no test scale");
            return;
        }
        scale->SetReceiptPrintGraphic(true);
        scale->SetReceiptDefaultPrinter(false);
        scale->SetReceiptPrinterName(QStringLiteral("bench"));
        TManagerReceipt *receipt = TManagerReceipt::Instance();
        receipt->SetReportsFolder(QStringLiteral(QUARVEL_SOURCE_REPORTS_DIR "/"));
        const QString pdf = Output.filePath(QStringLiteral("receipt.pdf"));
        // The printer name set above is ignored here, since every print gets a new QPrinter on the
        // same PDF path. The path is captured by value because the factory is called long after
        // this constructor has returned.
        receipt->Output().SetPrinterFactory([pdf](const QString &, int copies) {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setCopyCount(copies);
            return printer;
        });
    }

    // Runs before the members go, so the log can still be read. The connection is freed last, so
    // that no manager outlives it.
    ~TBenchStation()
    {
        // What went wrong in a print, for a run that reported errors.
        const QString log = Data.ExceptionLogText();
        if (!log.isEmpty())
            fprintf(stderr, "Exception log:\n%s\n", qPrintable(log.left(4000)));
        FreeManagerReceipt();
        FreeManagerWeightingList();
        FreeManagerLicence();
        FreeManagerScales();
        FreeManagerUsers();
        FreeManagerDictionaries();
        FreeConnectionFb();
    }

    // Looks the name up in Firebird's system table, where unquoted names are stored in upper case,
    // so pass it that way. A failed query also counts as absent.
    bool HasProcedure(const char *name)
    {
        QSqlQuery query(TConnectionFb::Instance()->Connection());
        query.prepare(QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = ?"));
        query.addBindValue(QString::fromLatin1(name));
        return query.exec() && query.next() && query.value(0).toInt() > 0;
    }
};

// Benchmark functions receive only the State, so they reach the station through this pointer. It
// is set only while main runs the benchmarks.
TBenchStation *g_station = nullptr;

// On false the caller must return at once: the run is already marked as failed, and the ids or the
// printer may not be set up.
bool Ready(benchmark::State &state)
{
    if (!g_station->Error.isEmpty()) {
        state.SkipWithError(g_station->Error.toUtf8().constData());
        return false;
    }
    return true;
}

void ReceiptNewest(benchmark::State &state)
{
    if (!Ready(state))
        return;
    for (auto _ : state)
        TManagerReceipt::Instance()->PrintReceipt(g_station->Newest, false, true);
}

// Differs from ReceiptNewest only in the id, so the gap between the two times is the cost of a
// row's place in the table.
void ReceiptOldest(benchmark::State &state)
{
    if (!Ready(state))
        return;
    for (auto _ : state)
        TManagerReceipt::Instance()->PrintReceipt(g_station->Oldest, false, true);
}

// The list procedure read of one row, filtered outside the procedure: every weighing streams through it.
void ListProcedureReadOfOldest(benchmark::State &state)
{
    if (!Ready(state))
        return;
    if (!g_station->HasProcedure("WEIGHTING_SELECT_LIST")) {
        state.SkipWithError("WEIGHTING_SELECT_LIST is not in this schema");
        return;
    }
    for (auto _ : state) {
        QSqlQuery query(TConnectionFb::Instance()->Connection());
        // Lets the driver drop rows already passed instead of caching them.
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("select * from WEIGHTING_SELECT_LIST(:DATE_START, :DATE_STOP) where ID = :ID"));
        // Both dates are bound as nulls that still carry the date-time type.
        query.bindValue(QStringLiteral(":DATE_START"), QVariant(QMetaType::fromType<QDateTime>()));
        query.bindValue(QStringLiteral(":DATE_STOP"), QVariant(QMetaType::fromType<QDateTime>()));
        query.bindValue(QStringLiteral(":ID"), g_station->Oldest);
        // The fetch belongs to the measurement, because exec alone need not have reached the row.
        // A missing row is reported as an error too.
        if (!query.exec() || !query.next())
            state.SkipWithError(query.lastError().text().toUtf8().constData());
    }
}

void SeriesReceipt500(benchmark::State &state)
{
    if (!Ready(state))
        return;
    TManagerReceipt *receipt = TManagerReceipt::Instance();
    for (auto _ : state) {
        // The second argument is what asks for the series, found through its newest weighing. The
        // count is checked after each print, so a shorter receipt can't pass as a fast one.
        receipt->PrintReceipt(g_station->Newest, true, true);
        if (receipt->SeriesRows.Count() != SeriesSize)
            state.SkipWithError("the series does not have 500 rows");
    }
}

} // namespace

// Wall time is reported because CPU time would leave out waits for the disk and the database. Only
// the aggregates of the repetitions are printed.
BENCHMARK(ReceiptNewest)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ReceiptOldest)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ListProcedureReadOfOldest)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(SeriesReceipt500)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A value set
    // by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        // The inner block destroys the station while the QApplication still exists.
        TBenchStation station;
        g_station = &station;
        benchmark::RunSpecifiedBenchmarks();
        g_station = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
