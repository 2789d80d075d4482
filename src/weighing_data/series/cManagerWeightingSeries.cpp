/*
 * Supplies the data for series reports and charts, and the next series name. Reports and charts
 * both come from the registered report builder: a report fills the shared ReportTable, which stays
 * open until it is closed or reloaded, whereas chart points are read from a temporary table and
 * sorted into the chart's lines. Series names and weighings come from the service, and the choices
 * for the X axis from the weighing type's attributes.
 */
#include "cManagerWeightingSeries.h"

#include "cItemWeighingSeries.h"
#include "cItemWeighingSeriesChart.h"
#include "cItemWeightingType.h"
#include "cManagerSettings.h"
#include "cManagerWeightingTypes.h"
#include "cServiceWeightingSeries.h"
#include "uExceptionLog.h"
#include "uMessageKeys.h"
#include "uReportTable.h"
#include "uSeriesReportBuilder.h"

#include <QDateTime>

#include <utility>

namespace {

TManagerWeightingSeries *g_instance = nullptr;

// The fixed choices are negative, so they cannot collide with attribute type ids, which are above
// 0. The field numbers below are turned into column names by TReportTable::FieldName.
constexpr int ChoiceNextNumber = -1;
constexpr int ChoiceWeighingDate = -2;
constexpr int FieldSeriesName = -8;
constexpr int FieldNetWeight = -3;

// The registered builder; its absence is logged.
TSeriesReportBuilder *Builder()
{
    // Callers must test for null and then go without the report.
    TSeriesReportBuilder *builder = TSeriesReportBuilder::Registered();
    if (!builder)
        LogException(QStringLiteral("ENoReportBuilder"),
                     QStringLiteral("No series report builder is registered: the series report stays empty"),
                     QStringLiteral("TManagerWeightingSeries"));
    return builder;
}

// A cell as a number: a date and time as its day number.
double NumberOf(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return TManagerWeightingSeries::DayNumber(value.toDateTime());
    if (value.metaType().id() == QMetaType::QDate)
        return TManagerWeightingSeries::DayNumber(value.toDate().startOfDay());
    // Text that is not a number, and an empty cell, count as 0.
    return value.toDouble();
}

} // namespace

TManagerWeightingSeries *TManagerWeightingSeries::Instance()
{
    if (!g_instance)
        g_instance = new TManagerWeightingSeries();
    return g_instance;
}

void FreeManagerWeightingSeries()
{
    delete std::exchange(g_instance, nullptr);
}

TManagerWeightingSeries::TManagerWeightingSeries()
    : ReportTable(new TReportTable())
    , Service(new TServiceSeries())
{}

TManagerWeightingSeries::~TManagerWeightingSeries()
{
    // The table is closed while it still exists.
    CloseReportData();
    delete ReportTable;
    delete Service;
}

double TManagerWeightingSeries::DayNumber(const QDateTime &value)
{
    // An invalid date gives 0, the same number as 1899-12-30 at midnight.
    if (!value.isValid())
        return 0;
    // Whole days by the calendar, so that a change of the clock in between does not shift the day.
    const qint64 days = QDate(1899, 12, 30).daysTo(value.date());
    // The time becomes a fraction of 86400000 milliseconds. 1900-01-01 06:00 is 2 days after the
    // base date plus 21600000 / 86400000, which gives 2.25.
    const double fraction = value.time().msecsSinceStartOfDay() / 86400000.0;
    return double(days) + fraction;
}

void TManagerWeightingSeries::GetNextSeriesName(QString &name, TResultRec &result, int requester)
{
    Service->GetNextSeriesName(TManagerSettings::Instance()->Settings->IdSeriesFormatNum(), name, result, requester);
}

int TManagerWeightingSeries::GetFirstSeriesWeighingId(int seriesId)
{
    TObjectList<TItemWeighingSeries> weighings;
    Service->LoadSeriesWeightings(0, seriesId, true, weighings);
    // A series without weighings gives 0.
    return weighings.IsEmpty() ? 0 : weighings.First()->Id();
}

