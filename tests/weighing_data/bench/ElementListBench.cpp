// bench_element_list: the element list window's source over 1,000,000 contractors (TTestBenchDatabase::Rows), each with
// its four contractor attributes (code, address, post code and town, tax number).
//
// The database is built once per schema and size (keyed and locked like the test template, which it starts from) and
// kept in the temp folder; each run works on a copy of it. Reported: the time from opening the list to its first rows
// (every element; contractors by name descending; by type and by active), scrolling on to row 10,000, a name
// pattern that matches a few hundred rows, the first rows of a pattern that every name matches, and the growth of the
// resident set (rss_growth_kb), as the median of five runs; likewise the lookup of contractors (first rows in name
// order, a name pattern read to its end, the first rows of a pattern that every name matches, first rows by contractor
// code).

#include "TTestBenchDatabase.h"
#include "cDataSourceElements.h"
#include "cDataSourceSearcher.h"
#include "cItemSearcher.h"
#include "cManagerElements.h"
#include "cServiceSearcher.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// Fills an empty schema with %1 contractors: "C0000000" to "C0999999" at full size, in a scrambled order of ids,
// every 7th inactive, each with its four text values.
const char *FillSql = "execute block as "
                      "declare n integer = 0; declare id integer; declare k integer; "
                      "begin "
                      "  while (n < %1) do begin "
                      "    id = n + 301; k = mod(n * 7919, %1); "
                      "    insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, ID_AUTHOR) "
                      "    values (:id, 'C' || lpad(:k, 7, '0'), 1, iif(mod(:n, 7) = 0, 0, 1), 1); "
                      "    insert into ELEM_ATTR_VALUES (ID, ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100) "
                      "    values (:n * 4 + 301, :id, 5, 'K' || :k); "
                      "    insert into ELEM_ATTR_VALUES (ID, ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100) "
                      "    values (:n * 4 + 302, :id, 3, 'Street ' || mod(:n, 300)); "
                      "    insert into ELEM_ATTR_VALUES (ID, ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100) "
                      "    values (:n * 4 + 303, :id, 4, '00-' || lpad(mod(:n, 1000), 3, '0') || ' Town'); "
                      "    insert into ELEM_ATTR_VALUES (ID, ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100) "
                      "    values (:n * 4 + 304, :id, 7, lpad(:k, 10, '0')); "
                      "    n = n + 1; "
                      "  end "
                      "end";

// The cached database of the current schema.
QString CachedDatabase(QString *error)
{
    const int count = TTestBenchDatabase::Rows(1000000);
    static const QByteArray fillSql = QString::fromLatin1(FillSql).arg(count).toLatin1();
    return TTestBenchDatabase::CachedPath(
        QStringLiteral("elements-%1").arg(count), fillSql.constData(),
        {QStringLiteral("IX_ELEMENTS_NAME"), QStringLiteral("IX_ELEMENTS_NAME_DESC"),
         QStringLiteral("IX_ELEMENTS_TYPE"), QStringLiteral("IX_ELEMENTS_TYPE_DESC"),
         QStringLiteral("IX_ELEMENTS_ACTIVE"), QStringLiteral("IX_ELEMENTS_ACTIVE_DESC"),
         QStringLiteral("IX_ELEM_ATTR_VALUES_TEXT"), QStringLiteral("IX_ELEM_ATTR_VALUES_TEXT_DESC")},
        error);
}

// The session frees the connection after the manager that reads through it.
class TBenchSession : public TTestBenchSession
{
public:
    TBenchSession()
        : TTestBenchSession(CachedDatabase)
    {}
    ~TBenchSession() { FreeManagerElements(); }
};

TBenchSession *g_session = nullptr;

// Opens the list with the conditions and reads until it holds at least rows rows (0: the first batch only).
void Run(benchmark::State &state, const TServiceElement::TListQuery &listQuery, int rows)
{
    if (!g_session->Error().isEmpty()) {
        state.SkipWithError(qPrintable(g_session->Error()));
        return;
    }
    TManagerElements *manager = TManagerElements::Instance();
    TDataSourceElements *source = manager->DataSource;
    long growth = 0;
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        source->CloseList();
        source->ResetWith([manager] { manager->Elements.Clear(); });
        source->SetListQuery(listQuery);
        manager->NeedsLoad = true;
        const long before = TTestBenchDatabase::ResidentKb();
        state.ResumeTiming();
        manager->GetDataSource();
        while (source->rowCount() < rows && source->canFetchMore(QModelIndex()))
            source->fetchMore(QModelIndex());
        shown = source->rowCount();
        state.PauseTiming();
        growth = TTestBenchDatabase::ResidentKb() - before;
        state.ResumeTiming();
    }
    if (shown == 0)
        state.SkipWithError("the list is empty");
    state.counters["rows"] = shown;
    state.counters["rss_growth_kb"] = double(growth);
    source->CloseList();
}

