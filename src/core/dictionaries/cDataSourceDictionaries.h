#pragma once

#include "uGridModelBase.h"
#include "uObjectList.h"

class TDictionary;
class TDictionaryItem;

// The columns of both dictionary grids: 0 Id, 1 Name, 2 IsActive, 3 IsModified (written directly), 4 IsDeleted,
// 5 IdAuthor (read only).
enum TDictionaryColumn : int
{
    DictColId = 0,
    DictColName = 1,
    DictColIsActive = 2,
    DictColIsModified = 3,
    DictColIsDeleted = 4,
    DictColIdAuthor = 5,
    DictColumnTotal = 6,
};

// The dictionaries window's master grid over the dictionaries manager's edit copy.
class TDataSourceDictionaries : public TGridModelBase
{
    Q_OBJECT
public:
    explicit TDataSourceDictionaries(TObjectList<TDictionary> *dictionaries, QObject *parent = nullptr);
    ~TDataSourceDictionaries() override;

    TObjectList<TDictionary> *Dictionaries() const { return m_dictionaries; }
    // The dictionary at a row; null outside the list.
    TDictionary *GetItem(int row) const;

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return DictColumnTotal; }
    // A new active dictionary without items; its row.
    int AppendRecord() override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    bool IsColumnEditable(int column) const override;
    int ColumnMaxLength(int column) const override;
    // The dictionary and all its items.
    void MarkDeleted(TItemDBBase &item) override;

private:
    TObjectList<TDictionary> *m_dictionaries;
};

// The items of the dictionary at the master row (SetMasterRow) of the dictionaries grid.
class TDataSourceDictionaryItems : public TGridDetailModelBase
{
    Q_OBJECT
public:
    // Appending without a dictionary at the master row, and appending to the attribute data types.
    static constexpr int NoMasterDictionary = -1;
    static constexpr int DictionaryTakesNoItems = -2;

    explicit TDataSourceDictionaryItems(TDataSourceDictionaries *masterSource, QObject *parent = nullptr);
    ~TDataSourceDictionaryItems() override;

    TDataSourceDictionaries *MasterSource() const { return m_masterSource; }
    // The dictionary at the master row; null when there is none.
    TDictionary *GetMasterDictionary() const;

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return DictColumnTotal; }
    // A new active item of the master dictionary (IdDictionary its id, 0 while it is not stored); its row, or
    // NoMasterDictionary, or DictionaryTakesNoItems for dictionary 4.
    int AppendRecord() override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    bool IsColumnEditable(int column) const override;
    int ColumnMaxLength(int column) const override;

private:
    TDataSourceDictionaries *m_masterSource;
};
