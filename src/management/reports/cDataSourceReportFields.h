#pragma once

#include "cItemReports.h"
#include "uGridModelBase.h"

// The columns of the report fields grid: 0 IdField, 1 Checked, 2 IdAttributeType, 3 IdDictDataType, 4 IdKind,
// 5 ValueStr.
enum TReportFieldColumn : int
{
    ReportFieldColIdField = 0,
    ReportFieldColChecked = 1,
    ReportFieldColIdAttributeType = 2,
    ReportFieldColIdDictDataType = 3,
    ReportFieldColIdKind = 4,
    ReportFieldColValueStr = 5,
    ReportFieldColumnTotal = 6,
};

// The offered report fields in the wizard's grid. The list belongs to the report manager.
class TDataSourceReportFields : public TGridModelBase
{
    Q_OBJECT
public:
    explicit TDataSourceReportFields(TObjectList<TReportField> *fields, QObject *parent = nullptr);
    ~TDataSourceReportFields() override;

    int GetRecordCount() const override { return CountOf(m_fields); }
    TItemDBBase *GetRowItem(int row) const override { return ItemAt(m_fields, row); }
    int ColumnCount() const override { return ReportFieldColumnTotal; }

    // The filter chosen for the field at that row: the entry's id, then its text. Leaves Modified alone; a row
    // outside the list changes nothing.
    void SetFilterValue(int row, int idValue, const QString &text);

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    bool IsColumnEditable(int column) const override;

private:
    TObjectList<TReportField> *m_fields;
};
