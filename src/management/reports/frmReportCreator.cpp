/*
 * Runs the report wizard, a modal dialog with three pages: period, scale and weighing type or a
 * template; the fields with their filter values; the sort field and the output. The choices live
 * in the report manager's criteria and field list, not in the form, so the constructor binds
 * controls to them and the destructor unbinds and clears. Moving forward rebuilds the next page
 * just when its basis has changed, which keeps the user's entries when going back and forth. Combo
 * boxes are connected through a signal sent for user choices only, so code that changes a
 * selection calls the handler itself.
 */
#include "frmReportCreator.h"

#include "ui_frmReportCreator.h"

#include "cItemInputForm.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerReports.h"
#include "cManagerScales.h"
#include "cManagerWeightingTypes.h"
#include "frmAppMessages.h"
#include "frmInputText.h"
#include "frmSearcher.h"
#include "uAccessCheck.h"
#include "uClock.h"
#include "uDateTimeEditEx.h"
#include "uExceptionLog.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uMainFormInterface.h"
#include "uManagementGrid.h"
#include "uMessageKeys.h"
#include "uScreenFit.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <exception>

namespace {

// Both limits are inclusive and are tested when the second page is left: 4 and 15 ticked fields
// pass, 3 and 16 are refused.
constexpr int MinReportFields = 4;
constexpr int MaxReportFields = 15;

// Rows of these types get a persistent editor in the value column, so that their buttons are
// visible without starting an edit.
bool HasValueButtons(int dataType)
{
    return dataType == SearcherDataTypeDictionaryItem || dataType == SearcherDataTypeElement;
}

// The value cell of a dictionary or element row: its text, read only, and the two buttons that choose and remove
// the filter value.
class TValueButtonsDelegate : public QStyledItemDelegate
{
public:
    // The callback receives the row and the button number: 0 chooses a value and 1 removes it.
    // columnValuePropertiesButtonClick relies on these numbers.
    TValueButtonsDelegate(std::function<void(int row, int button)> clicked, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_clicked(std::move(clicked))
    {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *editor = new QWidget(parent);
        editor->setObjectName(QStringLiteral("valueEditor"));
        auto *layout = new QHBoxLayout(editor);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *text = new QLineEdit(editor);
        text->setObjectName(QStringLiteral("edtValue"));
        text->setReadOnly(true);
        text->setFrame(false);
        layout->addWidget(text);
        const QString hints[2] = {TFormReportCreator::tr("Choose value"), TFormReportCreator::tr("Remove value")};
        const QString names[2] = {QStringLiteral("btnChooseValue"), QStringLiteral("btnRemoveValue")};
        const QString glyphs[2] = {QStringLiteral("..."), QStringLiteral("x")};
        for (int button = 0; button < 2; ++button) {
            auto *tool = new QToolButton(editor);
            tool->setObjectName(names[button]);
            tool->setText(glyphs[button]);
            tool->setToolTip(hints[button]);
            layout->addWidget(tool);
            // The row is fixed when the editor is made. Editors are opened anew after a model
            // reset, which gives them their current rows.
            const int row = index.row();
            QObject::connect(tool, &QToolButton::clicked, editor, [this, row, button] { m_clicked(row, button); });
        }
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The view calls this again when the cell's data changes, so a chosen or removed value
        // appears in the open editor.
        if (auto *text = editor->findChild<QLineEdit *>(QStringLiteral("edtValue")))
            text->setText(index.data().toString());
    }

    // The cell is read only: the buttons write through the report manager.
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}

private:
    std::function<void(int row, int button)> m_clicked;
};

} // namespace

// Kept in a replaceable static function shared by the forms. If it is empty, the choose button
// does nothing.
TFormReportCreator::TLookup TFormReportCreator::Lookup = [](const TSearcherInput &input, TItemDBBase *target,
                                                            QWidget *over) {
    return TFormSearcher::Execute(input, target, over);
};
// Replaceable in the same way; when empty, saving a template ends at once.
TFormReportCreator::TInputDialog TFormReportCreator::InputDialog = &TFormInputText::Execute;

// Returns a reference to the one set of criteria in the report manager, so a change made here is
// what the report run sees.
TInputForReport &TFormReportCreator::Criteria()
{
    return TManagerReports::Instance()->Criteria;
}

