#pragma once

#include "cItemWeightingType.h"
#include "uAncestorForFormAttribute.h"
#include "uItemDbBase.h"
#include "uObjectList.h"

#include <functional>

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QToolButton;
class TCustomScale;

// The first form of a weighing's attribute stack: the weighing type of the scale's current weighing (the scale's
// active links plus the current type, bound to the weighing's IdWeightingType) and, when the scale allows it, the
// tare typed by hand. The type of a stored weighing that has one cannot be changed here.
class TFormAttributeWeight : public TFormAncestorForAttribute
{
    Q_OBJECT
public:
    using THandler = std::function<void(QObject *sender)>;

    TFormAttributeWeight(QWidget *parent, TCustomScale *scale, bool showTare);
    ~TFormAttributeWeight() override;

    // Focuses the tare when it is shown; false otherwise.
    bool FocusTare();
    // Whether the link of the weighing's type serves for series on this scale.
    bool IsSeriesWeightingType() const;
    // Runs after the user chose another type than the one the handler last heard of (at first the weighing's type
    // when the panel was made); the weighing holds the new id by then.
    void SetOnWeightingTypeChange(THandler handler);
    // Runs on Ctrl+R.
    void SetOnRefresh(THandler handler);
    // Selects the entry of the weighing type, writes it into the weighing and, when that is another type, runs the
    // type-changed handler; false when the combo has no entry of that id.
    bool ChooseWeightingType(int weightingTypeId);
    // The tare typed by hand; 0 when the tare is hidden, disabled or empty.
    double ManualTare() const;
    bool IsTareShown() const;

    // From the combo to the tare when the tare is shown (true); otherwise the combo is focused (false).
    bool FocusEditor() override;
    // Clear: the tare goes back to 0; the type stays chosen.
    void ResetValue(bool clear) override;

    // The links of the scale as the combo offers them.
    const TObjectList<TWeightingForScale> &Links() const { return m_links; }

    QLabel *lblCaption;
    QComboBox *cmbElemType;
    QLabel *lblTare;
    QDoubleSpinBox *seTare;
    QToolButton *btnRefeshData;
    QAction *actRefresh;

    // Decimals of the tare for an Accuracy: 0 to 4 as they are, anything else 2.
    static int TareDecimals(int accuracy);

private:
    void TypeActivated();

    TCustomScale *m_scale;
    THandler m_onWeightingTypeChange;
    THandler m_onRefresh;
    // The type the type-changed handler was last run for.
    int m_announcedTypeId = 0;
    TObjectList<TWeightingForScale> m_links;
};
