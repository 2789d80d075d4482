// bench_reports: the report of 100,000 weighings (TTestBenchDatabase::Rows) with 8 attributes (3 dictionary, 2 text, 2
// decimal, 1 integer) and 15 checked fields: the set-oriented build and the row-per-value reference, the exports,
// pagination and the first preview page, PDF pages per second. The database is built once per schema and size, with
// 16,384 page buffers, and kept in the temp folder.

#include "TTestBenchDatabase.h"
#include "TTestDatabase.h"
#include "TTestSession.h"
#include "cReportWriters.h"
#include "cServiceReports.h"
#include "uConnectionFb.h"
#include "uReportLayout.h"
#include "uReportRenderer.h"
#include "uReportTable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>

namespace {

// 100,000 at full size.
int Weighings()
{
    // The count is part of the cache file name and of the fill script, so both have to come from
    // this one function.
    return TTestBenchDatabase::Rows(100000);
}

// Peak resident memory of the process in kB, read from the VmHWM line. The prefix is six
// characters long, and stol skips the blanks after it and stops before the unit, so "VmHWM:
// 204800 kB" gives 204800. Where the file or the line does not exist the result is 0.
long PeakRssKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

const char *FillSql = R"(
EXECUTE BLOCK AS
DECLARE I INTEGER = 0;
DECLARE W INTEGER;
DECLARE V INTEGER = 1000;
BEGIN
  WHILE (I < %1) DO BEGIN
    W = 1000 + I;
    INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, VALUE_GROSS, VALUE_TARE, VALUE_NET, ID_SERIES,
                            CREATION_DATE)
      VALUES (:W, :I || '/2024', 2, 301, 1000 + MOD(:I, 977), 100 + MOD(:I, 31), 900 + MOD(:I, 977) - MOD(:I, 31),
              IIF(MOD(:I, 10) = 0, 301, NULL), DATEADD(:I * 5 MINUTE TO TIMESTAMP '2024-01-01 06:00:00'));
    INSERT INTO WEIGHT_ATTR_VALUES (ID, ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_ID_DICT_ITEM) VALUES (:V, :W, 301, 310 + MOD(:I, 7));
    INSERT INTO WEIGHT_ATTR_VALUES (ID, ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_ID_DICT_ITEM) VALUES (:V + 1, :W, 302, 320 + MOD(:I, 5));
    INSERT INTO WEIGHT_ATTR_VALUES (ID, ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_ID_DICT_ITEM) VALUES (:V + 2, :W, 303, 330 + MOD(:I, 3));
    INSERT INTO WEIGHT_ATTR_VALUES (ID, ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100) VALUES (:V + 3, :W, 304, 'PL ' || MOD(:I, 5000));
    INSERT INTO WEIGHT_ATTR_VALUES (ID, ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_TEXT_500) VALUES (:V + 4, :W, 305, 'Note of weighing ' || :I);
    INSERT INTO WEIGHT_ATTR_VALUES (ID, ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_FLOAT) VALUES (:V + 5, :W, 306, MOD(:I, 100) / 7.0);
    INSERT INTO WEIGHT_ATTR_VALUES (ID, ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_FLOAT) VALUES (:V + 6, :W, 307, MOD(:I, 40) / 3.0);
    INSERT INTO WEIGHT_ATTR_VALUES (ID, ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_INTEGER) VALUES (:V + 7, :W, 308, MOD(:I, 12));
    V = V + 8;
    I = I + 1;
  END
END)";