// The order matters: lists are filled before the controls are bound, the bindings exist before the
// selection handlers are connected, and the date kind is applied last, when its controls and
// handlers are ready.
TFormReportCreator::TFormReportCreator(QWidget *owner, const QDateTime &start, const QDateTime &stop)
    : QDialog(owner)
    , ui(std::make_unique<Ui::TFormReportCreator>())
{
    ui->setupUi(this);
    ResizeWithinScreen(this, size());
    TManagerReports *reports = TManagerReports::Instance();

    deDateCustom = new TDateTimeEditEx(TDateTimeEditEx::TKind::Date, ui->gbReportDate);
    deDateCustom->setObjectName(QStringLiteral("deDateCustom"));
    deDateStart = new TDateTimeEditEx(TDateTimeEditEx::TKind::DateTime, ui->gbReportDate);
    deDateStart->setObjectName(QStringLiteral("deDateStart"));
    deDateStop = new TDateTimeEditEx(TDateTimeEditEx::TKind::DateTime, ui->gbReportDate);
    deDateStop->setObjectName(QStringLiteral("deDateStop"));
    ui->layoutReportDate->addWidget(deDateCustom, 2, 1);
    ui->layoutReportDate->addWidget(deDateStart, 3, 1);
    ui->layoutReportDate->addWidget(deDateStop, 3, 2);

    // Creates an action, connects it to its handler and, if a button is given, makes it the
    // button's default action. Enabling or disabling the action then does the same to the button.
    const auto newAction = [this](const char *name, const QString &caption, QToolButton *button,
                                  void (TFormReportCreator::*handler)()) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        if (button) {
            button->setDefaultAction(action);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        return action;
    };
    actStep1Forward =
        newAction("actStep1Forward", tr("Next"), ui->btnStep1Forward, &TFormReportCreator::actStep1ForwardExecute);
    actClose = newAction("actClose", tr("Cancel"), ui->btnStep1Close, &TFormReportCreator::actCloseExecute);
    // One action serves the Cancel buttons of the first two pages.
    ui->btnStep2Close->setDefaultAction(actClose);
    ui->btnStep2Close->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actClose->setShortcut(QKeySequence(Qt::Key_Escape));
    // The dialog itself carries the action too, so Escape also works on the last page, where no
    // button uses it.
    addAction(actClose);
    actAttrCheckAll =
        newAction("actAttrCheckAll", tr("Check all"), ui->btnAttrCheckAll, &TFormReportCreator::actAttrCheckAllExecute);
    actAttrUncheckAll = newAction("actAttrUncheckAll", tr("Uncheck all"), ui->btnAttrUncheckAll,
                                  &TFormReportCreator::actAttrUncheckAllExecute);
    actStep2Back = newAction("actStep2Back", tr("Back"), ui->btnStep2Back, &TFormReportCreator::actStep2BackExecute);
    actStep2Forward =
        newAction("actStep2Forward", tr("Next"), ui->btnStep2Forward, &TFormReportCreator::actStep2ForwardExecute);
    actDoReport =
        newAction("actDoReport", tr("Generate report"), ui->btnDoReport, &TFormReportCreator::actDoReportExecute);
    actExportReport = newAction("actExportReport", tr("Export to MS Excel"), ui->btnExportReport,
                                &TFormReportCreator::actExportReportExecute);
    actSaveTemplate = newAction("actSaveTemplate", tr("Save as template"), ui->btnSaveTemplate,
                                &TFormReportCreator::actSaveTemplateExecute);
    actStep3Back = newAction("actStep3Back", tr("Back"), ui->btnStep3Back, &TFormReportCreator::actStep3BackExecute);
    akcFinish = newAction("akcFinish", tr("Finish"), ui->btnFinish, &TFormReportCreator::akcFinishExecute);

    // The proposed range, written unchanged into the criteria.
    deDateStart->SetValue(QDateTime());
    deDateStop->SetValue(QDateTime());
    if (start.isValid())
        deDateStart->SetValue(start);
    if (stop.isValid())
        deDateStop->SetValue(stop);
    Criteria().SetDateStart(start);
    Criteria().SetDateStop(stop);

    // The offered fields: the tick, the field's name, the filter value; ids, data type and kind hidden.
    QTableView *grid = ui->gridFields;
    // The model comes from the report manager and not from the form, which is why the destructor
    // has to disconnect from it.
    grid->setModel(reports->GetFieldsDataSource());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    reports->FieldsDataSource.SetColumnCaptions(
        {tr("Id"), tr("Add"), tr("Field name"), tr("Data type"), tr("Kind"), tr("Value")});
    for (int column : {int(ReportFieldColIdField), int(ReportFieldColIdDictDataType), int(ReportFieldColIdKind)})
        grid->setColumnHidden(column, true);
    // A view does not take ownership of its column delegates; the grid as parent deletes them.
    grid->setItemDelegateForColumn(ReportFieldColChecked, new TCheckDelegate(grid));
    m_nameDelegate = new TLookupDelegate(grid);
    // Reads m_fieldNames at the moment of the call, so the names filled in when the second page
    // opens are found without setting the delegate again.
    m_nameDelegate->Entries = [this](const QModelIndex &) { return m_fieldNames; };
    grid->setItemDelegateForColumn(ReportFieldColIdAttributeType, m_nameDelegate);
    grid->setItemDelegateForColumn(
        ReportFieldColValueStr,
        new TValueButtonsDelegate([this](int row, int button) { columnValuePropertiesButtonClick(row, button); },
                                  grid));
    // A reset closes the persistent editors. This is connected after setModel, so the view handles
    // the reset first and the editors opened here survive it.
    connect(grid->model(), &QAbstractItemModel::modelReset, this, &TFormReportCreator::OpenValueEditors);

    FillScales();
    FillTemplates();

    // The texts are the criteria's property names. SetControlValue uses the same names further
    // down to show a value in the bound control, so both places must agree.
    Criteria().BindControl(deDateStart, QStringLiteral("DateStart"));
    Criteria().BindControl(deDateStop, QStringLiteral("DateStop"));
    Criteria().BindControl(ui->cmbBoxScale, QStringLiteral("IdScale"));
    Criteria().BindControl(ui->cmbBoxWeightingType, QStringLiteral("IdWeightingType"));
    Criteria().BindControl(ui->cmbBoxSortField, QStringLiteral("IdSortField"));
    Criteria().BindControl(ui->rbSortUp, QStringLiteral("SortAscending"));
    Criteria().BindControl(ui->rbSortDown, QStringLiteral("SortDescending"));
    Criteria().BindControl(deDateCustom, QStringLiteral("CustomDate"));
    {
        // Shows no scale at the start. With the signals blocked, emptying the box is not taken for
        // a choice.
        const QSignalBlocker blocker(ui->cmbBoxScale);
        ui->cmbBoxScale->setCurrentIndex(-1);
    }
    // The user's choices, after the binding has written them; the calls below make the rest themselves.
    connect(ui->cmbBoxScale, &QComboBox::activated, this, &TFormReportCreator::ScaleSelected);
    connect(ui->cmbBoxWeightingType, &QComboBox::activated, this, &TFormReportCreator::WeightingTypeSelected);
    connect(ui->cmbBoxTemplates, &QComboBox::activated, this, &TFormReportCreator::TemplateSelected);
    connect(ui->cmbBoxSortField, &QComboBox::activated, this,
            &TFormReportCreator::cmbBoxSortFieldPropertiesEditValueChanged);
    ShowStep(0, strtxtFormReportCreator004);
    // Stays off until WeightingTypeSelected finds a weighing type in the criteria.
    actStep1Forward->setEnabled(false);
    for (QRadioButton *button : {ui->rbDateToday, ui->rbDateMonth, ui->rbDateCustomDate, ui->rbDatePeriod})
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            // A switch between two radio buttons sends the signal twice, once for the button going
            // off; the one going on is enough.
            if (checked)
                DateKindChanged();
        });

    deDateCustom->SetValue(TClock::Default()->Now().date().startOfDay());
    // Called directly because no button has been toggled yet: it enables the matching date fields
    // and stores the kind that is checked at the start.
    DateKindChanged();
}

