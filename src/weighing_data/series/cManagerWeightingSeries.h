#pragma once

#include "uObjectList.h"

#include <QDateTime>
#include <QString>

class TItemDBBase;
class TReportTable;
class TServiceSeries;
class TWeighingSeriesForChart;
struct TResultRec;

// Everything that looks at weighings grouped by series: the next series name for the scale window, the first
// weighing of a series for its receipt, and for the weighing series window the report table of chosen series (its
// grid's model) and the points of the chart lines. The tables come from the registered series-report builder; with
// none registered they stay empty and the lines get no points.
class TManagerWeightingSeries
{
public:
    // Created on first use; FreeManagerWeightingSeries frees it.
    static TManagerWeightingSeries *Instance();

    // The proposal for the workstation's numbering format, kept for the requester (a scale window: its scale's id);
    // empty when the format has no numbering (Ok) or the database fails (not Ok).
    void GetNextSeriesName(QString &name, TResultRec &result, int requester = 0);
    // The first weighing of the series; 0 when it has none.
    int GetFirstSeriesWeighingId(int seriesId);
    // Empties the list and fills it with what the chart's X axis can show: -1 "Next number", -2 "Weighing date",
    // then each integer or decimal attribute of the weighing type (its attribute type id and name), in order.
    void GetChartValueChoices(int weighingTypeId, TObjectList<TItemDBBase> &list);
    // Builds the report of the series (one item each: id and name) of the weighing type into ReportTable.
    void LoadSeriesReportData(int weighingTypeId, const TObjectList<TItemDBBase> &series);
    // Appends to each line of the request the points of its series: X by the request's choice, Y the net weight. A
    // row goes to the first line whose name equals its series name exactly; rows without one are skipped. The
    // running number continues from the points a line already has. Choice 0 does nothing.
    void LoadChartPoints(TWeighingSeriesForChart &chart);
    // Closes ReportTable (the weighing series window, when it goes away).
    void CloseReportData();

    // The day number of a date and time: days since 1899-12-30, the time as the fraction; 0 for no date.
    static double DayNumber(const QDateTime &value);

    // The last series report; the weighing series window's grid shows it.
    TReportTable *ReportTable;
    TServiceSeries *Service;

private:
    TManagerWeightingSeries();
    ~TManagerWeightingSeries();
    TManagerWeightingSeries(const TManagerWeightingSeries &) = delete;
    TManagerWeightingSeries &operator=(const TManagerWeightingSeries &) = delete;
    friend void FreeManagerWeightingSeries();
};

// Frees the manager, closing its table first; nothing when it was never created.
void FreeManagerWeightingSeries();
