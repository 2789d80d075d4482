#pragma once

#include "cItemDictionaryItem.h"
#include "uItemDbBase.h"
#include "uObjectList.h"

// The ids of the built-in dictionaries.
enum TDictionaryId : int
{
    DictionaryAccessGroups = 1,
    DictionaryRightTypes = 2,
    DictionaryAccessKinds = 3,
    DictionaryAttributeDataTypes = 4,
    DictionaryUnits = 5,
};

// A named value list with its entries. Ids 1 to 300 are built in; user dictionaries have ids above 300.
class TDictionary : public TItemDBBase
{
    Q_OBJECT
public:
    explicit TDictionary(QObject *parent = nullptr);
    ~TDictionary() override;

    // The base fields, IsActive and copies of the items in order; ItemsNeedLoad stays as it is.
    void Assign(const TDictionary &source);

    bool IsActive() const { return m_isActive; }
    void SetIsActive(bool value);
    // Sets the id, then hands it to every item as its IdDictionary, so that new items of a new dictionary are
    // inserted with the dictionary's new id.
    void SetId(int value) override;

    // The items are still to be read; the loader clears it.
    bool ItemsNeedLoad = true;
    TObjectList<TDictionaryItem> Items;

private:
    bool m_isActive = true;
};
