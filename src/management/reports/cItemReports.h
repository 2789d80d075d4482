#pragma once

#include "cItemWeightingType.h"
#include "uControlBind.h"
#include "uObjectList.h"

#include <QDateTime>
#include <QList>
#include <QObjectList>

// Built-in report fields: the negative ids that stand for the columns every weighing has.
inline constexpr int ReportFieldWeightNbr = -7;
inline constexpr int ReportFieldSeries = -8;
inline constexpr int ReportFieldScaleName = -6;
inline constexpr int ReportFieldDate = -2;
inline constexpr int ReportFieldGross = -5;
inline constexpr int ReportFieldTare = -4;
inline constexpr int ReportFieldNet = -3;

// The report table's column of a field: "field_" and the attribute type id plus 10 (built-in fields give field_2 to
// field_8).
QString ReportColumnName(int idAttributeType);
inline const QString ReportKeyColumn = QStringLiteral("id_weighing");

// One column a report can offer: a weighing attribute or a built-in field, whether it is chosen, and a filter on a
// dictionary item or element. Templates store IdAttributeType, IdWeightingType, HasTare, Checked, ValueStr and
// IdValue; the name and the key IdField come back from the offered field.
class TReportField : public TWeightingAttribType
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName STORED false)
    Q_PROPERTY(int IdField READ IdField WRITE SetIdField STORED false)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(QString ValueStr READ ValueStr WRITE SetValueStr)
    Q_PROPERTY(int IdValue READ IdValue WRITE SetIdValue)
public:
    explicit TReportField(QObject *parent = nullptr);
    ~TReportField() override;

    // The weighing attribute part first, then the four report fields.
    void Assign(const TReportField &source);

    int IdField() const { return m_idField; }
    void SetIdField(int value);
    bool Checked() const { return m_checked; }
    void SetChecked(bool value);
    // The filter's display text (data types 16 and 21) and the chosen entry's id; an id below 1 filters nothing.
    QString ValueStr() const { return m_valueStr; }
    void SetValueStr(const QString &value);
    int IdValue() const { return m_idValue; }
    void SetIdValue(int value);

    bool IsWeight() const
    {
        return m_idField == ReportFieldGross || m_idField == ReportFieldTare || m_idField == ReportFieldNet;
    }
    bool HasFilter() const { return DataTypeHasKind(IdDictDataType()) && m_idValue >= 1; }

private:
    int m_idField = 0;
    bool m_checked = false;
    QString m_valueStr;
    int m_idValue = 0;
};

// The criteria of a report: which weighings (a period, a scale and a weighing type, or a set of weighing series),
// which columns, and the sort. Windows bind to the published properties; templates store them by name.
class TInputForReport : public TBaseControlBind
{
    Q_OBJECT
    Q_PROPERTY(QDateTime DateStart READ DateStart WRITE SetDateStart)
    Q_PROPERTY(QDateTime DateStop READ DateStop WRITE SetDateStop)
    Q_PROPERTY(int IdScale READ IdScale WRITE SetIdScale)
    Q_PROPERTY(int IdWeightingType READ IdWeightingType WRITE SetIdWeightingType)
    Q_PROPERTY(int IdSortField READ IdSortField WRITE SetIdSortField)
    Q_PROPERTY(bool SortAscending READ SortAscending WRITE SetSortAscending)
    Q_PROPERTY(bool SortDescending READ SortDescending WRITE SetSortDescending)
    Q_PROPERTY(QObjectList ListReportFields READ ListReportFieldObjects STORED false)
    Q_PROPERTY(int DateType READ DateType WRITE SetDateType)
    Q_PROPERTY(QDateTime CustomDate READ CustomDate WRITE SetCustomDate)
public:
    explicit TInputForReport(QObject *parent = nullptr);
    ~TInputForReport() override;

    // Everything back to a report of today, all scales, no weighing type, no sort field; ListReportFields stays.
    void Clear();
    // A report over weighing series: every weighing of the series, sorted by series and weighing date.
    void PrepareForSeries(int idWeightingType, const QList<int> &seriesIds);

    // The period; a null date-time is an open bound.
    QDateTime GetDateFrom() const;
    QDateTime GetDateTo() const;
    // The report table's sort as "column:options" entries (A ascending, D descending, N ignoring case).
    QString GetSortSpec() const;

    QDateTime DateStart() const { return m_dateStart; }
    void SetDateStart(const QDateTime &value) { m_dateStart = value; }
    QDateTime DateStop() const { return m_dateStop; }
    void SetDateStop(const QDateTime &value) { m_dateStop = value; }
    int IdScale() const { return m_idScale; }
    void SetIdScale(int value) { m_idScale = value; }
    int IdWeightingType() const { return m_idWeightingType; }
    // Raises WeightingTypeChanged on a real change.
    void SetIdWeightingType(int value);
    int IdSortField() const { return m_idSortField; }
    void SetIdSortField(int value) { m_idSortField = value; }
    bool SortAscending() const { return m_sortAscending; }
    void SetSortAscending(bool value) { m_sortAscending = value; }
    bool SortDescending() const { return !m_sortAscending; }
    void SetSortDescending(bool value) { m_sortAscending = !value; }
    int DateType() const { return m_dateType; }
    void SetDateType(int value) { m_dateType = value; }
    QDateTime CustomDate() const { return m_customDate; }
    // Keeps the date only, and only when it differs.
    void SetCustomDate(const QDateTime &value);

    TObjectList<TReportField> ListReportFields;
    bool WeightingTypeChanged = false;
    bool FormattedWeights = false;
    bool SeriesMode = false;
    QList<int> SeriesIds;

private:
    QObjectList ListReportFieldObjects() const;
    static QDateTime DayStart(const QDate &date);
    static QDateTime DayEnd(const QDate &date);

    QDateTime m_dateStart;
    QDateTime m_dateStop;
    int m_idScale = 0;
    int m_idWeightingType = 0;
    int m_idSortField = 0;
    bool m_sortAscending = true;
    int m_dateType = 0;
    QDateTime m_customDate;
};
