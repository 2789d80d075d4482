#pragma once

#include "cItemWeighingSeries.h"
#include "uObjectList.h"

class TDataSourceSeries;
class TServiceSeries;
struct TResultRec;

// The list of all weighing series behind the series window, which edits it in place through the grid source: adding,
// renaming, (de)activating and deleting series, validating and saving the list. A reload drops unsaved edits. The
// series picker and the weighing series window only read through LoadSeries.
//
// The rules of the series window hold here too: adding and saving need the series right above view level; deleting
// and saving a changed row, CanModify with the row's author. Built-in rows (ids 1 to 300) are not changed: deleting
// one reports success and changes nothing, saving a changed one is refused.
class TManagerSeries
{
public:
    // Created on first use; FreeManagerSeries frees it.
    static TManagerSeries *Instance();

    // Loads all series when NeedsLoad is set (and clears it), clears the source's Modified flag and returns it.
    TDataSourceSeries *GetDataSource();
    // Appends a new active series with an empty name; Code = its row.
    void AddSeries(TResultRec &result);
    // Marks the series at the row deleted (built-in rows stay as they are).
    void DeleteSeries(int row, TResultRec &result);
    // Unsaved changes made through the grid source.
    bool IsModified() const;
    // The first changed series that is not deleted and has a blank name fails: Code = its row.
    void Validate(TResultRec &result);
    // Checks the rights, validates and writes every modified series in one transaction with the workstation's
    // numbering format. Without changes nothing is written. A failed save leaves every series as it was (ids,
    // modified flags), so that the next save writes them all again. It does not reload.
    void Save(TResultRec &result);
    // The series service's reader; the manager's list is not touched.
    void LoadSeries(int seriesId, bool onlyActive, TObjectList<TWeighingSeries> &list);
    // Empties the list (the series window, when it goes away).
    void ClearList();

    bool NeedsLoad = true;
    TObjectList<TWeighingSeries> SeriesList;
    TServiceSeries *Service;
    TDataSourceSeries *DataSource;

private:
    TManagerSeries();
    ~TManagerSeries();
    TManagerSeries(const TManagerSeries &) = delete;
    TManagerSeries &operator=(const TManagerSeries &) = delete;
    friend void FreeManagerSeries();

    // Level refusal of the series right; true when changing is allowed.
    static bool CanChange(TResultRec &result);
};

// Frees the manager; nothing when it was never created.
void FreeManagerSeries();
