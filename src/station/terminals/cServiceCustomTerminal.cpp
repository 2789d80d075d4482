/*
 * Moves a weighing terminal between memory and storage: record, configuration, keypad lists and
 * cards go through database procedures, the port names through a settings file. Loading fills
 * objects from rows and clears their modified marks last, and saving uses those marks and the ids
 * to decide what to write. SaveTerminal opens an outer transaction that the record, configuration
 * and list saves join, in that order, because the later steps need the terminal id the first may
 * assign. The file is written only after the commit, as it cannot be rolled back with the
 * database.
 */
#include "cServiceCustomTerminal.h"

#include "cItemCustomTerminal.h"
#include "cItemLCD.h"
#include "cItemTerminalGroup.h"
#include "cItemUser.h"
#include "cItemWeighting.h"
#include "cManagerUsers.h"
#include "uExceptionLog.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uIniXml.h"
#include "uMessageKeys.h"
#include "uServiceHelper.h"
#include "uStatusReader.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QFileInfo>
#include <QPointer>
#include <QSqlQuery>

#include <memory>

namespace {

const QString SelectGroups =
    QStringLiteral("select * from TERM_ATTR_TYPE_SELECT_LIST(:ID_TERMINAL, :ID_WEIGHING_TYPE)");
const QString SelectGroupItems =
    QStringLiteral("select * from TERM_ATTR_TYPE_VALUES_SELECT(:ID_ATTRIBUTE_TYPE_IN, :ID_TERMINAL_GROUP_IN)");
const QString SelectItem = QStringLiteral("select * from TERM_ITEMS_SELECT(:NUMBER_IN, :ID_TERMINAL)");
const QString SelectCardUser = QStringLiteral("select * from TERMINAL_CARDS_SELECT(:ID_TERMINAL, :CARD_NBR_IN)");
const QString SelectCheckAction = QStringLiteral("select * from TERMINAL_CHECK_ACTION(:ID_WEIGHTING_TYPE, :ID_USER)");
const QString SelectTerminal = QStringLiteral("select * from TERMINAL_SELECT_LIST(:ID_TERMINAL, :ONLY_ACTIVE)");
const QString SelectConfig = QStringLiteral("select * from TERM_CONFIG_SELECT_LIST(:ID_SCALE_IN, :ID_TERMINAL_IN)");
const QString TerminalProcedure = QStringLiteral("TERMINAL_INSERT_UPDATE");
const QString ConfigProcedure = QStringLiteral("TERM_CONFIG_INSERT_UPDATE");
const QString GroupProcedure = QStringLiteral("TERM_GROUP_INSERT_UPDATE");
const QString ItemProcedure = QStringLiteral("TERM_ITEMS_INSERT_UPDATE");
const QString CardProcedure = QStringLiteral("TERMINAL_CARDS_INSERT_UPDATE");
const QString PortTerminalKey = QStringLiteral("PORT_COM_TERMINAL");
const QString PortReaderKey = QStringLiteral("PORT_COM_READER");

// Turns an id of 0 or below into a typed SQL null, so an unset scale or weighing type is stored as
// no reference instead of as id 0.
QVariant IdOrNull(int id)
{
    return id > 0 ? QVariant(id) : DbNull<int>();
}

int Flag(bool value)
{
    return value ? 1 : 0;
}

// The whole configuration of the terminal as it is now, put back when the transaction rolls back.
void KeepConfigForRollback(TTransactionScope &scope, TCustomTerminal &terminal)
{
    // The handler may run after the terminal is gone; the guarded pointer then reads null and
    // nothing is restored.
    QPointer<TCustomTerminal> target(&terminal);
    // The values are copied at this moment, so the function has to be called before the save
    // changes the terminal.
    const int idConfig = terminal.IdConfig;
    const bool modified = terminal.ConfigModified;
    const bool active = terminal.IsActive();
    const bool recordModified = terminal.IsModified();
    scope.OnRollback([target, idConfig, modified, active, recordModified] {
        if (!target)
            return;
        target->IdConfig = idConfig;
        target->ConfigModified = modified;
        // A deactivation answer sets the flag; a rollback takes it back with the record's mark.
        target->SetIsActive(active);
        // Restored after SetIsActive, so that the mark ends as it was whatever that setter does to
        // it.
        target->SetIsModified(recordModified);
    });
}

} // namespace

