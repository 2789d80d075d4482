#pragma once

#include "cItemWeightingType.h"
#include "uObjectList.h"
#include "uTypes.h"

#include <QDateTime>
#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class TDateTimeEditEx;
class TInputForReport;
class TItemDBBase;
class TItemInputForm;
class TLookupDelegate;

namespace Ui {
class TFormReportCreator;
}

// The report wizard: step 1 the period, the scale, the weighing type and optionally a saved template; step 2 the
// offered fields with their ticks and filters; step 3 the sort, then the preview, the spreadsheet export or saving
// the choices as a template. Everything it edits belongs to the report manager, whose criteria and lists it resets
// when it goes away. Only the step actions change the page.
class TFormReportCreator : public QDialog
{
    Q_OBJECT
public:
    // The lookup of a filter value and the template name dialog; the program's windows unless a test sets others.
    using TLookup = std::function<bool(const TSearcherInput &input, TItemDBBase *target, QWidget *over)>;
    using TInputDialog = std::function<int(QWidget *owner, TItemInputForm *description)>;
    static TLookup Lookup;
    static TInputDialog InputDialog;

    // The proposed range goes into the range edits and the criteria (each only when valid).
    TFormReportCreator(QWidget *owner, const QDateTime &start, const QDateTime &stop);
    ~TFormReportCreator() override;

    // Shows the wizard modally and frees it when it closes.
    static void Execute(QWidget *owner, const QDateTime &start, const QDateTime &stop);

    // The step's page (0 to 2).
    int Step() const;

    std::unique_ptr<Ui::TFormReportCreator> ui;
    TDateTimeEditEx *deDateCustom;
    TDateTimeEditEx *deDateStart;
    TDateTimeEditEx *deDateStop;
    QAction *actStep1Forward;
    QAction *actStep2Back;
    QAction *actStep2Forward;
    QAction *actStep3Back;
    QAction *actAttrCheckAll;
    QAction *actAttrUncheckAll;
    QAction *actDoReport;
    QAction *actExportReport;
    QAction *actSaveTemplate;
    QAction *actClose;
    QAction *akcFinish;

    // True while a chosen template is being applied.
    bool ApplyingTemplate = false;
    // The weighing types offered for the chosen scale.
    TObjectList<TWeightingType> WeightingTypes;

public slots:
    void actStep1ForwardExecute();
    void actStep2BackExecute();
    void actStep2ForwardExecute();
    void actStep3BackExecute();
    void actAttrCheckAllExecute();
    void actAttrUncheckAllExecute();
    void actDoReportExecute();
    void actExportReportExecute();
    void actSaveTemplateExecute();
    void actCloseExecute();
    void akcFinishExecute();
    void cmbBoxSortFieldPropertiesEditValueChanged();
    // The value cell's buttons of a row: 0 chooses a filter value in the lookup, 1 removes the filter.
    void columnValuePropertiesButtonClick(int row, int button);

    void ScaleSelected();
    void WeightingTypeSelected();
    void TemplateSelected();
    void DateKindChanged();

private:
    void FillScales();
    void FillWeightingTypes();
    void FillTemplates();
    void FillFieldNames();
    int GetSelectedTemplateId() const;
    void ShowStep(int step, const QString &text);
    // The value cells of dictionary and element rows get their buttons.
    void OpenValueEditors();
    void UpdateStep3Actions();
    void RunReport(bool excel);
    static TInputForReport &Criteria();

    TLookupDelegate *m_nameDelegate;
    QList<QPair<int, QString>> m_fieldNames;
};
