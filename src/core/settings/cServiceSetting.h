#pragma once

#include <QObject>

struct TResultRec;

// The next weighing number, kept in the database (WEIGHT_NBR_SELECT_NEW over the sequence WEIGHT_NBR_SEQ).
class TServiceSetting : public QObject
{
    Q_OBJECT
public:
    explicit TServiceSetting(QObject *parent = nullptr);

    // Code = the number the next stored weighing gets.
    void GetNextWeighingNbr(TResultRec &result);
    // Makes nextNumber the next weighing number, in a transaction of its own (or the caller's); Code = the next
    // number now reported.
    void SetNextWeighingNbr(int nextNumber, TResultRec &result);
};