TServiceCustomTerminal::TServiceCustomTerminal(QObject *parent)
    : QObject(parent)
{}

QString TServiceCustomTerminal::PortKey(int terminalId, const QString &name)
{
    // Terminal 7 with PORT_COM_READER gives TERMINALS/ID_7/PORT_COM_READER.
    return QStringLiteral("TERMINALS/ID_%1/%2").arg(terminalId).arg(name);
}

bool TServiceCustomTerminal::SettingsFileExists() const
{
    // An empty path counts as no file. Loading ports then ends with Ok false, and the saves skip
    // the ports.
    return !SettingsFile.isEmpty() && QFileInfo::exists(SettingsFile);
}

// ---- Reading -------------------------------------------------------------------------------------------------------

void TServiceCustomTerminal::LoadGroups(int terminalId, int weighingTypeId, TObjectList<TTerminalGroup> &groups)
{
    // Emptied before the connection check, so a failed load leaves no entries of an earlier
    // terminal behind. The error stays in the local result; the caller sees only an empty list.
    groups.Clear();
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(
            query, SelectGroups,
            {{QStringLiteral("ID_TERMINAL"), terminalId}, {QStringLiteral("ID_WEIGHING_TYPE"), weighingTypeId}},
            result))
        return;
    // The list first: the entries' queries run on the same connection.
    while (query.next()) {
        auto *group = new TTerminalGroup();
        group->LoadFromQuery(query, true);
        group->SetIsActive(query.value(QStringLiteral("TERM_IS_ACTIVE")).toInt() != 0);
        group->SetIsList(query.value(QStringLiteral("TERM_IS_LIST")).toInt() != 0);
        group->SetIdAttributeType(query.value(QStringLiteral("ID_ATTRIBUTE_TYPE")).toInt());
        // Only the low byte is kept, as the mask is a single byte in the product record: 511
        // becomes 255.
        group->SetMask(quint8(query.value(QStringLiteral("TERM_MASK")).toInt() & 0xFF));
        // Cleared after the setters, so a freshly loaded list is not taken for an edited one by
        // SaveGroups.
        group->SetIsModified(false);
        groups.Add(group);
    }
    query.finish();
    for (TTerminalGroup *group : groups)
        LoadGroupItems(*group);
}

void TServiceCustomTerminal::LoadGroupItems(TTerminalGroup &group)
{
    // Can also be called alone to reload one list. The group must already carry its id and
    // attribute type, since both select the entries.
    group.Items.Clear();
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectGroupItems,
                     {{QStringLiteral("ID_ATTRIBUTE_TYPE_IN"), group.IdAttributeType()},
                      {QStringLiteral("ID_TERMINAL_GROUP_IN"), group.Id()}},
                     result))
        return;
    while (query.next()) {
        auto *item = new TTerminalGroupItem();
        item->LoadFromQuery(query, true);
        item->SetIsActive(query.value(QStringLiteral("IS_ACTIVE")).toInt() != 0);
        item->SetIdItem(query.value(QStringLiteral("ID_ITEM")).toInt());
        // Separate from IS_ACTIVE above: this is the entry's state in the terminal, and it is the
        // one SaveGroups writes back.
        item->SetIsActiveInTerminal(query.value(QStringLiteral("TERM_IS_ACTIVE")).toInt() != 0);
        item->SetNameInTerminal(query.value(QStringLiteral("TERM_NAME")).toString());
        item->SetIdTerminalGroup(query.value(QStringLiteral("ID_TERMINAL_GROUP")).toInt());
        const int number = query.value(QStringLiteral("NUMBER")).toInt();
        // Numbers are kept to three digits, 100 to 999. 345 stays, while 42, 1000 and a null,
        // which reads as 0, all become 100. The mark is cleared below, so for an entry with an id
        // this replacement alone causes no write.
        item->SetNumber(number >= 100 && number <= 999 ? number : 100);
        item->SetIsModified(false);
        group.Items.Add(item);
    }
}

