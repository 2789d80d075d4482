/*
 * Drives the reports manager against a test database and checks saved report templates end to end.
 * A template is one root row in SERIALIZATION with child rows for the criteria and a list node for
 * the offered fields. Tests usually fill the shared criteria, save them under a name, change
 * something, then apply the template or edit it through the grid source and compare objects, rows
 * and messages. The manager, the connection and the criteria are singletons or hang off one, so
 * the helpers take no context and init and cleanup must surround each test. Applying has a fixed
 * order: criteria first, then loading the offered fields, then the template's fields.
 */
#include "ReportFixture.h"
#include "TModelCheck.h"
#include "TTestSession.h"
#include "cItemDates.h"
#include "cManagerDictionaries.h"
#include "cManagerReports.h"
#include "frmDatesItem.h"
#include "frmMainQuarvel.h"
#include "uConnectionFb.h"
#include "uFormatMessage.h"
#include "uMessageKeys.h"
#include "uReportsInterface.h"
#include "uRibbon.h"

#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace ReportFixture;

namespace {

TManagerReports *Reports()
{
    return TManagerReports::Instance();
}

// The names of the live nodes under a parent, in the order they were written.
QStringList ChildNames(int parentId)
{
    // Uses the connection singleton, so a session must be open. A failed query is not reported
    // here: it gives an empty list, which the callers' comparisons then show as a mismatch.
    QSqlQuery query(TConnectionFb::Instance()->Connection());
    query.prepare(QStringLiteral("SELECT NAME FROM SERIALIZATION WHERE ID_PARENT = ? AND IS_DELETED = 0 ORDER BY ID"));
    query.addBindValue(parentId);
    query.exec();
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

// The criteria of February 2024 over the fixture's type with its offered fields loaded; the fields whose IdField
// is listed are ticked.
void PrepareCriteria(int dateType, const QList<int> &checked)
{
    // The weighing type must be set before LoadReportFields, because the offered fields depend on
    // it. The loop writes both ticked and unticked states, so no tick from an earlier call in the
    // same test survives.
    TManagerReports *reports = Reports();
    reports->Criteria.Clear();
    reports->Criteria.SetIdScale(2);
    reports->Criteria.SetIdWeightingType(WeighingType);
    reports->Criteria.SetDateType(dateType);
    reports->Criteria.SetCustomDate(QDateTime(QDate(2024, 2, 12), QTime(0, 0)));
    // The start carries one extra millisecond, and the tests compare it exactly, so it also shows
    // whether a stored date keeps its milliseconds.
    reports->Criteria.SetDateStart(QDateTime(QDate(2024, 2, 1), QTime(0, 0, 0, 1)));
    reports->Criteria.SetDateStop(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    reports->Criteria.SetIdSortField(ReportFieldNet);
    reports->Criteria.SetSortDescending(true);
    reports->LoadReportFields();
    for (TReportField *field : reports->ReportFields)
        field->SetChecked(checked.contains(field->IdField()));
}

// Returns null when the weighing type does not offer the field. Most callers dereference the
// result directly, so they may ask only for an offered field; applyRestoresWhatStillFits uses the
// null to show that field 1 is gone.
TReportField *Field(int idField)
{
    for (TReportField *field : Reports()->ReportFields)
        if (field->IdField() == idField)
            return field;
    return nullptr;
}

// The ids come in the order of ReportFields, not in the order of ticking, so a comparison with
// FiveFields also depends on the offered order.
QList<int> CheckedIds()
{
    QList<int> ids;
    for (const TReportField *field : Reports()->ReportFields)
        if (field->Checked())
            ids << field->IdField();
    return ids;
}

// On success the result's code is the id of the new root row; a failure is folded into 0. Tests
// that need the message of a refusal call SaveAsTemplate themselves.
int SaveTemplate(const QString &name, bool isDefault = false, bool isChangeable = false)
{
    TResultRec result;
    Reports()->SaveAsTemplate(name, isDefault, isChangeable, result);
    return result.Ok ? result.Code : 0;
}

// The order matters: applyRestoresWhatStillFits takes the first four as what is left once field 1,
// the contractor, is removed from the type. 306 is the carrier.
const QList<int> FiveFields = {ReportFieldWeightNbr, ReportFieldDate, ReportFieldNet, 306, 1};

// Counts the previews and notes the period each one was made for.
class TPeriodPreview : public IReportPreview
{
public:
    // Keeps a reference to the caller's list, so that list must outlive the preview.
    explicit TPeriodPreview(QStringList &shown)
        : m_shown(shown)
    {}
    // Reads the shared criteria at the moment of showing, so an entry holds the period the run
    // really used, before the criteria are cleared. It opens nothing and returns at once.
    void Show(TReportRenderer &) override
    {
        const TInputForReport &criteria = Reports()->Criteria;
        m_shown << criteria.GetDateFrom().toString(Qt::ISODate) + QLatin1Char(' ') +
                       criteria.GetDateTo().toString(Qt::ISODate);
    }

private:
    QStringList &m_shown;
};

} // namespace

// Saved report templates on the fixture: what a template stores by its date kind, applying it back onto the
// criteria and the offered fields, the working copy of the templates window with its rights and failed saves.
class TestReportTemplates : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;

private slots:
    void init()
    {
        // The session comes first because the fixture and the inserts work on its database. User
        // 301 is the other author in the rights tests.
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        QVERIFY(Create(*m_session));
        QVERIFY(m_session->Exec(QStringLiteral(
            "INSERT INTO USERS (ID, FIRST_NAME, SURNAME, LOGIN) VALUES (301, 'Anna', 'Nowak', 'anna')")));
    }

    void cleanup()
    {
        // Done here and not at the end of the test that changes the locale, since a failed check
        // returns from that test early. The manager is freed before the session ends, so that
        // nothing it loaded reaches the next test.
        QLocale::setDefault(QLocale::c());
        FreeManagerReports();
        m_session.reset();
    }

    // The date kind decides which dates a template keeps; every offered field gets a node with its six settings.
    void storedRowsByDateKind_data()
    {
        QTest::addColumn<int>("dateType");
        QTest::addColumn<QStringList>("criteriaRows");
        const QStringList common = {"IdScale", "IdWeightingType", "IdSortField", "SortAscending", "SortDescending"};
        // The lists are in the order of writing, as ChildNames sorts by id. Kind 0 keeps no date,
        // kind 2 puts CustomDate after DateType, and kind 3 puts DateStart and DateStop ahead of
        // the common rows.
        QTest::newRow("today") << 0 << (common + QStringList{"DateType"});
        QTest::newRow("chosen day") << 2 << (common + QStringList{"DateType", "CustomDate"});
        QTest::newRow("range") << 3 << (QStringList{"DateStart", "DateStop"} + common + QStringList{"DateType"});
    }

    void storedRowsByDateKind()
    {
        QFETCH(int, dateType);
        QFETCH(QStringList, criteriaRows);
        PrepareCriteria(dateType, FiveFields);
        // Reading the templates first lowers the reload mark, so finding it raised after the save
        // proves that the save raised it.
        QVERIFY(Reports()->GetTemplates().IsEmpty());
        QVERIFY(!Reports()->TemplatesNeedReload);
        const int rootId = SaveTemplate(QStringLiteral("February"), true, false);
        QVERIFY(rootId > 300);
        QVERIFY(Reports()->TemplatesNeedReload);

        // The field list is the last child of the root and is split off here; what comes before it
        // must match the criteria rows exactly, in order.
        const QStringList rows = ChildNames(rootId);
        QCOMPARE(rows.mid(0, rows.size() - 1), criteriaRows);
        QCOMPARE(rows.last(), QStringLiteral("LIST"));
        const int listId =
            m_session
                ->Scalar(QStringLiteral("SELECT ID FROM SERIALIZATION WHERE ID_PARENT = ? AND IS_LIST = 1"), {rootId})
                .toInt();
        QCOMPARE(m_session->Scalar(QStringLiteral("SELECT VALUE_STR FROM SERIALIZATION WHERE ID = ?"), {listId}),
                 QVariant(ReportFieldListClassName));
        // Counts the offered fields, not the five ticked ones: an unticked field is stored too,
        // with its state in its Checked node.
        const int offered = Reports()->ReportFields.Count();
        QCOMPARE(ChildNames(listId).size(), offered);
        QSqlQuery nodes(TConnectionFb::Instance()->Connection());
        nodes.prepare(QStringLiteral("SELECT ID, NAME, VALUE_STR FROM SERIALIZATION WHERE ID_PARENT = ? ORDER BY ID"));
        nodes.addBindValue(listId);
        QVERIFY(nodes.exec());
        int index = 0;
        // The nodes follow the order of ReportFields, so the index moves along with the query.
        // Each node keeps its field's id as text in VALUE_STR. The check after the loop catches a
        // query that stopped short.
        while (nodes.next()) {
            QCOMPARE(nodes.value(1).toString(), QStringLiteral("TReportField"));
            QCOMPARE(nodes.value(2).toString(), QString::number(Reports()->ReportFields.At(index++)->IdField()));
            QCOMPARE(ChildNames(nodes.value(0).toInt()),
                     (QStringList{"IdAttributeType", "IdWeightingType", "HasTare", "Checked", "ValueStr", "IdValue"}));
        }
        QCOMPARE(index, offered);

        // The raised mark makes this call read the templates again, so the checks see the stored
        // row and not the objects of the first, empty read.
        const QList<TItemSerializeDb *> roots = Reports()->GetTemplates().Items();
        QCOMPARE(roots.size(), 1);
        QCOMPARE(roots[0]->Name(), QStringLiteral("February"));
        QCOMPARE(roots[0]->ValueStr(), QStringLiteral("February"));
        QVERIFY(roots[0]->IsDefault());
        QVERIFY(!roots[0]->IsChangeable());
        // 1 is the session's own user, the id the rights tests use for an own template.
        QCOMPARE(roots[0]->IdAuthor(), 1);
        // Compares pointers: the lookup by root id must give the very object held in the list, not
        // a copy.
        QCOMPARE(Reports()->FindTemplate(rootId), roots[0]);
    }

    // Applying restores the ticks, the filters and the criteria; dates it did not store stay as they were; what the
    // weighing type gained is left unticked and what it lost is skipped.
    void applyRestoresWhatStillFits()
    {
        PrepareCriteria(0, FiveFields);
        // The setter takes a position in ReportFields, not a field id, hence IndexOf. The text
        // holds an apostrophe and both LIKE wildcards, which saving has to carry as plain data.
        Reports()->SetFieldFilterValue(Reports()->ReportFields.IndexOf(Field(306)), 310, QStringLiteral("O'Brien_%"));
        const int rootId = SaveTemplate(QStringLiteral("Carriers"));
        QVERIFY(rootId);

        // The type loses the ticked contractor and gains a new attribute; the carrier is renamed since.
        QVERIFY(m_session->Exec(QStringLiteral("DELETE FROM WEIGHT_ATTR_TYPES WHERE ID_ATTRIBUTE_TYPE = 1")));
        QVERIFY(m_session->Exec(QStringLiteral("INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) VALUES "
                                               "(320, 'Added later', 17)")));
        QVERIFY(m_session->Exec(QStringLiteral("INSERT INTO WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, "
                                               "ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST) VALUES (320, 301, 320, 20)")));
        QVERIFY(m_session->Exec(QStringLiteral("UPDATE DICTIONARY_ITEMS SET NAME = 'Brennan' WHERE ID = 310")));
        // The statements above go past the managers, which would otherwise go on answering from
        // what they had loaded. The weighing types are read again at once, the dictionaries when
        // next needed.
        TManagerWeightingTypes::Instance()->NeedsLoadWeightingTypes = true;
        TManagerWeightingTypes::Instance()->GetWeightingTypes();
        TManagerDictionaries::Instance()->NeedsLoad = true;

        TInputForReport &criteria = Reports()->Criteria;
        criteria.Clear();
        // The template was saved with kind 0 and so holds no dates. This start lies outside
        // February 2024, so finding it after the apply shows that missing dates are not reset.
        const QDateTime keptStart(QDate(2023, 5, 1), QTime(0, 0));
        criteria.SetDateStart(keptStart);
        // Lowered by hand, so that the check after the apply can only pass if the apply raised it.
        criteria.WeightingTypeChanged = false;
        Reports()->ApplyTemplateCriteria(rootId);
        QVERIFY(criteria.WeightingTypeChanged);
        QCOMPARE(criteria.IdWeightingType(), WeighingType);
        QCOMPARE(criteria.IdScale(), 2);
        QCOMPARE(criteria.IdSortField(), ReportFieldNet);
        QVERIFY(criteria.SortDescending());
        QCOMPARE(criteria.DateStart(), keptStart);

        // The applied weighing type decides this list, so it is loaded between the two applies:
        // 320 is now offered and 1 is not, before any stored tick is laid over it.
        Reports()->LoadReportFields();
        QVERIFY(Field(320));
        QVERIFY(!Field(1));
        // Clears the marks left by loading, so that the modified state checked below comes from
        // the apply.
        Reports()->ClearFieldsModified();
        Reports()->ApplyTemplateFields(rootId);
        // Five ticks were stored and four come back. The stored field 1 finds no offered field and
        // is passed over without an error.
        QCOMPARE(CheckedIds(), FiveFields.mid(0, 4));
        QVERIFY(!Field(320)->Checked());
        QCOMPARE(Field(306)->IdValue(), 310);
        // The filter was stored with the old text, but its id 310 is looked up again and gives the
        // present name.
        QCOMPARE(Field(306)->ValueStr(), QStringLiteral("Brennan"));
        QVERIFY(Field(306)->IsModified());
        QVERIFY(Reports()->AreFieldsModified());
    }

    // A filter takes its entry's present name; one whose entry is gone keeps the text it was stored with.
    void filterTextsFollowTheirEntries()
    {
        PrepareCriteria(0, FiveFields);
        // Entry 320 exists in ELEMENTS and is renamed below. 999, used for the second template,
        // has no entry, so only the stored text can name it.
        Reports()->SetFieldFilterValue(Reports()->ReportFields.IndexOf(Field(1)), 320, QStringLiteral("Acme"));
        const int renamedId = SaveTemplate(QStringLiteral("Contractor"));
        Reports()->SetFieldFilterValue(Reports()->ReportFields.IndexOf(Field(1)), 999, QStringLiteral("Gone Ltd"));
        const int goneId = SaveTemplate(QStringLiteral("Gone"));
        QVERIFY(m_session->Exec(QStringLiteral("UPDATE ELEMENTS SET NAME = 'Acme Ltd' WHERE ID = 320")));
        Reports()->LoadReportFields();
        Reports()->ApplyTemplateFields(renamedId);
        QCOMPARE(Field(1)->ValueStr(), QStringLiteral("Acme Ltd"));

        Reports()->LoadReportFields();
        Reports()->ApplyTemplateFields(goneId);
        QCOMPARE(Field(1)->IdValue(), 999);
        QCOMPARE(Field(1)->ValueStr(), QStringLiteral("Gone Ltd"));
    }

    // Dates written under one locale read back equal under another.
    void datesSurviveTheLocale()
    {
        // Polish puts the day before the month and US English the month before the day, so dates
        // stored as text of the default locale would be misread after the switch.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        PrepareCriteria(3, FiveFields);
        // Taken before Clear wipes the criteria; they are the exact values the applied template
        // has to give back, milliseconds included.
        const QDateTime start = Reports()->Criteria.DateStart();
        const QDateTime stop = Reports()->Criteria.DateStop();
        const int rangeId = SaveTemplate(QStringLiteral("Range"));
        PrepareCriteria(2, FiveFields);
        const int dayId = SaveTemplate(QStringLiteral("Day"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Reports()->Criteria.Clear();
        Reports()->ApplyTemplateCriteria(rangeId);
        QCOMPARE(Reports()->Criteria.DateStart(), start);
        QCOMPARE(Reports()->Criteria.DateStop(), stop);
        Reports()->ApplyTemplateCriteria(dayId);
        QCOMPARE(Reports()->Criteria.CustomDate(), QDateTime(QDate(2024, 2, 12), QTime(0, 0)));
        QCOMPARE(Reports()->Criteria.DateType(), 2);
    }

    // A failed save keeps the reload mark; saving as template needs a level above 8.
    void saveAsTemplateRefusals()
    {
        PrepareCriteria(0, FiveFields);
        QVERIFY(SaveTemplate(QStringLiteral("Twice")));
        // Saving the first template raised the reload mark and this read lowers it, so the check
        // below shows that the refused save did not raise it again.
        Reports()->GetTemplates();
        TResultRec result;
        Reports()->SaveAsTemplate(QStringLiteral("Twice"), false, false, result);
        QVERIFY(!result.Ok);
        QVERIFY(!result.Message.isEmpty());
        QVERIFY(!Reports()->TemplatesNeedReload);
        // Rows without a parent are template roots, so a count of 1 means the refused duplicate
        // left no root behind.
        QCOMPARE(m_session->Scalar(QStringLiteral("SELECT COUNT(*) FROM SERIALIZATION WHERE ID_PARENT IS NULL")),
                 QVariant(1));

        m_session->Access.Levels[RightReports] = AccessViewLevel;
        // The name is new, so this refusal can come only from the lowered level, as the message
        // confirms.
        Reports()->SaveAsTemplate(QStringLiteral("Other"), false, false, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtManagerAccessGroup006);
        QCOMPARE(m_session->Scalar(QStringLiteral("SELECT COUNT(*) FROM SERIALIZATION WHERE ID_PARENT IS NULL")),
                 QVariant(1));
    }

    // The main window's view of the templates through the reports interface.
    void reportsInterfaceAnswersFromTheManager()
    {
        PrepareCriteria(2, FiveFields);
        const int dayId = SaveTemplate(QStringLiteral("Day"), true, true);
        // The interface works on the manager's own criteria: what is applied or set through it is
        // read back from the manager below, and the other way round.
        TReportsInterface *reports = Reports()->ReportsInterface();
        const QList<TReportTemplateInfo> infos = reports->GetTemplates();
        QCOMPARE(infos.size(), 1);
        QCOMPARE(infos[0].Id, dayId);
        QCOMPARE(infos[0].Name, QStringLiteral("Day"));
        QVERIFY(infos[0].IsDefault && infos[0].IsChangeable);
        TReportTemplateInfo found;
        QVERIFY(!reports->FindTemplate(dayId + 1000, found));

        Reports()->Criteria.Clear();
        reports->ApplyTemplateCriteria(dayId);
        QCOMPARE(reports->CriteriaDateType(), 2);
        QCOMPARE(reports->CriteriaCustomDate(), QDate(2024, 2, 12));
        // The interface takes a bare date while the criteria hold a date with time; the day is
        // stored at midnight.
        reports->SetCriteriaCustomDate(QDate(2024, 2, 11));
        QCOMPARE(Reports()->Criteria.CustomDate(), QDateTime(QDate(2024, 2, 11), QTime(0, 0)));
        reports->ClearCriteria();
        QCOMPARE(Reports()->Criteria.IdWeightingType(), 0);
    }

    // A template saved for the menu becomes a button of the main window, which runs it: the dates asked first (Cancel
    // runs nothing), the preview or the export, and the criteria cleared after every run.
    void mainWindowRunsSavedTemplates()
    {
        PrepareCriteria(3, FiveFields);
        const int menuId = SaveTemplate(QStringLiteral("February"), true, true);
        SaveTemplate(QStringLiteral("Not in the menu"), false, false);
        // Installed before the window is built, since the window takes its templates and runs its
        // reports through this interface.
        TReportsInterface::Install(Reports()->ReportsInterface());
        auto window = std::make_unique<TFormMainQuarvel>();
        window->RebuildReportButtons();
        const QList<QToolButton *> buttons = window->bmbReportsCustom->Buttons();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons[0]->text(), QStringLiteral("February"));

        QStringList previews;
        Reports()->ReportsFolder = QStringLiteral(QUARVEL_SOURCE_REPORTS_DIR);
        // Replaces the preview window with the recorder above, so a run needs no user. The export
        // gets its file name in the same way from SaveFileChooser.
        Reports()->Output.SetPreviewFactory(
            [&previews](QWidget *) { return std::unique_ptr<IReportPreview>(new TPeriodPreview(previews)); });
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("february.xls"));
        Reports()->SaveFileChooser = [&file](const QString &, const QStringList &, const QString &,
                                             const QStringList &) { return file; };
        int answer = TFormDatesItem::ResultCancel;
        QList<QDateTime> proposed;
        // Notes the proposed dates before overwriting them. It overwrites them on Cancel too, so a
        // run that ignored the answer would show up as an entry in previews.
        window->DatesDialog = [&](QWidget *, TItemDates *dates) {
            proposed = {dates->ItemDate1(), dates->ItemDate2()};
            dates->SetItemDate1(QDateTime(QDate(2024, 2, 10), QTime(0, 0)));
            dates->SetItemDate2(QDateTime(QDate(2024, 2, 11), QTime(23, 0)));
            return answer;
        };

        window->RunCustomReport(menuId, TFormMainQuarvel::ReportPreview);
        QCOMPARE(proposed, (QList<QDateTime>{QDateTime(QDate(2024, 2, 1), QTime(0, 0, 0, 1)),
                                             QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))}));
        QVERIFY(previews.isEmpty());
        // 0 is the cleared state: a cancelled run has already applied the template's criteria and
        // must clear them like a finished one.
        QCOMPARE(Reports()->Criteria.IdWeightingType(), 0);