void TManagerWeightingSeries::GetChartValueChoices(int weighingTypeId, TObjectList<TItemDBBase> &list)
{
    list.Clear();
    auto add = [&list](int id, const QString &name) {
        auto *item = new TItemDBBase();
        item->SetId(id);
        item->SetName(name);
        list.Add(item);
    };
    // The two fixed choices come first, so they are offered even when the type has no numeric
    // attribute.
    add(ChoiceNextNumber, strtxtManagerWeightingSeries002);
    add(ChoiceWeighingDate, strtxtManagerWeightingSeries003);
    TObjectList<TWeightingAttribType> attributes;
    TManagerWeightingTypes::Instance()->GetWeightingTypeAttributes(weighingTypeId, attributes);
    for (const TWeightingAttribType *attribute : attributes) {
        const int dataType = attribute->IdDictDataType();
        // Only the codes edited as an integer or a float qualify, since the X axis needs a number.
        if (dataType == 11 || dataType == 12)
            add(attribute->IdAttributeType(), attribute->Name());
    }
}

void TManagerWeightingSeries::LoadSeriesReportData(int weighingTypeId, const TObjectList<TItemDBBase> &series)
{
    // Closing comes first, so that without a builder the previous report does not remain on show.
    ReportTable->Close();
    if (TSeriesReportBuilder *builder = Builder())
        builder->BuildSeriesReport(weighingTypeId, series, 0, *ReportTable);
}

void TManagerWeightingSeries::LoadChartPoints(TWeighingSeriesForChart &chart)
{
    // Choice 0 means nothing to plot, so the lines keep the points they have.
    if (chart.IdValueChoice == 0)
        return;
    TSeriesReportBuilder *builder = Builder();
    if (!builder)
        return;
    // The builder takes plain items, so each line's id and name are copied into one.
    TObjectList<TItemDBBase> series;
    for (const TWeighingChartSeries *line : chart.Series) {
        auto *item = new TItemDBBase();
        item->SetId(line->Id);
        item->SetName(line->Name);
        series.Add(item);
    }
    // A table of its own keeps a report that is open in ReportTable untouched.
    TReportTable table;
    builder->BuildSeriesReport(chart.IdWeightingType, series, chart.IdValueChoice, table);
    const int nameColumn = table.ColumnIndex(TReportTable::FieldName(FieldSeriesName));
    const int netColumn = table.ColumnIndex(TReportTable::FieldName(FieldNetWeight));
    // For the running number this column is not read; the other choices take X from it.
    const int xColumn = table.ColumnIndex(TReportTable::FieldName(chart.IdValueChoice));
    for (int row = 0; row < table.RowCount(); ++row) {
        const QString name = table.Value(row, nameColumn).toString();
        TWeighingChartSeries *line = nullptr;
        for (TWeighingChartSeries *candidate : chart.Series) {
            // Rows are matched by series name and not by id, with upper and lower case distinct.
            // If two lines share a name, the first gets all the points; a row whose name fits no
            // line is skipped.
            if (candidate->Name == name) {
                line = candidate;
                break;
            }
        }
        if (!line)
            continue;
        // The running number is counted for each line separately, so a line's third row gets X = 3
        // even when rows of other series lie between. Points are appended: a line that already
        // holds 5 would go on with 6, so lines must arrive empty for the count to begin at 1.
        const double x = chart.IdValueChoice == ChoiceNextNumber ? double(line->Values.Count() + 1)
                                                                 : NumberOf(table.Value(row, xColumn));
        const double y = NumberOf(table.Value(row, netColumn));
        line->Values.Add(new TWeighingSeriesValue(x, y));
    }
}

void TManagerWeightingSeries::CloseReportData()
{
    // Closing twice does no harm, as a table that is not open is left alone.
    if (ReportTable->IsOpen())
        ReportTable->Close();
}
