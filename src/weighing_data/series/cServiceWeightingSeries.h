#pragma once

#include "uObjectList.h"

#include <QObject>
#include <QString>

class TItemWeighingSeries;
class TWeighingSeries;
struct TResultRec;

// Reads and writes weighing series (WEIGHTING_SERIES_SELECT_LIST, WEIGHTING_SERIES_INSERT_UPDATE) and lists the
// weighings of a series (WEIGHTING_SELECT_FOR_SERIES). No state; every manager that needs it makes its own.
class TServiceSeries : public QObject
{
    Q_OBJECT
public:
    explicit TServiceSeries(QObject *parent = nullptr);
    ~TServiceSeries() override;

    // Empties the list and fills it with the series that are not deleted, newest first: the one of that id (0: all),
    // only the active ones with onlyActive; unmodified. Without a connection the list stays as it was; a database
    // error keeps what was read so far.
    void LoadSeriesList(int seriesId, bool onlyActive, TObjectList<TWeighingSeries> &list);
    // The next name in the numbering format: its prefix for today and the number after the highest one stored with
    // that prefix (any case, inactive series included) or offered to a workstation today. The number is reserved
    // for the requester (a scale window, by its scale's id; 0 for none) of this workstation (the identity its
    // settings keep), so no other requester is offered it; asked again before a series took it, after a restart as
    // well, the same name comes back, unless another process that is still connected holds it. Never waits for
    // another workstation's open transaction longer than the lock time-out (TLockTimeoutCall); a conflict is asked
    // again. Empty for a format without numbering (Ok) or when the database fails (not Ok, Message says why).
    void GetNextSeriesName(int seriesFormat, QString &name, TResultRec &result, int requester = 0);
    // Empties the list and fills it with the weighings of the series of the weighing weighingId (above 0), else of
    // the series seriesId, oldest first; with onlyFirst only the first. Positions count from 1.
    void LoadSeriesWeightings(int weighingId, int seriesId, bool onlyFirst, TObjectList<TItemWeighingSeries> &list);

    // Writes a modified series in the caller's transaction or one of its own, with its trimmed name and, when the
    // name parses in the numbering format, its number and prefix (else NULL). A duplicate name fails with
    // strtxtServiceSeries001 and Code = the series id; a series in use is deactivated with the notice.
    void SaveSeries(TWeighingSeries &series, int seriesFormat, TResultRec &result);
    // Writes the modified series of the list in one transaction. The first failure rolls all back, puts every series
    // back as it was (id, modified flag) and reports Code = its index. Notice: the last one a series gave.
    void SaveSeriesList(int seriesFormat, const TObjectList<TWeighingSeries> &list, TResultRec &result);
};
