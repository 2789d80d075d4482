/*
 * Drives the report wizard's widgets and actions against a seeded database and checks what ends up
 * in the form, the reports manager, the message log and the saved templates. The form and the
 * tests work on the same TManagerReports instance, so a test can read the outcome of a click there
 * or set up a state behind the form's back. init() builds a new session for each test and replaces
 * the form's input and lookup dialogs with functions that record the call and answer at once;
 * cleanup() frees the manager and the windows. Most tests build a form, go through ToStep2() and
 * tick fields before they reach the behaviour they check.
 */
#include "ManagementTestKit.h"
#include "ReportFixture.h"
#include "cItemInputForm.h"
#include "cManagerReports.h"
#include "frmInputText.h"
#include "frmReportCreator.h"
#include "uDateTimeEditEx.h"
#include "uFormatMessage.h"
#include "uMessageKeys.h"
#include "uReportOutput.h"
#include "ui_frmReportCreator.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace ReportFixture;

namespace {

// Asked for anew on each call, because cleanup() frees the manager and a kept pointer would not
// outlive the test.
TManagerReports *Reports()
{
    return TManagerReports::Instance();
}

// A choice of the user's.
void Choose(QComboBox *combo, int index)
{
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand. It also goes out when the index was already the current one.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void SelectData(QComboBox *combo, int id)
{
    // findData gives -1 for an id that is not listed, which would clear the choice instead of
    // failing here.
    Choose(combo, combo->findData(id));
}

QList<int> Ids(const QComboBox *combo)
{
    QList<int> ids;
    for (int i = 0; i < combo->count(); ++i)
        ids << combo->itemData(i).toInt();
    return ids;
}

// The grid shows the fields in the manager's order, so the result serves both as a model row and
// as an index into ReportFields. It is -1 when the field is not offered, which callers do not
// check.
int RowOf(int idField)
{
    for (int row = 0; row < Reports()->ReportFields.Count(); ++row)
        if (Reports()->ReportFields.At(row)->IdField() == idField)
            return row;
    return -1;
}

// The ticked fields' ids, sorted.
QList<int> CheckedIds()
{
    QList<int> ids;
    for (const TReportField *field : Reports()->ReportFields)
        if (field->Checked())
            ids << field->IdField();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Ticks the rows of the fields through the grid, as clicks would.
void Tick(TFormReportCreator &form, const QList<int> &idFields)
{
    QAbstractItemModel *model = form.ui->gridFields->model();
    for (int idField : idFields)
        model->setData(model->index(RowOf(idField), ReportFieldColChecked), true);
}

// Sorted, as CheckedIds gives them.
const QList<int> FourFields = {ReportFieldWeightNbr, ReportFieldNet, ReportFieldDate, 306};

} // namespace

// The report wizard on the fixture: the step-1 choices and templates, the fields' ticks and filters across the
// steps, the column-count checks, the sort and the template saving with its rights.
class TestFormReportCreator : public TManagementWindowTest
{
    Q_OBJECT

    QList<TItemInputForm *> m_inputs;
    // Stands for the user's answer in the input dialog: it may fill in the description and returns
    // the dialog's result code. Tests replace it, and init() sets it back to cancel.
    std::function<int(TItemInputForm *)> m_inputAnswer;
    QList<TSearcherInput> m_lookups;

    // The start carries one millisecond, so a test can see that the proposed range arrives
    // unrounded.
    std::unique_ptr<TFormReportCreator> NewForm()
    {
        return std::make_unique<TFormReportCreator>(nullptr, QDateTime(QDate(2024, 2, 1), QTime(0, 0, 0, 1)),
                                                    QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    }

    // Step 1 with the scale and the type chosen by hand, then step 2.
    void ToStep2(TFormReportCreator &form, int type = WeighingType)
    {
        // The scale comes first because choosing it fills the list of types, which is empty until
        // then.
        SelectData(form.ui->cmbBoxScale, 2);
        SelectData(form.ui->cmbBoxWeightingType, type);
        form.actStep1Forward->trigger();
        // Steps count from 0. A failed comparison leaves only this helper, and the calling test
        // carries on.
        QCOMPARE(form.Step(), 1);
    }

    // A template over the fixture's type, on scale 2, for the date range, with four fields ticked and a filter.
    int SaveTemplate(int dateType = 3)
    {
        // Works through the manager alone, without a form. Call it before NewForm(), since the
        // form lists the templates when it is built. Returns the new template's id, or 0 when
        // saving failed.
        TInputForReport &criteria = Reports()->Criteria;
        criteria.Clear();
        criteria.SetIdScale(2);
        criteria.SetIdWeightingType(WeighingType);
        criteria.SetDateType(dateType);
        criteria.SetDateStart(QDateTime(QDate(2024, 2, 3), QTime(6, 0)));
        criteria.SetDateStop(QDateTime(QDate(2024, 2, 20), QTime(18, 0)));
        criteria.SetIdSortField(ReportFieldNet);
        criteria.SetSortDescending(true);
        // The fields depend on the weighing type in the criteria, so they are loaded after it is
        // set and before any is ticked.
        Reports()->LoadReportFields();
        for (TReportField *field : Reports()->ReportFields)
            field->SetChecked(FourFields.contains(field->IdField()));
        Reports()->SetFieldFilterValue(RowOf(306), 310, QStringLiteral("O'Brien_%"));
        TResultRec result;
        Reports()->SaveAsTemplate(QStringLiteral("February"), false, false, result);
        // With criteria and lists emptied, whatever a form shows later can only come from the
        // stored template.
        criteria.Clear();
        Reports()->ClearReportLists();
        return result.Ok ? result.Code : 0;
    }

private slots:
    void init()
    {
        QVERIFY2(StartWindows(), qPrintable(m_session->Error()));
        QVERIFY(Create(*m_session));
        // Both types are tied to scale 2, so a test can switch between 301 and 302 without
        // changing the scale.
        for (const char *sql :
             {"INSERT INTO WEIGHT_TYPES (ID, NAME) VALUES (302, 'Other type')",
              "INSERT INTO SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE) VALUES (301, 2, 301)",
              "INSERT INTO SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE) VALUES (302, 2, 302)"})
            QVERIFY2(m_session->Exec(QLatin1String(sql)), qPrintable(m_session->Failure()));
        // Create() has already loaded the types, and 302 was added after that, so the list has to
        // be read once more.
        TManagerWeightingTypes::Instance()->NeedsLoadWeightingTypes = true;
        m_inputs.clear();
        m_lookups.clear();
        m_inputAnswer = [](TItemInputForm *) { return int(TFormInputText::ResultCancel); };
        TFormReportCreator::InputDialog = [this](QWidget *, TItemInputForm *description) {
            m_inputs << description;
            return m_inputAnswer(description);
        };
        // Each lookup ends as if the user had picked item 311, whatever was asked for; the
        // recorded input shows what the form wanted.
        TFormReportCreator::Lookup = [this](const TSearcherInput &input, TItemDBBase *target, QWidget *) {
            m_lookups << input;
            target->SetId(311);
            target->SetName(QStringLiteral("o'brien_%x"));
            return true;
        };
    }

    void cleanup()
    {
        // The form is a local of the test and is already gone, so no wizard is left using the
        // manager when it is freed.
        FreeManagerReports();
        StopWindows();
    }

    // No scale and no type at start; a scale fills the types; forward needs a type; the proposed range reaches the
    // criteria.
    void forwardNeedsAWeighingType()
    {
        auto form = NewForm();
        QCOMPARE(form->ui->LblStep->text(), strtxtFormReportCreator004);
        QCOMPARE(form->ui->cmbBoxScale->currentIndex(), -1);
        QCOMPARE(form->ui->cmbBoxWeightingType->count(), 0);
        QVERIFY(!form->actStep1Forward->isEnabled());
        QCOMPARE(Reports()->Criteria.DateStart(), QDateTime(QDate(2024, 2, 1), QTime(0, 0, 0, 1)));
        QCOMPARE(form->deDateStart->Value(), QDateTime(QDate(2024, 2, 1), QTime(0, 0, 0, 1)));
        QVERIFY(form->ui->rbDateToday->isChecked());
        QVERIFY(!form->deDateCustom->isEnabled());

        Choose(form->ui->cmbBoxScale, 0); // all scales
        QCOMPARE(form->ui->cmbBoxScale->currentText(), strtxtManagerReports017);
        QVERIFY(Ids(form->ui->cmbBoxWeightingType).contains(WeighingType));
        // A scale by itself is not enough to go forward.
        QVERIFY(!form->actStep1Forward->isEnabled());
        SelectData(form->ui->cmbBoxWeightingType, WeighingType);
        QVERIFY(form->actStep1Forward->isEnabled());
        QCOMPARE(Reports()->Criteria.IdWeightingType(), WeighingType);

        // setChecked emits toggled but not clicked, so the form has to follow the toggle for the
        // date type to reach the criteria.
        form->ui->rbDatePeriod->setChecked(true);
        QCOMPARE(Reports()->Criteria.DateType(), 3);
        QVERIFY(form->deDateStart->isEnabled() && !form->deDateCustom->isEnabled());
    }

    // A template on the scale already chosen refills the types and shows its own; a type changed by hand afterwards
    // drops the template, whose fields are then not applied.
    void templateChoiceAndHandMadeTypeChange()
    {
        const int templateId = SaveTemplate();
        QVERIFY(templateId);
        auto form = NewForm();
        QCOMPARE(Ids(form->ui->cmbBoxTemplates), QList<int>{templateId});
        QCOMPARE(form->ui->cmbBoxTemplates->currentIndex(), -1);
        // Scale 2 is the template's own scale, while type 302 is not its type. The template then
        // has to change the type although the scale stays as it is.
        SelectData(form->ui->cmbBoxScale, 2);
        SelectData(form->ui->cmbBoxWeightingType, 302);

        Choose(form->ui->cmbBoxTemplates, 0);
        // The flag must be down again once the choice is done, for the type changes further on
        // count as made by hand.
        QVERIFY(!form->ApplyingTemplate);
        QCOMPARE(form->ui->cmbBoxWeightingType->currentData().toInt(), WeighingType);
        // The list still offers the scale's other type, so it was refilled for the scale and not
        // cut down to the template's type.
        QVERIFY(Ids(form->ui->cmbBoxWeightingType).contains(302));
        QCOMPARE(Reports()->Criteria.IdWeightingType(), WeighingType);
        QVERIFY(form->ui->rbDatePeriod->isChecked());
        QCOMPARE(form->deDateStart->Value(), QDateTime(QDate(2024, 2, 3), QTime(6, 0)));
        QVERIFY(form->actStep1Forward->isEnabled());
        QCOMPARE(form->ui->cmbBoxTemplates->currentIndex(), 0);

        // With the template the fields come back ticked, with their filter.
        form->actStep1Forward->trigger();
        QCOMPARE(CheckedIds(), FourFields);
        QCOMPARE(Reports()->ReportFields.At(RowOf(306))->ValueStr(), QStringLiteral("O'Brien_%"));
        form->actStep2Forward->trigger();
        // Sort field and direction are those that SaveTemplate() stored: net, descending.
        QCOMPARE(form->ui->cmbBoxSortField->currentData().toInt(), ReportFieldNet);
        QVERIFY(form->ui->rbSortDown->isChecked());

        // Back to step 1, another type by hand and back: the template is dropped.
        form->actStep3Back->trigger();
        form->actStep2Back->trigger();
        SelectData(form->ui->cmbBoxWeightingType, 302);
        QCOMPARE(form->ui->cmbBoxTemplates->currentIndex(), -1);
        // The type ends up as 301 again, the same as in the template, yet no field may come back
        // ticked: one change by hand is enough to drop it for good.
        SelectData(form->ui->cmbBoxWeightingType, WeighingType);
        form->actStep1Forward->trigger();
        QCOMPARE(CheckedIds(), QList<int>());
        QVERIFY(m_log->Messages.isEmpty());
    }

    // The column-count checks run whenever a field changed since the last pass, and only then; back and forward
    // keep ticks and filters while the type stays.
    void countsAndStepsKeepTheFields()
    {
        auto form = NewForm();
        ToStep2(*form);
        QCOMPARE(form->ui->LblStep->text(), strtxtFormReportCreator005);
        const int offered = Reports()->ReportFields.Count();
        // Ticking all the fields has to exceed the upper limit of 15, or the second check below
        // would have nothing to refuse.
        QVERIFY(offered > 15);
        Tick(*form, {ReportFieldWeightNbr, ReportFieldDate, ReportFieldNet});
        form->actStep2Forward->trigger();
        // Three ticks are one short of the minimum of 4. Take() also empties the log, so the later
        // isEmpty() checks see only new messages.
        QCOMPARE(m_log->Take(),
                 QStringList{TMessageLog::Of(TAppMessageKind::Warning, FormatMessage(strtxtFormReportCreator001, 4))});
        QCOMPARE(form->Step(), 1);
        form->actAttrCheckAll->trigger();
        form->actStep2Forward->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Warning,
                                                            FormatMessage(strtxtFormReportCreator002, offered, 15))});
        form->actAttrUncheckAll->trigger();
        QCOMPARE(CheckedIds(), QList<int>());
        // Four is the smallest count that passes.
        Tick(*form, FourFields);
        Reports()->SetFieldFilterValue(RowOf(306), 310, QStringLiteral("O'Brien_%"));
        form->actStep2Forward->trigger();
        QVERIFY(m_log->Messages.isEmpty());
        QCOMPARE(form->Step(), 2);
        QCOMPARE(form->ui->LblStep->text(), strtxtFormReportCreator006);
        // Only the ticked fields are offered for sorting, and none is chosen yet, which keeps the
        // report action disabled.
        QCOMPARE(form->ui->cmbBoxSortField->count(), 4);
        QVERIFY(!form->actDoReport->isEnabled());
        Choose(form->ui->cmbBoxSortField, 1);
        const int sortField = form->ui->cmbBoxSortField->itemData(1).toInt();
        QCOMPARE(Reports()->Criteria.IdSortField(), sortField);
        QVERIFY(form->actDoReport->isEnabled() && form->actExportReport->isEnabled());

        form->actStep3Back->trigger();
        form->actStep2Back->trigger();
        QCOMPARE(form->Step(), 0);
        form->actStep1Forward->trigger();
        QCOMPARE(CheckedIds(), FourFields);
        QCOMPARE(Reports()->ReportFields.At(RowOf(306))->IdValue(), 310);

        // Nothing changed since the last pass: no check, even with a count it would refuse; the sort stays.
        for (TReportField *field : Reports()->ReportFields)
            field->SetChecked(false);
        // Comes after the unticking, so that any mark left by those changes is gone. With no field
        // ticked the check would refuse the step, and reaching step 2 shows that it did not run.
        Reports()->ClearFieldsModified();
        form->actStep2Forward->trigger();
        QVERIFY(m_log->Messages.isEmpty());
        QCOMPARE(form->Step(), 2);
        QCOMPARE(Reports()->Criteria.IdSortField(), sortField);
    }

