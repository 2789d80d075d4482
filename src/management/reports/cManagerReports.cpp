/*
 * Turns chosen weighing criteria and columns into a report table, then into a layout preview or an
 * exported file, and keeps report settings as named templates. Offered fields are loaded for one
 * weighing type, the ticked ones are copied into the criteria, and the report service fills the
 * shared DataTable from those. Both runs reuse the same criteria and table, so each sets the
 * weight format first and closes the table on its way out. Templates are read lazily into one list
 * and edited in a separate copy. Two small adapters give the series code and the main window
 * access to this work.
 */
#include "cManagerReports.h"

#include "cItemDictionaryItem.h"
#include "cItemElement.h"
#include "cItemLicence.h"
#include "cManagerDictionaries.h"
#include "cManagerElements.h"
#include "cManagerLicence.h"
#include "cManagerScales.h"
#include "cManagerWeightingTypes.h"
#include "cReportWriters.h"
#include "uAccessCheck.h"
#include "uClock.h"
#include "uConnectionFb.h"
#include "uExceptionLog.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uReportLayout.h"
#include "uReportRenderer.h"
#include "uReportsInterface.h"
#include "uSeriesReportBuilder.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

// The report builder of the weighing series data: every offered field of the weighing type (series column
// included) over the given series.
class TReportSeriesBuilder : public TSeriesReportBuilder
{
public:
    // Works on its own criteria and service, so a series report leaves the manager's criteria,
    // offered fields and DataTable as they are. The caller owns the table that gets filled.
    void BuildSeriesReport(int weighingTypeId, const TObjectList<TItemDBBase> &series, int attributeFilter,
                           TReportTable &table) override
    {
        TInputForReport criteria;
        QList<int> ids;
        for (int i = 0; i < series.Count(); ++i)
            ids.append(series.At(i)->Id());
        criteria.PrepareForSeries(weighingTypeId, ids);
        TObjectList<TAttributeType> types;
        // The true argument asks for the series column too, which the manager's own
        // LoadReportFields leaves out.
        TServiceReports::FillReportFields(weighingTypeId, attributeFilter, true, criteria.ListReportFields, types);
        // The weighing date is always a column of a series report, whatever the attribute filter.
        bool hasDate = false;
        for (const TReportField *field : criteria.ListReportFields)
            hasDate = hasDate || field->IdField() == ReportFieldDate;
        if (!hasDate) {
            TObjectList<TReportField> dateFields;
            // The date's own id serves as the attribute filter here, to get a list that contains
            // the date field. The scratch list may hold other fields as well, hence the id check
            // in the loop.
            TServiceReports::FillReportFields(weighingTypeId, ReportFieldDate, true, dateFields, types);
            for (TReportField *field : dateFields)
                if (field->IdField() == ReportFieldDate) {
                    // Extract takes the field out of the scratch list, so it lives on in the
                    // criteria when that list goes. Index 1 makes the date the second column. The
                    // loop must end here, because the list it walks has just changed.
                    criteria.ListReportFields.Insert(1, dateFields.Extract(field));
                    break;
                }
        }
        TServiceReports service;
        service.BuildReportData(criteria, table);
    }
};

// What the main window runs of saved templates, answered by the manager.
class TManagerReportsLink : public TReportsInterface
{
public:
    // Keeps a plain reference. The manager owns this object, so the reference holds for as long as
    // the link exists.
    explicit TManagerReportsLink(TManagerReports &manager)
        : m_manager(manager)
    {}

