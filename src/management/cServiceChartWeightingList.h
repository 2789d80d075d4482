#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>

class TInputForRefreshList;

// One weighing of the chart: its time and the values the chart plots.
struct TChartWeighing
{
    QDateTime CreationDate;
    double ValueNet = 0;
    double ValueGross = 0;
    double ValueReal = 0;
};

// Reads the weighings of the chart: those of the criteria's dates (a null date: no bound), of one scale and one
// weighing type when their ids are above 0, in ascending time, split into kept and deleted ones. No state.
class TServiceChartWeightingList : public QObject
{
    Q_OBJECT
public:
    explicit TServiceChartWeightingList(QObject *parent = nullptr);
    ~TServiceChartWeightingList() override;

    // Empties both lists and fills them; without a connection they stay empty, a database error keeps the rows read
    // before it (the error is logged).
    void LoadWeighings(const TInputForRefreshList &criteria, QList<TChartWeighing> &weighings,
                       QList<TChartWeighing> &deletedWeighings);
};
