/*
 * Lets the user pick the weighing type of a scale's current weighing and type a tare by hand. The
 * constructor fills the combo, binds it to the weighing and only then connects the handler, so
 * that setting up announces nothing. A pick in the combo and a call of ChooseWeightingType both
 * end in TypeActivated, which compares the weighing's type with the last announced one. The type
 * lives in the weighing, while the tare lives only in the spin box and is read through ManualTare.
 * The scale must outlive this panel, because the destructor reaches the weighing through it.
 */
#include "frmAttributeWeight.h"

#include "cItemCustomScale.h"
#include "cManagerWeightingTypes.h"
#include "uElidingComboBox.h"
#include "uHelpFunctions.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TFormAttributeWeight::TFormAttributeWeight(QWidget *parent, TCustomScale *scale, bool showTare)
    : TFormAncestorForAttribute(parent, scale ? scale->IdComponentSize() : 1)
    , lblCaption(new QLabel(this))
    , cmbElemType(new TElidingComboBox(this))
    , lblTare(new QLabel(this))
    , seTare(new QDoubleSpinBox(this))
    , btnRefeshData(new QToolButton(this))
    , actRefresh(new QAction(this))
    , m_scale(scale)
{
    setObjectName(QStringLiteral("FormAttributeWeight"));
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    cmbElemType->setObjectName(QStringLiteral("cmbElemType"));
    lblTare->setObjectName(QStringLiteral("lblTare"));
    seTare->setObjectName(QStringLiteral("seTare"));
    btnRefeshData->setObjectName(QStringLiteral("btnRefeshData"));
    actRefresh->setObjectName(QStringLiteral("actRefresh"));
    lblCaption->setText(tr("Typ"));
    lblTare->setText(tr("Tara"));
    actRefresh->setText(QStringLiteral("Ctrl+R"));
    actRefresh->setToolTip(tr("Odśwież"));
    actRefresh->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // The shortcut answers only while the focus is in this panel or one of its children, which is
    // why the action is added to the panel itself as well as to the button.
    actRefresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actRefresh);
    btnRefeshData->setDefaultAction(actRefresh);
    connect(actRefresh, &QAction::triggered, this, [this] {
        if (m_onRefresh)
            m_onRefresh(this);
    });

    seTare->setButtonSymbols(QAbstractSpinBox::NoButtons);
    seTare->setAlignment(Qt::AlignRight);
    seTare->setMaximum(99999);
    seTare->setMinimum(0);
    seTare->setDecimals(TareDecimals(scale ? scale->Accuracy() : -1));

    TCustomWeighting *weighing = scale ? scale->WeightingItem() : nullptr;
    if (scale && weighing) {
        // A stored weighing keeps its type whatever became of it; a new one gets only what the scale offers.
        const bool stored = weighing->Id() > 0;
        TManagerWeightingTypes::Instance()->GetScaleWeightingTypes(scale->Id(),
                                                                   stored ? weighing->IdWeightingType() : 0, m_links);
        for (const TWeightingForScale *link : m_links)
            cmbElemType->addItem(link->Name(), link->IdWeightingType());
        // A new weighing may carry a type this scale does not offer. It is set to 0 before the
        // binding, so that the combo and the weighing agree: type 7 with links for 1 and 3 becomes
        // 0.
        if (!stored && cmbElemType->findData(weighing->IdWeightingType()) < 0)
            weighing->SetIdWeightingType(0);
        // A combo selects its first entry by itself when items are added; -1 takes that back, so
        // that it does not pass for a choice.
        cmbElemType->setCurrentIndex(-1);
        weighing->BindControl(cmbElemType, QStringLiteral("IdWeightingType"));
        scale->SetIsModified(false);
        // Both conditions are needed: a stored weighing with type 3 is locked, one with type 0 can
        // still be given a type.
        cmbElemType->setEnabled(!(weighing->Id() > 0 && weighing->IdWeightingType() > 0));
        m_announcedTypeId = weighing->IdWeightingType();
    }
    // After the binding, so that the handler reads the new id.
    connect(cmbElemType, &QComboBox::activated, this, &TFormAttributeWeight::TypeActivated);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(8, 0, 8, 3);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(0);
    layout->addWidget(lblCaption, 0, 0);
    layout->addWidget(lblTare, 0, 1);
    // Without the tare the combo also covers column 1, so no gap is left before the button.
    layout->addWidget(cmbElemType, 1, 0, 1, showTare ? 1 : 2);
    layout->addWidget(seTare, 1, 1);
    layout->addWidget(btnRefeshData, 1, 2);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 1);
    StyleEditor(cmbElemType, nullptr);
    for (QWidget *widget :
         {static_cast<QWidget *>(lblCaption), static_cast<QWidget *>(lblTare), static_cast<QWidget *>(seTare)}) {
        QFont font = widget->font();
        font.setPointSize(cmbElemType->font().pointSize());
        widget->setFont(font);
    }
    seTare->setStyleSheet(cmbElemType->styleSheet());
    lblTare->setVisible(showTare);
    seTare->setVisible(showTare);
    seTare->setEnabled(showTare);
    HookSingleLineEditor(cmbElemType);
    HookSingleLineEditor(seTare);
}

