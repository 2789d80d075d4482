#pragma once

#include "cDataSourceReportFields.h"
#include "cDataSourceReportTemplates.h"
#include "cItemAttributeType.h"
#include "cItemReports.h"
#include "cItemSerializeDb.h"
#include "cServiceReports.h"
#include "cServiceSerializeDB.h"
#include "uObjectList.h"
#include "uReportOutput.h"
#include "uReportTable.h"
#include "uTypes.h"

#include <QStringList>

#include <functional>
#include <memory>

class TLicence;
class TReportsInterface;
class TReportLayout;
class TReportSeriesBuilder;

// The item type of the stored report templates and the list type name their offered fields are stored under.
inline const QString ReportTemplateItemType = QStringLiteral("ReportTemplate");
inline const QString ReportFieldListClassName = QStringLiteral("TObjectList<cItemReports.TReportField>");

// The report manager: the criteria in use, the offered fields, the report table and the two runs, a preview of the
// layout that fits the number of columns and an export to a spreadsheet, HTML or RTF file; and the saved report
// templates: stored criteria and field settings under a name, applied again by the wizard and the main window, and
// their working copy behind the templates window.
//
// Writing templates follows the templates window's and the wizard's rules (reports right 44): saving a new template
// needs a level above 8, changing or deleting one CanModify with its author.
class TManagerReports
{
public:
    // Asks for the file an export writes: the title, the file types offered, the proposed name and the further
    // extensions that the export writes although no type offers them; empty when cancelled.
    using TSaveFileChooser = std::function<QString(const QString &title, const QStringList &nameFilters,
                                                   const QString &proposedName, const QStringList &knownSuffixes)>;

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

    // ---- Templates -------------------------------------------------------------------------------------------------
    // Stores the criteria and every offered field as a new template in one transaction. The criteria's date kind
    // decides which dates go with it. Ok: Code = the new root's id and the templates are read again on next use.
    void SaveAsTemplate(const QString &name, bool isDefault, bool isChangeable, TResultRec &result);
    // The saved template roots, read first when TemplatesNeedReload is set (and a connection is open).
    TObjectList<TItemSerializeDb> &GetTemplates();
    // The root in Templates with that id; null when there is none.
    TItemSerializeDb *FindTemplate(int templateId);
    // Writes the stored criteria into the criteria by property name, through their setters; rows that do not fit
    // are skipped.
    void ApplyTemplateCriteria(int templateId);
    // Writes the stored settings of each offered field found by its key; then a filter on a dictionary item or an
    // element takes that entry's present name (a stale stored name when the entry is gone).
    void ApplyTemplateFields(int templateId);
    // Reads the templates when marked, rebuilds the working copy, clears the source's modified flag.
    TDataSourceReportTemplates *GetTemplatesDataSource();
    // The working copy := one copy of every root, in order.
    void CopyTemplatesToEdit();
    void ClearTemplatesEditCopy();
    // Marks the working copy's row deleted when the user may change its template.
    void DeleteTemplate(int row, TResultRec &result);
    // The first modified, not deleted row whose name is blank: Code = its row.
    void ValidateTemplates(TResultRec &result);
    // Writes the modified rows of the working copy in one transaction; nothing to write is Ok without touching the
    // database. A failure leaves every row as it was; Code = the failing row.
    void SaveTemplates(TResultRec &result);
    // The manager as the main window's reports interface (owned by the manager).
    TReportsInterface *ReportsInterface() const { return m_reportsInterface.get(); }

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

    // The saved template roots, their working copy in the templates window and its grid source.
    bool TemplatesNeedReload = true;
    TObjectList<TItemSerializeDb> Templates;
    TObjectList<TItemSerializeDb> TemplatesEdit;
    TDataSourceReportTemplates TemplatesDataSource;
    TServiceSerializeDB SerializeService;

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
    // The IdField of every offered field as text, each once.
    QStringList TemplateKeys() const;
    // The present names of the entries the offered fields filter on.
    void RefreshFilterTexts();

    std::unique_ptr<TReportsInterface> m_reportsInterface;

    std::unique_ptr<TReportSeriesBuilder> m_seriesBuilder;
};

// Frees the manager; nothing when it was never created.
void FreeManagerReports();
