#pragma once

#include "cItemSerializeDb.h"
#include "uGridModelBase.h"

// The columns of the report templates grid: 0 Id, 1 Name, 2 IsDefault, 3 IsChangeable, 4 author id, 5 creation
// date, 6 modified flag, 7 deleted flag (NodeIsDeleted).
enum TReportTemplateColumn : int
{
    ReportTemplateColId = 0,
    ReportTemplateColName = 1,
    ReportTemplateColIsDefault = 2,
    ReportTemplateColIsChangeable = 3,
    ReportTemplateColIdAuthor = 4,
    ReportTemplateColCreationDate = 5,
    ReportTemplateColIsModified = 6,
    ReportTemplateColIsDeleted = 7,
    ReportTemplateColumnTotal = 8,
};

// The report manager's working copy of the saved template roots in the templates window's grid. The list belongs
// to the manager. A deleted row stays in the list with its deletion mark until the next save; its style follows
// the mark.
class TDataSourceReportTemplates : public TGridModelBase
{
    Q_OBJECT
public:
    explicit TDataSourceReportTemplates(TObjectList<TItemSerializeDb> *templates, QObject *parent = nullptr);
    ~TDataSourceReportTemplates() override;

    int GetRecordCount() const override { return CountOf(m_templates); }
    TItemDBBase *GetRowItem(int row) const override { return ItemAt(m_templates, row); }
    int ColumnCount() const override { return ReportTemplateColumnTotal; }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    bool IsColumnEditable(int column) const override;
    int ColumnMaxLength(int column) const override;
    void MarkDeleted(TItemDBBase &item) override;

private:
    TObjectList<TItemSerializeDb> *m_templates;
};
