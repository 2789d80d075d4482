#pragma once

#include <QList>
#include <QObject>

class TWeighting;
struct TResultRec;

// Reads what a receipt prints of a weighing row (WEIGHTING_SELECT_BY_ID, the columns of the weighings list), and
// finds weighings by their number. No state; every call uses the one connection.
class TServiceReceipt : public QObject
{
    Q_OBJECT
public:
    explicit TServiceReceipt(QObject *parent = nullptr);
    ~TServiceReceipt() override;

    // Reads the row of the weighing whose Id is set, deleted or not: base fields, number, scale, weighing type,
    // values, unit, alibi number, hand tare and series. Ok when the row was read; without a connection or without
    // such a row the weighing stays as it is, with the reason in the result; a database error also goes to the
    // exception log.
    TResultRec LoadWeighing(TWeighting &weighing);
    // The ids of the weighings that carry this number (the number the program shows, compared trimmed), deleted or
    // not, the newest first (WEIGHTING_SEARCH_LIST). Ok with an empty list when there is none or the number is
    // blank.
    TResultRec FindWeighingIds(const QString &number, QList<int> &ids);
};