// The statements run in list order: dictionaries, type and series first, then the items and
// attributes that refer to them, and the fill last because it uses all those ids.
QStringList SetupSql()
{
    QStringList sql = {"INSERT INTO DICTIONARIES (ID, NAME) VALUES (301, 'D1')",
                       "INSERT INTO DICTIONARIES (ID, NAME) VALUES (302, 'D2')",
                       "INSERT INTO DICTIONARIES (ID, NAME) VALUES (303, 'D3')",
                       "INSERT INTO WEIGHT_TYPES (ID, NAME) VALUES (301, 'Bench')",
                       "INSERT INTO WEIGHT_SERIES (ID, NAME) VALUES (301, 'Series')"};
    for (int i = 0; i < 7; ++i)
        sql << QStringLiteral("INSERT INTO DICTIONARY_ITEMS (ID, NAME, ID_DICTIONARY) VALUES (%1, 'Carrier %2', 301)")
                   .arg(310 + i)
                   .arg(i);
    for (int i = 0; i < 5; ++i)
        sql << QStringLiteral("INSERT INTO DICTIONARY_ITEMS (ID, NAME, ID_DICTIONARY) VALUES (%1, 'Product %2', 302)")
                   .arg(320 + i)
                   .arg(i);
    for (int i = 0; i < 3; ++i)
        sql << QStringLiteral("INSERT INTO DICTIONARY_ITEMS (ID, NAME, ID_DICTIONARY) VALUES (%1, 'Yard %2', 303)")
                   .arg(330 + i)
                   .arg(i);
    // Pairs of data type and dictionary id. A dictionary id of 0 becomes NULL in ID_KIND below.
    const QList<std::pair<int, int>> attributes = {{16, 301}, {16, 302}, {16, 303}, {17, 0},
                                                   {18, 0},   {12, 0},   {12, 0},   {11, 0}};
    // The position in the list gives ids 301 to 308, the same ids the fill script writes, so the
    // order of the pairs must follow the value columns used there.
    for (int i = 0; i < attributes.size(); ++i) {
        sql << QStringLiteral("INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND) VALUES "
                              "(%1, 'Attribute %2', %3, %4)")
                   .arg(301 + i)
                   .arg(i + 1)
                   .arg(attributes.at(i).first)
                   .arg(attributes.at(i).second ? QString::number(attributes.at(i).second) : QStringLiteral("NULL"));
        // %1 appears twice and one arg call fills both, so the link row has the same id as its
        // attribute.
        sql << QStringLiteral(
                   "INSERT INTO WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST) "
                   "VALUES (%1, 301, %1, %2)")
                   .arg(301 + i)
                   .arg(i + 1);
    }
    sql << QString::fromLatin1(FillSql).arg(Weighings());
    return sql;
}

