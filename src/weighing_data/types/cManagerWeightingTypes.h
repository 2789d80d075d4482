#pragma once

#include "cItemWeightingType.h"
#include "cServiceWeightingType.h"
#include "uObjectList.h"

#include <QString>

class TDataSourceScaleWeighting;
class TDataSourceWeightingAttribType;
class TDataSourceWeightingForScale;
class TDataSourceWeightingTypes;
struct TResultRec;

// The weighing types and the links of scales to them: caches for the rest of the program (the weighing store, the
// scale window, the lists and reports), copies of them, and the two edit copies behind the weighing types window
// with their four grid sources, validation and saving.
//
// Adding and saving need the weighing types right above view level; deleting, moving and linking a row, and saving
// a changed weighing type or attribute, CanModify with the author of the weighing type or scale entry concerned: the
// rules of the weighing types window. Built-in rows (ids 1 to 300) cannot be deleted: the delete operations then
// report success and change nothing.
class TManagerWeightingTypes
{
public:
    // Created on first use; FreeManagerWeightingTypes frees it.
    static TManagerWeightingTypes *Instance();

    // ---- Readers
    // The weighing types cache, loaded first when NeedsLoadWeightingTypes is set. The items live until the next
    // reload: callers neither keep nor free them.
    const TObjectList<TWeightingType> &GetWeightingTypes();
    // The cached weighing type with that id as the cache stands (never loads); null when absent.
    const TWeightingType *FindWeightingType(int weightingTypeId) const;
    // Its name as the cache stands (never loads); empty when absent.
    QString GetWeightingTypeName(int weightingTypeId) const;
    // Empties the list and fills it with copies of the attributes of that weighing type, in order.
    void GetWeightingTypeAttributes(int weightingTypeId, TObjectList<TWeightingAttribType> &list);
    // A link offers its weighing type for new weighings while the link is active and the weighing type itself is
    // active: a type deleted while in use is kept only deactivated, and one unticked in the weighing types window is
    // no more offered than that, whatever its links say. Loads the caches it needs.
    bool IsOffered(const TWeightingForScale &link);
    // Whether a link of the scale offers the weighing type for new weighings.
    bool IsWeightingTypeOffered(int scaleId, int weightingTypeId);
    // Empties the list and fills it with copies of the scale's links that offer their type, in link order, and the
    // link of keepWeightingTypeId whatever its state (the type of a stored weighing). When no link of the scale
    // names that type any more, a link made from the cached type stands in for it, last.
    void GetScaleWeightingTypes(int scaleId, int keepWeightingTypeId, TObjectList<TWeightingForScale> &list);
    // Empties the list and fills it with copies of the weighing types linked to the scale, in link order (links to
    // unknown types skipped); with allScales and scale id 0 the types linked to any scale, each once, in order of
    // first appearance. Every link counts: stored weighings are looked for by these types.
    void GetWeightingTypesForScale(TObjectList<TWeightingType> &list, int scaleId, bool allScales);
    // The same, but only the types that a link offers for new weighings.
    void GetOfferedWeightingTypesForScale(TObjectList<TWeightingType> &list, int scaleId, bool allScales);
    // The weighing types that a link marks as series, read straight into the caller's list (the cache is not
    // involved).
    void LoadSeriesWeightingTypes(TObjectList<TWeightingType> &list);

    // ---- Editing
    // Load when needed, rebuild the edit copy (the detail source loses its master row), clear the sources'
    // Modified flags and return the master source.
    TDataSourceWeightingTypes *GetWeightingTypesDataSource();
    TDataSourceScaleWeighting *GetScalesDataSource();
    void ClearEditLists();
    // Unsaved changes of the weighing types (their attributes included) / of the scales' links.
    bool IsWeightingTypesModified() const;
    bool IsScalesModified() const;

    // Append a new weighing type; Code = its row.
    void AddWeightingType(TResultRec &result);
    // Append an empty attribute to the weighing type at the attributes source's master row; Code = its row.
    void AddWeightingTypeAttribute(TResultRec &result);
    // Link the weighing type (a stored row of the weighing types edit copy) to the scale at the links source's
    // master row; Code = the new link's row.
    void AddScaleWeightingType(const TWeightingType &weightingType, TResultRec &result);
    // Mark the row deleted (a weighing type with its attributes).
    void DeleteWeightingType(int row, TResultRec &result);
    void DeleteWeightingTypeAttribute(int row, TResultRec &result);
    void DeleteScaleWeightingType(int row, TResultRec &result);
    // Move an attribute of the master weighing type; a refusal of the right is shown as a warning here.
    bool MoveAttributeDown(int row);
    bool MoveAttributeUp(int row);

    // Tests the modified weighing types and attributes that are not deleted (modes 0 and 2); Code = the row.
    void Validate(TWeightingTypeSaveMode mode, TResultRec &result);
    // Checks the rights, validates and writes the rows of the mode and the changed attribute orders in one
    // transaction. A failed save leaves every row as it was, so the next save writes them all again.
    void Save(TWeightingTypeSaveMode mode, TResultRec &result);

    bool NeedsLoadScaleLinks = true;
    bool NeedsLoadWeightingTypes = true;
    TObjectList<TWeightingType> WeightingTypes;
    TObjectList<TWeightingType> EditWeightingTypes;
    TObjectList<TScaleWeighting> ScaleLinks;
    TObjectList<TScaleWeighting> EditScaleLinks;
    TServiceWeightingType *Service;
    TDataSourceWeightingTypes *WeightingTypesDataSource;
    TDataSourceWeightingAttribType *WeightingAttribTypesDataSource;
    TDataSourceScaleWeighting *ScalesDataSource;
    TDataSourceWeightingForScale *WeightingForScaleDataSource;

private:
    TManagerWeightingTypes();
    ~TManagerWeightingTypes();
    TManagerWeightingTypes(const TManagerWeightingTypes &) = delete;
    TManagerWeightingTypes &operator=(const TManagerWeightingTypes &) = delete;
    friend void FreeManagerWeightingTypes();

    void LoadScaleLinksIfNeeded();
    void FillWeightingTypesForScale(TObjectList<TWeightingType> &list, int scaleId, bool allScales, bool offeredOnly);
    // Level refusal of the weighing types right; true when changing is allowed.
    static bool CanChange(TResultRec &result);
    // Refuses changed weighing types and attributes (modes 0 and 2) whose type this user may not change.
    bool CheckRowRights(TWeightingTypeSaveMode mode, TResultRec &result) const;
    bool CanMove(const TWeightingType *weightingType) const;
};

// Frees the manager; nothing when it was never created.
void FreeManagerWeightingTypes();