TFormReportCreator::~TFormReportCreator()
{
    // The criteria outlive the form, so they must let go of its controls before these are
    // destroyed. This comes before Clear, which then works on criteria without controls of this
    // form.
    for (QWidget *control :
         std::initializer_list<QWidget *>{deDateStart, deDateStop, ui->cmbBoxScale, ui->cmbBoxWeightingType,
                                          ui->cmbBoxSortField, ui->rbSortUp, ui->rbSortDown, deDateCustom})
        Criteria().UnbindControl(control);
    // Without this, a reset caused by clearing the lists would call OpenValueEditors on a form
    // that is being destroyed.
    disconnect(ui->gridFields->model(), nullptr, this, nullptr);
    Criteria().Clear();
    TManagerReports::Instance()->ClearReportLists();
}

// Blocks until the dialog closes. The form is a local object, so the criteria and report lists are
// already cleared when this returns.
void TFormReportCreator::Execute(QWidget *owner, const QDateTime &start, const QDateTime &stop)
{
    TFormReportCreator form(owner, start, stop);
    form.exec();
}

int TFormReportCreator::Step() const
{
    return ui->pcReportCreator->currentIndex();
}

void TFormReportCreator::ShowStep(int step, const QString &text)
{
    ui->pcReportCreator->setCurrentIndex(step);
    ui->LblStep->setText(text);
}