// The cached database of this schema, built on first use.
QString CachedDatabase()
{
    // The template's name carries the hash of the schema script.
    const QString schema = QFileInfo(TTestDatabase::TemplatePath()).completeBaseName();
    // Row count and schema are both in the name, so a run with another size or a changed schema
    // builds its own file instead of reusing this one.
    const QString cache =
        QDir::temp().filePath(QStringLiteral("quarvel-bench-reports-%1-%2.fdb").arg(Weighings()).arg(schema));
    const QString local = TConnectionFb::LocalDatabaseFile();
    if (!QFile::exists(cache)) {
        // A failed statement ends the process through qFatal, before anything is copied to the
        // cache.
        for (const QString &statement : SetupSql()) {
            QSqlQuery query(TConnectionFb::Instance()->Connection());
            if (!query.exec(statement))
                qFatal("%s", qPrintable(query.lastError().text()));
        }
        // The connection is closed before gfix changes the file and before it is copied.
        TConnectionFb::Instance()->Disconnect();
        // A larger page cache for this database only, as a big installation would set it.
        QProcess gfix;
        // gfix takes its user name from ISC_USER. The variable is set for the child process only.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        gfix.setProcessEnvironment(environment);
        // The buffer count is stored in the database file itself, so it is set before the copy and
        // every later run gets it with the cached file.
        gfix.start(QStringLiteral("gfix"), {QStringLiteral("-buffers"), QStringLiteral("16384"), local});
        // A failure here is only a warning: the benchmarks still run, but with the previous page
        // cache size.
        if (!gfix.waitForFinished(60000) || gfix.exitCode() != 0)
            qWarning("gfix -buffers failed: %s", gfix.readAllStandardError().constData());
        QFile::copy(local, cache + QStringLiteral(".part"));
        QFile::rename(cache + QStringLiteral(".part"), cache);
    } else {
        TConnectionFb::Instance()->Disconnect();
        // QFile::copy does not overwrite an existing file, so the current database has to go
        // first.
        QFile::remove(local);
        QFile::copy(cache, local);
        QFile::setPermissions(local, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // Both branches have closed the connection, and the reports need it open again on the local
    // file.
    TConnectionFb::Instance()->Connect(QString(), QString(), QString(), QString(), true);
    return cache;
}

// State shared by all benchmarks. Table holds the last set-oriented result, which Export and
// Pagination reuse.
struct TBenchData
{
    std::unique_ptr<TTestSession> Session;
    TInputForReport Criteria;
    TReportTable Table;
};

// The first caller pays for the session, the database and the field list; later calls return the
// same object. Benchmarks call it before their timed loop, so this setup is not measured.
TBenchData &Data()
{
    static TBenchData data;
    if (!data.Session) {
        // The session comes first because CachedDatabase works on the connection and the local
        // file.
        data.Session = std::make_unique<TTestSession>();
        CachedDatabase();
        TInputForReport &criteria = data.Criteria;
        criteria.SetIdWeightingType(301);
        criteria.SetDateType(3);
        criteria.SetIdSortField(-2);
        TObjectList<TAttributeType> types;
        TServiceReports::FillReportFields(301, 0, true, criteria.ListReportFields, types);
        for (TReportField *field : criteria.ListReportFields)
            field->SetChecked(true);
    }
    return data;
}

// The memory counter is the peak of the whole process, not of this loop. This benchmark is
// registered first, so the row-per-value build has not yet raised it.
void BuildReportData(benchmark::State &state)
{
    TBenchData &data = Data();
    TServiceReports service;
    int rows = 0;
    for (auto _ : state)
        rows = service.BuildReportData(data.Criteria, data.Table);
    state.counters["rows"] = rows;
    state.counters["peak_rss_mb"] = PeakRssKb() / 1024.0;
}

// Fills a table of its own, so the shared one keeps the set-oriented result.
void BuildReportDataByValues(benchmark::State &state)
{
    TBenchData &data = Data();
    TServiceReports service;
    TReportTable table;
    int rows = 0;
    for (auto _ : state)
        rows = service.BuildReportDataByValues(data.Criteria, table);
    state.counters["rows"] = rows;
}

// The argument serves both as the format value and as the index into names, so the names must stay
// in the order of TReportFileFormat.
void Export(benchmark::State &state)
{
    TBenchData &data = Data();
    // With a benchmark filter BuildReportData may not have run, so the table is built here,
    // outside the timed loop.
    if (data.Table.RowCount() == 0)
        TServiceReports().BuildReportData(data.Criteria, data.Table);
    QTemporaryDir dir;
    const auto format = static_cast<TReportFileFormat>(state.range(0));
    const QString names[] = {QStringLiteral("r.xls"), QStringLiteral("r.xlsx"), QStringLiteral("r.html"),
                             QStringLiteral("r.rtf")};
    for (auto _ : state)
        if (!WriteReportFile(dir.filePath(names[state.range(0)]), format, data.Table, QStringLiteral("Bench")).Ok)
            state.SkipWithError("export failed");
}

void Pagination(benchmark::State &state)
{
    TBenchData &data = Data();
    if (data.Table.RowCount() == 0)
        TServiceReports().BuildReportData(data.Criteria, data.Table);
    TReportLayout layout;
    layout.LoadFromFile(QStringLiteral(QUARVEL_SOURCE_REPORTS_DIR "/rep_weight_15_A4.fr3"));
    // One band row for each table row. The band is used without a check, so the layout must
    // contain it under this name.
    layout.FindBand(QStringLiteral("MasterDataWeightings"))->RowCount = data.Table.RowCount();
    TReportRenderer renderer(layout);
    // The prefix is 23 characters long, so "dsReportWeightings1.COL7" reads column 7 of the row.
    // Other names, and calls with a negative row, get the name back as text.
    renderer.SetValueFunc([&data](const QString &name, const TReportBand &, int row) -> QVariant {
        if (row >= 0 && name.startsWith(QLatin1String("dsReportWeightings1.COL")))
            return data.Table.Value(row, name.mid(23).toInt()).toString();
        return name;
    });
    for (auto _ : state)
        renderer.Prepare();
    state.counters["pages"] = renderer.PageCount();
    // The first page painted for the preview, and PDF pages per second.
    QImage image(794, 1123, QImage::Format_RGB32);
    const auto start = std::chrono::steady_clock::now();
    {
        // The inner scope ends the painter before the clock is read, so finishing the painting
        // counts in the time.
        QPainter painter(&image);
        renderer.PaintPage(painter, 0);
    }
    state.counters["first_page_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath(QStringLiteral("r.pdf")));
    // The PDF rate is measured on a second layout with 2,000 rows and made-up texts, so it depends
    // neither on the table nor on its size.
    TReportLayout small;
    small.LoadFromFile(QStringLiteral(QUARVEL_SOURCE_REPORTS_DIR "/rep_weight_15_A4.fr3"));
    small.FindBand(QStringLiteral("MasterDataWeightings"))->RowCount = 2000;
    TReportRenderer few(small);
    few.SetValueFunc([](const QString &name, const TReportBand &, int row) -> QVariant {
        return QStringLiteral("%1 %2").arg(name).arg(row);
    });
    few.Prepare();
    // The clock starts after Prepare, so the rate covers printing alone: 50 pages in half a second
    // give 100.
    const auto pdfStart = std::chrono::steady_clock::now();
    few.Print(writer);
    state.counters["pdf_pages_per_s"] =
        few.PageCount() / std::chrono::duration<double>(std::chrono::steady_clock::now() - pdfStart).count();
}

} // namespace

// Registration order is the running order. Fixed iteration counts keep the library from repeating
// these long runs until its minimum time is reached.
BENCHMARK(BuildReportData)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BuildReportDataByValues)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Export)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Pagination)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // Qt reads the platform when QApplication is constructed, so this must come before it. It lets
    // the benchmarks run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Ends the session while the application object still exists, instead of leaving it to the
    // destruction of statics after main.
    Data().Session.reset();
    return 0;
}
