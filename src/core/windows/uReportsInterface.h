#pragma once

#include "uTypes.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// A saved report template's root row as the main window needs it.
struct TReportTemplateInfo
{
    int Id = 0;
    QString Name;
    // Default templates get a button of their own.
    bool IsDefault = false;
    // The template's dates may be changed when it runs.
    bool IsChangeable = false;
};

// What the main window asks of the report manager to offer and run saved report templates. The report manager
// installs itself; with none installed there are no template buttons and nothing runs.
class TReportsInterface
{
public:
    virtual ~TReportsInterface();

    // The saved templates (roots), read when marked for reload.
    virtual QList<TReportTemplateInfo> GetTemplates() = 0;
    // The template's root row; false when there is none.
    virtual bool FindTemplate(int templateId, TReportTemplateInfo &found) = 0;
    // The template's stored criteria become the report criteria.
    virtual void ApplyTemplateCriteria(int templateId) = 0;
    // Fills the offered report fields for the criteria's weighing type, then applies the template's field settings.
    virtual void LoadReportFields() = 0;
    virtual void ApplyTemplateFields(int templateId) = 0;
    // Builds the report for the criteria and shows its preview, or saves it as a spreadsheet the user chooses.
    virtual TResultRec ShowReport() = 0;
    virtual TResultRec ExportToExcel() = 0;

    // The report criteria: the date type (2 one chosen day, 3 a date range), the day and the range.
    virtual int CriteriaDateType() const = 0;
    virtual QDate CriteriaCustomDate() const = 0;
    virtual void SetCriteriaCustomDate(const QDate &value) = 0;
    virtual QDateTime CriteriaDateStart() const = 0;
    virtual QDateTime CriteriaDateStop() const = 0;
    virtual void SetCriteriaDateRange(const QDateTime &start, const QDateTime &stop) = 0;
    // Resets the criteria.
    virtual void ClearCriteria() = 0;

    // Installs the report manager (not owned); null removes it. One that goes away removes itself when installed.
    static void Install(TReportsInterface *reports);
    static TReportsInterface *Installed();
};
