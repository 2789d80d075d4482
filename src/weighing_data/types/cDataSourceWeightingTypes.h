#pragma once

#include "uGridModelBase.h"
#include "uObjectList.h"

class TScaleWeighting;
class TWeightingAttribType;
class TWeightingForScale;
class TWeightingType;

// The columns of the scales grid: 0 Id, 1 Name, 2 IsActive, 3 IsModified, 4 IsDeleted, 5 IdAuthor; none is edited.
enum TScaleWeightingColumn : int
{
    ScaleWeightColId = 0,
    ScaleWeightColName = 1,
    ScaleWeightColIsActive = 2,
    ScaleWeightColIsModified = 3,
    ScaleWeightColIsDeleted = 4,
    ScaleWeightColIdAuthor = 5,
    ScaleWeightColumnTotal = 6,
};

// The columns of the links of a scale: 0 Id, 1 Name (the weighing type's), 2 IsActive, 3 IsDefault, 4 IsSeries,
// 5 IsModified (written directly), 6 IsDeleted.
enum TWeightingForScaleColumn : int
{
    LinkColId = 0,
    LinkColName = 1,
    LinkColIsActive = 2,
    LinkColIsDefault = 3,
    LinkColIsSeries = 4,
    LinkColIsModified = 5,
    LinkColIsDeleted = 6,
    LinkColumnTotal = 7,
};

// The columns of the weighing types grid: 0 Id, 1 Name, 2 IsActive, 3 IsModified (written directly), 4 IsDeleted,
// 5 IdAuthor (read only).
enum TWeightingTypeColumn : int
{
    WeightTypeColId = 0,
    WeightTypeColName = 1,
    WeightTypeColIsActive = 2,
    WeightTypeColIsModified = 3,
    WeightTypeColIsDeleted = 4,
    WeightTypeColIdAuthor = 5,
    WeightTypeColumnTotal = 6,
};

// The columns of the attributes of a weighing type: 0 Id (the placement's), 1 IdAttributeType (an edit copies the
// attribute type's name, data type and kind), 2 IdDictDataType, 3 IdKind, 4 IsActive, 5 IsModified (written
// directly), 6 IsDeleted.
enum TWeightingAttribTypeColumn : int
{
    WeightAttrColId = 0,
    WeightAttrColIdAttributeType = 1,
    WeightAttrColIdDictDataType = 2,
    WeightAttrColIdKind = 3,
    WeightAttrColIsActive = 4,
    WeightAttrColIsModified = 5,
    WeightAttrColIsDeleted = 6,
    WeightAttrColumnTotal = 7,
};

// The weighing types window's scales grid over the weighing types manager's links edit copy. Read-only: scales are
// configured elsewhere. Deleting a scale marks it and its links deleted; only links are ever written.
class TDataSourceScaleWeighting : public TGridModelBase
{
    Q_OBJECT
public:
    explicit TDataSourceScaleWeighting(TObjectList<TScaleWeighting> *scales, QObject *parent = nullptr);
    ~TDataSourceScaleWeighting() override;

    TObjectList<TScaleWeighting> *Scales() const { return m_scales; }
    // The scale at a row; null outside the list.
    TScaleWeighting *GetItem(int row) const;
    // The first scale with that id; null when there is none.
    TScaleWeighting *FindScale(int scaleId) const;

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return ScaleWeightColumnTotal; }
    // A new active scale entry without links; its row.
    int AppendRecord() override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    void MarkDeleted(TItemDBBase &item) override;

private:
    TObjectList<TScaleWeighting> *m_scales;
};

// The links of the scale at the master row (SetMasterRow) of the scales grid. Views may tick the active, default
// and series flags of links that are not built in; links are added only by AddLink, from stored weighing types.
class TDataSourceWeightingForScale : public TGridDetailModelBase
{
    Q_OBJECT
public:
    explicit TDataSourceWeightingForScale(TDataSourceScaleWeighting *masterSource, QObject *parent = nullptr);
    ~TDataSourceWeightingForScale() override;

    TDataSourceScaleWeighting *MasterSource() const { return m_masterSource; }
    // The scale at the master row; null when there is none.
    TScaleWeighting *GetMasterScale() const;

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return LinkColumnTotal; }

    // Links the weighing type to the master scale as a new, modified link (Id 0, the type's id, name and active
    // flag, neither default nor series) that clears the scale's other defaults when it becomes the default; its
    // row, or -1 without a master scale.
    int AddLink(const TWeightingType &weightingType);
    // The handler of the links AddLink made: every other link of the scale with that id whose weighing type differs
    // from the sender's is made not default (and modified when it was default).
    void DefaultChanged(TWeightingForScale *link, int scaleId);

    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    bool IsColumnEditable(int column) const override;
    int ColumnMaxLength(int column) const override;

private:
    TDataSourceScaleWeighting *m_masterSource;
};

// The weighing types window's master grid over the manager's weighing types edit copy. Views may edit the name and
// the active flag of every row, built-in ones included.
class TDataSourceWeightingTypes : public TGridModelBase
{
    Q_OBJECT
public:
    explicit TDataSourceWeightingTypes(TObjectList<TWeightingType> *weightingTypes, QObject *parent = nullptr);
    ~TDataSourceWeightingTypes() override;

    TObjectList<TWeightingType> *WeightingTypes() const { return m_weightingTypes; }
    // The weighing type at a row; null outside the list.
    TWeightingType *GetItem(int row) const;

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return WeightTypeColumnTotal; }
    // A new active weighing type without attributes; its row.
    int AppendRecord() override;

    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    bool IsColumnEditable(int column) const override;
    int ColumnMaxLength(int column) const override;
    // The weighing type and all its attributes.
    void MarkDeleted(TItemDBBase &item) override;

private:
    TObjectList<TWeightingType> *m_weightingTypes;
};

// The attributes of the weighing type at the master row (SetMasterRow) of the weighing types grid. Views may choose
// the attribute type of rows that are not built in.
class TDataSourceWeightingAttribType : public TGridDetailModelBase
{
    Q_OBJECT
public:
    explicit TDataSourceWeightingAttribType(TDataSourceWeightingTypes *masterSource, QObject *parent = nullptr);
    ~TDataSourceWeightingAttribType() override;

    TDataSourceWeightingTypes *MasterSource() const { return m_masterSource; }
    // The weighing type at the master row; null when there is none.
    TWeightingType *GetMasterWeightingType() const;

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return WeightAttrColumnTotal; }

    // Appends an attribute without attribute type (to be chosen in the grid) to the master weighing type and marks
    // the type's order changed; its row, or -1 without a master weighing type.
    int AddAttribute();
    // Swap the row with the one below / above it: values and flags stay, the weighing type's order is marked
    // changed. False without a master weighing type, for a row outside the list or without a row to swap with.
    bool MoveDown(int row);
    bool MoveUp(int row);

    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    bool IsColumnEditable(int column) const override;

private:
    bool Swap(int row, int other);

    TDataSourceWeightingTypes *m_masterSource;
};
