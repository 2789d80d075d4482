/*
 * Joins a scale's configuration with one weighing object, created with the scale as its parent and
 * kept for the scale's lifetime. The weighing carries the calibration that FormatPieceCount
 * divides by, and its modified flag is combined with those of the attribute values.
 */
#include "cItemCustomScale.h"

#include <cmath>

TCustomScale::TCustomScale(QObject *parent)
    : TScale(parent)
    , m_weightingItem(new TCustomWeighting(this))
{}

TCustomScale::~TCustomScale()
{
    ListAttributeValues.Clear();
}

void TCustomScale::AssignScale(const TScale &scale)
{
    TScale::Assign(scale);
}

void TCustomScale::SetId(int value)
{
    TScale::SetId(value);
    m_weightingItem->SetIdScale(value);
}

void TCustomScale::ClearPhotos()
{
    m_weightingItem->Photos.Clear();
}

void TCustomScale::TrackMinimumWeight(bool reset, double gross)
{
    // A reset ignores gross. After it, readings of 12, 15 and 9 leave the tracker at 12, 12 and 9.
    if (reset)
        MinimumWeight = NoMinimumWeight;
    else if (gross < MinimumWeight)
        MinimumWeight = gross;
}

QString TCustomScale::FormatPieceCount(double mass) const
{
    const QString none = QStringLiteral("---");
    // Written as a negation so that a NaN unit mass is refused along with zero and negative ones.
    if (!m_weightingItem->IsCalibrated || !(m_weightingItem->UnitMass > 0))
        return none;
    const double quotient = mass / m_weightingItem->UnitMass;
    double count;
    // A quotient of 2.5 gives 3 for case 2, and 2 both for case 3 and for the default, where the
    // tie goes to the even number.
    switch (IdCountingRound()) {
    case 2:
        count = std::ceil(quotient);
        break;
    case 3:
        count = std::floor(quotient);
        break;
    default:
        count = std::nearbyint(quotient);
        break;
    }
    if (!std::isfinite(count))
        return none;
    const QString text = QString::number(count, 'f', 0);
    // A slightly negative mass, say -0.2 of a piece, rounds to negative zero, which would show as
    // "-0".
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

bool TCustomScale::IsWeighingModified() const
{
    if (m_weightingItem->IsModified())
        return true;
    for (const TWeightingAttribTypeValue *value : ListAttributeValues)
        if (value->IsModified())
            return true;
    return false;
}
