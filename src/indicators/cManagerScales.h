#pragma once

#include "cItemScale.h"
#include "uObjectList.h"

#include <QString>

class TServiceScale;
struct TResultRec;

// The scales of the program: all scales (database list plus this workstation's keys), copies of the active ones for
// the main window's scale buttons, a scale by id, and the edit copies of the settings dialog with their validation
// and save.
//
// Loading happens on the first request after NeedsLoad was raised: GetScales and FindScale reload Scales only, while
// GetActiveScales reloads and rebuilds its copies, so after a raise the first caller decides whether ActiveScales
// follows (the main window asks GetActiveScales first). A reload frees the scales FindScale handed out.
class TManagerScales
{
public:
    // Created on first use; FreeManagerScales frees it.
    static TManagerScales *Instance();

    // The workstation's settings file, also for the service.
    void SetSettingsFile(const QString &path);

    // All scales, loaded first when NeedsLoad is set (without a database connection the scales in memory only
    // read their keys again). The manager keeps them.
    TObjectList<TScale> &GetScales();
    // Copies of the active scales in the order of Scales, rebuilt only when NeedsLoad is set.
    TObjectList<TScale> &GetActiveScales();
    // The scale of GetScales with this id, or null; valid until the next reload.
    TScale *FindScale(int id);
    // Copies of the scales in memory (nothing is loaded); the settings dialog edits them and appends new ones.
    TObjectList<TScale> &GetEditCopies();
    void ClearEditCopies();
    // Ok, unless a copy that is not deleted has a blank name: strtxtManagerScales001, Code = its index.
    void ValidateScales(TResultRec &result);
    // While connected, changing settings needs full access (strtxtFormSettings007); then validates and saves the
    // edit copies in one transaction (TServiceScale::SaveScales).
    void SaveScales(TResultRec &result);

    // Raised by the settings dialog after a save, so the next request loads again.
    bool NeedsLoad = true;
    TServiceScale *Service;
    TObjectList<TScale> Scales;
    TObjectList<TScale> ActiveScales;
    TObjectList<TScale> EditCopies;

private:
    TManagerScales();
    ~TManagerScales();
    TManagerScales(const TManagerScales &) = delete;
    TManagerScales &operator=(const TManagerScales &) = delete;
    friend void FreeManagerScales();
};

// Frees the manager; nothing when it was never created.
void FreeManagerScales();
