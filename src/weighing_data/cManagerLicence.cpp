/*
 * Caches the licence records and keeps a separate list of copies for editing. Edits, deletions and
 * the choice of the active record change only the copies until Save hands them to the service. The
 * active record for readers comes from the stored settings, while a deletion adjusts the settings
 * being edited.
 */
#include "cManagerLicence.h"

#include "cManagerSettings.h"
#include "cServiceLicence.h"
#include "frmAppMessages.h"
#include "uAccessCheck.h"
#include "uConnectionFb.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <utility>

namespace {

TManagerLicence *g_instance = nullptr;

} // namespace

TManagerLicence *TManagerLicence::Instance()
{
    if (!g_instance)
        g_instance = new TManagerLicence();
    return g_instance;
}

void FreeManagerLicence()
{
    delete std::exchange(g_instance, nullptr);
}

TManagerLicence::TManagerLicence()
    : Service(new TServiceLicence())
{}

TManagerLicence::~TManagerLicence()
{
    EditLicences.Clear();
    Licences.Clear();
    delete Service;
}

void TManagerLicence::LoadIfNeeded()
{
    if (!NeedsLoad)
        return;
    Service->LoadLicences(Licences);
    NeedsLoad = false;
}

const TObjectList<TLicence> &TManagerLicence::GetLicences()
{
    LoadIfNeeded();
    return Licences;
}

TLicence *TManagerLicence::GetActiveLicence()
{
    LoadIfNeeded();
    const int activeId = TManagerSettings::Instance()->Settings->IdLicence();
    for (TLicence *licence : Licences)
        if (licence->Id() == activeId)
            return licence;
    return nullptr;
}

TObjectList<TLicence> &TManagerLicence::GetEditList()
{
    LoadIfNeeded();
    RebuildEditList();
    return EditLicences;
}

void TManagerLicence::RebuildEditList()
{
    // Unsaved edits are dropped here, and pointers to earlier edit records must not be used
    // afterwards.
    EditLicences.Clear();
    for (const TLicence *licence : Licences) {
        auto *copy = new TLicence();
        copy->Assign(*licence);
        EditLicences.Add(copy);
    }
}

TLicence *TManagerLicence::AddLicence()
{
    auto *licence = new TLicence();
    licence->SetLicenceName(FormatMessage(strtxtManagerLicence001, EditLicences.Count() + 1));
    // Save writes modified records only, so a new record is marked at once, even if nobody edits
    // it further.
    licence->SetIsModified(true);
    EditLicences.Add(licence);
    return licence;
}

void TManagerLicence::DeleteLicence(TLicence *licence, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (!licence)
        return;
    if (!THelpFunctions::IsUserDefinedId(licence->Id())) {
        result.Message = strtxtManagerLicence002;
        return;
    }
    // The record stays in EditLicences with its mark, because the save still has to pass the
    // deletion on.
    licence->SetIsDeleted(true);
    TItemSettings *edited = TManagerSettings::Instance()->EditSettings;
    // Id 0 is not compared, since 0 in the settings stands for no active record and would match a
    // record not yet stored.
    if (licence->IsActive() || (licence->Id() != 0 && licence->Id() == edited->IdLicence()))
        edited->SetIdLicence(0);
    result.Ok = true;
}

bool TManagerLicence::SetActiveLicence(TLicence *licence)
{
    if (!licence)
        return false;
    if (licence->IsDeleted()) {
        ShowWarningMessage(strtxtManagerLicence003);
        return false;
    }
    // All flags are cleared before the one is set, so two active records cannot remain.
    for (TLicence *other : EditLicences)
        other->SetIsActive(false);
    licence->SetIsActive(true);
    return licence->IsActive();
}

void TManagerLicence::Validate(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    result.Ok = true;
}

void TManagerLicence::Save(TResultRec &result)
{
    Validate(result);
    if (!result.Ok)
        return;
    // The right is checked only while the database is open; without a connection the save goes
    // straight on to the service.
    if (TConnectionFb::Instance()->IsOpen() && TAccessCheck::RightLevel(RightSettings) < AccessFullLevel) {
        result.Ok = false;
        result.Message = strtxtFormSettings007;
        return;
    }
    // The cache is not refreshed here. Readers get the saved state once NeedsLoad is set and the
    // next call loads again.
    Service->SaveLicences(EditLicences, result);
}

void TManagerLicence::ClearEditList()
{
    EditLicences.Clear();
}
