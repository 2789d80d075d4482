/*
 * Moves dictionaries and their items between the database and memory through TServiceHelper and
 * TStatusReader. Loading reads the dictionary rows first and then runs one item query for each
 * dictionary. Saving has a writer for a dictionary row and one for an item row, and the batch save
 * calls both inside a single transaction. A dictionary is written before its items, because a new
 * one gets its id from that write and the items refer to it. Load errors stay in a local record,
 * while save errors reach the caller's result.
 */
#include "cServiceDictionary.h"

#include "cItemDictionary.h"
#include "cManagerUsers.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uServiceHelper.h"
#include "uStatusReader.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QPointer>
#include <QSqlQuery>

namespace {

const QString SelectDictionaries = QStringLiteral("select * from DICTIONARY_SELECT_LIST");
const QString SelectItems = QStringLiteral("select * from DICTIONARY_ITEM_SELECT_LIST(:ID_DICTIONARY)");
const QString SaveDictionaryProcedure = QStringLiteral("DICTIONARY_INSERT_UPDATE");
const QString SaveItemProcedure = QStringLiteral("DICTIONARY_ITEM_INSERT_UPDATE");

} // namespace

TServiceDictionary::TServiceDictionary(QObject *parent)
    : QObject(parent)
{}

TServiceDictionary::~TServiceDictionary() = default;

void TServiceDictionary::LoadDictionaries(TObjectList<TDictionary> &dictionaries)
{
    // Emptied before the connection is tested, so a failed open leaves an empty list instead of
    // the previous rows.
    dictionaries.Clear();
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectDictionaries, {}, result))
        return;
    // Read the list first: the item queries run on the same connection.
    TObjectList<TDictionary> read;
    while (query.next()) {
        auto *dictionary = new TDictionary();
        dictionary->LoadFromQuery(query, true);
        // The flag arrives as a number; anything but 0 counts as active.
        dictionary->SetIsActive(query.value(QStringLiteral("IS_ACTIVE")).toInt() != 0);
        read.Add(dictionary);
    }
    query.finish();
    while (!read.IsEmpty()) {
        // Taking from the front keeps the query's order and hands each dictionary from the
        // temporary list to the caller's list.
        TDictionary *dictionary = read.ExtractAt(0);
        LoadDictionaryItems(dictionary->Id(), dictionary->Items);
        // Cleared after the setters and the item load, so a freshly read row does not count as
        // changed and the next batch save skips it.
        dictionary->SetIsModified(false);
        dictionary->ItemsNeedLoad = false;
        dictionaries.Add(dictionary);
    }
}

void TServiceDictionary::LoadDictionaryItems(int dictionaryId, TObjectList<TDictionaryItem> &items)
{
    items.Clear();
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    // The parameter name has to match the :ID_DICTIONARY placeholder in SelectItems.
    if (!helper.Read(query, SelectItems, {{QStringLiteral("ID_DICTIONARY"), dictionaryId}}, result))
        return;
    while (query.next()) {
        auto *item = new TDictionaryItem();
        item->LoadFromQuery(query, true);
        item->SetIsActive(query.value(QStringLiteral("IS_ACTIVE")).toInt() != 0);
        // The owner id comes from the argument, not from a column of the row.
        item->SetIdDictionary(dictionaryId);
        item->SetIsModified(false);
        items.Add(item);
    }
}