// ---- Step 1 ------------------------------------------------------------------------------------------------------

void TFormReportCreator::FillScales()
{
    // The first entry carries no id, unlike the scales after it. Blocked signals keep the refill
    // from looking like a selection.
    const QSignalBlocker blocker(ui->cmbBoxScale);
    ui->cmbBoxScale->clear();
    ui->cmbBoxScale->addItem(strtxtManagerReports017);
    for (const TScale *scale : TManagerScales::Instance()->GetScales())
        ui->cmbBoxScale->addItem(scale->Name(), scale->Id());
}

void TFormReportCreator::FillWeightingTypes()
{
    const QSignalBlocker blocker(ui->cmbBoxWeightingType);
    // Depends on the scale in the criteria, so IdScale must be set before the call.
    TManagerWeightingTypes::Instance()->GetWeightingTypesForScale(WeightingTypes, Criteria().IdScale(), true);
    ui->cmbBoxWeightingType->clear();
    for (const TWeightingType *type : WeightingTypes)
        ui->cmbBoxWeightingType->addItem(type->Name(), type->Id());
}

void TFormReportCreator::FillTemplates()
{
    const QSignalBlocker blocker(ui->cmbBoxTemplates);
    ui->cmbBoxTemplates->clear();
    for (const TItemSerializeDb *root : TManagerReports::Instance()->GetTemplates())
        ui->cmbBoxTemplates->addItem(root->Name(), root->Id());
    // A combo box selects its first entry when it is filled, so the selection is removed again.
    // Because this also runs after saving a template, no template counts as selected from then on.
    ui->cmbBoxTemplates->setCurrentIndex(-1);
}

int TFormReportCreator::GetSelectedTemplateId() const
{
    const int index = ui->cmbBoxTemplates->currentIndex();
    // 0 stands for no template, and the callers test for it.
    return index < 0 ? 0 : ui->cmbBoxTemplates->itemData(index).toInt();
}

void TFormReportCreator::DateKindChanged()
{
    deDateCustom->setEnabled(ui->rbDateCustomDate->isChecked());
    deDateStart->setEnabled(ui->rbDatePeriod->isChecked());
    deDateStop->setEnabled(ui->rbDatePeriod->isChecked());
    // The position in this array is the stored date type: 0 today, 1 month, 2 a single date, 3 a
    // period. TemplateSelected and the template dialog use the same numbers.
    const QRadioButton *kinds[] = {ui->rbDateToday, ui->rbDateMonth, ui->rbDateCustomDate, ui->rbDatePeriod};
    for (int kind = 0; kind < 4; ++kind)
        if (kinds[kind]->isChecked())
            Criteria().SetDateType(kind);
}

void TFormReportCreator::ScaleSelected()
{
    // The types on offer depend on the scale, so the list is refilled and the former choice
    // dropped from both the criteria and the box. WeightingTypeSelected then turns Next off.
    FillWeightingTypes();
    Criteria().SetIdWeightingType(0);
    {
        const QSignalBlocker blocker(ui->cmbBoxWeightingType);
        ui->cmbBoxWeightingType->setCurrentIndex(-1);
    }
    WeightingTypeSelected();
}

void TFormReportCreator::WeightingTypeSelected()
{
    // Choosing a scale or type by hand leaves the template, so its selection is removed.
    // ApplyingTemplate prevents this while the template itself makes the same calls.
    if (!ApplyingTemplate && GetSelectedTemplateId() != 0) {
        const QSignalBlocker blocker(ui->cmbBoxTemplates);
        ui->cmbBoxTemplates->setCurrentIndex(-1);
    }
    actStep1Forward->setEnabled(Criteria().IdWeightingType() > 0);
}

