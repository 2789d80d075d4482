#pragma once

#include "uItemDbBase.h"

// The list entry found for a number keyed in at the terminal. Id and Name are those of the value (a dictionary item
// or an element); IdAttributeType is the attribute type of the entry's list, which the station sets.
class TItemLCD : public TItemDBBase
{
    Q_OBJECT
public:
    explicit TItemLCD(QObject *parent = nullptr);
    ~TItemLCD() override;

    bool IsActive = false;
    int Number = 0;
    // The attribute data-type code of the value: 16 dictionary item, 21 element.
    int DataType = 0;
    int IdAttributeType = 0;

    // Every base and own field back to 0, false or empty.
    void Clear();
};

// The values of a terminal weighing shown on the display; an id below 1 means the weighing failed.
class TWeighingLCD
{
public:
    int IdWeighting = 0;
    double ValueNet = 0;
    double ValueGross = 0;
    double ValueTare = 0;

    void Clear() { *this = TWeighingLCD(); }
    void Assign(const TWeighingLCD &source) { *this = source; }
};
