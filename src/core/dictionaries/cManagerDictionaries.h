#pragma once

#include "cItemDictionary.h"
#include "uObjectList.h"

#include <QString>

class TDataSourceDictionaries;
class TDataSourceDictionaryItems;
class TServiceDictionary;
struct TResultRec;

// The dictionaries: the cache of every dictionary with its items, copies and lookups for the rest of the program,
// the edit copy behind the dictionaries window (the user dictionaries, ids above 300) with its two grid sources,
// validation and saving.
//
// Changing dictionaries needs the dictionaries right above view level, and editing or deleting one row CanModify
// with its author, the same rules the dictionaries window and the one-item dialog apply.
class TManagerDictionaries
{
public:
    // Created on first use; FreeManagerDictionaries frees it.
    static TManagerDictionaries *Instance();

    // The cache, loaded first when NeedsLoad is set.
    TObjectList<TDictionary> &GetDictionaries();
    // Loads when needed, rebuilds the edit copy, clears both sources' Modified flags (the items source loses its
    // master row) and returns the dictionaries source.
    TDataSourceDictionaries *GetDataSource();
    // The edit copy becomes deep copies of the cached dictionaries with ids above 300.
    void CopyDictionariesToEdit();
    void ClearEditList();
    // Whether either source has unsaved changes.
    bool IsModified() const;

    // Appends a dictionary; Code = its row.
    void AddDictionary(TResultRec &result);
    // Appends an item to the dictionary at the items source's master row; Code = the item's row.
    void AddDictionaryItem(TResultRec &result);
    // Marks the dictionary at the row, and its items, deleted.
    void DeleteDictionary(int row, TResultRec &result);
    // Marks the item at the row of the master dictionary's items deleted.
    void DeleteDictionaryItem(int row, TResultRec &result);
    // Tests the modified dictionaries that are not deleted and their modified items that are not deleted; Code =
    // the dictionary's row.
    void Validate(TResultRec &result);
    // Checks the rights, validates and writes the edit copy in one transaction. A failed save leaves every row as
    // it was, so the next save writes them all again.
    void Save(TResultRec &result);
    // Stores one item at once (the one-item dialog); a name blank after stripping is refused. LastAddedItemId and the
    // return value are its id afterwards (0 when a new item could not be stored).
    int SaveDictionaryItem(TDictionaryItem &item, TResultRec &result);

    // Lookups for other parts; each empties the list first and fills it with copies the caller owns.
    void GetUserDictionaries(TObjectList<TDictionary> &list);
    // Every item of the dictionary, active or not.
    void GetDictionaryItems(TObjectList<TDictionaryItem> &list, int dictionaryId);
    // The active items of the dictionary, and the one whose id is keepId even when inactive.
    void GetActiveDictionaryItems(int dictionaryId, int keepId, TObjectList<TDictionaryItem> &list);
    // The name of the unit of measure with that id; empty when there is none.
    QString GetUnitName(int unitId);

    bool NeedsLoad = true;
    TObjectList<TDictionary> Dictionaries;
    TObjectList<TDictionary> EditDictionaries;
    TServiceDictionary *Service;
    TDataSourceDictionaries *DictionariesDataSource;
    TDataSourceDictionaryItems *ItemsDataSource;
    int LastAddedItemId = 0;

private:
    TManagerDictionaries();
    ~TManagerDictionaries();
    TManagerDictionaries(const TManagerDictionaries &) = delete;
    TManagerDictionaries &operator=(const TManagerDictionaries &) = delete;
    friend void FreeManagerDictionaries();

    TDictionary *FindDictionary(int id);
    // Level refusal of the dictionaries right; true when changing is allowed.
    static bool CanChange(TResultRec &result);
};

// Frees the manager; nothing when it was never created.
void FreeManagerDictionaries();