void TServiceCustomTerminal::LoadTerminalItem(int terminalId, int number, TItemLCD &item)
{
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    // The row is fetched only if the read succeeded. On a failure or an unknown number the item
    // stays exactly as passed in, so a reused item would keep its old values.
    if (!helper.Read(query, SelectItem,
                     {{QStringLiteral("NUMBER_IN"), number}, {QStringLiteral("ID_TERMINAL"), terminalId}}, result) ||
        !query.next())
        return;
    item.LoadFromQuery(query, true);
    item.IsActive = query.value(QStringLiteral("IS_ACTIVE")).toInt() != 0;
    item.Number = query.value(QStringLiteral("NUMBER")).toInt();
    item.DataType = query.value(QStringLiteral("DATA_TYPE")).toInt();
    item.IdAttributeType = query.value(QStringLiteral("ID_ATTRIBUTE_TYPE")).toInt();
    item.SetIsModified(false);
}

// Finds the user who holds a card at this terminal. There is no return value: when the card is
// unknown or the read fails, the user is left untouched, so the caller should pass a fresh object
// and look at its id.
void TServiceCustomTerminal::LoadCardUser(int terminalId, const QString &cardNumber, TCardUser &user)
{
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectCardUser,
                     {{QStringLiteral("ID_TERMINAL"), terminalId}, {QStringLiteral("CARD_NBR_IN"), cardNumber}},
                     result) ||
        !query.next())
        return;
    user.LoadFromQuery(query, true);
    user.SetFirstName(query.value(QStringLiteral("FIRST_NAME")).toString());
    user.SetSurname(query.value(QStringLiteral("SURNAME")).toString());
    user.SetLogin(query.value(QStringLiteral("LOGIN")).toString());
    user.SetIsEnabled(query.value(QStringLiteral("IS_ENABLED")).toInt() != 0);
    user.SetIdCardUser(query.value(QStringLiteral("ID_CARD_USER")).toInt());
    // Taken from the argument, not from the row.
    user.SetCardNbr(cardNumber);
    user.SetIsModified(false);
}

// Decides what a user's next weighing is from the single row the procedure returns. A closed
// connection, a failed read and a missing row all give 0, so a database problem refuses the
// weighing.
int TServiceCustomTerminal::CheckAction(TWeighting &weighing, const TCardUser &user)
{
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return 0;
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(
            query, SelectCheckAction,
            {{QStringLiteral("ID_WEIGHTING_TYPE"), weighing.IdWeightingType()}, {QStringLiteral("ID_USER"), user.Id()}},
            result) ||
        !query.next())
        return 0;
    const QVariant net = query.value(QStringLiteral("VALUE_NET"));
    const QVariant gross = query.value(QStringLiteral("VALUE_GROSS"));
    if (net.isNull() && gross.isNull())
        return 1;
    // One value other than 0 is enough to count the found weighing as finished, so a new one
    // starts.
    if (net.toDouble() != 0 || gross.toDouble() != 0)
        return 1;
    // Reached when the values present are all 0. For example net 0, gross null and tare 7500
    // returns 2, with the tare of 7500 and the found id placed on the weighing.
    weighing.SetId(query.value(QStringLiteral("ID_WEIGHTING")).toInt());
    weighing.SetValueTare(query.value(QStringLiteral("VALUE_TARE")).toDouble());
    return 2;
}