    // Saving as template: only above level 8; the dates box only for a chosen day or a range; a kind 0 template is
    // never changeable; the frame's bar is rebuilt for a template shown in the menu.
    void saveTemplate_data()
    {
        // The date type is also the index into kinds[] in saveTemplate(): 0 today, 1 month, 2
        // chosen day, 3 range. Levels 8 and 9 lie on either side of the limit for saving.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("dateType");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("datesBox");
        QTest::newRow("level 8") << 8 << 0 << false << false;
        QTest::newRow("today") << 9 << 0 << true << false;
        QTest::newRow("chosen day") << 10 << 2 << true << true;
        QTest::newRow("range") << 10 << 3 << true << true;
    }

    void saveTemplate()
    {
        QFETCH(int, level);
        QFETCH(int, dateType);
        QFETCH(bool, enabled);
        QFETCH(bool, datesBox);
        // Set before the form is built, so that the form sees this level from the start.
        m_session->Access.Levels[RightReports] = level;
        auto form = NewForm();
        // Ordered by date type code, as the dateType column expects.
        QRadioButton *kinds[] = {form->ui->rbDateToday, form->ui->rbDateMonth, form->ui->rbDateCustomDate,
                                 form->ui->rbDatePeriod};
        kinds[dateType]->setChecked(true);
        ToStep2(*form);
        Tick(*form, FourFields);
        form->actStep2Forward->trigger();
        Choose(form->ui->cmbBoxSortField, 0);
        QCOMPARE(form->actSaveTemplate->isEnabled(), enabled);
        // A level too low for saving templates still allows running the report; the level 8 row
        // ends after this.
        QVERIFY(form->actDoReport->isEnabled());
        if (!enabled)
            return;

        // Cancel first: nothing saved, nothing shown.
        form->actSaveTemplate->trigger();
        // The answer is still the cancel from init().
        QCOMPARE(m_inputs.size(), 1);
        QVERIFY(m_log->Messages.isEmpty());
        // Then a name that exists already is asked again, and the next one is saved.
        m_session->Exec(
            QStringLiteral("INSERT INTO SERIALIZATION (ID, NAME, VALUE_STR, ITEM_TYPE) VALUES (290, 'Taken', "
                           "'Taken', 'ReportTemplate')"));
        // Taken in order, one for each time the dialog opens: the first is refused as a duplicate,
        // the second is saved.
        QStringList names = {QStringLiteral("Taken"), QStringLiteral("Mine")};
        m_inputAnswer = [&names, datesBox](TItemInputForm *description) {
            // QCOMPARE and QVERIFY return without a value when they fail, which a lambda returning
            // int cannot do, so they sit in an inner one that returns nothing.
            [&] {
                QCOMPARE(description->FormCaption(), strtxtFormReportCreator007);
                QVERIFY(description->BoolProperty1()->ItemVisible());
                QCOMPARE(description->BoolProperty2()->ItemVisible(), datesBox);
            }();
            description->TextProperty()->SetItemValue(names.takeFirst());
            description->BoolProperty1()->SetItemValue(true);
            // Set even when the box is hidden. For today the saved row must still say not
            // changeable, so the answer of a hidden box has to be ignored.
            description->BoolProperty2()->SetItemValue(true);
            return int(TFormInputText::ResultOk);
        };
        form->actSaveTemplate->trigger();
        // One cancelled dialog, one for the taken name and one for the new name.
        QCOMPARE(m_inputs.size(), 3);
        const QStringList messages = m_log->Take();
        QCOMPARE(messages.size(), 2);
        // An empty text leaves only the part that marks the kind, so any error wording passes.
        QVERIFY(messages[0].startsWith(TMessageLog::Of(TAppMessageKind::Error, QString())));
        QCOMPARE(messages[1], TMessageLog::Of(TAppMessageKind::Info, strtxtFormReportCreator008));
        // Joins both flags into one text: 1/1 when the dates box was shown, 1/0 when it was not.
        QCOMPARE(m_session->Scalar(QStringLiteral("SELECT IS_DEFAULT || '/' || IS_CHANGEABLE FROM SERIALIZATION "
                                                  "WHERE NAME = 'Mine' AND ID_PARENT IS NULL")),
                 QVariant(datesBox ? QStringLiteral("1/1") : QStringLiteral("1/0")));
        // The row inserted by hand and the new template are both listed, and saving does not
        // select the new one.
        QCOMPARE(form->ui->cmbBoxTemplates->count(), 2);
        QCOMPARE(form->ui->cmbBoxTemplates->currentIndex(), -1);
        // Once for the one template saved, although the dialog was opened three times.
        QCOMPARE(m_frame->ReportButtonsRebuilt, 1);
    }

