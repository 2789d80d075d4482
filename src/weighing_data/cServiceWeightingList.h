#pragma once

#include "uObjectList.h"
#include "uServiceHelper.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>

class QSqlQueryModel;
class TWeightingAttribTypeValue;
class TWeightingSearcher;
struct TResultRec;

// The filter and order a list query applies on the server. Patterns are keyed by column name: the number column
// takes a LIKE pattern (any case), the date column a date (its day matches), the author, scale, weighing type and
// unit columns an id, the weights a number (equality). Other columns, and an empty pattern, filter nothing; a date or
// number that cannot be read matches no row. An empty sort column keeps the procedure's order (newest first); the
// author, scale, weighing type and unit columns sort by the name shown. Rows of one value go by date and id in the
// column's direction.
struct TWeightingListView
{
    QMap<QString, QString> Patterns;
    QString SortColumn;
    Qt::SortOrder SortOrder = Qt::AscendingOrder;
};

// The database side of the weighings list: the list and search queries (the rows of WEIGHTING_SELECT_LIST read from
// WEIGHTING_LIST_ROWS, WEIGHTING_SEARCH_LIST), deleting a weighing by marking it and reading a weighing's attribute
// values for display. No state.
class TServiceWeightingList : public QObject
{
    Q_OBJECT
public:
    explicit TServiceWeightingList(QObject *parent = nullptr);
    ~TServiceWeightingList() override;

    // Gives the model a new query of the weighings created between the dates (a null date: no bound), deleted ones
    // included, newest first. The model reads the rows in batches as a view asks for them; the query keeps its own
    // read transaction until the model gets another query or is cleared, so it runs outside any transaction scope
    // (refused there). Without a connection the model keeps what it has.
    // The columns come in the grid's order (ListColumns), the rest of the procedure's columns after them.
    void RefreshList(QSqlQueryModel &model, const QDateTime &dateStart, const QDateTime &dateStop,
                     const TWeightingListView &view = {});
    // The same for a search: the dates only with WithDates, the text as typed, the number only with
    // WithIdWeighting (else empty text).
    void SearchList(const TWeightingSearcher &searcher, QSqlQueryModel &model, const QDateTime &dateStart,
                    const QDateTime &dateStop, const TWeightingListView &view = {});
    // The statement and its values of a list or search query (search when searcher is given), for the model and for
    // a forward-only reader of the same rows (the list export).
    // ListValues gives the dates (and the search's values); ListStatement appends the filter's values to them.
    static TDbParams ListValues(const TWeightingSearcher *searcher, const QDateTime &dateStart,
                                const QDateTime &dateStop);
    static QString ListStatement(bool search, const TWeightingListView &view, TDbParams &params);
    // The list's columns in the grid's order.
    static const QStringList &ListColumns();
    // Marks the weighing deleted in the caller's transaction or one of its own; its values stay. The database
    // refuses a user without the right: strtxtServiceWeightingList001 with Code = the weighing id.
    void DeleteWeighting(int weighingId, TResultRec &result);
    // Empties the list and fills it with the weighing's values, one per attribute of its weighing type, unmodified.
    // Dictionary items and elements come as display texts: an element of kind 1 with its address lines (attribute
    // types 3 and 4) on lines of their own, an element of kind 2 after its code (attribute type 6) and ", ". A value
    // never set reads as 0 for numbers and dates, empty text for texts and Null for yes/no. Without a connection
    // the list stays as it was; a database error keeps the values read so far.
    void LoadAttributeValues(int weighingId, TObjectList<TWeightingAttribTypeValue> &list);
};