void TServiceCustomTerminal::LoadTerminal(TCustomTerminal &terminal, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    // With neither a terminal id nor a scale id there is nothing to look up, which counts as
    // success and leaves the terminal as it is.
    if (terminal.Id() <= 0 && terminal.IdScale() <= 0) {
        result.Ok = true;
        return;
    }
    LoadTerminalRecord(terminal, result);
    // LoadPorts sets Ok anew, so the final result is that of the ports: without a settings file it
    // is false even though the record was loaded.
    if (result.Ok)
        LoadPorts(terminal, result);
}

// Reads the terminal row, then its configuration row. The result is not reset at the start, so a
// caller other than LoadTerminal should initialise it first.
void TServiceCustomTerminal::LoadTerminalRecord(TCustomTerminal &terminal, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    // Without an id the terminal of the scale: its configuration names it.
    int idScale = terminal.IdScale();
    if (terminal.Id() <= 0) {
        if (!helper.Read(query, SelectConfig,
                         {{QStringLiteral("ID_SCALE_IN"), idScale}, {QStringLiteral("ID_TERMINAL_IN"), 0}}, result))
            return;
        if (!query.next())
            return;
        const int terminalId = query.value(QStringLiteral("ID_TERMINAL")).toInt();
        // Releases the first result, since the same query object runs the next two statements.
        query.finish();
        // A configuration that names no terminal, a null id included, ends the load with the
        // terminal unchanged.
        if (terminalId <= 0)
            return;
        // The qualified call runs the base class version even if a derived class overrides SetId.
        terminal.TItemDBBase::SetId(terminalId);
    }
    if (!helper.Read(query, SelectTerminal,
                     {{QStringLiteral("ID_TERMINAL"), terminal.Id()}, {QStringLiteral("ONLY_ACTIVE"), 0}}, result))
        return;
    if (query.next()) {
        terminal.LoadFromQuery(query, true);
        terminal.SetIsActive(query.value(QStringLiteral("IS_ACTIVE")).toInt() != 0);
        terminal.SetIsModified(false);
        result.Ok = true;
    }
    query.finish();
    // Uses the scale id the terminal had on entry together with the id that is known by now,
    // whether it was given or found through the scale.
    if (!helper.Read(query, SelectConfig,
                     {{QStringLiteral("ID_SCALE_IN"), idScale}, {QStringLiteral("ID_TERMINAL_IN"), terminal.Id()}},
                     result))
        return;
    // Without a configuration row the configuration fields and IdConfig keep their previous
    // values.
    if (query.next()) {
        terminal.SetIdWeighingType(query.value(QStringLiteral("ID_WEIGHING_TYPE")).toInt());
        terminal.SetStartText(query.value(QStringLiteral("START_TEXT")).toString());
        terminal.SetBacklight(query.value(QStringLiteral("BACKLIGHT")).toInt());
        // The scale stored in the configuration replaces the one the caller set.
        terminal.SetIdScale(query.value(QStringLiteral("ID_SCALE")).toInt());
        terminal.IdConfig = query.value(QStringLiteral("ID")).toInt();
        // Cleared after the setters; otherwise SaveTerminal would write the configuration back
        // unchanged.
        terminal.ConfigModified = false;
        result.Ok = true;
    }
}

void TServiceCustomTerminal::LoadPorts(TCustomTerminal &terminal, TResultRec &result)
{
    result.Ok = false;
    if (!SettingsFileExists())
        return;
    TIniXml file(SettingsFile);
    // The keys contain the terminal id, so the record has to be loaded before the ports.
    terminal.SetPortComTerminal(file.ReadString(PortKey(terminal.Id(), PortTerminalKey)));
    terminal.SetPortComReader(file.ReadString(PortKey(terminal.Id(), PortReaderKey)));
    terminal.PortsModified = false;
    result.Ok = true;
}

// ---- Writing -------------------------------------------------------------------------------------------------------