void TServiceDictionary::SaveDictionary(TDictionary &dictionary, TResultRec &result)
{
    // Deleting uses the same procedure as storing: the row is sent with IS_DELETED = 1.
    const TDbParams params = {
        {QStringLiteral("ID"), dictionary.Id()},
        {QStringLiteral("NAME"), THelpFunctions::StripBlanks(dictionary.Name())},
        {QStringLiteral("IS_ACTIVE"), dictionary.IsActive() ? 1 : 0},
        {QStringLiteral("IS_DELETED"), dictionary.IsDeleted() ? 1 : 0},
        {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
    };
    TStatusReader::SaveItem(TServiceHelper(this), SaveDictionaryProcedure, params, dictionary,
                            FormatMessage(strtxtServiceDictionary001, dictionary.Name()), result);
}

void TServiceDictionary::SaveDictionaryItem(TDictionaryItem &item, TResultRec &result)
{
    const TDbParams params = {
        {QStringLiteral("ID"), item.Id()},
        {QStringLiteral("NAME"), THelpFunctions::StripBlanks(item.Name())},
        {QStringLiteral("ID_DICTIONARY"), item.IdDictionary()},
        {QStringLiteral("IS_ACTIVE"), item.IsActive() ? 1 : 0},
        {QStringLiteral("IS_DELETED"), item.IsDeleted() ? 1 : 0},
        {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
    };
    // The dictionary's new id reaches the item through its setter before the item is written; a rollback takes
    // that back as well.
    auto keepIdDictionary = [target = QPointer<TDictionaryItem>(&item),
                             idDictionary = item.IdDictionary()](TTransactionScope &scope) {
        // The id was captured when this method was entered. In a batch save that is already the
        // dictionary's new id: if a dictionary goes from 0 to 301, this restore gives the item
        // 301, and the one SaveDictionaries registered earlier runs later and puts 0 back.
        scope.OnRollback([target, idDictionary] {
            // The pointer turns null when the item is destroyed before the rollback, and then
            // there is nothing to restore.
            if (target) {
                // Read before the setter and written back after it, so restoring the id leaves the
                // modified flag as it was.
                const bool modified = target->IsModified();
                target->SetIdDictionary(idDictionary);
                target->SetIsModified(modified);
            }
        });
    };
    TStatusReader::SaveItem(TServiceHelper(this), SaveItemProcedure, params, item,
                            FormatMessage(strtxtServiceDictionary002, item.Name()), result, true, keepIdDictionary);
}

void TServiceDictionary::SaveDictionaries(const TObjectList<TDictionary> &dictionaries, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    // A transaction that loses a conflict with another workstation runs again from the dictionaries as they were.
    helper.RetryOnConflict(result, [&] {
        // The block can run more than once, so each run starts with a fresh result, transaction
        // and notice.
        THelpFunctions::InitResultRec(result);
        TTransactionScope scope(helper.Connection());
        QString notice;
        for (int i = 0; i < dictionaries.Count(); ++i) {
            TDictionary *dictionary = dictionaries.At(i);
            // A new dictionary hands its new id to its items before they are written: keep the items' dictionary ids
            // and flags as they are now, and the dictionary's own id, before anything of it is written. Restores run
            // last registered first, so these run after the items' own.
            TStatusReader::KeepOwnerIdForRollback(scope, dictionary->Items, &TDictionaryItem::IdDictionary,
                                                  &TDictionaryItem::SetIdDictionary);
            TStatusReader::KeepForRollback(scope, *dictionary);
            TResultRec one;
            // An unmodified dictionary is not written, but its items are still visited, so a
            // change to one item alone is saved.
            if (dictionary->IsModified()) {
                SaveDictionary(*dictionary, one);
                if (!one.Ok)
                    return helper.FailBatch(scope, one, i, result);
                // The last notice that is not empty wins: after "A" from the dictionary and "B"
                // from an item, the commit gets "B".
                if (!one.Notice.isEmpty())
                    notice = one.Notice;
            }
            for (int j = 0; j < dictionary->Items.Count(); ++j) {
                TDictionaryItem *item = dictionary->Items.At(j);
                if (!item->IsModified())
                    continue;
                SaveDictionaryItem(*item, one);
                // Only j is passed on: a failure in the third item of the second dictionary gives
                // index 2, without the dictionary's own index 1.
                if (!one.Ok)
                    return helper.FailBatch(scope, one, j, result);
                if (!one.Notice.isEmpty())
                    notice = one.Notice;
            }
        }
        // Reached only when each write above succeeded.
        helper.CommitBatch(scope, notice, result);
    });
}
