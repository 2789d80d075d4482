/*
 * Turns one weighing into a two-level tree of caption and value rows for a detail view.
 * BuildWeighingDetails resolves the record's ids to names through the managers, formats the
 * weights, and fills one group with the weighing's own data and a second with its attributes. The
 * row items keep the raw value and its kind, and produce the display text on request.
 */
#include "cManagerWeightVSTDetail.h"

#include "cItemScale.h"
#include "cItemWeighting.h"
#include "cItemWeightingType.h"
#include "cManagerDictionaries.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "cManagerWeightingTypes.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uWeightingListModel.h"

namespace {

constexpr int MultiLineLength = 40;

} // namespace

TItemWeightVSTDetail::TItemWeightVSTDetail(const QString &caption, const QVariant &value, int kind, bool isValueBold)
    : Caption(caption)
    , Value(value)
    , Kind(kind)
    , IsValueBold(isValueBold)
{}

QString TItemWeightVSTDetail::GetValueText() const
{
    // A missing value gives empty text before the kind is looked at, so a null date never reaches
    // the date formatter.
    if (Value.isNull() || !Value.isValid())
        return {};
    if (Kind == KindDateTime)
        return THelpFunctions::DateTimeToText(Value.toDateTime());
    return Value.toString();
}

bool TItemWeightVSTDetail::IsMultiLine() const
{
    const QString text = GetValueText();
    // The limit is exclusive: 40 characters stay a single line, 41 count as multi-line, and a line
    // break counts at any length. The test uses the formatted text, not the raw value.
    return text.size() > MultiLineLength || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

void TManagerVSTDetail::BuildWeighingDetails(const TWeighting *weighing,
                                             const TObjectList<TWeightingAttribTypeValue> &values,
                                             TObjectList<TItemWeightVSTDetail> &nodes)
{
    // Clearing comes before the null check, so passing no weighing empties the tree instead of
    // leaving the previous record's rows in it.
    nodes.Clear();
    if (!weighing)
        return;
    QString scaleName;
    // Stays -1 when the scale is not found or its accuracy lies outside 0 to 4; WeightText then
    // receives -1 in place of a number of decimals.
    int decimals = -1;
    if (const TScale *scale = TManagerScales::Instance()->FindScale(weighing->IdScale())) {
        scaleName = scale->Name();
        if (scale->Accuracy() >= 0 && scale->Accuracy() <= 4)
            decimals = scale->Accuracy();
    }
    const QString unit = TManagerDictionaries::Instance()->GetUnitName(weighing->IdUnit());
    // The unit is captured by reference, so this lambda must not outlive the function. It returns
    // finished text, which is why the weight rows below are added as text and not as numbers.
    auto weight = [decimals, &unit](double value) {
        return TWeightingListModel::WeightText(value, decimals) + QLatin1Char(' ') + unit;
    };

    auto *info =
        new TItemWeightVSTDetail(strtxtManagerWeightVSTDetail001, QString(), TItemWeightVSTDetail::KindGroup, false);
    nodes.Add(info);
    // Adds to the first group only; the attribute rows further down are appended to their own
    // group directly. The order of the calls is the order of the rows.
    auto add = [info](const QString &caption, const QVariant &value, int kind, bool bold) {
        info->Children.Add(new TItemWeightVSTDetail(caption, value, kind, bold));
    };
    add(strtxtFormWeightingList005, weighing->Nbr(), TItemWeightVSTDetail::KindNumber, true);
    // The edit date appears only for a modified record, so the number of rows varies and a row
    // cannot be found by a fixed index.
    if (weighing->IsModified())
        add(strtxtManagerWeightVSTDetail002, weighing->EditDate(), TItemWeightVSTDetail::KindDateTime, false);
    add(strtxtFormWeightingList006, weighing->CreationDate(), TItemWeightVSTDetail::KindDateTime, false);
    add(strtxtFormWeightingList007, TManagerUsers::Instance()->GetUserNameById(weighing->IdAuthor()),
        TItemWeightVSTDetail::KindText, false);
    add(strtxtFormWeightingList008, scaleName, TItemWeightVSTDetail::KindText, false);
    add(strtxtFormWeightingList009,
        TManagerWeightingTypes::Instance()->GetWeightingTypeName(weighing->IdWeightingType()),
        TItemWeightVSTDetail::KindText, false);
    // An alibi number of 0 or below gets no row.
    if (weighing->AlibiNbr() >= 1)
        add(strtxtFormWeightingList021, weighing->AlibiNbr(), TItemWeightVSTDetail::KindNumber, false);
    add(strtxtFormWeightingList012, weight(weighing->ValueGross()), TItemWeightVSTDetail::KindText, true);
    // Hand-entered tare differs from weighed tare only in the caption; the value is formatted the
    // same way.
    add(weighing->IsHandTare() ? strtxtFormWeightingList022 : strtxtFormWeightingList011, weight(weighing->ValueTare()),
        TItemWeightVSTDetail::KindText, true);
    add(strtxtFormWeightingList010, weight(weighing->ValueNet()), TItemWeightVSTDetail::KindText, true);

    auto *attributes =
        new TItemWeightVSTDetail(strtxtManagerWeightVSTDetail003, QString(), TItemWeightVSTDetail::KindGroup, false);
    // This group is added even when there are no attribute values, so a non-null weighing always
    // yields two top-level nodes.
    nodes.Add(attributes);
    for (int i = 0; i < values.Count(); ++i) {
        const TWeightingAttribTypeValue *value = values.At(i);
        attributes->Children.Add(new TItemWeightVSTDetail(value->Name() + QLatin1Char(':'), value->AttrValueAsString(),
                                                          TItemWeightVSTDetail::KindText, false));
    }
}
