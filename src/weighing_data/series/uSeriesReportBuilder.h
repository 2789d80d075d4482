#pragma once

#include "uObjectList.h"

class TItemDBBase;
class TReportTable;

// Builds the report of weighings in series mode: the weighings of the given series of one weighing type, one row
// each, into a report table. The report machinery sits in a library above this one and registers its builder at
// start-up; the weighing series manager asks the registered one. With none registered nothing is built.
class TSeriesReportBuilder
{
public:
    virtual ~TSeriesReportBuilder();

    // Opens the table afresh and fills it with the weighings of the series (one item per series: its Id and Name)
    // of the weighing type. The columns always hold the series name (field_2), the weighing date (field_8, a date
    // and time) and the net weight (field_7). attributeFilter 0 adds every attribute of the weighing type; any other
    // value adds only the attribute type of that id (none for a negative id). A failure leaves the table closed or
    // empty and is logged by the builder.
    virtual void BuildSeriesReport(int weighingTypeId, const TObjectList<TItemDBBase> &series, int attributeFilter,
                                   TReportTable &table) = 0;

    // Registers the builder (not owned); null removes it. A builder that goes away removes itself when it is the
    // registered one.
    static void Register(TSeriesReportBuilder *builder);
    static TSeriesReportBuilder *Registered();
};
