#pragma once

#include "cServiceChartWeightingList.h"

class TInputForRefreshList;

// The weighings list window's chart data: the criteria and the weighings read for them, kept and deleted apart.
class TManagerChartWeightingList
{
public:
    // Created on first use; FreeManagerChartWeightingList frees it.
    static TManagerChartWeightingList *Instance();

    // Reads the weighings of the dates (null: no bound) with the criteria's scale and weighing type.
    void Refresh(const QDateTime &dateStart, const QDateTime &dateStop);
    // The earliest and the latest time of the data read, kept and deleted alike; without data the criteria's date,
    // and without that a day around now (half a day before and after).
    QDateTime GetFirstDate() const;
    QDateTime GetLastDate() const;
    // Empties both lists; the criteria stay.
    void Clear();

    TInputForRefreshList *Criteria;
    QList<TChartWeighing> Weighings;
    QList<TChartWeighing> DeletedWeighings;
    TServiceChartWeightingList *Service;

private:
    TManagerChartWeightingList();
    ~TManagerChartWeightingList();
    TManagerChartWeightingList(const TManagerChartWeightingList &) = delete;
    TManagerChartWeightingList &operator=(const TManagerChartWeightingList &) = delete;
    friend void FreeManagerChartWeightingList();
};

// Frees the manager; nothing when it was never created.
void FreeManagerChartWeightingList();
