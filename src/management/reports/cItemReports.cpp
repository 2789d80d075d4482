/*
 * Holds the input of a report: the fields offered with their filter values, the period, the scale,
 * the weighing type and the sorting. Clear sets the defaults and PrepareForSeries replaces them
 * with those of a series report. GetDateFrom, GetDateTo and GetSortSpec then derive the period and
 * the sort order from that state each time they are called.
 */
#include "cItemReports.h"

#include "uClock.h"

// An attribute type id of 5 gives "field_15". GetSortSpec builds its column names here, so names
// made elsewhere for the same columns have to match this form.
QString ReportColumnName(int idAttributeType)
{
    return QStringLiteral("field_") + QString::number(idAttributeType + 10);
}

// ---------------------------------------------------------------------------------------------------------------
// TReportField

TReportField::TReportField(QObject *parent)
    : TWeightingAttribType(parent)
{}

TReportField::~TReportField() = default;

void TReportField::Assign(const TReportField &source)
{
    // The base part is copied first, then the members directly. Going round the setters means that
    // copying these four does not itself mark the field modified.
    TWeightingAttribType::Assign(source);
    m_idField = source.m_idField;
    m_checked = source.m_checked;
    m_valueStr = source.m_valueStr;
    m_idValue = source.m_idValue;
}

void TReportField::SetIdField(int value)
{
    // Setting the value it already has leaves the modified mark untouched; the other setters of
    // this class work the same way.
    if (m_idField != value) {
        m_idField = value;
        SetIsModified(true);
    }
}

void TReportField::SetChecked(bool value)
{
    if (m_checked != value) {
        m_checked = value;
        SetIsModified(true);
    }
}

void TReportField::SetValueStr(const QString &value)
{
    if (m_valueStr != value) {
        m_valueStr = value;
        SetIsModified(true);
    }
}

void TReportField::SetIdValue(int value)
{
    if (m_idValue != value) {
        m_idValue = value;
        SetIsModified(true);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// TInputForReport

TInputForReport::TInputForReport(QObject *parent)
    : TBaseControlBind(parent)
{
    Clear();
}

TInputForReport::~TInputForReport() = default;

// Members are written directly, so resetting the weighing type does not raise
// WeightingTypeChanged. ListReportFields is not emptied.
void TInputForReport::Clear()
{
    m_dateStart = QDateTime();
    m_dateStop = QDateTime();
    m_idScale = 0;
    m_idWeightingType = 0;
    m_idSortField = 0;
    m_sortAscending = true;
    WeightingTypeChanged = false;
    FormattedWeights = false;
    m_dateType = 0;
    m_customDate = DayStart(TClock::Default()->Now().date());
    SeriesMode = false;
    SeriesIds.clear();
}

void TInputForReport::PrepareForSeries(int idWeightingType, const QList<int> &seriesIds)
{
    m_dateStart = QDateTime();
    m_dateStop = QDateTime();
    m_idScale = 0;
    m_idWeightingType = idWeightingType;
    // Type 3 makes GetDateFrom and GetDateTo return the two dates just emptied, so the series
    // report has no date limits. The series ids select the records instead.
    m_dateType = 3;
    FormattedWeights = false;
    m_sortAscending = true;
    m_idSortField = ReportFieldDate;
    SeriesMode = true;
    SeriesIds = seriesIds;
}

void TInputForReport::SetIdWeightingType(int value)
{
    if (m_idWeightingType != value) {
        m_idWeightingType = value;
        WeightingTypeChanged = true;
    }
}

void TInputForReport::SetCustomDate(const QDateTime &value)
{
    // The time is cut off, so 14:30 becomes 00:00 of the same day. An invalid value is kept as an
    // invalid one.
    const QDateTime day = value.isValid() ? DayStart(value.date()) : QDateTime();
    if (day != m_customDate)
        m_customDate = day;
}

QDateTime TInputForReport::DayStart(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}

// A day ends at 23:59:59 and 99 ms: stored dates of the last second of a day that carry more milliseconds fall
// outside the period, as they always have.
QDateTime TInputForReport::DayEnd(const QDate &date)
{
    return QDateTime(date, QTime(23, 59, 59, 99));
}

// Shares its date types with GetDateTo, and the two switches must stay in step. On 15 February
// 2024, type 1 runs from 1 February 00:00 to the end of 29 February. Type 3 returns the stored
// dates without rounding them to whole days.
QDateTime TInputForReport::GetDateFrom() const
{
    const QDate today = TClock::Default()->Now().date();
    switch (m_dateType) {
    case 0:
        return DayStart(today);
    case 1:
        return DayStart(QDate(today.year(), today.month(), 1));
    case 2:
        return m_customDate.isValid() ? DayStart(m_customDate.date()) : QDateTime();
    case 3:
        return m_dateStart;
    default:
        return QDateTime();
    }
}

QDateTime TInputForReport::GetDateTo() const
{
    const QDate today = TClock::Default()->Now().date();
    switch (m_dateType) {
    case 0:
        return DayEnd(today);
    case 1:
        return DayEnd(QDate(today.year(), today.month(), today.daysInMonth()));
    case 2:
        return m_customDate.isValid() ? DayEnd(m_customDate.date()) : QDateTime();
    case 3:
        return m_dateStop;
    default:
        return QDateTime();
    }
}

// In series mode the series column always sorts first, ascending, and the chosen field follows, as
// in "field_12:AN;field_15:DN" for attribute types 2 and 5 with a descending sort.
QString TInputForReport::GetSortSpec() const
{
    QString spec;
    if (SeriesMode)
        spec = ReportColumnName(ReportFieldSeries) + QStringLiteral(":AN;");
    const QString options = m_sortAscending ? QStringLiteral(":AN") : QStringLiteral(":DN");
    if (m_idSortField == ReportFieldWeightNbr) {
        spec += ReportKeyColumn + options + QLatin1Char(';');
        return spec;
    }
    for (int i = 0; i < ListReportFields.Count(); ++i) {
        const TReportField *field = ListReportFields.At(i);
        // The field is found by its IdField, but the column is named after its attribute type. If
        // none matches, only the series part remains, or an empty text outside series mode.
        if (field->IdField() == m_idSortField) {
            spec += ReportColumnName(field->IdAttributeType()) + options;
            break;
        }
    }
    return spec;
}

// The list holds plain pointers to the fields and owns none of them, so it must not be used after
// ListReportFields has released them.
QObjectList TInputForReport::ListReportFieldObjects() const
{
    QObjectList list;
    for (int i = 0; i < ListReportFields.Count(); ++i)
        list.append(ListReportFields.At(i));
    return list;
}