    // Only dictionary and element rows get the value buttons; a lookup needs a kind; removing clears the filter.
    void valueButtons()
    {
        auto form = NewForm();
        ToStep2(*form);
        QTableView *grid = form->ui->gridFields;
        // Finds the button by name in the cell's editor on each call, so no pointer is kept to a
        // widget the grid may replace. Null means the row has no editor or no such button.
        const auto buttonOf = [grid](int idField, const char *name) -> QToolButton * {
            QWidget *editor = grid->indexWidget(grid->model()->index(RowOf(idField), ReportFieldColValueStr));
            return editor ? editor->findChild<QToolButton *>(QLatin1String(name)) : nullptr;
        };
        QVERIFY(buttonOf(306, "btnChooseValue"));
        QVERIFY(buttonOf(1, "btnRemoveValue"));
        QVERIFY(!buttonOf(307, "btnChooseValue"));
        QVERIFY(!buttonOf(ReportFieldNet, "btnChooseValue"));

        buttonOf(306, "btnChooseValue")->click();
        QCOMPARE(m_lookups.size(), 1);
        // Data type 16 and kind 301 are what the fixture stored for attribute 306; the form passes
        // them on to the lookup.
        QCOMPARE(m_lookups[0].DataType, 16);
        QCOMPARE(m_lookups[0].Kind, 301);
        QVERIFY(!m_lookups[0].OnlyActive);
        // Kept across the clicks below, which works because choosing or removing a value changes
        // the field in place.
        const TReportField *carrier = Reports()->ReportFields.At(RowOf(306));
        QCOMPARE(carrier->IdValue(), 311);
        QCOMPARE(grid->model()->index(RowOf(306), ReportFieldColValueStr).data().toString(),
                 QStringLiteral("o'brien_%x"));
        buttonOf(306, "btnRemoveValue")->click();
        QCOMPARE(carrier->IdValue(), 0);
        QVERIFY(carrier->ValueStr().isEmpty());

        // Without a kind the click must not open a lookup, so the count stays at 1.
        Reports()->ReportFields.At(RowOf(306))->SetIdKind(0);
        buttonOf(306, "btnChooseValue")->click();
        QCOMPARE(m_lookups.size(), 1);
    }