    // Hands out copies of the id, name and two flags, so callers hold no pointers into the
    // manager's template list.
    QList<TReportTemplateInfo> GetTemplates() override
    {
        QList<TReportTemplateInfo> infos;
        for (const TItemSerializeDb *root : m_manager.GetTemplates())
            infos.append(InfoOf(*root));
        return infos;
    }
    // Leaves found untouched when the id is unknown; read it only after a true result.
    bool FindTemplate(int templateId, TReportTemplateInfo &found) override
    {
        const TItemSerializeDb *root = m_manager.FindTemplate(templateId);
        if (root)
            found = InfoOf(*root);
        return root != nullptr;
    }
    // Applying a template takes three calls in this order: the criteria first, since they bring
    // the weighing type, then LoadReportFields to offer that type's fields, then
    // ApplyTemplateFields, which can only write to fields already offered.
    void ApplyTemplateCriteria(int templateId) override { m_manager.ApplyTemplateCriteria(templateId); }
    void LoadReportFields() override { m_manager.LoadReportFields(); }
    void ApplyTemplateFields(int templateId) override { m_manager.ApplyTemplateFields(templateId); }
    TResultRec ShowReport() override
    {
        TResultRec result;
        m_manager.ShowReport(result);
        return result;
    }
    TResultRec ExportToExcel() override
    {
        TResultRec result;
        m_manager.ExportToExcel(result);
        return result;
    }
    int CriteriaDateType() const override { return m_manager.Criteria.DateType(); }
    QDate CriteriaCustomDate() const override { return m_manager.Criteria.CustomDate().date(); }
    // The criteria hold a date-time, so the day goes in as its first moment and comes back through
    // date().
    void SetCriteriaCustomDate(const QDate &value) override { m_manager.Criteria.SetCustomDate(value.startOfDay()); }
    QDateTime CriteriaDateStart() const override { return m_manager.Criteria.DateStart(); }
    QDateTime CriteriaDateStop() const override { return m_manager.Criteria.DateStop(); }
    void SetCriteriaDateRange(const QDateTime &start, const QDateTime &stop) override
    {
        m_manager.Criteria.SetDateStart(start);
        m_manager.Criteria.SetDateStop(stop);
    }
    void ClearCriteria() override { m_manager.Criteria.Clear(); }

private:
    static TReportTemplateInfo InfoOf(const TItemSerializeDb &root)
    {
        return {root.Id(), root.Name(), root.IsDefault(), root.IsChangeable()};
    }

    TManagerReports &m_manager;
};

namespace {

// Null before the first Instance() call and again after FreeManagerReports; a later Instance()
// call then builds a new manager with empty lists.
TManagerReports *g_instance = nullptr;

// The criteria that a template does not store, by the date kind it is saved with: the dates it does not use, and
// the names and keys that come back from the offered fields.
QStringList ExcludedTemplateNames(int dateType)
{
    const QString name = QStringLiteral("Name");
    const QString idField = QStringLiteral("IdField");
    const QString customDate = QStringLiteral("CustomDate");
    const QString dateStart = QStringLiteral("DateStart");
    const QString dateStop = QStringLiteral("DateStop");
    // Kinds 0 and 1 store no dates at all, kind 2 stores only CustomDate, and kind 3 stores only
    // DateStart and DateStop. DateType itself is never in the list, so it is known again on
    // loading.
    switch (dateType) {
    case 0:
    case 1:
        return {customDate, dateStart, dateStop, name, idField};
    case 2:
        return {dateStart, dateStop, name, idField};
    case 3:
        return {customDate, name, idField};
    default:
        return {};
    }
}

const QString DataSetPrefix = QStringLiteral("dsReportWeightings1.COL");

// An invalid date-time is an open bound of the period and prints as three dashes.
QString PeriodText(const QDateTime &value)
{
    return value.isValid() ? THelpFunctions::DateTimeToText(value) : QStringLiteral("---");
}

} // namespace

TManagerReports *TManagerReports::Instance()
{
    if (!g_instance)
        g_instance = new TManagerReports();
    return g_instance;
}

void FreeManagerReports()
{
    delete g_instance;
    g_instance = nullptr;
}

// The two data sources get the addresses of ReportFields and TemplatesEdit. Both lists are
// declared before their sources in the class, so they are built earlier and destroyed later; keep
// that order when moving members.
TManagerReports::TManagerReports()
    : ReportsFolder(THelpFunctions::GetReportsFolder())
    , FieldsDataSource(&ReportFields)
    , TemplatesDataSource(&TemplatesEdit)
    , m_reportsInterface(std::make_unique<TManagerReportsLink>(*this))
    , m_seriesBuilder(std::make_unique<TReportSeriesBuilder>())
{
    // The licence is looked up at each run instead of being stored here, so a report shows the one
    // active at that time.
    LicenceSource = [] { return static_cast<const TLicence *>(TManagerLicence::Instance()->GetActiveLicence()); };
    // The registry gets a raw pointer while the manager keeps ownership, so the destructor has to
    // take it back.
    TSeriesReportBuilder::Register(m_seriesBuilder.get());
}

