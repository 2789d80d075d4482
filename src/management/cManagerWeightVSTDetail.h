#pragma once

#include "uObjectList.h"

#include <QString>
#include <QVariant>

class TWeighting;
class TWeightingAttribTypeValue;

// One line of the weighing detail tree: a caption, a value and the lines under it.
class TItemWeightVSTDetail
{
public:
    enum TKind
    {
        KindGroup = 0,
        KindNumber = 1,
        KindDateTime = 2,
        KindText = 3,
    };

    TItemWeightVSTDetail(const QString &caption, const QVariant &value, int kind, bool isValueBold);

    QString Caption;
    QVariant Value;
    int Kind;
    bool IsValueBold;
    TObjectList<TItemWeightVSTDetail> Children;

    // The value as the "Value" column shows it: empty for a null value, the locale's short date and time for a
    // date-time line, else the value as text.
    QString GetValueText() const;
    // Whether the value needs more than one line: longer than 40 characters, or holding a line break.
    bool IsMultiLine() const;
};

// Builds the detail tree's lines of a weighing.
class TManagerVSTDetail
{
public:
    // Empties nodes, then adds the "Informations" group (number, modified time when edited, date, operator, scale,
    // weighing type, alibi number when above 0, the three weights with their unit) and the "Attributes" group (one
    // line per value). Weights show at the scale's decimals, or as the grid's "0.####" for a scale not configured
    // here. Nothing for a null weighing.
    static void BuildWeighingDetails(const TWeighting *weighing, const TObjectList<TWeightingAttribTypeValue> &values,
                                     TObjectList<TItemWeightVSTDetail> &nodes);
};