TServiceElement::TListQuery Query(int typeId, int sortColumn, bool descending, const QString &pattern = QString())
{
    TServiceElement::TListQuery listQuery;
    listQuery.ElementTypeId = typeId;
    listQuery.SortColumn = sortColumn;
    listQuery.Descending = descending;
    listQuery.NamePattern = pattern;
    return listQuery;
}

void AllFirstRows(benchmark::State &state)
{
    Run(state, Query(0, 1, false), 0);
}

void AllToRow10000(benchmark::State &state)
{
    Run(state, Query(0, 1, false), 10000);
}

void ContractorsNameDescending(benchmark::State &state)
{
    Run(state, Query(1, 1, true), 0);
}

void NamePatternFewHundred(benchmark::State &state)
{
    // "C0001" followed by two digits, anywhere: 100 names among a million, read to the end.
    Run(state, Query(0, 1, false, QStringLiteral("%C00012%")), 1000000);
}

void NamePatternCommonFirstRows(benchmark::State &state)
{
    // "C" anywhere: every name, the first rows only.
    Run(state, Query(0, 1, false, QStringLiteral("%C%")), 0);
}

void ByTypeFirstRows(benchmark::State &state)
{
    Run(state, Query(0, 2, false), 0);
}

void ByActiveFirstRows(benchmark::State &state)
{
    Run(state, Query(0, 3, false), 0);
}

// Opens the lookup's source with the conditions and reads until it holds at least rows rows (0: the first batch).
void RunLookup(benchmark::State &state, const TServiceSearcher::TSearcherQuery &searcherQuery, int rows)
{
    if (!g_session->Error().isEmpty()) {
        state.SkipWithError(qPrintable(g_session->Error()));
        return;
    }
    TServiceSearcher service;
    TObjectList<TItemSearcher> list;
    long growth = 0;
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long before = TTestBenchDatabase::ResidentKb();
        state.ResumeTiming();
        TDataSourceSearcherQuery source(&list, &service, searcherQuery);
        source.OpenList();
        while (source.rowCount() < rows && source.canFetchMore(QModelIndex()))
            source.fetchMore(QModelIndex());
        shown = source.rowCount();
        state.PauseTiming();
        growth = TTestBenchDatabase::ResidentKb() - before;
        state.ResumeTiming();
    }
    if (shown == 0)
        state.SkipWithError("the list is empty");
    state.counters["rows"] = shown;
    state.counters["rss_growth_kb"] = double(growth);
}

TServiceSearcher::TSearcherQuery Lookup(int sortColumn, const QString &pattern = QString())
{
    TServiceSearcher::TSearcherQuery searcherQuery;
    searcherQuery.ElementTypeId = 1;
    searcherQuery.SortColumn = sortColumn;
    searcherQuery.NamePattern = pattern;
    return searcherQuery;
}

void LookupFirstRows(benchmark::State &state)
{
    RunLookup(state, Lookup(1), 0);
}

void LookupNamePatternFewHundred(benchmark::State &state)
{
    // As typed into the name cell, "%" in front: 100 names among a million, read to the end.
    RunLookup(state, Lookup(1, QStringLiteral("%C00012")), 1000000);
}

void LookupNamePatternCommonFirstRows(benchmark::State &state)
{
    // "%C": every name, the first rows only.
    RunLookup(state, Lookup(1, QStringLiteral("%C")), 0);
}

void LookupByCodeFirstRows(benchmark::State &state)
{
    RunLookup(state, Lookup(2), 0);
}

} // namespace

#define ELEMENT_BENCH(name)                                                                                            \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true)
ELEMENT_BENCH(AllFirstRows);
ELEMENT_BENCH(AllToRow10000);
ELEMENT_BENCH(ContractorsNameDescending);
ELEMENT_BENCH(NamePatternFewHundred);
ELEMENT_BENCH(NamePatternCommonFirstRows);
ELEMENT_BENCH(ByTypeFirstRows);
ELEMENT_BENCH(ByActiveFirstRows);
ELEMENT_BENCH(LookupFirstRows);
ELEMENT_BENCH(LookupNamePatternFewHundred);
ELEMENT_BENCH(LookupNamePatternCommonFirstRows);
ELEMENT_BENCH(LookupByCodeFirstRows);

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