TManagerReports::~TManagerReports()
{
    // Unregisters only its own builder; one that was registered later by someone else stays in
    // place.
    if (TSeriesReportBuilder::Registered() == m_seriesBuilder.get())
        TSeriesReportBuilder::Register(nullptr);
    DataTable.Close();
}

bool TManagerReports::CheckCriteria(TResultRec &result) const
{
    // An id of 0 means nothing was chosen. The weighing type is checked first, so with both
    // missing only its message appears. The scale is not checked, because 0 there stands for all
    // scales.
    if (Criteria.IdWeightingType() == 0) {
        result.Message = strtxtManagerReports009;
        return false;
    }
    if (Criteria.IdSortField() == 0) {
        result.Message = strtxtManagerReports037;
        return false;
    }
    return true;
}

void TManagerReports::CopyCheckedFields()
{
    // The criteria get their own copies, so they do not depend on the offered fields staying
    // loaded. The order of the offered fields is kept, and with it the positions that ShowReport
    // works out.
    Criteria.ListReportFields.Clear();
    for (int i = 0; i < ReportFields.Count(); ++i) {
        const TReportField *field = ReportFields.At(i);
        if (!field->Checked())
            continue;
        auto *copy = new TReportField();
        copy->Assign(*field);
        Criteria.ListReportFields.Add(copy);
    }
}

