#pragma once

#include "uObjectList.h"

#include <QObject>

class TDictionary;
class TDictionaryItem;
struct TResultRec;

// Reads and writes dictionaries and their items (DICTIONARY_SELECT_LIST, DICTIONARY_ITEM_SELECT_LIST,
// DICTIONARY_INSERT_UPDATE, DICTIONARY_ITEM_INSERT_UPDATE). No state; every call uses the one connection.
class TServiceDictionary : public QObject
{
    Q_OBJECT
public:
    explicit TServiceDictionary(QObject *parent = nullptr);
    ~TServiceDictionary() override;

    // Every dictionary that is not deleted, each with its items, unmodified. Without a connection the list is
    // empty; a database error keeps what was read so far.
    void LoadDictionaries(TObjectList<TDictionary> &dictionaries);
    // The items of one dictionary, unmodified.
    void LoadDictionaryItems(int dictionaryId, TObjectList<TDictionaryItem> &items);

    // Write one modified row in the caller's transaction, or in one of their own. The name is sent stripped; a
    // duplicate fails with the name as held. A row that is new and deleted is not written.
    void SaveDictionary(TDictionary &dictionary, TResultRec &result);
    void SaveDictionaryItem(TDictionaryItem &item, TResultRec &result);
    // Writes every modified dictionary and, after each, its modified items, in one transaction. The first failure
    // rolls all back, puts every row back as it was (ids, IdDictionary, flags) and reports Code = the failing
    // dictionary's index, or for an item its index within its dictionary. A transaction of its own that loses a
    // conflict with another workstation runs again (TServiceHelper::RetryOnConflict).
    void SaveDictionaries(const TObjectList<TDictionary> &dictionaries, TResultRec &result);
};
