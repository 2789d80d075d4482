// bench_weighings_window: the weighings list window over 1,000,000 weighings spread over three years, the last 30
// days with two photos per weighing (the database of bench_weighing_list).
//
// The database is built once per schema and size (keyed and locked like the test template, which it starts from) and
// kept in the temp folder; each run works on a copy of it. Offscreen. Reported as the median of three runs: opening the
// window to its first painted row with the bar on the 30 days and with both dates empty; on the 30 days sorting by
// gross and by operator and the number filter "12" to the first painted row (and the gross sort and the sorts by a
// name shown for an id over every row); refreshing the chart to its painted view; the first painted photo cards;
// saving the list as CSV and as XLS; and the growth of the resident set (rss_growth_kb) after scrolling grid and cards
// to their ends.

#include "TFakeAccessCheck.h"
#include "TManualClock.h"
#include "TTestBenchDatabase.h"
#include "TTestWeighingsDatabase.h"
#include "cManagerChartWeightingList.h"
#include "cManagerUsers.h"
#include "frmMainQuarvel.h"
#include "frmWeightingList.h"
#include "uDateTimeEditEx.h"
#include "uFrmResource.h"
#include "uGridExport.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uGridView.h"
#include "uPhotoCardModel.h"
#include "uWeightingListModel.h"

#include <QApplication>
#include <QChartView>
#include <QFile>
#include <QListView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The program's state the window needs: the catalogue, user 1 at full rights, a fixed now on the photos' last day.
// The window and the managers go in the program's shutdown order.
class TBenchSession : public TTestBenchSession
{
public:
    TBenchSession()
        : TTestBenchSession(TTestWeighingsDatabase::CachedPath)
        , Clock(TTestWeighingsDatabase::LastWeighing())
    {
        TManagerUsers::Instance()->CurrentUser->SetId(1);
    }
    ~TBenchSession()
    {
        delete TFormWeightingList::Existing();
        FreeManagers();
    }

    TFormResources Catalogue;
    TFakeAccessCheck Access;
    TManualClock Clock;
    QTemporaryDir Files;
};

TBenchSession *g_session = nullptr;

// The last 30 days, whose weighings have photos.
QDateTime DaysStart()
{
    return TTestWeighingsDatabase::PhotosFrom;
}
QDateTime DaysStop()
{
    return TTestWeighingsDatabase::LastWeighing().addDays(1);
}

bool Ready(benchmark::State &state)
{
    if (!g_session->Error().isEmpty()) {
        state.SkipWithError(qPrintable(g_session->Error()));
        return false;
    }
    return true;
}

// Paints the view's visible part, as the screen would.
void Paint(QWidget *view)
{
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(view->grab());
}

// The window shown at a real size with the bar's dates set before its first load.
TFormWeightingList *OpenWindow(const QDateTime &start, const QDateTime &stop)
{
    TFormWeightingList *window = TFormWeightingList::Instance();
    window->resize(1200, 800);
    window->deDateStart->SetValue(start);
    window->deDateStop->SetValue(stop);
    window->show();
    Paint(window->gridWeightings->viewport());
    return window;
}

void CloseWindow()
{
    delete TFormWeightingList::Existing();
    QCoreApplication::processEvents();
}

void Open(benchmark::State &state, const QDateTime &start, const QDateTime &stop)
{
    if (!Ready(state))
        return;
    int rows = 0;
    for (auto _ : state) {
        TFormWeightingList *window = OpenWindow(start, stop);
        state.PauseTiming();
        rows = window->Model()->rowCount();
        CloseWindow();
        state.ResumeTiming();
    }
    if (rows == 0)
        state.SkipWithError("the list is empty");
    state.counters["rows"] = rows;
}

void OpenOn30Days(benchmark::State &state)
{
    Open(state, DaysStart(), DaysStop());
}

void OpenWithoutDates(benchmark::State &state)
{
    Open(state, QDateTime(), QDateTime());
}

// One step on the open window, timed to the first painted row; the window is opened and closed untimed.
void OnWindow(benchmark::State &state, const QDateTime &start, const QDateTime &stop,
              const std::function<void(TFormWeightingList *)> &step)
{
    if (!Ready(state))
        return;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TFormWeightingList *window = OpenWindow(start, stop);
        state.ResumeTiming();
        step(window);
        Paint(window->gridWeightings->viewport());
        state.PauseTiming();
        rows = window->Model()->rowCount();
        CloseWindow();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void SortByGross(benchmark::State &state)
{
    OnWindow(state, DaysStart(), DaysStop(), [](TFormWeightingList *window) {
        window->gridWeightings->sortByColumn(TWeightingListModel::ColumnValueGross, Qt::DescendingOrder);
    });
}

void SortByGrossAllRows(benchmark::State &state)
{
    OnWindow(state, QDateTime(), QDateTime(), [](TFormWeightingList *window) {
        window->gridWeightings->sortByColumn(TWeightingListModel::ColumnValueGross, Qt::DescendingOrder);
    });
}

void SortByOperator(benchmark::State &state)
{
    OnWindow(state, DaysStart(), DaysStop(), [](TFormWeightingList *window) {
        window->gridWeightings->sortByColumn(TWeightingListModel::ColumnAuthor, Qt::AscendingOrder);
    });
}

// Every weighing sorted by a name shown for an id: the column and the order (1: descending) as the arguments.
void SortByNameAllRows(benchmark::State &state)
{
    const int column = int(state.range(0));
    const Qt::SortOrder order = state.range(1) != 0 ? Qt::DescendingOrder : Qt::AscendingOrder;
    OnWindow(state, QDateTime(), QDateTime(),
             [column, order](TFormWeightingList *window) { window->gridWeightings->sortByColumn(column, order); });
}

void FilterNumber12(benchmark::State &state)
{
    OnWindow(state, DaysStart(), DaysStop(), [](TFormWeightingList *window) {
        window->gridWeightings->FilterRow()->SetFilterText(TWeightingListModel::ColumnNbr, QStringLiteral("12"));
    });
}

// A tab's refresh on the 30 days, timed to its painted view.
void OnPage(benchmark::State &state, TFormWeightingList::TPage page)
{
    if (!Ready(state))
        return;
    int items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TFormWeightingList *window = OpenWindow(DaysStart(), DaysStop());
        window->pcMainWeightings->setCurrentIndex(page);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window->actElemRefreshExecute();
        Paint(page == TFormWeightingList::PageChart ? static_cast<QWidget *>(window->chartWeightings)
                                                    : window->gridPhotosView->viewport());
        state.PauseTiming();
        items = page == TFormWeightingList::PageChart
                    ? int(TManagerChartWeightingList::Instance()->Weighings.size() +
                          TManagerChartWeightingList::Instance()->DeletedWeighings.size())
                    : window->PhotoModel()->rowCount();
        CloseWindow();
        state.ResumeTiming();
    }
    if (items == 0)
        state.SkipWithError("nothing to show");
    state.counters[page == TFormWeightingList::PageChart ? "points" : "cards"] = items;
}