void TManagerReports::ShowReport(TResultRec &result)
{
    result = TResultRec();
    // Set on every run, because ExportToExcel switches it off in the same criteria.
    Criteria.FormattedWeights = true;
    if (!CheckCriteria(result))
        return;
    CopyCheckedFields();
    const int count = Criteria.ListReportFields.Count();
    // The 1-based column of each weight; 0 when it is no column.
    int positions[3] = {0, 0, 0};
    const int weightIds[3] = {ReportFieldGross, ReportFieldTare, ReportFieldNet};
    // Finds where each weight stands among the chosen columns, first match only. With date, gross,
    // tare and net ticked, count is 4 and positions becomes {2, 3, 4}; without tare it would hold
    // 0 in the middle.
    for (int i = 0; i < count; ++i)
        for (int w = 0; w < 3; ++w)
            if (Criteria.ListReportFields.At(i)->IdField() == weightIds[w] && positions[w] == 0)
                positions[w] = i + 1;
    // There is one layout per number of columns, from 4 to 15. The check comes before the table is
    // built, so a wrong choice costs no query.
    if (count < 4 || count > 15) {
        result.Message = strtxtManagerReports046;
        return;
    }
    // The count is padded to two digits: 7 columns give rep_weight_07_A4.fr3 and 12 give
    // rep_weight_12_A4.fr3.
    const QString layoutFile =
        QDir(ReportsFolder).filePath(QStringLiteral("rep_weight_%1_A4.fr3").arg(count, 2, 10, QLatin1Char('0')));
    if (!QFileInfo::exists(layoutFile))
        return;

    TReportSums sums;
    // The same call fills the table and the weight totals. A result of 0 ends the run with a
    // message instead of an empty preview.
    if (Service.BuildReportData(Criteria, DataTable, &sums) == 0) {
        DataTable.Close();
        result.Message = strtxtManagerReports010;
        return;
    }

    try {
        TReportLayout layout;
        const TResultRec loaded = layout.LoadFromFile(layoutFile);
        // The reason goes to the log only; the caller gets a result that is not Ok and has no
        // message.
        if (!loaded.Ok) {
            LogException(QStringLiteral("EReportLayout"), loaded.Message, QStringLiteral("TManagerReports"));
            DataTable.Close();
            return;
        }

        // A reference to the member, so the texts stay readable after the run. It is cleared
        // first, or a COL caption from a wider earlier report would remain.
        QHash<QString, QString> &vars = LastVariables;
        vars.clear();
        const TLicence *licence = LicenceSource ? LicenceSource() : nullptr;
        vars.insert(QStringLiteral("licence_name"), licence ? licence->Name() : QString());
        vars.insert(QStringLiteral("licence_address"), licence ? licence->Address() : QString());
        vars.insert(QStringLiteral("licence_phone"), licence ? licence->Phone() : QString());
        vars.insert(QStringLiteral("licence_location"), licence ? licence->Location() : QString());
        vars.insert(QStringLiteral("txt_report_period"), strtxtManagerReports011);
        vars.insert(QStringLiteral("report_period"),
                    FormatMessage(strtxtManagerReports012,
                                  QVariantList{PeriodText(Criteria.GetDateFrom()), PeriodText(Criteria.GetDateTo())}));
        vars.insert(QStringLiteral("txt_report_date"), strtxtManagerReports013);
        vars.insert(QStringLiteral("report_date"), THelpFunctions::DateTimeToText(TClock::Default()->Now()));
        vars.insert(QStringLiteral("txt_report_options"), strtxtManagerReports014);
        vars.insert(QStringLiteral("txt_scale_name"), strtxtManagerReports015);
        vars.insert(QStringLiteral("txt_weighting_type"), strtxtManagerReports016);
        // Scale 0 skips the lookup. No scale, an unknown one and one without a name all print the
        // same general text.
        const TScale *scale = Criteria.IdScale() ? TManagerScales::Instance()->FindScale(Criteria.IdScale()) : nullptr;
        vars.insert(QStringLiteral("scale_name"),
                    scale && !scale->Name().isEmpty() ? scale->Name() : strtxtManagerReports017);
        TManagerWeightingTypes::Instance()->GetWeightingTypes();
        const QString typeName = TManagerWeightingTypes::Instance()->GetWeightingTypeName(Criteria.IdWeightingType());
        vars.insert(QStringLiteral("weighting_type"), typeName.isEmpty() ? strtxtManagerReports018 : typeName);
        vars.insert(QStringLiteral("txt_sorting"), strtxtManagerReports019);
        // The choices of this run's ticked fields: a list left from an earlier run (a template that ticked other
        // fields) would not know the field this run sorts by.
        GetSortFieldChoices();
        vars.insert(QStringLiteral("sorting"), GetSortDescription());

        // COLn: the visible columns in order, their captions as variables and their cells through the data set.
        QList<int> aliases;
        // aliases maps the layout's column numbers to table columns, counting visible ones only.
        // If column 0 is hidden and 1 and 2 are visible, it holds {1, 2}, and COL1 gets the
        // caption of table column 1. The append comes before the size is read, so numbering starts
        // at 1.
        const QList<TReportTable::TColumn> &columns = DataTable.Columns();
        for (int c = 0; c < columns.size(); ++c) {
            if (!columns.at(c).Visible)
                continue;
            aliases.append(c);
            vars.insert(QStringLiteral("COL") + QString::number(aliases.size()), columns.at(c).Caption);
        }

        const QString prefixes[3] = {strtxtManagerReports043, strtxtManagerReports044, strtxtManagerReports045};
        const double totals[3] = {sums.Gross, sums.Tare, sums.Net};
        const QString memos[3] = {QStringLiteral("memoSumGross"), QStringLiteral("memoSumTare"),
                                  QStringLiteral("memoSumNet")};
        // A total is shown only when its weight is a column of the report; otherwise its memo is
        // hidden. A layout without such a memo is accepted. The decimals come from the sums, to
        // match the data.
        for (int w = 0; w < 3; ++w) {
            TReportObject *memo = layout.FindObject(memos[w]);
            if (!memo)
                continue;
            if (positions[w] == 0)
                memo->Visible = false;
            else
                memo->SetText(prefixes[w] + THelpFunctions::FloatToText(totals[w], sums.Decimals));
        }
        const bool anyWeight = positions[0] || positions[1] || positions[2];
        vars.insert(QStringLiteral("txt_sum"), anyWeight ? strtxtManagerReports025 : QString());
        vars.insert(QStringLiteral("txt_page"), strtxtManagerReports026);
        vars.insert(QStringLiteral("txt_from_pages"), strtxtManagerReports027);
        vars.insert(QStringLiteral("footer_trademark"), QStringLiteral("  Kadmerix"));

        // Tells the band how many times to repeat; it has to be set before Prepare runs.
        if (TReportBand *master = layout.FindBand(QStringLiteral("MasterDataWeightings")))
            master->RowCount = DataTable.RowCount();

        TReportRenderer renderer(layout);
        // The renderer asks here for every value by name. The function refers to aliases, vars and
        // DataTable, so these must stay alive and the table open until the rendering is done.
        renderer.SetValueFunc([this, &aliases, &vars](const QString &name, const TReportBand &, int row) -> QVariant {
            // For dsReportWeightings1.COL3, n is 3 and the cell comes from table column
            // aliases[2]. A suffix that is no number converts to 0 and gives an empty value, as
            // does a number past the last visible column or a negative row.
            if (name.startsWith(DataSetPrefix)) {
                const int n = name.mid(DataSetPrefix.size()).toInt();
                if (n < 1 || n > aliases.size() || row < 0)
                    return {};
                return ReportCellText(DataTable.Value(row, aliases.at(n - 1)));
            }
            // A name that was never set gives an empty text.
            return vars.value(name);
        });
        const TResultRec prepared = renderer.Prepare();
        if (!prepared.Ok) {
            LogException(QStringLiteral("EReportLayout"), prepared.Message, QStringLiteral("TManagerReports"));
        } else {
            result.Ok = true;
            Output.ShowPreview(renderer);
        }
    } catch (const std::exception &error) {
        LogException(QStringLiteral("Exception"), QString::fromLocal8Bit(error.what()),
                     QStringLiteral("TManagerReports"));
    }
    // Reached after a preview, a failed Prepare and a caught exception alike; the earlier returns
    // close the table themselves.
    DataTable.Close();
}

