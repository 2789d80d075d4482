#pragma once

#include "cItemScale.h"
#include "cItemWeighting.h"
#include "cItemWeightingType.h"
#include "uObjectList.h"

#include <QString>

// A scale at run time: its configuration with the weighing being taken on it and that weighing's attribute values,
// a minimum-weight tracker for automatic weighing and the piece count of counting mode. Scale windows, the automatic
// station and the weighing viewer each create one.
class TCustomScale : public TScale
{
    Q_OBJECT
    Q_PROPERTY(TCustomWeighting *WeightingItem READ WeightingItem CONSTANT)
public:
    // The tracker's value after construction and after each reset.
    static constexpr double NoMinimumWeight = 999999999.0;

    explicit TCustomScale(QObject *parent = nullptr);
    ~TCustomScale() override;

    // Copies the scale's configuration; the id as a plain field, so the weighing keeps its scale id. The weighing
    // and the values stay.
    void AssignScale(const TScale &scale);
    // Sets the id and makes it the weighing's scale id.
    void SetId(int value) override;

    // The weighing being taken or edited; reused for every weighing of the scale.
    TCustomWeighting *WeightingItem() const { return m_weightingItem; }
    // Frees the snapshots of the weighing.
    void ClearPhotos();
    // reset: back to NoMinimumWeight; otherwise keeps the smaller of the tracker and the gross.
    void TrackMinimumWeight(bool reset, double gross);
    // The number of pieces in the mass, made whole by IdCountingRound (1 and others to the nearest, halves to even;
    // 2 up; 3 down); "---" while the weighing is not calibrated, without a unit mass above 0 or when the count is no
    // finite number.
    QString FormatPieceCount(double mass) const;
    // The weighing or one of the values is modified.
    bool IsWeighingModified() const;

    // The smallest gross seen since the last reset.
    double MinimumWeight = NoMinimumWeight;
    // The attribute values of the weighing, in the weighing type's order.
    TObjectList<TWeightingAttribTypeValue> ListAttributeValues;

private:
    TCustomWeighting *m_weightingItem;
};
