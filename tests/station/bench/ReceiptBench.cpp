// bench_receipt: PrintReceipt into a PDF file of the newest and of the oldest of 1,000,000 stored weighings, the
// list procedure's filtered read of the oldest beside it, and a series receipt of 500 weighings.

#include "TTestDataDir.h"
#include "TTestDatabase.h"
#include "cItemScale.h"
#include "cItemWeighingSeries.h"
#include "cManagerDictionaries.h"
#include "cManagerReceipt.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "uConnectionFb.h"
#include "uFrmResource.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QPrinter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int WeighingCount = 1000000;
constexpr int SeriesSize = 500;

// 1,000,000 weighings over three years, the newest 500 in one series; made once per schema template and kept in
// the temp folder next to it.
QString WeighingsDatabase(QString &error)
{
    const QString templatePath = TTestDatabase::TemplatePath(&error);
    if (templatePath.isEmpty())
        return {};
    const QString path = templatePath.chopped(4) + QStringLiteral("-weighings-1m.fdb");
    if (QFile::exists(path))
        return path;
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock()) {
        error = QStringLiteral("cannot lock %1").arg(lock.fileName());
        return {};
    }
    if (QFile::exists(path))
        return path;
    const QString partial = QDir::tempPath() + QStringLiteral("/quarvel-test-templates/partial-") +
                            QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".fdb");
    if (!QFile::copy(templatePath, partial)) {
        error = QStringLiteral("cannot copy %1").arg(templatePath);
        return {};
    }
    QFile::setPermissions(partial, QFile::ReadOwner | QFile::WriteOwner);
    {
        QSqlDatabase db = TTestDatabase::Open(QStringLiteral("receipt-bench-build"), partial, {}, -1,
                                              QStringLiteral("SYSDBA"), {}, &error);
        if (!db.isOpen())
            return {};
        db.transaction();
        QSqlQuery query(db);
        bool ok =
            query.exec(QStringLiteral("insert into WEIGHT_SERIES (ID, NAME, ID_AUTHOR) values (301, 'bench', 1)")) &&
            query.exec(
                QStringLiteral(
                    "execute block as declare i integer = 0; declare t timestamp = '2024-01-01 06:00:00'; begin "
                    "while (i < %1) do begin "
                    "insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, VALUE_NET, VALUE_GROSS, "
                    "VALUE_TARE, VALUE_REAL, ALIBI_NBR, ID_UNIT, IS_HAND_TARE, ID_SERIES, CREATION_DATE, ID_AUTHOR) "
                    "values (:i + 301, :i + 1, 2, 1, 600 + mod(:i, 400), 1000 + mod(:i, 400), 400, 600, mod(:i, 7), "
                    "23, 0, iif(:i >= %1 - %2, 301, null), dateadd(:i * 94 second to :t), 1); "
                    "i = i + 1; end end")
                    .arg(WeighingCount)
                    .arg(SeriesSize));
        if (!ok)
            error = query.lastError().text();
        query.finish();
        if (ok && !db.commit()) {
            ok = false;
            error = db.lastError().text();
        }
        db.close();
        if (!ok) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("receipt-bench-build"));
            QFile::remove(partial);
            return {};
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("receipt-bench-build"));
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        error = QStringLiteral("cannot move the database to %1").arg(path);
        return {};
    }
    return path;
}

// The program's connection on the big database, a logged-in user and a scale that prints graphic receipts into
// a PDF file.
struct TBenchStation
{
    TTestDataDir Data;
    TFormResources Catalogue;
    QTemporaryDir Output;
    QString Error;
    int Newest = 0;
    int Oldest = 0;

    TBenchStation()
    {
        Data.EnableExceptionLog();
        const QString database = WeighingsDatabase(Error);
        if (database.isEmpty())
            return;
        QDir().mkpath(Data.Path() + QStringLiteral("database"));
        if (!QFile::link(database, TConnectionFb::LocalDatabaseFile())) {
            Error = QStringLiteral("cannot link %1").arg(database);
            return;
        }
        if (!TConnectionFb::Instance()->Connect(QString(), QString(), QString(), QString(), true)) {
            Error = QStringLiteral("the database did not open");
            return;
        }
        TManagerUsers::Instance()->CurrentUser->SetId(1);
        QSqlQuery query(TConnectionFb::Instance()->Connection());
        if (query.exec(QStringLiteral("select min(ID), max(ID) from WEIGHTINGS")) && query.next()) {
            Oldest = query.value(0).toInt();
            Newest = query.value(1).toInt();
        }
        if (Newest - Oldest + 1 != WeighingCount) {
            Error = QStringLiteral("%1 holds weighings %2 to %3").arg(database).arg(Oldest).arg(Newest);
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
        receipt->Output().SetPrinterFactory([pdf](const QString &, int copies) {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setCopyCount(copies);
            return printer;
        });
    }

    ~TBenchStation()
    {
        // What went wrong in a print, for a run that reported errors.
        const QString log = Data.ExceptionLogText();
        if (!log.isEmpty())
            fprintf(stderr, "Exception log:\n%s\n", qPrintable(log.left(4000)));
        FreeManagerReceipt();
        FreeManagerScales();
        FreeManagerUsers();
        FreeManagerDictionaries();
        FreeConnectionFb();
    }

    bool HasProcedure(const char *name)
    {
        QSqlQuery query(TConnectionFb::Instance()->Connection());
        query.prepare(QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = ?"));
        query.addBindValue(QString::fromLatin1(name));
        return query.exec() && query.next() && query.value(0).toInt() > 0;
    }
};

TBenchStation *g_station = nullptr;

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
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("select * from WEIGHTING_SELECT_LIST(:DATE_START, :DATE_STOP) where ID = :ID"));
        query.bindValue(QStringLiteral(":DATE_START"), QVariant(QMetaType::fromType<QDateTime>()));
        query.bindValue(QStringLiteral(":DATE_STOP"), QVariant(QMetaType::fromType<QDateTime>()));
        query.bindValue(QStringLiteral(":ID"), g_station->Oldest);
        if (!query.exec() || !query.next())
            state.SkipWithError(query.lastError().text().toUtf8().constData());
    }
}

void SeriesReceipt500(benchmark::State &state)
{
    if (!Ready(state))
        return;
    TManagerReceipt *receipt = TManagerReceipt::Instance();
    const TReceiptSources kept = receipt->Sources();
    if (!kept.LoadSeriesRows) {
        // Until the series reader is wired in, the 500 rows come from memory.
        receipt->Sources().LoadSeriesRows = [](int, TObjectList<TItemWeighingSeries> &rows) {
            for (int i = 1; i <= SeriesSize; ++i) {
                auto *row = new TItemWeighingSeries;
                row->Position = i;
                row->ValueGross = 1000 + i;
                row->ValueTare = 400;
                row->ValueNet = 600 + i;
                row->WeighingNbr = QString::number(WeighingCount - SeriesSize + i);
                rows.Add(row);
            }
        };
    }
    for (auto _ : state) {
        receipt->PrintReceipt(g_station->Newest, true, true);
        if (receipt->SeriesRows.Count() != SeriesSize)
            state.SkipWithError("the series does not have 500 rows");
    }
    receipt->Sources() = kept;
}

} // namespace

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        TBenchStation station;
        g_station = &station;
        benchmark::RunSpecifiedBenchmarks();
        g_station = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