void TManagerReports::ExportToExcel(TResultRec &result)
{
    result = TResultRec();
    // Switched off here because ShowReport leaves it on in the shared criteria. An export has no
    // layout, so the limit of 4 to 15 columns does not apply.
    Criteria.FormattedWeights = false;
    if (!CheckCriteria(result))
        return;
    CopyCheckedFields();
    // The data is built before the file is asked for, so nobody picks a name for an export without
    // rows.
    if (Service.BuildReportData(Criteria, DataTable) == 0) {
        result.Message = strtxtManagerReports010;
        DataTable.Close();
        return;
    }
    const QStringList filters = {QStringLiteral("Excel files (*.xls)"), QStringLiteral("HTML files (*.html *.htm)"),
                                 QStringLiteral("RTF files (*.rtf)")};
    const QString proposed =
        strtxtFormReportCreator003 + TClock::Default()->Now().date().toString(QStringLiteral("yyyy-MM-dd"));
    // A name ending in .xlsx is written as XLSX, although the dialog offers no such type.
    const QString path = SaveFileChooser
                             ? SaveFileChooser(strtxtManagerReports049, filters, proposed, {QStringLiteral("xlsx")})
                             : QString();
    // Cancelling, or having no chooser installed, ends the run without a message and with a result
    // that is not Ok.
    if (path.isEmpty()) {
        DataTable.Close();
        return;
    }
    const TResultRec written = WriteReportFile(path, ReportFormatOfFile(path), DataTable, strtxtManagerReports047);
    if (written.Ok)
        result.Ok = true;
    else
        result.Message = written.Message;
    DataTable.Close();
}

void TManagerReports::LoadReportFields()
{
    // The data source shows ReportFields directly, so the list is refilled inside its reset. The
    // weighing type is read from the criteria at this moment and must be set beforehand.
    FieldsDataSource.ResetWith([this] {
        TServiceReports::FillReportFields(Criteria.IdWeightingType(), 0, false, ReportFields, AttributeTypes);
    });
}

TDataSourceReportFields *TManagerReports::GetFieldsDataSource()
{
    // Resets the source's own flag only; the flags of the single fields are handled by
    // AreFieldsModified and ClearFieldsModified.
    FieldsDataSource.SetModified(false);
    return &FieldsDataSource;
}

bool TManagerReports::AreFieldsModified() const
{
    for (int i = 0; i < ReportFields.Count(); ++i)
        if (ReportFields.At(i)->IsModified())
            return true;
    return false;
}

void TManagerReports::ClearFieldsModified()
{
    for (int i = 0; i < ReportFields.Count(); ++i)
        ReportFields.At(i)->SetIsModified(false);
}

void TManagerReports::SetFieldFilterValue(int row, int idValue, const QString &text)
{
    FieldsDataSource.SetFilterValue(row, idValue, text);
    FieldsDataSource.DataChanged();
}

