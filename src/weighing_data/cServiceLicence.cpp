/*
 * Moves licence records between the database and TLicence objects, one procedure call for each
 * record written. Loading takes the active mark from the workstation settings, not from the row.
 * The batch save opens a transaction scope, registers the records for rollback and then sends the
 * modified ones through the single save, so that they are committed together or not at all.
 */
#include "cServiceLicence.h"

#include "cItemLicence.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uServiceHelper.h"
#include "uStatusReader.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QSqlQuery>

namespace {

const QString SelectLicences = QStringLiteral("select * from LICENCE_SELECT_LIST");
const QString SaveProcedure = QStringLiteral("LICENCE_INSERT_UPDATE");

} // namespace

TServiceLicence::TServiceLicence(QObject *parent)
    : QObject(parent)
{}

TServiceLicence::~TServiceLicence() = default;

void TServiceLicence::LoadLicences(TObjectList<TLicence> &list)
{
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    list.Clear();
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectLicences, {}, result))
        return;
    // Read once before the loop, so all rows are compared with the same id; when no row has it, no
    // record is active.
    const int activeId = TManagerSettings::Instance()->Settings->IdLicence();
    while (query.next()) {
        auto *licence = new TLicence();
        licence->LoadFromQuery(query, true);
        licence->SetAddress(query.value(QStringLiteral("ADDRESS")).toString());
        licence->SetPhone(query.value(QStringLiteral("PHONE")).toString());
        licence->SetLocation(query.value(QStringLiteral("LOCATION")).toString());
        licence->SetIsActive(licence->Id() == activeId);
        // Cleared after the setters, so the record enters the list unmodified whatever they did to
        // the flag.
        licence->SetIsModified(false);
        list.Add(licence);
    }
}

void TServiceLicence::SaveLicence(TLicence &licence, TResultRec &result)
{
    const TDbParams params = {
        {QStringLiteral("ID"), licence.Id()},
        {QStringLiteral("NAME"), THelpFunctions::StripBlanks(licence.Name())},
        {QStringLiteral("ADDRESS"), THelpFunctions::StripBlanks(licence.Address())},
        {QStringLiteral("LOCATION"), THelpFunctions::StripBlanks(licence.Location())},
        {QStringLiteral("PHONE"), THelpFunctions::StripBlanks(licence.Phone())},
        {QStringLiteral("IS_DELETED"), licence.IsDeleted() ? 1 : 0},
        {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
    };
    // The procedure refuses (-1) only the deletion of a built-in record.
    TStatusReader::SaveItem(TServiceHelper(this), SaveProcedure, params, licence, strtxtManagerLicence002, result);
}

void TServiceLicence::SaveLicences(const TObjectList<TLicence> &list, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result)) {
        // Without a database there is nothing to save.
        THelpFunctions::InitResultRec(result);
        // Set after the reset, which drops what the failed connection check left in the result.
        result.Ok = true;
        return;
    }
    TTransactionScope scope(helper.Connection());
    // Registers unmodified records too, and before the first save: a save can change a record's id
    // and flag, and a later registration would keep the changed state.
    for (TLicence *licence : list)
        TStatusReader::KeepForRollback(scope, *licence);
    QString notice;
    // The index counts skipped records as well: if records 0 and 1 are unmodified and record 2 is
    // refused, 2 is passed on as the failed position.
    for (int i = 0; i < list.Count(); ++i) {
        TLicence *licence = list.At(i);
        if (!licence->IsModified())
            continue;
        TResultRec one;
        SaveLicence(*licence, one);
        if (!one.Ok)
            return helper.FailBatch(scope, one, i, result);
        // A later notice replaces an earlier one, so the commit gets the last one that is not
        // empty.
        if (!one.Notice.isEmpty())
            notice = one.Notice;
    }
    helper.CommitBatch(scope, notice, result);
}
