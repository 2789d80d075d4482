#pragma once

#include "uObjectList.h"

#include <QString>

// One point of a weighing series chart.
class TWeighingSeriesValue
{
public:
    TWeighingSeriesValue(double x, double y)
        : X(x)
        , Y(y)
    {}

    double X = 0;
    double Y = 0;
};

// One line of a weighing series chart: the series of that name and id and its points in order.
class TWeighingChartSeries
{
public:
    QString Name;
    int Id = 0;
    TObjectList<TWeighingSeriesValue> Values;
};

// What the weighing series chart shows. IdValueChoice picks the X value: -1 the running number of the weighing in
// its series, -2 the weighing date (a day number since 1899-12-30, the time as its fraction), above 0 the value of
// that numeric attribute type, 0 nothing. Y is always the net weight.
class TWeighingSeriesForChart
{
public:
    int IdWeightingType = 0;
    int IdValueChoice = 0;
    // The X axis caption.
    QString Name;
    TObjectList<TWeighingChartSeries> Series;
};
