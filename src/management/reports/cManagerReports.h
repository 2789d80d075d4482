#pragma once

#include "cDataSourceReportFields.h"
#include "cItemAttributeType.h"
#include "cItemReports.h"
#include "cServiceReports.h"
#include "uObjectList.h"
#include "uReportOutput.h"
#include "uReportTable.h"
#include "uTypes.h"

#include <functional>
#include <memory>

class TLicence;
class TReportLayout;
class TReportSeriesBuilder;

// The report manager: the criteria in use, the offered fields, the report table and the two runs, a preview of the
// layout that fits the number of columns and an export to a spreadsheet, HTML or RTF file.
class TManagerReports
{
public:
    // Asks for the file an export writes: the title, the filter and the proposed name; empty when cancelled.
    using TSaveFileChooser =
        std::function<QString(const QString &title, const QString &filter, const QString &proposedName)>;

    // Created on first use; FreeManagerReports frees it.
    static TManagerReports *Instance();

    // Preview of the rows in the layout rep_weight_NN_A4.fr3 for NN columns (4 to 15). Ok once the preview opened;
    // otherwise Message holds the text to show, which is empty for a missing layout.
    void ShowReport(TResultRec &result);
    // Writes the rows to the file the person picks: .htm/.html HTML, .rtf RTF, .xlsx XLSX, anything else XLS.
    void ExportToExcel(TResultRec &result);

    // The offered fields of the criteria's weighing type, without a filter and without the series column.
    void LoadReportFields();
    TDataSourceReportFields *GetFieldsDataSource();
    bool AreFieldsModified() const;
    void ClearFieldsModified();
    void SetFieldFilterValue(int row, int idValue, const QString &text);
    // One entry per checked offered field: Id its IdField, its name.
    TObjectList<TItemDBBase> &GetSortFieldChoices();
    QString GetSortDescription();
    void ClearReportLists();

    // Where the layouts are read from; the program's reports folder unless a test sets another.
    QString ReportsFolder;
    // The file chooser of exports; the program installs its file dialog, tests their own.
    TSaveFileChooser SaveFileChooser;
    // The active licensee record of the report's header (the licensee manager's); none gives empty texts.
    std::function<const TLicence *()> LicenceSource;
    // The preview and the printers of report runs.
    TReportOutput Output;

    TReportTable DataTable;
    TInputForReport Criteria;
    TObjectList<TItemDBBase> SortFieldChoices;
    TServiceReports Service;
    TObjectList<TReportField> ReportFields;
    TDataSourceReportFields FieldsDataSource;
    TObjectList<TAttributeType> AttributeTypes;

    // The texts every run gives the layout: licensee, period, criteria, captions and totals (the layout's
    // variables), from the last ShowReport; for tests and the layout tool.
    QHash<QString, QString> LastVariables;

private:
    TManagerReports();
    ~TManagerReports();
    TManagerReports(const TManagerReports &) = delete;
    TManagerReports &operator=(const TManagerReports &) = delete;
    friend void FreeManagerReports();

    // The checks both runs make first; false with the message set.
    bool CheckCriteria(TResultRec &result) const;
    // ListReportFields := copies of the checked offered fields.
    void CopyCheckedFields();

    std::unique_ptr<TReportSeriesBuilder> m_seriesBuilder;
};

// Frees the manager; nothing when it was never created.
void FreeManagerReports();