void TFormReportCreator::TemplateSelected()
{
    // Copies the template's criteria, then brings the controls in line with them: date kind,
    // scale, weighing type. The flag stays set throughout, or WeightingTypeSelected would deselect
    // the template being applied.
    ApplyingTemplate = true;
    try {
        const int templateId = GetSelectedTemplateId();
        if (templateId != 0) {
            TInputForReport &criteria = Criteria();
            TManagerReports::Instance()->ApplyTemplateCriteria(templateId);
            switch (criteria.DateType()) {
            case 0:
                ui->rbDateToday->setChecked(true);
                break;
            case 1:
                ui->rbDateMonth->setChecked(true);
                break;
            case 2:
                // The date is shown before its radio button is checked, which in turn runs
                // DateKindChanged and enables the field.
                criteria.SetControlValue(QStringLiteral("CustomDate"), criteria.CustomDate());
                ui->rbDateCustomDate->setChecked(true);
                break;
            case 3:
                criteria.SetControlValue(QStringLiteral("DateStart"), criteria.DateStart());
                criteria.SetControlValue(QStringLiteral("DateStop"), criteria.DateStop());
                ui->rbDatePeriod->setChecked(true);
                break;
            default:
                break;
            }
            // Saved because ScaleSelected sets it to 0. For a template with type 12, the 12 is
            // kept here, the list is refilled for the template's scale, and 12 is put back and
            // shown; the last call then enables Next.
            const int weightingTypeId = criteria.IdWeightingType();
            // The weighing types are filled again, also for the scale already shown.
            criteria.SetControlValue(QStringLiteral("IdScale"), criteria.IdScale());
            ScaleSelected();
            criteria.SetIdWeightingType(weightingTypeId);
            criteria.SetControlValue(QStringLiteral("IdWeightingType"), weightingTypeId);
            WeightingTypeSelected();
            // Pending events are handled while ApplyingTemplate is still set.
            QCoreApplication::processEvents();
        }
    } catch (const std::exception &error) {
        LogException(QStringLiteral("Exception"), QString::fromLocal8Bit(error.what()),
                     QStringLiteral("TFormReportCreator"));
    } catch (...) {
        LogException(QStringLiteral("Exception"), QStringLiteral("unknown"), QStringLiteral("TFormReportCreator"));
    }
    // Reached after an exception as well, since both handlers end here; a flag left set would keep
    // the template selected after later manual choices.
    ApplyingTemplate = false;
}

void TFormReportCreator::actStep1ForwardExecute()
{
    TManagerReports *reports = TManagerReports::Instance();
    // Fields are loaded again only for a changed weighing type, so Back followed by Next keeps the
    // ticks and filter values.
    if (Criteria().WeightingTypeChanged) {
        reports->LoadReportFields();
        // Removes the sort arrow that belonged to the former field list.
        ui->gridFields->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        FillFieldNames();
        const int templateId = GetSelectedTemplateId();
        // The template's fields are applied to the freshly loaded list; loading after that would
        // undo them.
        if (templateId != 0)
            reports->ApplyTemplateFields(templateId);
        reports->FieldsDataSource.SetModified(false);
        reports->FieldsDataSource.DataChanged();
    }
    Criteria().WeightingTypeChanged = false;
    // The second page is shown with the flag cleared, so the next pass reloads nothing unless the
    // weighing type changes again.
    ShowStep(1, strtxtFormReportCreator005);
}

// ---- Step 2 ------------------------------------------------------------------------------------------------------

void TFormReportCreator::FillFieldNames()
{
    // Joins two sources: the attribute types of the report manager and the general ones. Types 20
    // and 22 are left out; the report build has no value column for them either.
    m_fieldNames.clear();
    for (const TAttributeType *type : TManagerReports::Instance()->AttributeTypes)
        m_fieldNames.append({type->Id(), type->Name()});
    for (const TAttributeType *type : TManagerElemAttribTypes::Instance()->GetAttributeTypes())
        if (type->IdDictDataType() != 20 && type->IdDictDataType() != 22)
            m_fieldNames.append({type->Id(), type->Name()});
}