TObjectList<TItemDBBase> &TManagerReports::GetSortFieldChoices()
{
    // Rebuilds the shared list on every call, so pointers to earlier choices do not outlast the
    // next one.
    SortFieldChoices.Clear();
    for (int i = 0; i < ReportFields.Count(); ++i) {
        const TReportField *field = ReportFields.At(i);
        if (!field->Checked())
            continue;
        auto *choice = new TItemDBBase();
        // Copies the base part only. The id is replaced afterwards by IdField, since that is what
        // IdSortField holds and GetSortDescription compares. The modified flag is cleared last,
        // after the calls that could set it.
        choice->TItemDBBase::Assign(*field);
        choice->SetId(field->IdField());
        choice->SetIsModified(false);
        SortFieldChoices.Add(choice);
    }
    return SortFieldChoices;
}

QString TManagerReports::GetSortDescription()
{
    // Searches the list as it stands and does not rebuild it, so GetSortFieldChoices has to run
    // first. The text is empty when the sort field is not among the ticked ones.
    for (int i = 0; i < SortFieldChoices.Count(); ++i) {
        const TItemDBBase *choice = SortFieldChoices.At(i);
        if (choice->Id() == Criteria.IdSortField())
            return FormatMessage(Criteria.SortDescending() ? strtxtManagerReports035 : strtxtManagerReports036,
                                 QVariantList{choice->Name()});
    }
    return {};
}

void TManagerReports::ClearReportLists()
{
    SortFieldChoices.Clear();
    FieldsDataSource.ResetWith([this] { ReportFields.Clear(); });
    AttributeTypes.Clear();
    // Cleared separately, because Clear() on the criteria keeps this list.
    Criteria.ListReportFields.Clear();
}

// ---- Templates -----------------------------------------------------------------------------------------------------

QStringList TManagerReports::TemplateKeys() const
{
    QStringList keys;
    for (const TReportField *field : ReportFields) {
        // The key ties a stored row to its offered field, as Name and IdField are not stored; the
        // built-in date field has the key "-2".
        const QString key = QString::number(field->IdField());
        if (!keys.contains(key))
            keys.append(key);
    }
    return keys;
}

void TManagerReports::SaveAsTemplate(const QString &name, bool isDefault, bool isChangeable, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (TAccessCheck::RightLevel(RightReports) <= AccessViewLevel) {
        // Code -1 stands for no row, unlike the template list methods, which put a row index
        // there.
        result.Code = -1;
        result.Message = strtxtManagerAccessGroup006;
        return;
    }
    // Wraps all offered fields, ticked or not, so the template also remembers which ones were off.
    const TSerializeList list(ReportFields, ReportFieldListClassName);
    SerializeService.SaveObject(name, isDefault, isChangeable, ReportTemplateItemType, &Criteria, TemplateKeys(), &list,
                                ExcludedTemplateNames(Criteria.DateType()), result);
    if (result.Ok)
        TemplatesNeedReload = true;
}

TObjectList<TItemSerializeDb> &TManagerReports::GetTemplates()
{
    // Without a connection nothing can be read; the templates are read once one is open.
    const TConnectionFb *connection = TConnectionFb::AccessInstance(TConnectionFb::RequestGet);
    // While no connection is open the mark stays set and the present list is returned, so a later
    // call tries again.
    if (TemplatesNeedReload && connection && connection->IsOpen()) {
        SerializeService.SelectNodes(ReportTemplateItemType, 0, Templates);
        TemplatesNeedReload = false;
    }
    return Templates;
}

TItemSerializeDb *TManagerReports::FindTemplate(int templateId)
{
    // The returned pointer belongs to Templates; do not delete it.
    for (TItemSerializeDb *root : GetTemplates())
        if (root->Id() == templateId)
            return root;
    return nullptr;
}

void TManagerReports::ApplyTemplateCriteria(int templateId)
{
    // No list is passed, so only the criteria change; the offered fields are left to
    // ApplyTemplateFields.
    SerializeService.LoadObject(ReportTemplateItemType, templateId, &Criteria, {}, nullptr);
}

void TManagerReports::ApplyTemplateFields(int templateId)
{
    const TSerializeList list(ReportFields, ReportFieldListClassName);
    // No object is passed, so the criteria stay as they are. The keys come from the fields offered
    // now, which is why LoadReportFields must have run for the template's weighing type.
    SerializeService.LoadObject(ReportTemplateItemType, templateId, nullptr, TemplateKeys(), &list);
    RefreshFilterTexts();
    FieldsDataSource.DataChanged();
}

