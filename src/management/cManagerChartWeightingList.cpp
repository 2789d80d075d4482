/*
 * Holds one shared set of chart data: Refresh stores the date range in the criteria and has the
 * service fill the kept and the deleted weighings, and the two date getters derive the ends of the
 * time axis from those lists. The getters look only at the first and last elements, so they rely
 * on both lists being in ascending order of creation date.
 */
#include "cManagerChartWeightingList.h"

#include "cItemWeighting.h"
#include "uClock.h"

#include <utility>

namespace {

TManagerChartWeightingList *g_instance = nullptr;
constexpr qint64 HalfDaySecs = 12 * 3600;

} // namespace

TManagerChartWeightingList *TManagerChartWeightingList::Instance()
{
    if (!g_instance)
        g_instance = new TManagerChartWeightingList();
    return g_instance;
}

void FreeManagerChartWeightingList()
{
    // The pointer is reset before the delete runs, so a second call deletes null, and a later
    // Instance call builds a new manager.
    delete std::exchange(g_instance, nullptr);
}

TManagerChartWeightingList::TManagerChartWeightingList()
    : Criteria(new TInputForRefreshList())
    , Service(new TServiceChartWeightingList())
{}

TManagerChartWeightingList::~TManagerChartWeightingList()
{
    delete Criteria;
    delete Service;
}

void TManagerChartWeightingList::Refresh(const QDateTime &dateStart, const QDateTime &dateStop)
{
    Criteria->DateStart = dateStart;
    Criteria->DateStop = dateStop;
    Service->LoadWeighings(*Criteria, Weighings, DeletedWeighings);
}

QDateTime TManagerChartWeightingList::GetFirstDate() const
{
    QDateTime first = Weighings.isEmpty() ? Criteria->DateStart : Weighings.first().CreationDate;
    // A deleted weighing can widen the range; with no kept weighings it replaces the criteria's
    // date even when it is later.
    if (!DeletedWeighings.isEmpty() && (Weighings.isEmpty() || DeletedWeighings.first().CreationDate < first))
        first = DeletedWeighings.first().CreationDate;
    if (!first.isValid()) {
        // The stop date counts only when both lists are empty: with no start and a stop of 10 May
        // 12:00, the result is 9 May 12:00.
        const QDateTime last = Weighings.isEmpty() && DeletedWeighings.isEmpty() ? Criteria->DateStop : QDateTime();
        first = last.isValid() ? last.addDays(-1) : TClock::Default()->Now().addSecs(-HalfDaySecs);
    }
    return first;
}

QDateTime TManagerChartWeightingList::GetLastDate() const
{
    QDateTime last = Weighings.isEmpty() ? Criteria->DateStop : Weighings.last().CreationDate;
    if (!DeletedWeighings.isEmpty() && (Weighings.isEmpty() || DeletedWeighings.last().CreationDate > last))
        last = DeletedWeighings.last().CreationDate;
    if (!last.isValid()) {
        const QDateTime first = Weighings.isEmpty() && DeletedWeighings.isEmpty() ? Criteria->DateStart : QDateTime();
        // With neither date set, the two getters together span about 24 hours centred on now.
        last = first.isValid() ? first.addDays(1) : TClock::Default()->Now().addSecs(HalfDaySecs);
    }
    return last;
}

void TManagerChartWeightingList::Clear()
{
    Weighings.clear();
    DeletedWeighings.clear();
}