        answer = TFormDatesItem::ResultOk;
        window->RunCustomReport(menuId, TFormMainQuarvel::ReportPreview);
        // The period is the one set in the dialog, 10 to 11 February, not the stored 1 to 29
        // February. The single entry also shows that the cancelled run previewed nothing.
        QCOMPARE(previews, QStringList{QStringLiteral("2024-02-10T00:00:00 2024-02-11T23:00:00")});
        QCOMPARE(Reports()->Criteria.IdWeightingType(), 0);
        window->RunCustomReport(menuId, TFormMainQuarvel::ReportExcel);
        // QFileInfo gives size 0 for a file that does not exist, so this covers both a missing and
        // an empty export.
        QVERIFY(QFileInfo(file).size() > 0);
        QCOMPARE(Reports()->Criteria.IdWeightingType(), 0);
        // The window is declared before the locals its dialog function captures by reference and
        // would otherwise outlive them, so it is destroyed here first.
        window.reset();
    }

    // Each run of a template names its own sort field, also when an earlier run ticked other fields.
    void templateRunsNameTheirSorting()
    {
        PrepareCriteria(3, FiveFields);
        const int byNet = SaveTemplate(QStringLiteral("By net"));
        // Ticks gross in place of net, so each template sorts by a field the other one leaves
        // unticked.
        PrepareCriteria(3, {ReportFieldWeightNbr, ReportFieldDate, ReportFieldGross, 306, 1});
        // Has to follow PrepareCriteria, which sets the sorting to net.
        Reports()->Criteria.SetIdSortField(ReportFieldGross);
        const int byGross = SaveTemplate(QStringLiteral("By gross"));
        QVERIFY(byNet && byGross);
        QStringList previews;
        Reports()->ReportsFolder = QStringLiteral(QUARVEL_SOURCE_REPORTS_DIR);
        Reports()->Output.SetPreviewFactory(
            [&previews](QWidget *) { return std::unique_ptr<IReportPreview>(new TPeriodPreview(previews)); });
        TReportsInterface *reports = Reports()->ReportsInterface();
        // Goes through the whole run in the order it needs and clears the criteria at the end, as
        // the main window does. A failed run returns its message in place of the sorting text, so
        // the comparison prints the reason.
        const auto run = [reports](int templateId) {
            reports->ApplyTemplateCriteria(templateId);
            reports->LoadReportFields();
            reports->ApplyTemplateFields(templateId);
            const TResultRec result = reports->ShowReport();
            reports->ClearCriteria();
            return result.Ok ? Reports()->LastVariables.value(QStringLiteral("sorting")) : result.Message;
        };
        const QString net = FormatMessage(strtxtManagerReports035, QVariantList{strtxtManagerReports030});
        const QString gross = FormatMessage(strtxtManagerReports035, QVariantList{strtxtManagerReports032});
        QCOMPARE(run(byNet), net);
        QCOMPARE(run(byGross), gross);
        // Net is run again after gross, to show that neither the ticks nor the sort field of the
        // previous run carry over.
        QCOMPARE(run(byNet), net);
        QCOMPARE(previews.size(), 3);
    }

    // The working copy: the grid source's cells and writes, validation, renaming, flags and deletion stored.
    void workingCopyEditsAndSaves()
    {
        PrepareCriteria(0, FiveFields);
        const int firstId = SaveTemplate(QStringLiteral("First"));
        const int secondId = SaveTemplate(QStringLiteral("Second"));
        TDataSourceReportTemplates *source = Reports()->GetTemplatesDataSource();
        CheckModels({source});
        QCOMPARE(source->rowCount(), 2);
        QCOMPARE(source->GetValue(0, ReportTemplateColId), QVariant(firstId));
        QCOMPARE(source->GetValue(1, ReportTemplateColName), QVariant(QStringLiteral("Second")));
        QCOMPARE(source->GetValue(0, ReportTemplateColIdAuthor), QVariant(1));
        QVERIFY(source->GetValue(0, ReportTemplateColCreationDate).toDateTime().isValid());
        // Reading the cells must not mark the working copy as changed.
        QVERIFY(!source->Modified());

        // A blank name is refused with its row; deleted, the same row is accepted.
        source->SetValue(1, ReportTemplateColName, QStringLiteral("   "));
        TResultRec result;
        Reports()->SaveTemplates(result);
        QVERIFY(!result.Ok);
        // For a refused row the code is its index in the grid: 1 is the second template, whose
        // name is only spaces.
        QCOMPARE(result.Code, 1);
        QCOMPARE(result.Message, strtxtManagerReports048);
        // Deleting only marks the row in the working copy. It keeps its place and gets a
        // background colour, and the database changes with the next SaveTemplates. The blank name
        // no longer matters then.
        Reports()->DeleteTemplate(1, result);
        QVERIFY(result.Ok);
        QCOMPARE(source->rowCount(), 2);
        QCOMPARE(source->GetValue(1, ReportTemplateColIsDeleted), QVariant(true));
        QVERIFY(source->data(source->index(1, 1), Qt::BackgroundRole).isValid());

        source->SetValue(0, ReportTemplateColName, QStringLiteral("Renamed"));
        source->SetValue(0, ReportTemplateColIsDefault, true);
        // An empty variant, as opposed to false, has to be taken as not set; it is stored as 0
        // below.
        source->SetValue(0, ReportTemplateColIsChangeable, QVariant());
        // A root keeps its name in both NAME and VALUE_STR, so renaming through the grid has to
        // change the two together.
        QCOMPARE(Reports()->TemplatesEdit.At(0)->ValueStr(), QStringLiteral("Renamed"));
        Reports()->SaveTemplates(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // The joined text reads name, value, default, changeable: the new name twice, then 1 for
        // the flag set to true and 0 for the one given an empty variant.
        QCOMPARE(m_session->Scalar(QStringLiteral("SELECT NAME || '/' || VALUE_STR || '/' || IS_DEFAULT || '/' || "
                                                  "IS_CHANGEABLE FROM SERIALIZATION WHERE ID = ?"),
                                   {firstId}),
                 QVariant(QStringLiteral("Renamed/Renamed/1/0")));
        // Counts the root and its direct children together, so a deletion that marked only the
        // root would leave a number above 0.
        QCOMPARE(m_session->Scalar(QStringLiteral("SELECT COUNT(*) FROM SERIALIZATION WHERE IS_DELETED = 0 AND "
                                                  "(ID = ? OR ID_PARENT = ?)"),
                                   {secondId, secondId}),
                 QVariant(0));
        QVERIFY(m_session
                    ->Scalar(QStringLiteral("SELECT COUNT(*) FROM SERIALIZATION WHERE IS_DELETED = 0 AND "
                                            "ID_PARENT = ?"),
                             {firstId})
                    .toInt() > 0);

        // Reading again shows what was stored; a save with no change touches nothing, not even the connection.
        Reports()->TemplatesNeedReload = true;
        source = Reports()->GetTemplatesDataSource();
        QCOMPARE(source->rowCount(), 1);
        QCOMPARE(source->GetValue(0, ReportTemplateColName), QVariant(QStringLiteral("Renamed")));
        // With the connection closed, a save that tried to write would fail, so success shows that
        // unchanged rows are skipped before the database is needed.
        TConnectionFb::Instance()->Disconnect();
        Reports()->SaveTemplates(result);
        QVERIFY(result.Ok);
        Reports()->ClearTemplatesEditCopy();
        QCOMPARE(source->rowCount(), 0);
    }

    // A failed save of the working copy writes nothing and leaves every row's id and modified flag.
    void failedSaveLeavesRowsAsTheyWere()
    {
        PrepareCriteria(0, FiveFields);
        SaveTemplate(QStringLiteral("One"));
        SaveTemplate(QStringLiteral("Two"));
        TDataSourceReportTemplates *source = Reports()->GetTemplatesDataSource();
        // A valid change in the first row, there to show that the clash in the second one keeps it
        // from being stored as well.
        source->SetValue(0, ReportTemplateColIsDefault, true);
        // The second one takes a name that exists already.
        source->SetValue(1, ReportTemplateColName, QStringLiteral("One"));
        const int firstId = Reports()->TemplatesEdit.At(0)->Id();
        TResultRec result;
        Reports()->SaveTemplates(result);
        QVERIFY(!result.Ok);
        // The code points at the row that clashed, not at the first changed one.
        QCOMPARE(result.Code, 1);
        QCOMPARE(Reports()->TemplatesEdit.At(0)->Id(), firstId);
        // Both flags must stay up, or a later save would skip the rows as unchanged and lose the
        // edits.
        QVERIFY(Reports()->TemplatesEdit.At(0)->IsModified());
        QVERIFY(Reports()->TemplatesEdit.At(1)->IsModified());
        QCOMPARE(m_session->Scalar(QStringLiteral("SELECT IS_DEFAULT FROM SERIALIZATION WHERE ID = ?"), {firstId}),
                 QVariant(0));
    }

    // Rights over a template by level and author: deleting, the save of a changed row.
    void rightsByLevelAndAuthor_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("author");
        QTest::addColumn<bool>("allowed");
        // Level 8 may change nothing, 9 its own templates and those without an author, and 10 also
        // those of others. For example, level 9 with author 301 is refused, while with author 0 it
        // is allowed.
        for (int level : {8, 9, 10}) {
            QTest::addRow("level %d, own", level) << level << 1 << (level >= 9);
            QTest::addRow("level %d, other", level) << level << 301 << (level == 10);
            QTest::addRow("level %d, authorless", level) << level << 0 << (level >= 9);
        }
    }

    void rightsByLevelAndAuthor()
    {
        QFETCH(int, level);
        QFETCH(int, author);
        QFETCH(bool, allowed);
        PrepareCriteria(0, FiveFields);
        const int rootId = SaveTemplate(QStringLiteral("Guarded"));
        // Author 0 stands for none and is written as a typed NULL; the grid source gives it back
        // as 0. The update comes before the first read of the templates, so the working copy sees
        // the new author.
        QVERIFY(m_session->Exec(QStringLiteral("UPDATE SERIALIZATION SET ID_AUTHOR = ? WHERE ID = ?"),
                                {author ? QVariant(author) : QVariant(QMetaType(QMetaType::Int)), rootId}));
        // Lowered only now, because saving the template above needs a level over 8.
        m_session->Access.Levels[RightReports] = level;
        TDataSourceReportTemplates *source = Reports()->GetTemplatesDataSource();
        QCOMPARE(source->GetValue(0, ReportTemplateColIdAuthor), QVariant(author));

        TResultRec result;
        source->SetValue(0, ReportTemplateColName, QStringLiteral("Changed"));
        Reports()->SaveTemplates(result);
        QCOMPARE(result.Ok, allowed);
        QCOMPARE(m_session->Scalar(QStringLiteral("SELECT NAME FROM SERIALIZATION WHERE ID = ?"), {rootId}),
                 QVariant(allowed ? QStringLiteral("Changed") : QStringLiteral("Guarded")));
        if (!allowed) {
            QCOMPARE(result.Message, strtxtManagerAccessGroup006);
            // The refused row is the first one, so the code is its index 0 and not a sign of
            // success.
            QCOMPARE(result.Code, 0);
        }

        // Deletion checks the rights by itself, with its own message, and a refusal leaves the row
        // unmarked. In the refused cases the row still holds the unsaved new name.
        Reports()->DeleteTemplate(0, result);
        QCOMPARE(result.Ok, allowed);
        QCOMPARE(source->GetValue(0, ReportTemplateColIsDeleted), QVariant(allowed));
        if (!allowed) {
            QCOMPARE(result.Message, strtxtManagerAccessGroup004);
            QCOMPARE(result.Code, 0);
        }

        // There is a single row, so index 5 is out of range; it is refused with a message of its
        // own at every level.
        Reports()->DeleteTemplate(5, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtDeleteMessage001);
    }
};

// One test builds the main window, so the generated main has to create a widget application. The
// moc file is included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestReportTemplates)
#include "TestReportTemplates.moc"