    // Step 3 runs through the manager: a failure's message as a warning, a success closes the wizard when asked.
    void runsFromStep3()
    {
        int previews = 0;
        Reports()->ReportsFolder = QStringLiteral(QUARVEL_SOURCE_REPORTS_DIR);
        // Takes the place of the preview window: it shows nothing and only counts how often a
        // report got as far as being shown. The count lives in the test, since each preview is a
        // separate object.
        struct TCountingPreview : IReportPreview
        {
            int &Count;
            explicit TCountingPreview(int &count)
                : Count(count)
            {}
            void Show(TReportRenderer &) override { ++Count; }
        };
        Reports()->Output.SetPreviewFactory(
            [&previews](QWidget *) { return std::unique_ptr<IReportPreview>(new TCountingPreview(previews)); });
        auto form = NewForm();
        // The form starts on today, and the fixture's weighings are from 2024, so the range has to
        // be chosen for the report to find rows.
        form->ui->rbDatePeriod->setChecked(true);
        ToStep2(*form);
        Tick(*form, FourFields);
        form->actStep2Forward->trigger();
        Choose(form->ui->cmbBoxSortField, 0);

        form->actDoReport->trigger();
        QCOMPARE(previews, 1);
        QVERIFY(m_log->Messages.isEmpty());
        // result() stays 0 while nothing has accepted the dialog: the close box is not ticked, so
        // a successful run leaves the wizard open.
        QCOMPARE(form->result(), 0);

        // No weighings in the period: the manager's message.
        form->deDateStart->SetValue(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
        form->deDateStop->SetValue(QDateTime(QDate(2020, 1, 2), QTime(0, 0)));
        // The dates were changed without leaving step 3, so the run has to use the current values
        // and not those from step 1.
        form->actDoReport->trigger();
        QCOMPARE(previews, 1);
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Warning, strtxtManagerReports010)});

        // The start is still 1 January 2020, so the range now covers the February weighings again.
        form->deDateStop->SetValue(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        form->ui->chBoxClose->setChecked(true);
        form->actDoReport->trigger();
        QCOMPARE(previews, 2);
        QCOMPARE(form->result(), int(QDialog::Accepted));
    }

    // Closing resets the manager's criteria and lists.
    void closingResetsTheManager()
    {
        auto form = NewForm();
        ToStep2(*form);
        // Makes sure there is something to reset, or the checks below would pass on an empty
        // manager.
        QVERIFY(Reports()->ReportFields.Count() > 0);
        // Destroys the form without closing it first, so the reset has to happen on destruction as
        // well.
        form.reset();
        QCOMPARE(Reports()->ReportFields.Count(), 0);
        QCOMPARE(Reports()->Criteria.IdWeightingType(), 0);
    }
};

// Starts the tests with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestFormReportCreator)
#include "TestFormReportCreator.moc"
