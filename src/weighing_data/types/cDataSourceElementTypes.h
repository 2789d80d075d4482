#pragma once

#include "uGridModelBase.h"
#include "uObjectList.h"

class TAttributeType;
class TElemAttribType;
class TElementType;

// The columns of the element types grid: 0 Id, 1 Name, 2 IsActive, 3 IsModified (written directly), 4 IsDeleted,
// 5 IdAuthor (read only).
enum TElementTypeColumn : int
{
    ElemTypeColId = 0,
    ElemTypeColName = 1,
    ElemTypeColIsActive = 2,
    ElemTypeColIsModified = 3,
    ElemTypeColIsDeleted = 4,
    ElemTypeColIdAuthor = 5,
    ElemTypeColumnTotal = 6,
};

// The columns of the attributes of an element type: 0 Id (the placement's), 1 Name, 2 IsModified, 3 IsDeleted.
enum TElemAttribTypeColumn : int
{
    ElemAttrColId = 0,
    ElemAttrColName = 1,
    ElemAttrColIsModified = 2,
    ElemAttrColIsDeleted = 3,
    ElemAttrColumnTotal = 4,
};

// The columns of the attribute types grid: 0 Id, 1 Name, 2 IdDictDataType, 3 IdKind, 4 IsActive, 5 IsModified
// (written directly), 6 IsDeleted, 7 IdAuthor (read only).
enum TAttributeTypeColumn : int
{
    AttrTypeColId = 0,
    AttrTypeColName = 1,
    AttrTypeColIdDictDataType = 2,
    AttrTypeColIdKind = 3,
    AttrTypeColIsActive = 4,
    AttrTypeColIsModified = 5,
    AttrTypeColIsDeleted = 6,
    AttrTypeColIdAuthor = 7,
    AttrTypeColumnTotal = 8,
};

// The element types window's master grid over the element types manager's edit copy. Views may edit the name and
// the active flag of rows that are not built in.
class TDataSourceElementTypes : public TGridModelBase
{
    Q_OBJECT
public:
    explicit TDataSourceElementTypes(TObjectList<TElementType> *elementTypes, QObject *parent = nullptr);
    ~TDataSourceElementTypes() override;

    TObjectList<TElementType> *ElementTypes() const { return m_elementTypes; }
    // The element type at a row; null outside the list.
    TElementType *GetItem(int row) const;

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return ElemTypeColumnTotal; }
    // A new active element type without attributes; its row.
    int AppendRecord() override;

    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    bool IsColumnEditable(int column) const override;
    int ColumnMaxLength(int column) const override;
    // The element type and all its attributes.
    void MarkDeleted(TItemDBBase &item) override;

private:
    TObjectList<TElementType> *m_elementTypes;
};

// The attributes of the element type at the master row (SetMasterRow) of the element types grid. Its rows are
// read-only: they change only by AddAttribute, delete and the two moves.
class TDataSourceElemAttribTypes : public TGridDetailModelBase
{
    Q_OBJECT
public:
    // AddAttribute without an element type at the master row, and with an attribute type whose values are
    // elements of that very element type.
    static constexpr int NoMasterElementType = -1;
    static constexpr int SameElementType = -2;

    explicit TDataSourceElemAttribTypes(TDataSourceElementTypes *masterSource, QObject *parent = nullptr);
    ~TDataSourceElemAttribTypes() override;

    TDataSourceElementTypes *MasterSource() const { return m_masterSource; }
    // The element type at the master row; null when there is none.
    TElementType *GetMasterElementType() const;

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return ElemAttrColumnTotal; }

    // Places the attribute type on the master element type as a new, modified row (Id 0) at the end and marks the
    // element type's order changed; its row, or NoMasterElementType, or SameElementType.
    int AddAttribute(const TAttributeType &attributeType);
    // Swap the row with the one below / above it: ids and flags stay, the element type's order is marked changed.
    // False without a master element type, or when there is no row to swap with.
    bool MoveDown(int row);
    bool MoveUp(int row);

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;

private:
    bool Swap(int row, int other);

    TDataSourceElementTypes *m_masterSource;
};

// The element types window's attribute types grid over the manager's edit copy. Views may edit the name and the
// active flag, and the data type and kind only while the row is not stored (Id 0); built-in rows not at all.
class TDataSourceAttributeTypes : public TGridModelBase
{
    Q_OBJECT
public:
    explicit TDataSourceAttributeTypes(TObjectList<TAttributeType> *attributeTypes, QObject *parent = nullptr);
    ~TDataSourceAttributeTypes() override;

    TObjectList<TAttributeType> *AttributeTypes() const { return m_attributeTypes; }
    // The attribute type at a row; null outside the list.
    TAttributeType *GetItem(int row) const;

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return AttrTypeColumnTotal; }
    // A new active attribute type without data type and kind; its row.
    int AppendRecord() override;

    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    bool IsColumnEditable(int column) const override;
    int ColumnMaxLength(int column) const override;

private:
    TObjectList<TAttributeType> *m_attributeTypes;
};
