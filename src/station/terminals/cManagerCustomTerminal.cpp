/*
 * Checks requests about a single terminal and passes them to the terminal service, which loads and
 * stores. Results follow one pattern: the record is initialised, a refusal fills Message and
 * returns early, and Ok is set only at the end or by the service. BuildUploadGroups works purely
 * in memory on the terminal's Groups, so these must be loaded before it is called.
 */
#include "cManagerCustomTerminal.h"

#include "cDataSourceTerminalGroups.h"
#include "cItemCustomTerminal.h"
#include "cItemTerminalGroup.h"
#include "cServiceCustomTerminal.h"
#include "uAccessCheck.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QSet>

namespace {

TManagerCustomTerminal *g_instance = nullptr;

} // namespace

TManagerCustomTerminal *TManagerCustomTerminal::Instance()
{
    if (!g_instance)
        g_instance = new TManagerCustomTerminal();
    return g_instance;
}

// The pointer is cleared before the delete, so Instance cannot return an object under destruction;
// a later call to Instance builds a new manager.
void FreeManagerCustomTerminal()
{
    TManagerCustomTerminal *instance = g_instance;
    g_instance = nullptr;
    delete instance;
}

TManagerCustomTerminal::TManagerCustomTerminal()
    : ServiceCustomTerminal(new TServiceCustomTerminal(this))
{}

TManagerCustomTerminal::~TManagerCustomTerminal() = default;

void TManagerCustomTerminal::SetSettingsFile(const QString &path)
{
    ServiceCustomTerminal->SettingsFile = path;
}

void TManagerCustomTerminal::LoadTerminal(TCustomTerminal &terminal, TResultRec &result)
{
    ServiceCustomTerminal->LoadTerminal(terminal, result);
}

// The weighing type comes from the object, not from storage, so a choice not yet saved already
// decides which lists are loaded.
void TManagerCustomTerminal::LoadGroups(TCustomTerminal &terminal)
{
    terminal.GetGroupsDataSource()->ResetWith(
        [&] { ServiceCustomTerminal->LoadGroups(terminal.Id(), terminal.IdWeighingType(), terminal.Groups); });
}

void TManagerCustomTerminal::ValidateTerminal(const TCustomTerminal &terminal, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (terminal.Name().trimmed().isEmpty()) {
        result.Message = strtxtManagerCustomTerminal_001;
        return;
    }
    result.Ok = true;
}

void TManagerCustomTerminal::SaveTerminal(TCustomTerminal &terminal, TResultRec &result)
{
    ValidateTerminal(terminal, result);
    if (!result.Ok)
        return;
    // Validation has just set Ok to true, so a refusal here has to take it back explicitly.
    if (!TAccessCheck::CanModifyRecord(terminal.IdAuthor(), TerminalsRight)) {
        result.Ok = false;
        result.Message = strtxtManagerAccessGroup006;
        return;
    }
    ServiceCustomTerminal->SaveTerminal(terminal, result);
}

void TManagerCustomTerminal::SaveReaderPort(TCustomTerminal &terminal, TResultRec &result)
{
    ServiceCustomTerminal->SaveReaderPort(terminal, result);
}

// Runs in one pass and stops at the first refusal. The copies made until then stay in
// UploadGroups, so the lists are complete only when Ok is true. With no active list the result is
// Ok and Code is 0.
void TManagerCustomTerminal::BuildUploadGroups(TCustomTerminal &terminal, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    terminal.UploadGroups.Clear();
    if (terminal.PortComTerminal().trimmed().isEmpty()) {
        result.Message = strtxtManagerCustomTerminal_002;
        return;
    }
    // Declared outside the list loop because a number must be unique across all uploaded lists,
    // not just within one: 100 in the first list bars 100 in the second.
    QSet<int> usedNumbers;
    int total = 0;
    // Counts active lists only, from 1. If the lists at index 0 and 2 are active and index 1 is
    // not, they get positions 1 and 2 and masks 1 and 2. The eighth gives 128, the highest bit a
    // quint8 holds, so a ninth is refused.
    int position = 1;
    for (int k = 0; k < terminal.Groups.Count(); ++k) {
        TTerminalGroup *group = terminal.Groups.At(k);
        if (!group->IsActive())
            continue;
        if (position > MaxUploadGroups) {
            result.Message = strtxtManagerCustomTerminal_007;
            result.Code = k;
            return;
        }
        const quint8 mask = THelpFunctions::IndexToBitMask(position);
        auto *copy = new TTerminalGroup();
        // Copied without items, since the loop below adds only the entries offered on the
        // terminal.
        copy->Assign(*group, false);
        copy->SetMask(mask);
        // The edited list gets the mask too, and SetMask marks it as modified if the value
        // differs. Inactive lists are skipped earlier and keep their previous mask.
        group->SetMask(mask);
        terminal.UploadGroups.Add(copy);
        for (int i = 0; i < group->Items.Count(); ++i) {
            const TTerminalGroupItem *item = group->Items.At(i);
            if (!item->IsActiveInTerminal())
                continue;
            QString refusal;
            // The first failing test decides the message, so an entry with both a blank text and a
            // bad number is refused for the text. The total runs over all lists: with 255 entries
            // taken, the next offered one is refused.
            if (total >= MaxUploadItems)
                refusal = strtxtManagerCustomTerminal_006;
            else if (item->NameInTerminal().trimmed().isEmpty())
                refusal = strtxtManagerCustomTerminal_003;
            else if (item->Number() < MinItemNumber || item->Number() > MaxItemNumber)
                refusal = strtxtManagerCustomTerminal_004;
            else if (usedNumbers.contains(item->Number()))
                refusal = strtxtManagerCustomTerminal_005;
            if (!refusal.isEmpty()) {
                result.Message = refusal;
                // The entry's index within its own list, counting entries that are not offered; it
                // is not a running number over all lists.
                result.Code = i;
                return;
            }
            auto *entry = new TTerminalGroupItem();
            entry->Assign(*item);
            copy->Items.Add(entry);
            usedNumbers.insert(item->Number());
            ++total;
        }
        ++position;
    }
    result.Code = total;
    result.Ok = true;
}

void TManagerCustomTerminal::AssignCard(int cardRowId, int userId, const QString &cardNumber,
                                        const TCustomTerminal &terminal, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (userId == 0) {
        result.Message = strtxtTerminalCard_001;
        return;
    }
    // Trimming serves only this test; the number is passed on exactly as given.
    if (cardNumber.trimmed().isEmpty()) {
        result.Message = strtxtTerminalCard_004;
        return;
    }
    ServiceCustomTerminal->SaveCard(cardRowId, userId, cardNumber, terminal, result);
}

int TManagerCustomTerminal::CheckCardAction(TWeighting &weighing, const TCardUser &user)
{
    return ServiceCustomTerminal->CheckAction(weighing, user);
}

void TManagerCustomTerminal::FindCardUser(int terminalId, const QString &cardNumber, TCardUser &user)
{
    ServiceCustomTerminal->LoadCardUser(terminalId, cardNumber, user);
}

void TManagerCustomTerminal::FindTerminalItem(int terminalId, int number, TItemLCD &item)
{
    ServiceCustomTerminal->LoadTerminalItem(terminalId, number, item);
}