void TManagerReports::RefreshFilterTexts()
{
    // The stored text may be older than the entry it names, so it is looked up again by id. Fields
    // without a filter are skipped. When the entry is not found, or the data type is neither of
    // the two, the stored text remains.
    for (TReportField *field : ReportFields) {
        if (field->IdValue() < 1)
            continue;
        QString name;
        bool found = false;
        if (field->IdDictDataType() == SearcherDataTypeDictionaryItem) {
            TObjectList<TDictionaryItem> items;
            TManagerDictionaries::Instance()->GetDictionaryItems(items, field->IdKind());
            for (const TDictionaryItem *item : items)
                if (item->Id() == field->IdValue()) {
                    // The name is copied out, because the list of items ends with this block.
                    name = item->Name();
                    found = true;
                    break;
                }
        } else if (field->IdDictDataType() == SearcherDataTypeElement) {
            TObjectList<TElement> elements;
            TManagerElements::Instance()->GetElements(field->IdKind(), elements);
            for (const TElement *element : elements)
                if (element->Id() == field->IdValue()) {
                    name = element->Name();
                    found = true;
                    break;
                }
        }
        if (found)
            field->SetValueStr(name);
    }
}

TDataSourceReportTemplates *TManagerReports::GetTemplatesDataSource()
{
    // The order matters: the saved roots are read first, then copied, and the modified flag is
    // cleared last. Each call rebuilds the copy, so edits not yet saved are lost.
    GetTemplates();
    CopyTemplatesToEdit();
    TemplatesDataSource.SetModified(false);
    return &TemplatesDataSource;
}

void TManagerReports::CopyTemplatesToEdit()
{
    TemplatesDataSource.ResetWith([this] {
        TemplatesEdit.Clear();
        for (const TItemSerializeDb *root : Templates) {
            auto *copy = new TItemSerializeDb();
            copy->Assign(*root);
            // A fresh copy must count as unchanged, since saving and its checks go by this flag.
            copy->SetIsModified(false);
            TemplatesEdit.Add(copy);
        }
    });
}

void TManagerReports::ClearTemplatesEditCopy()
{
    TemplatesDataSource.ResetWith([this] { TemplatesEdit.Clear(); });
}

void TManagerReports::DeleteTemplate(int row, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (row < 0 || row >= TemplatesEdit.Count()) {
        result.Message = strtxtDeleteMessage001;
        return;
    }
    // The right depends on the template's author, so it is checked per row. On refusal Code names
    // the row, for the grid to point at.
    if (!TAccessCheck::CanModifyRecord(TemplatesEdit.At(row)->IdAuthor(), RightReports)) {
        result.Code = row;
        result.Message = strtxtManagerAccessGroup004;
        return;
    }
    // Only the working copy changes here; the database follows when SaveTemplates runs.
    TemplatesDataSource.DeleteRecord(row);
    result.Ok = true;
}

void TManagerReports::ValidateTemplates(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    result.Ok = true;
    for (int i = 0; i < TemplatesEdit.Count(); ++i) {
        const TItemSerializeDb *root = TemplatesEdit.At(i);
        // Deleted and unchanged rows may keep a blank name, as only edited ones are judged. A name
        // of spaces alone counts as blank.
        if (root->NodeIsDeleted() || !root->IsModified() || !root->Name().trimmed().isEmpty())
            continue;
        result.Ok = false;
        result.Code = i;
        result.Message = strtxtManagerReports048;
        return;
    }
}

void TManagerReports::SaveTemplates(TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (!TemplatesDataSource.Modified()) {
        result.Ok = true;
        return;
    }
    // Also sets the result anew, with Ok true when all names pass; the loop below only has to turn
    // it off.
    ValidateTemplates(result);
    if (!result.Ok)
        return;
    // Nothing is written when any change is one the user may not make.
    for (int i = 0; i < TemplatesEdit.Count(); ++i) {
        const TItemSerializeDb *root = TemplatesEdit.At(i);
        if (root->IsModified() && !TAccessCheck::CanModifyRecord(root->IdAuthor(), RightReports)) {
            result.Ok = false;
            result.Code = i;
            result.Message = strtxtManagerAccessGroup006;
            return;
        }
    }
    // Reached only when every name and every right has passed; from here on the result is the one
    // of the write itself.
    SerializeService.SaveNodes(TemplatesEdit, result);
}
