/*
 * Presents dictionaries and their items as two linked grid models. The master model works on a
 * list it is given, and the detail model on the Items of whichever dictionary stands at the master
 * row, looked up anew on each call. Both have the same columns, so their cell access goes through
 * shared templates that the overrides call after casting the base item to their own type. Edits
 * land directly in the list's objects; nothing here reads or writes the database.
 */
#include "cDataSourceDictionaries.h"

#include "cItemDictionary.h"
#include "uColumnLengths.h"

namespace {

// The cells both grids share; IsActive is the only field that is not in the item base.
template <typename T> QVariant ReadDictionaryCell(const T &row, int column)
{
    // Columns outside the enum give an invalid QVariant.
    switch (column) {
    case DictColId:
        return row.Id();
    case DictColName:
        return row.Name();
    case DictColIsActive:
        return row.IsActive();
    case DictColIsModified:
        return row.IsModified();
    case DictColIsDeleted:
        return row.IsDeleted();
    case DictColIdAuthor:
        return row.IdAuthor();
    default:
        return {};
    }
}

template <typename T> void WriteDictionaryCell(T &row, int column, const QVariant &value)
{
    switch (column) {
    case DictColId:
        // For a dictionary this reaches its SetId override, which also hands the new id to all its
        // items.
        row.SetId(TGridModelBase::IntOf(value));
        break;
    case DictColName:
        row.SetName(TGridModelBase::TextOf(value));
        break;
    case DictColIsActive:
        row.SetIsActive(TGridModelBase::BoolOf(value));
        break;
    case DictColIsModified:
        row.SetIsModified(TGridModelBase::BoolOf(value));
        break;
    case DictColIsDeleted:
        row.SetIsDeleted(TGridModelBase::BoolOf(value));
        break;
    // The author column ends here too: a write to it is ignored.
    default:
        break;
    }
}

bool IsEditableDictionaryColumn(int column)
{
    // Narrower than WriteDictionaryCell: the id and the modified and deleted flags can be written
    // by code but are not reported as editable.
    return column == DictColName || column == DictColIsActive;
}

} // namespace

TDataSourceDictionaries::TDataSourceDictionaries(TObjectList<TDictionary> *dictionaries, QObject *parent)
    : TGridModelBase(parent)
    , m_dictionaries(dictionaries)
{}

TDataSourceDictionaries::~TDataSourceDictionaries() = default;

TDictionary *TDataSourceDictionaries::GetItem(int row) const
{
    // Covers a null list as well as a row outside it, so callers must check for null.
    return ItemAt(m_dictionaries, row);
}

int TDataSourceDictionaries::GetRecordCount() const
{
    return CountOf(m_dictionaries);
}

TItemDBBase *TDataSourceDictionaries::GetRowItem(int row) const
{
    return GetItem(row);
}

int TDataSourceDictionaries::AppendRecord()
{
    if (!m_dictionaries)
        return -1;
    // The new dictionary has id 0 until it is given another.
    return AppendItem(*m_dictionaries, new TDictionary());
}

QVariant TDataSourceDictionaries::ReadCell(const TItemDBBase &item, int column) const
{
    // The cast is unchecked. It holds because GetRowItem hands out nothing but TDictionary
    // objects; a row of another type there would break both cell methods and MarkDeleted.
    return ReadDictionaryCell(static_cast<const TDictionary &>(item), column);
}

void TDataSourceDictionaries::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    WriteDictionaryCell(static_cast<TDictionary &>(item), column, value);
}

bool TDataSourceDictionaries::IsColumnEditable(int column) const
{
    return IsEditableDictionaryColumn(column);
}

int TDataSourceDictionaries::ColumnMaxLength(int column) const
{
    // The limit applies to the name column; the others give 0.
    return column == DictColName ? TColumnLength::DictionaryName : 0;
}

void TDataSourceDictionaries::MarkDeleted(TItemDBBase &item)
{
    auto &dictionary = static_cast<TDictionary &>(item);
    dictionary.SetIsDeleted(true);
    // Only flags are set; the dictionary and its items stay in memory. Flagging the items too
    // keeps them consistent with their dictionary for code that looks at items alone.
    for (TDictionaryItem *entry : dictionary.Items)
        entry->SetIsDeleted(true);
}

TDataSourceDictionaryItems::TDataSourceDictionaryItems(TDataSourceDictionaries *masterSource, QObject *parent)
    : TGridDetailModelBase(parent)
    , m_masterSource(masterSource)
{
    // Ties this model to the master grid, whose row decides which items are shown.
    FollowMaster(masterSource);
}

TDataSourceDictionaryItems::~TDataSourceDictionaryItems() = default;

TDictionary *TDataSourceDictionaryItems::GetMasterDictionary() const
{
    // Null without a master source, with a negative master index, or when the index lies beyond
    // the master's list. The methods below rely on this one check and treat null as an empty grid.
    return m_masterSource && GetMasterIndex() >= 0 ? m_masterSource->GetItem(GetMasterIndex()) : nullptr;
}

int TDataSourceDictionaryItems::GetRecordCount() const
{
    const TDictionary *dictionary = GetMasterDictionary();
    return dictionary ? dictionary->Items.Count() : 0;
}

TItemDBBase *TDataSourceDictionaryItems::GetRowItem(int row) const
{
    const TDictionary *dictionary = GetMasterDictionary();
    return ItemAt(dictionary ? &dictionary->Items : nullptr, row);
}

int TDataSourceDictionaryItems::AppendRecord()
{
    // The checks come before the item is created, so a refused append leaves nothing to free. Both
    // refusals are negative and can't be mistaken for a row.
    TDictionary *dictionary = GetMasterDictionary();
    if (!dictionary)
        return NoMasterDictionary;
    if (dictionary->Id() == DictionaryAttributeDataTypes)
        return DictionaryTakesNoItems;
    auto *item = new TDictionaryItem();
    // In a dictionary with id 305 the item gets 305 and is flagged as modified. In a new
    // dictionary the id is 0, the item's initial value, so nothing changes until
    // TDictionary::SetId passes on the real id.
    item->SetIdDictionary(dictionary->Id());
    return AppendItem(dictionary->Items, item);
}

QVariant TDataSourceDictionaryItems::ReadCell(const TItemDBBase &item, int column) const
{
    return ReadDictionaryCell(static_cast<const TDictionaryItem &>(item), column);
}

void TDataSourceDictionaryItems::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    WriteDictionaryCell(static_cast<TDictionaryItem &>(item), column, value);
}

bool TDataSourceDictionaryItems::IsColumnEditable(int column) const
{
    return IsEditableDictionaryColumn(column);
}

int TDataSourceDictionaryItems::ColumnMaxLength(int column) const
{
    return column == DictColName ? TColumnLength::DictionaryName : 0;
}
