/*
 * Keeps the loaded scales and two sets of copies, one for the active scales and one for editing,
 * and passes loading and saving to the service. NeedsLoad drives the loading: GetScales lowers it
 * after a load, so GetActiveScales has to look at it first. Edits touch only EditCopies; after a
 * save they reach Scales through a reload once the flag is raised again.
 */
#include "cManagerScales.h"

#include "cServiceScale.h"
#include "uAccessCheck.h"
#include "uConnectionFb.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <utility>

namespace {

TManagerScales *g_instance = nullptr;

TScale *CopyOf(const TScale &scale)
{
    // Returns a new object that the caller must hand to a list or free.
    auto *copy = new TScale();
    copy->Assign(scale);
    return copy;
}

} // namespace

TManagerScales *TManagerScales::Instance()
{
    if (!g_instance)
        g_instance = new TManagerScales();
    return g_instance;
}

void FreeManagerScales()
{
    delete std::exchange(g_instance, nullptr);
}

TManagerScales::TManagerScales()
    : Service(new TServiceScale())
{}

TManagerScales::~TManagerScales()
{
    EditCopies.Clear();
    ActiveScales.Clear();
    Scales.Clear();
    delete Service;
}

void TManagerScales::SetSettingsFile(const QString &path)
{
    Service->SettingsFile = path;
}

TObjectList<TScale> &TManagerScales::GetScales()
{
    if (NeedsLoad) {
        Service->GetScales(Scales);
        // Runs after the database load, because the keys of a scale are found by its id.
        Service->ReadWorkstationSettings(Scales);
        NeedsLoad = false;
    }
    return Scales;
}

TObjectList<TScale> &TManagerScales::GetActiveScales()
{
    // Tested before GetScales is called, which lowers the flag; asked afterwards, it would look as
    // if nothing had to be rebuilt.
    if (!NeedsLoad)
        return ActiveScales;
    ActiveScales.Clear();
    for (const TScale *scale : GetScales())
        if (scale->IsActive())
            ActiveScales.Add(CopyOf(*scale));
    return ActiveScales;
}

TScale *TManagerScales::FindScale(int id)
{
    for (TScale *scale : GetScales())
        if (scale->Id() == id)
            return scale;
    return nullptr;
}

TObjectList<TScale> &TManagerScales::GetEditCopies()
{
    // The copies of an earlier call go first, so unsaved edits are dropped and their pointers must
    // not be used any more.
    EditCopies.Clear();
    for (const TScale *scale : Scales)
        EditCopies.Add(CopyOf(*scale));
    return EditCopies;
}

void TManagerScales::ClearEditCopies()
{
    EditCopies.Clear();
}

void TManagerScales::ValidateScales(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    result.Ok = true;
    for (int i = 0; i < EditCopies.Count(); ++i) {
        const TScale *scale = EditCopies.At(i);
        // A name of blanks only counts as empty. Scales marked as deleted are passed over, so a
        // nameless one can still be removed.
        if (!scale->IsDeleted() && THelpFunctions::StripBlanks(scale->Name()).isEmpty()) {
            // Position in EditCopies, counted from 0: a blank third scale gives 2, and later ones
            // are not reported.
            result.Code = i;
            result.Message = strtxtManagerScales001;
            result.Ok = false;
            return;
        }
    }
}

void TManagerScales::SaveScales(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    // The settings dialog opens read-only below full access to settings while connected; without a connection only
    // the settings file can be edited there, and nothing of the scales is written.
    if (const TConnectionFb *connection = TConnectionFb::AccessInstance(TConnectionFb::RequestGet);
        connection && connection->IsOpen() && TAccessCheck::RightLevel(RightSettings) < AccessFullLevel) {
        // -1 says that the refusal concerns no single scale, unlike the index ValidateScales
        // gives.
        result.Code = -1;
        result.Message = strtxtFormSettings007;
        return;
    }
    ValidateScales(result);
    if (!result.Ok)
        return;
    Service->SaveScales(EditCopies, result);
}