TFormAttributeWeight::~TFormAttributeWeight()
{
    // Child widgets are deleted after this body, so the combo still exists while its binding is
    // undone.
    if (m_scale && m_scale->WeightingItem())
        m_scale->WeightingItem()->UnbindControl(cmbElemType);
}

int TFormAttributeWeight::TareDecimals(int accuracy)
{
    return accuracy >= 0 && accuracy <= 4 ? accuracy : 2;
}

bool TFormAttributeWeight::IsTareShown() const
{
    // isHidden tells only whether the field itself was hidden, so the tare counts as shown even
    // before the panel is on screen. FocusTare needs it really visible and asks for that
    // separately.
    return seTare->isEnabled() && !seTare->isHidden();
}

double TFormAttributeWeight::ManualTare() const
{
    // An emptied box can still hold its last number: with 120 deleted and nothing typed, value()
    // may give 120, so the text is tested first.
    if (!IsTareShown() || seTare->cleanText().trimmed().isEmpty())
        return 0;
    return seTare->value();
}

bool TFormAttributeWeight::FocusTare()
{
    if (!IsTareShown() || !seTare->isVisible())
        return false;
    seTare->setFocus();
    return true;
}

bool TFormAttributeWeight::IsSeriesWeightingType() const
{
    const int typeId = m_scale && m_scale->WeightingItem() ? m_scale->WeightingItem()->IdWeightingType() : 0;
    for (const TWeightingForScale *link : m_links)
        if (link->IdWeightingType() == typeId)
            return link->IsSeries();
    return false;
}

void TFormAttributeWeight::SetOnWeightingTypeChange(THandler handler)
{
    m_onWeightingTypeChange = std::move(handler);
}

void TFormAttributeWeight::SetOnRefresh(THandler handler)
{
    m_onRefresh = std::move(handler);
}

bool TFormAttributeWeight::ChooseWeightingType(int weightingTypeId)
{
    const int index = cmbElemType->findData(weightingTypeId);
    if (index < 0)
        return false;
    // Setting the index from code does not emit activated, so the id is written and TypeActivated
    // called by hand.
    cmbElemType->setCurrentIndex(index);
    if (m_scale && m_scale->WeightingItem())
        m_scale->WeightingItem()->SetIdWeightingType(weightingTypeId);
    TypeActivated();
    return true;
}

void TFormAttributeWeight::TypeActivated()
{
    // Picking the type that is already chosen changes nothing: the host keeps its editors and what was typed.
    const int typeId = m_scale && m_scale->WeightingItem() ? m_scale->WeightingItem()->IdWeightingType() : 0;
    if (typeId == m_announcedTypeId)
        return;
    // Noted before the handler runs, so a handler that leads back here with the same type is not
    // run again.
    m_announcedTypeId = typeId;
    if (m_onWeightingTypeChange)
        m_onWeightingTypeChange(this);
}

bool TFormAttributeWeight::FocusEditor()
{
    // Only a combo that already has the focus passes it on to the tare; from elsewhere the focus
    // goes to the combo first.
    if (IsTareShown() && cmbElemType->hasFocus()) {
        THelpFunctions::SafeSetFocus(seTare);
        return true;
    }
    THelpFunctions::SafeSetFocus(cmbElemType);
    return false;
}

void TFormAttributeWeight::ResetValue(bool clear)
{
    if (clear && IsTareShown())
        seTare->setValue(0);
}