void TFormReportCreator::OpenValueEditors()
{
    QAbstractItemModel *model = ui->gridFields->model();
    // Goes through all rows after each reset, since the set of rows with buttons may have changed
    // with the list.
    for (int row = 0; row < model->rowCount(); ++row) {
        const int dataType = model->index(row, ReportFieldColIdDictDataType).data().toInt();
        if (HasValueButtons(dataType))
            ui->gridFields->openPersistentEditor(model->index(row, ReportFieldColValueStr));
    }
}

void TFormReportCreator::columnValuePropertiesButtonClick(int row, int button)
{
    TManagerReports *reports = TManagerReports::Instance();
    // The row number comes from a button made earlier and is used as an index into ReportFields,
    // so it is checked against the current list.
    if (row < 0 || row >= reports->ReportFields.Count())
        return;
    const TReportField *field = reports->ReportFields.At(row);
    if (button == 1) {
        // Id 0 with an empty text removes the filter value.
        reports->SetFieldFilterValue(row, 0, QString());
        return;
    }
    // Without a kind there is no list to choose from.
    if (field->IdKind() <= 0 || !Lookup)
        return;
    TSearcherInput input;
    THelpFunctions::MakeSearcherInput(field->IdDictDataType(), field->IdKind(), input, false);
    TItemDBBase chosen;
    // A cancelled search leaves the present filter value as it is.
    if (Lookup(input, &chosen, this))
        reports->SetFieldFilterValue(row, chosen.Id(), chosen.Name());
}

void TFormReportCreator::actAttrCheckAllExecute()
{
    TManagerReports *reports = TManagerReports::Instance();
    // Sets the fields directly, behind the grid's back, so the data source has to be told
    // afterwards. More than the allowed number may be ticked here; the limit is tested on Next.
    for (TReportField *field : reports->ReportFields)
        field->SetChecked(true);
    reports->FieldsDataSource.DataChanged();
}

void TFormReportCreator::actAttrUncheckAllExecute()
{
    TManagerReports *reports = TManagerReports::Instance();
    for (TReportField *field : reports->ReportFields)
        field->SetChecked(false);
    reports->FieldsDataSource.DataChanged();
}

void TFormReportCreator::actStep2BackExecute()
{
    ShowStep(0, strtxtFormReportCreator004);
}

void TFormReportCreator::actStep2ForwardExecute()
{
    // Takes the focus from the grid, so an edit still open in a cell is finished before the ticks
    // are counted.
    setFocus();
    TManagerReports *reports = TManagerReports::Instance();
    // With unchanged fields, the count has been tested and the sort list filled before, so both
    // are skipped and the sort choice stays.
    if (reports->AreFieldsModified()) {
        int checked = 0;
        for (const TReportField *field : reports->ReportFields)
            checked += field->Checked() ? 1 : 0;
        if (checked < MinReportFields || checked > MaxReportFields) {
            ShowWarningMessage(checked < MinReportFields
                                   ? FormatMessage(strtxtFormReportCreator001, MinReportFields)
                                   : FormatMessage(strtxtFormReportCreator002, checked, MaxReportFields));
            ui->gridFields->setFocus();
            // Leaves before the modified mark is cleared, so the next attempt counts again.
            return;
        }
        const bool withTemplate = GetSelectedTemplateId() != 0;
        // Read before the box is refilled, so that the template's sort field can be put back
        // afterwards.
        const int sortField = Criteria().IdSortField();
        {
            const QSignalBlocker blocker(ui->cmbBoxSortField);
            ui->cmbBoxSortField->clear();
            for (const TItemDBBase *choice : reports->GetSortFieldChoices())
                ui->cmbBoxSortField->addItem(choice->Name(), choice->Id());
            ui->cmbBoxSortField->setCurrentIndex(-1);
            if (withTemplate)
                Criteria().SetIdSortField(sortField);
            // The sort field chosen before stays chosen while it is still offered.
            Criteria().SetControlValue(QStringLiteral("IdSortField"), Criteria().IdSortField());
            // If the former sort field is no longer offered, for example because its tick was
            // removed, nothing is selected and the id becomes 0. The output actions then stay off
            // until a new choice is made.
            if (ui->cmbBoxSortField->currentIndex() < 0)
                Criteria().SetIdSortField(0);
        }
        if (withTemplate) {
            // A template brings its own sort direction, which the two radio buttons have to show.
            Criteria().SetControlValue(QStringLiteral("SortAscending"), Criteria().SortAscending());
            Criteria().SetControlValue(QStringLiteral("SortDescending"), Criteria().SortDescending());
        }
        // Called here because filling the box by code does not send the signal that the handler
        // waits for.
        UpdateStep3Actions();
    }
    reports->ClearFieldsModified();
    ShowStep(2, strtxtFormReportCreator006);
}

