#pragma once

#include "cItemLicence.h"
#include "uObjectList.h"

class TServiceLicence;
struct TResultRec;

// The licensee header records: a cache for receipts and reports (the workstation's active record) and the edit copy
// that the settings dialog's licensee page edits, one frame per record. Saving needs full access to settings while
// connected, as the settings save does.
class TManagerLicence
{
public:
    // Created on first use; FreeManagerLicence frees it.
    static TManagerLicence *Instance();

    // The cache, loaded first when NeedsLoad is set. The records live until the next reload.
    const TObjectList<TLicence> &GetLicences();
    // The cached record whose id is the workstation's IdLicence; null when there is none.
    TLicence *GetActiveLicence();
    // Loads the cache when needed, rebuilds the edit copy from it and returns the copy.
    TObjectList<TLicence> &GetEditList();
    // The edit copy becomes copies of the cached records.
    void RebuildEditList();
    // Appends a new record titled "Licence N" (N = the edit copy's count + 1, deleted records included).
    TLicence *AddLicence();
    // Marks the record deleted; a built-in one (ids 1 to 300) is refused with strtxtManagerLicence002. Deleting the
    // active record clears IdLicence of the edited settings.
    void DeleteLicence(TLicence *licence, TResultRec &result);
    // Makes the record the only active one of the edit copy (each change marks the record concerned modified);
    // a deleted record is refused with the warning strtxtManagerLicence003. Whether it is active afterwards.
    bool SetActiveLicence(TLicence *licence);
    // There is nothing to check: Ok.
    void Validate(TResultRec &result);
    // Validates and writes the modified records of the edit copy in one transaction.
    void Save(TResultRec &result);
    // Empties the edit copy (the settings dialog, when it goes away).
    void ClearEditList();

    TServiceLicence *Service;
    TObjectList<TLicence> Licences;
    TObjectList<TLicence> EditLicences;
    // Set at creation and by the settings dialog after a save.
    bool NeedsLoad = true;

private:
    TManagerLicence();
    ~TManagerLicence();
    TManagerLicence(const TManagerLicence &) = delete;
    TManagerLicence &operator=(const TManagerLicence &) = delete;
    friend void FreeManagerLicence();

    void LoadIfNeeded();
};

// Frees the manager; nothing when it was never created.
void FreeManagerLicence();
