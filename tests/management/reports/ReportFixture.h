/*
 * Fills a test session's database with one weighing type, its attributes and five weighings, and
 * prepares report criteria that select February 2024. Create() has to succeed before the rest is
 * of use: it inserts the rows in one ordered list and then makes the weighing types manager load
 * again. AllFields() builds the criteria and their ticked fields on top of that, and FieldOf()
 * finds one of those fields for a test to alter. The ids are fixed numbers, so tests can name rows
 * directly.
 */
#pragma once

#include "TTestSession.h"
#include "cItemReports.h"
#include "cManagerScales.h"
#include "cManagerWeightingTypes.h"
#include "cServiceReports.h"

#include <QDateTime>
#include <QStringList>

// A weighing type with one attribute of every data-type code and a few weighings in February 2024:
//   401 "1/2024" scale 2, series S-A, every value set, dictionary item "O'Brien_%"
//   402 "2/2024" no scale, no series, dictionary item "o'brien_%x", a deleted text value, "No"
//   403 "3/2024" scale 2, series S-B, dictionary item "O'BRIEN_%", no yes/no value
//   404 deleted; 405 in March.
namespace ReportFixture {

// The SQL in Create() writes 301 out as a literal, so a new value here needs the same change in
// those statements.
inline constexpr int WeighingType = 301;
// The attribute types by code: 11 -> 301 ... 19 -> 309, 21 -> 1 (the built-in contractor).
inline int AttributeOf(int code)
{
    // Code 12 gives 290 + 12 = 302. Code 20 would give 310, which no attribute type here has.
    return code == 21 ? 1 : 290 + code;
}

// Stops at the first statement that fails, logs it and returns false; rows inserted before it are
// not taken back here.
inline bool Create(TTestSession &s)
{
    // The statements run in list order, so rows that others refer to come first. A doubled quote
    // is SQL for one quote: 'O''Brien_%' is stored as O'Brien_%. The three item names differ in
    // case or by a trailing x and hold the LIKE wildcards _ and %, so a filter that ignores case
    // or fails to escape them matches too much.
    QStringList sql = {
        "INSERT INTO DICTIONARIES (ID, NAME) VALUES (301, 'Carriers')",
        "INSERT INTO DICTIONARY_ITEMS (ID, NAME, ID_DICTIONARY) VALUES (310, 'O''Brien_%', 301)",
        "INSERT INTO DICTIONARY_ITEMS (ID, NAME, ID_DICTIONARY) VALUES (311, 'o''brien_%x', 301)",
        "INSERT INTO DICTIONARY_ITEMS (ID, NAME, ID_DICTIONARY) VALUES (313, 'O''BRIEN_%', 301)",
        "INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) VALUES (320, 'Acme', 1)",
        "INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) VALUES (301, 'Count', 11)",
        "INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) VALUES (302, 'Moisture', 12)",
        "INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) VALUES (303, 'Harvest', 13)",
        "INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) VALUES (304, 'Arrival', 14)",
        "INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) VALUES (305, 'Shift', 15)",
        "INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND) VALUES (306, 'Carrier', 16, 301)",
        "INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) VALUES (307, 'Plate', 17)",
        "INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) VALUES (308, 'Notes', 18)",
        "INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) VALUES (309, 'Checked', 19)",
        "INSERT INTO WEIGHT_TYPES (ID, NAME) VALUES (301, 'Report type')",
        "INSERT INTO WEIGHT_SERIES (ID, NAME) VALUES (301, 'S-A')",
        "INSERT INTO WEIGHT_SERIES (ID, NAME) VALUES (302, 'S-B')",
    };
    // The position sets both the row id and the place on the list: index 5 gives row 306 for
    // attribute 306 as number 6, index 9 gives row 310 for attribute 1 as number 10.
    const QList<int> attributes = {301, 302, 303, 304, 305, 306, 307, 308, 309, 1};
    for (int i = 0; i < attributes.size(); ++i)
        sql << QStringLiteral(
                   "INSERT INTO WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST) "
                   "VALUES (%1, 301, %2, %3)")
                   .arg(301 + i)
                   .arg(attributes.at(i))
                   .arg(i + 1);
    // Scale and series go in unquoted, so the text NULL becomes a real SQL NULL. The weights are
    // one string with gross, tare and net, which fills three columns through a single placeholder.
    const auto weighing = [&sql](int id, const QString &nbr, const QString &scale, const QString &series,
                                 const QString &date, const QString &weights, int deleted) {
        sql << QStringLiteral("INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, VALUE_GROSS, "
                              "VALUE_TARE, VALUE_NET, ID_SERIES, CREATION_DATE, IS_DELETED) VALUES "
                              "(%1, '%2', %3, 301, %4, %5, '%6', %7)")
                   .arg(id)
                   .arg(nbr, scale, weights, series, date)
                   .arg(deleted);
    };
    // Net is gross less tare in each weighing, here 12.5 - 2.25 = 10.25.
    weighing(401, "1/2024", "2", "301", "2024-02-10 08:00:00", "12.5, 2.25, 10.25", 0);
    weighing(402, "2/2024", "NULL", "NULL", "2024-02-11 09:00:00", "20, 5, 15", 0);
    weighing(403, "3/2024", "2", "302", "2024-02-12 10:00:00", "7, 1, 6", 0);
    weighing(404, "4/2024", "2", "NULL", "2024-02-12 11:00:00", "1, 1, 0", 1);
    weighing(405, "5/2024", "2", "NULL", "2024-03-01 11:00:00", "2, 1, 1", 0);
    int next = 401;
    // The literal brings its own quotes where its column needs them, and the column has to suit
    // the attribute's data type. Value ids simply count up from 401 and do not match the weighing
    // ids.
    const auto value = [&sql, &next](int weighing, int attribute, const QString &column, const QString &literal,
                                     int deleted = 0) {
        sql << QStringLiteral("INSERT INTO WEIGHT_ATTR_VALUES (ID, ID_WEIGHTING, ID_ATTRIBUTE_TYPE, %1, IS_DELETED) "
                              "VALUES (%2, %3, %4, %5, %6)")
                   .arg(column)
                   .arg(next++)
                   .arg(weighing)
                   .arg(attribute)
                   .arg(literal)
                   .arg(deleted);
    };
    value(401, 301, "VALUE_INTEGER", "7");
    value(401, 302, "VALUE_FLOAT", "1.5");
    value(401, 303, "VALUE_DATE", "'2024-02-01'");
    value(401, 304, "VALUE_DATETIME", "'2024-02-02 10:11:12'");
    value(401, 305, "VALUE_TIME", "'13:14:15'");
    value(401, 306, "VALUE_ID_DICT_ITEM", "310");
    value(401, 307, "VALUE_TEXT_100", "'alpha'");
    value(401, 308, "VALUE_TEXT_500", "'long text'");
    value(401, 309, "VALUE_BOOLEAN", "TRUE");
    value(401, 1, "VALUE_ID_ELEMENT", "320");
    value(402, 301, "VALUE_INTEGER", "3");
    value(402, 306, "VALUE_ID_DICT_ITEM", "311");
    value(402, 307, "VALUE_TEXT_100", "'gone'", 1);
    value(402, 309, "VALUE_BOOLEAN", "FALSE");
    value(403, 301, "VALUE_INTEGER", "9");
    value(403, 306, "VALUE_ID_DICT_ITEM", "313");
    value(403, 307, "VALUE_TEXT_100", "'Beta'");
    value(405, 301, "VALUE_INTEGER", "1");
    for (const QString &statement : sql)
        if (!s.Exec(statement)) {
            qWarning("%s: %s", qPrintable(statement), qPrintable(s.Failure()));
            return false;
        }
    // The manager is shared, and a list loaded earlier would lack type 301. The flag is therefore
    // raised after the inserts and before the call.
    TManagerWeightingTypes::Instance()->NeedsLoadWeightingTypes = true;
    TManagerWeightingTypes::Instance()->GetWeightingTypes();
    return true;
}

// Criteria of February 2024 over the weighing type, every offered field checked.
inline void AllFields(TInputForReport &criteria, bool withSeries = false)
{
    criteria.Clear();
    criteria.SetIdWeightingType(WeighingType);
    criteria.SetDateType(3);
    criteria.SetDateStart(QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    // The range ends in the last second of 29 February, which leaves out weighing 405 of 1 March.
    criteria.SetDateStop(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    criteria.SetIdSortField(ReportFieldWeightNbr);
    TObjectList<TAttributeType> types;
    TServiceReports::FillReportFields(WeighingType, 0, withSeries, criteria.ListReportFields, types);
    for (TReportField *field : criteria.ListReportFields)
        field->SetChecked(true);
}

// Gives the criteria's own field, not a copy, so changes to it reach the report; null when the
// field is not offered.
inline TReportField *FieldOf(TInputForReport &criteria, int idField)
{
    for (TReportField *field : criteria.ListReportFields)
        if (field->IdField() == idField)
            return field;
    return nullptr;
}

} // namespace ReportFixture
