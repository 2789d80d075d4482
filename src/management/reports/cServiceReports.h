#pragma once

#include "cItemReports.h"

#include <QObject>

class TAttributeType;
class TReportTable;

// The weights of a report's rows added up as they were read, and the most decimal places among the rows' scales
// (-1 when no row's scale is known).
struct TReportSums
{
    double Gross = 0.0;
    double Tare = 0.0;
    double Net = 0.0;
    int Decimals = -1;
};

// Builds what a report shows: the offered fields of a weighing type, and the report table of one set of criteria.
// Holds no state; the table belongs to the caller.
class TServiceReports : public QObject
{
    Q_OBJECT
public:
    explicit TServiceReports(QObject *parent = nullptr);
    ~TServiceReports() override;

    // Empties the report fields and fills them with the built-in fields that the filter and the series flag allow,
    // then the weighing type's attributes (all with filter 0, else the one whose attribute type id is the filter);
    // a description of each built-in field is appended to attributeTypes, which is not emptied.
    static void FillReportFields(int idWeightingType, int attributeFilter, bool includeSeries,
                                 TObjectList<TReportField> &reportFields, TObjectList<TAttributeType> &attributeTypes);

    // Rebuilds the table for the criteria: id_weighing (hidden), then one column per field of ListReportFields,
    // one row per weighing that passes the field filters, in the criteria's sort. The number of rows; 0 when
    // nothing was found, without a connection or after an error (logged), the columns defined all the same.
    int BuildReportData(const TInputForReport &criteria, TReportTable &table, TReportSums *sums = nullptr);
    // The same table read row per value from REPORT_WEIGHTINGS_LIST_3 and pivoted here: the slower reference the
    // set-oriented read is checked against.
    int BuildReportDataByValues(const TInputForReport &criteria, TReportTable &table);
};