// ---- Step 3 ------------------------------------------------------------------------------------------------------

void TFormReportCreator::UpdateStep3Actions()
{
    // Asks for both a visible selection and an id in the criteria. Saving a template additionally
    // needs a right above the view level.
    const bool selected = ui->cmbBoxSortField->currentIndex() >= 0 && Criteria().IdSortField() != 0;
    actDoReport->setEnabled(selected);
    actExportReport->setEnabled(selected);
    actSaveTemplate->setEnabled(selected && TAccessCheck::RightLevel(RightReports) > AccessViewLevel);
}

void TFormReportCreator::cmbBoxSortFieldPropertiesEditValueChanged()
{
    UpdateStep3Actions();
}

void TFormReportCreator::actStep3BackExecute()
{
    ShowStep(1, strtxtFormReportCreator005);
}

void TFormReportCreator::RunReport(bool excel)
{
    // Finishes an entry still being edited before the report reads the criteria.
    setFocus();
    TResultRec result;
    if (excel)
        TManagerReports::Instance()->ExportToExcel(result);
    else
        TManagerReports::Instance()->ShowReport(result);
    if (result.Ok) {
        // The dialog closes after a successful run only, and only if the box is ticked; otherwise
        // it stays for another report.
        if (ui->chBoxClose->isChecked())
            done(QDialog::Accepted);
    } else if (!result.Message.isEmpty()) {
        // A failure without a message ends silently and leaves the dialog open.
        ShowWarningMessage(result.Message);
    }
}

void TFormReportCreator::actDoReportExecute()
{
    RunReport(false);
}

void TFormReportCreator::actExportReportExecute()
{
    RunReport(true);
}

void TFormReportCreator::actSaveTemplateExecute()
{
    if (!InputDialog)
        return;
    // A refused name asks again.
    for (;;) {
        // Made anew on each turn, so after a refused name the user starts with an empty text and
        // both boxes unticked.
        TItemInputForm description;
        description.SetFormCaption(strtxtFormReportCreator007);
        description.TextProperty()->SetItemCaption(strtxtFormReportCreator007);
        description.TextProperty()->SetItemValue(QString());
        description.TextProperty()->SetItemVisible(true);
        description.BoolProperty1()->SetItemCaption(strtxtFormReportCreator010);
        description.BoolProperty1()->SetItemValue(false);
        description.BoolProperty1()->SetItemVisible(true);
        // The second question concerns dates and is shown for a single date or a period, the kinds
        // 2 and 3.
        const bool datesShown = Criteria().DateType() == 2 || Criteria().DateType() == 3;
        description.BoolProperty2()->SetItemCaption(strtxtFormReportCreator011);
        description.BoolProperty2()->SetItemValue(false);
        description.BoolProperty2()->SetItemVisible(datesShown);
        if (InputDialog(this, &description) != TFormInputText::ResultOk)
            break;
        const bool inMenu = description.BoolProperty1()->GetValueAsBoolean();
        // The answer counts only if the question was visible.
        const bool changeable = datesShown && description.BoolProperty2()->GetValueAsBoolean();
        TResultRec result;
        TManagerReports::Instance()->SaveAsTemplate(description.TextProperty()->GetValueAsString(), inMenu, changeable,
                                                    result);
        if (result.Ok) {
            ShowInfoMessage(strtxtFormReportCreator008);
            FillTemplates();
            // A template placed in the menu needs its button in the main window, provided a main
            // window is registered.
            if (inMenu && TMainFormInterface::Registered())
                TMainFormInterface::Registered()->RebuildReportButtons();
            break;
        }
        // No message means that another name would not help, so a general error is shown and the
        // loop ends. A message is shown and the dialog opens again.
        if (result.Message.isEmpty()) {
            ShowErrorMessage(strtxtFormReportCreator009);
            break;
        }
        ShowErrorMessage(result.Message);
    }
    QCoreApplication::processEvents();
}

void TFormReportCreator::actCloseExecute()
{
    reject();
}

// Ends like Cancel. Execute does not look at the dialog's result, so the two make no difference to
// its caller.
void TFormReportCreator::akcFinishExecute()
{
    reject();
}