void ChartRefresh(benchmark::State &state)
{
    OnPage(state, TFormWeightingList::PageChart);
}

void FirstPhotoCards(benchmark::State &state)
{
    OnPage(state, TFormWeightingList::PagePhotos);
}

// Saves the 30 days' list under the name; the size of the file is reported.
void Save(benchmark::State &state, const QString &name)
{
    if (!Ready(state))
        return;
    const QString path = g_session->Files.filePath(name);
    SetListPathChooser([path](QWidget *, const QString &) { return path; });
    qint64 bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        TFormWeightingList *window = OpenWindow(DaysStart(), DaysStop());
        state.ResumeTiming();
        window->actSaveListExecute();
        state.PauseTiming();
        bytes = QFile(path).size();
        CloseWindow();
        state.ResumeTiming();
    }
    SetListPathChooser({});
    if (bytes == 0)
        state.SkipWithError("nothing written");
    state.counters["bytes"] = double(bytes);
}

void SaveCsv(benchmark::State &state)
{
    Save(state, QStringLiteral("list.csv"));
}

void SaveXls(benchmark::State &state)
{
    Save(state, QStringLiteral("list.xls"));
}

// Scrolls a view to its end, fetching and painting as a user dragging the bar would.
void ScrollToEnd(QAbstractItemView *view)
{
    QAbstractItemModel *model = view->model();
    do {
        while (model->canFetchMore({}))
            model->fetchMore({});
        view->scrollToBottom();
        Paint(view->viewport());
    } while (model->canFetchMore({}));
}

// The resident set after opening the 30 days and scrolling the grid and the photo cards to their ends.
void MemoryAfterScrolling(benchmark::State &state)
{
    if (!Ready(state))
        return;
    long gridGrowth = 0;
    long cardsGrowth = 0;
    int rows = 0;
    int cards = 0;
    for (auto _ : state) {
        const long before = TTestBenchDatabase::ResidentKb();
        TFormWeightingList *window = OpenWindow(DaysStart(), DaysStop());
        ScrollToEnd(window->gridWeightings);
        gridGrowth = TTestBenchDatabase::ResidentKb() - before;
        window->pcMainWeightings->setCurrentIndex(TFormWeightingList::PagePhotos);
        window->actElemRefreshExecute();
        ScrollToEnd(window->gridPhotosView);
        cardsGrowth = TTestBenchDatabase::ResidentKb() - before;
        state.PauseTiming();
        rows = window->Model()->rowCount();
        cards = window->PhotoModel()->rowCount();
        CloseWindow();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["cards"] = cards;
    state.counters["rss_growth_grid_kb"] = double(gridGrowth);
    state.counters["rss_growth_kb"] = double(cardsGrowth);
}

} // namespace

#define WINDOW_BENCHMARK(name)                                                                                         \
    BENCHMARK(name)                                                                                                    \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->UseRealTime()                                                                                                \
        ->Iterations(1)                                                                                                \
        ->Repetitions(3)                                                                                               \
        ->ReportAggregatesOnly(true)

WINDOW_BENCHMARK(OpenOn30Days);
WINDOW_BENCHMARK(OpenWithoutDates);
WINDOW_BENCHMARK(SortByGross);
// Every weighing sorted: once, reported without a target.
BENCHMARK(SortByGrossAllRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
WINDOW_BENCHMARK(SortByOperator);
// Operator, scale, weighing type and unit, each way, without dates.
BENCHMARK(SortByNameAllRows)
    ->ArgsProduct({{TWeightingListModel::ColumnAuthor, TWeightingListModel::ColumnScale,
                    TWeightingListModel::ColumnWeightingType, TWeightingListModel::ColumnIdUnit},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
WINDOW_BENCHMARK(FilterNumber12);
WINDOW_BENCHMARK(ChartRefresh);
WINDOW_BENCHMARK(FirstPhotoCards);
WINDOW_BENCHMARK(SaveCsv);
WINDOW_BENCHMARK(SaveXls);
BENCHMARK(MemoryAfterScrolling)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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