void TServiceCustomTerminal::SaveTerminalRecord(TCustomTerminal &terminal, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    TTransactionScope scope(helper.Connection());
    // Registered before the write, while the terminal still holds the values to go back to.
    KeepConfigForRollback(scope, terminal);
    const TDbParams params{{QStringLiteral("ID"), terminal.Id()},
                           {QStringLiteral("NAME"), terminal.Name().trimmed()},
                           {QStringLiteral("IS_ACTIVE"), Flag(terminal.IsActive())},
                           {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
                           {QStringLiteral("IS_DELETED"), Flag(terminal.IsDeleted())}};
    const bool written = TStatusReader::WriteItem(helper, scope, TerminalProcedure, params, terminal,
                                                  FormatMessage(strtxtServiceTerminal001, terminal.Name()), result);
    // Code 4 is the deactivation answer: the row was kept as inactive, so the object follows it.
    // The mark is cleared too, as the object now matches the row.
    if (written && result.Code == 4) {
        terminal.SetIsActive(false);
        terminal.SetIsModified(false);
    }
    if (written)
        helper.Commit(scope, result);
}

void TServiceCustomTerminal::SaveConfig(TCustomTerminal &terminal, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    TTransactionScope scope(helper.Connection());
    KeepConfigForRollback(scope, terminal);
    // ID is the configuration row's own id, not the terminal's. A terminal without a scale or
    // weighing type sends nulls for them.
    const TDbParams params{{QStringLiteral("ID"), terminal.IdConfig},
                           {QStringLiteral("ID_TERMINAL"), terminal.Id()},
                           {QStringLiteral("ID_SCALE"), IdOrNull(terminal.IdScale())},
                           {QStringLiteral("ID_WEIGHING_TYPE"), IdOrNull(terminal.IdWeighingType())},
                           {QStringLiteral("BACKLIGHT"), terminal.Backlight()},
                           {QStringLiteral("START_TEXT"), terminal.StartText()},
                           {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
                           {QStringLiteral("IS_DELETED"), Flag(terminal.IsDeleted())}};
    QSqlQuery query = helper.NewQuery();
    if (!helper.Write(scope, query, TStatusReader::CallText(ConfigProcedure, params), params, result))
        return;
    // The configuration row is no item of its own: a stand-in takes the answer.
    TItemDBBase row;
    // Starts with the current id, so that the answer is read against the row that was sent.
    row.TItemDBBase::SetId(terminal.IdConfig);
    if (!TStatusReader::Read(helper, scope, query, ConfigProcedure, row, strtxtServiceTerminal002, result)) {
        // A failure with code -1 is reported with the configuration's id instead, for example 12
        // when IdConfig is 12. Other codes pass through unchanged.
        if (result.Code == -1)
            result.Code = terminal.IdConfig;
        return;
    }
    if (result.Code == 4)
        terminal.SetIsActive(false);
    // Takes over the id after the answer was read, so the next save refers to this row. If an
    // enclosing save rolls back later, the handler registered above restores the old id.
    terminal.IdConfig = row.Id();
    terminal.ConfigModified = false;
    helper.Commit(scope, result);
}

// Writes each list before its entries, because a new list gets its id from its own write and the
// entries need it. The first failure ends the whole batch. An enclosing transaction is joined, so
// a call from SaveTerminal becomes final only with that save.
void TServiceCustomTerminal::SaveGroups(TCustomTerminal &terminal, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    TTransactionScope scope(helper.Connection());
    const int userId = TManagerUsers::CurrentUserId();
    // Holds the answer of the last row written; it stays 0 when nothing needed writing.
    int lastStatus = 0;
    for (int g = 0; g < terminal.Groups.Count(); ++g) {
        TTerminalGroup &group = *terminal.Groups.At(g);
        // A list created and deleted before it was ever saved has no row to remove. Its entries
        // are skipped with it.
        if (TStatusReader::IsNewAndDeleted(group))
            continue;
        // An unchanged list is not written, but the loop still goes on to its entries, which carry
        // marks of their own.
        if (group.Id() == 0 || group.IsModified()) {
            const TDbParams params{{QStringLiteral("ID_TERMINAL"), terminal.Id()},
                                   {QStringLiteral("ID"), group.Id()},
                                   {QStringLiteral("IS_LIST"), Flag(group.IsList())},
                                   {QStringLiteral("IS_ACTIVE"), Flag(group.IsActive())},
                                   {QStringLiteral("ID_USER"), userId},
                                   {QStringLiteral("IS_DELETED"), Flag(group.IsDeleted())},
                                   {QStringLiteral("ID_WEIGHING_TYPE"), IdOrNull(terminal.IdWeighingType())},
                                   {QStringLiteral("ID_ATTRIBUTE_TYPE"), group.IdAttributeType()},
                                   {QStringLiteral("MASK"), int(group.Mask())}};
            // Each row gets its own result, so the caller's is filled only by FailBatch or by the
            // commit at the end.
            TResultRec one;
            if (!TStatusReader::WriteItem(helper, scope, GroupProcedure, params, group, QString(), one)) {
                // Passes the position of the failed list; for an entry below it is the position
                // within its list, not across all lists.
                helper.FailBatch(scope, one, g, result);
                return;
            }
            lastStatus = one.Code;
        }
        // The entries go under the list's id as it is now; a new list hands its id to them.
        TStatusReader::KeepOwnerIdForRollback(scope, group.Items, &TTerminalGroupItem::IdTerminalGroup,
                                              &TTerminalGroupItem::SetIdTerminalGroup);
        for (int i = 0; i < group.Items.Count(); ++i) {
            TTerminalGroupItem &item = *group.Items.At(i);
            // Only entries that have an id and no changes are left out; an entry with id 0 is
            // written whatever its mark.
            if (item.Id() != 0 && !item.IsModified())
                continue;
            item.SetIdTerminalGroup(group.Id());
            // An entry written under a deleted list is sent as deleted even when its own flag is
            // not set.
            const TDbParams params{{QStringLiteral("ID"), item.Id()},
                                   {QStringLiteral("ITEM_NAME"), item.NameInTerminal()},
                                   {QStringLiteral("IS_ACTIVE"), Flag(item.IsActiveInTerminal())},
                                   {QStringLiteral("NUMBER"), item.Number()},
                                   {QStringLiteral("ID_TERMINAL_GROUP"), group.Id()},
                                   {QStringLiteral("ID_ITEM"), item.IdItem()},
                                   {QStringLiteral("ID_USER"), userId},
                                   {QStringLiteral("IS_DELETED"), Flag(item.IsDeleted() || group.IsDeleted())}};
            TResultRec one;
            if (!TStatusReader::WriteItem(helper, scope, ItemProcedure, params, item, QString(), one)) {
                helper.FailBatch(scope, one, i, result);
                return;
            }
            lastStatus = one.Code;
        }
    }
    // Code is set after the commit and replaces what the commit left there: answers 1, 1 and 2 in
    // turn give Code 2.
    if (helper.CommitBatch(scope, QString(), result))
        result.Code = lastStatus;
}

void TServiceCustomTerminal::SaveCard(int cardRowId, int userId, const QString &cardNumber,
                                      const TCustomTerminal &terminal, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    TTransactionScope scope(helper.Connection());
    // Two users are involved: ID_CARD_USER is the one who gets the card, ID_USER the one logged in
    // who saves it.
    const TDbParams params{{QStringLiteral("ID"), cardRowId},
                           {QStringLiteral("ID_CARD_USER"), userId},
                           {QStringLiteral("ID_TERMINAL"), terminal.Id()},
                           {QStringLiteral("CARD_NBR"), cardNumber},
                           {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
                           {QStringLiteral("IS_DELETED"), 0}};
    QSqlQuery query = helper.NewQuery();
    if (!helper.Write(scope, query, TStatusReader::CallText(CardProcedure, params), params, result))
        return;
    // A missing answer row reads as 0, which is not among the accepted codes and so leads to the
    // rollback.
    const int status = query.next() ? query.value(QStringLiteral("STATUS")).toInt() : 0;
    // The answer is read and released before the transaction ends.
    query.finish();
    result.Code = status;
    // 1, 2 and 4 are accepted, and 4 adds the deactivation notice. With another code the card is
    // not stored, and the caller can still read the answer in Code.
    if (status == 1 || status == 2 || status == 4) {
        if (status == 4)
            result.Notice = strtxtDeactivationMessage001;
        result.Ok = true;
        helper.Commit(scope, result);
        return;
    }
    // A card number another card row holds, or no answer: refused without a text of its own.
    scope.Rollback();
}

void TServiceCustomTerminal::SaveTerminal(TCustomTerminal &terminal, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    QString notice;
    // Opened before the transaction begins. The pointer stays null without a settings file, and
    // the port step is then skipped.
    std::unique_ptr<TIniXml> file;
    if (SettingsFileExists())
        file = std::make_unique<TIniXml>(SettingsFile);
    // The scopes inside the three save methods join this one, so their own commits are not final
    // until the commit below.
    TTransactionScope scope(helper.Connection());
    bool ok = true;
    if (terminal.Id() == 0 || terminal.IsModified()) {
        SaveTerminalRecord(terminal, result);
        ok = result.Ok;
        if (ok)
            notice = result.Notice;
    }
    // Skipped when the configuration is unchanged, even if the record was written.
    if (ok && terminal.ConfigModified) {
        SaveConfig(terminal, result);
        ok = result.Ok;
        // The configuration's notice replaces the record's only when it has text, so a
        // deactivation notice from the first step is not lost to an empty one.
        if (ok && !result.Notice.isEmpty())
            notice = result.Notice;
    }
    // Called without a check, since SaveGroups picks out the changed lists and entries itself.
    if (ok) {
        SaveGroups(terminal, result);
        ok = result.Ok;
    }
    if (!ok) {
        // Every step or none: what the earlier steps wrote goes too, and the terminal keeps its ids and marks.
        const TResultRec failed = result;
        scope.Rollback();
        result = failed;
        result.Ok = false;
        return;
    }
    // Nothing has gone to the settings file yet, so a failed commit leaves the old port there.
    if (!helper.Commit(scope, result))
        return;
    if (file && terminal.PortsModified) {
        WriteTerminalPort(terminal, *file, result);
        terminal.PortsModified = false;
    }
    // The database part is final by now, so a port that could not be written is logged and the
    // save still counts as done.
    result.Ok = true;
    result.Notice = notice;
}

void TServiceCustomTerminal::SaveReaderPort(TCustomTerminal &terminal, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    // Without a settings file or a changed port nothing is written, and the result stays as the
    // reset above left it.
    if (!SettingsFileExists() || !terminal.PortsModified)
        return;
    TIniXml file(SettingsFile);
    WriteReaderPort(terminal, file, result);
    terminal.PortsModified = false;
}

void TServiceCustomTerminal::WriteTerminalPort(TCustomTerminal &terminal, TIniXml &file, TResultRec &result)
{
    // The key contains the terminal id, so a new terminal must have been saved first. SaveTerminal
    // calls this after its commit for that reason.
    result.Ok = file.WriteString(PortKey(terminal.Id(), PortTerminalKey), terminal.PortComTerminal());
    // On failure the file's error text is logged and this method leaves the modified mark set.
    if (!result.Ok) {
        LogException(this, QStringLiteral("ESettingsFile"), file.ErrorText());
        return;
    }
    terminal.PortsModified = false;
}

void TServiceCustomTerminal::WriteReaderPort(TCustomTerminal &terminal, TIniXml &file, TResultRec &result)
{
    // Works like WriteTerminalPort, with the reader's own key under the same terminal id.
    result.Ok = file.WriteString(PortKey(terminal.Id(), PortReaderKey), terminal.PortComReader());
    if (!result.Ok) {
        LogException(this, QStringLiteral("ESettingsFile"), file.ErrorText());
        return;
    }
    terminal.PortsModified = false;
}
