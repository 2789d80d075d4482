/*
 * Holds what the attribute editor panels have in common: binding an attribute value to its editor,
 * laying out editor and label, fonts, and key handling. BindValue remembers the value and its
 * editor, and ResetBoundValue and the destructor work on that pair. Values of elements and of
 * weighings share a base class but each has its own AttrValue, so the static helpers find the
 * right class by cast. Key presses of hooked editors pass through eventFilter, where
 * OnEditorKeyDown sees them first.
 */
#include "uAncestorForFormAttribute.h"

#include "cItemElementType.h"
#include "cItemWeightingType.h"
#include "uHelpFunctions.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>

TFormAncestorForAttribute::TFormAncestorForAttribute(QWidget *parent, int displaySize)
    : QWidget(parent)
    , m_displaySize(displaySize)
{
    // Closing a panel deletes it, so whoever keeps a pointer to one needs a guarded pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

TFormAncestorForAttribute::~TFormAncestorForAttribute()
{
    // A value may outlive its panel; without this it would stay bound to an editor that no longer
    // exists.
    if (m_value && m_editor)
        m_value->UnbindControl(m_editor);
}

void TFormAncestorForAttribute::BindValue(QObject *value, QWidget *editor, QLabel *label)
{
    TAttributeType *bindable = BindableValue(value);
    // An object of another class leaves the panel unbound, and ResetBoundValue then does nothing.
    if (!bindable)
        return;
    m_value = bindable;
    m_editor = editor;
    QWidget *caption = nullptr;
    if (label) {
        label->setText(bindable->Name());
        caption = label;
    } else if (auto *button = qobject_cast<QAbstractButton *>(editor)) {
        // Without a label, a button such as a check box carries the name itself; other editors get
        // no caption.
        button->setText(bindable->Name());
        caption = button;
    }
    if (caption) {
        // A long name is cut at the form's edge instead of widening the form; its tool tip holds it whole.
        caption->setMinimumWidth(1);
        caption->setToolTip(bindable->Name());
    }
    bindable->BindControl(editor, QStringLiteral("AttrValue"));
    // Comes last, so that filling the editor while binding does not count as a change by the user.
    bindable->SetIsModified(false);
}

// Detaches the value from its stored record by setting its id to 0. With clear the value and its
// control are emptied and it counts as unmodified. Without clear the content stays and writeAgain
// decides: a value of 12.5 with writeAgain true keeps 12.5 and is marked modified.
void TFormAncestorForAttribute::ResetBoundValue(bool clear, const QVariant &emptyValue, bool writeAgain)
{
    if (!m_value)
        return;
    m_value->SetId(0);
    if (clear) {
        SetAttrValueOf(m_value, emptyValue);
        m_value->SetControlValue(QStringLiteral("AttrValue"), emptyValue);
        m_value->SetIsModified(false);
    } else {
        m_value->SetIsModified(writeAgain);
    }
}

// Uses three columns. With a label, the label spans row 0 and the editor sits in row 1, column 1,
// indented by the 42 pixels of column 0; without one the editor starts at row 0, column 0. A
// narrow editor leaves the spare width to column 2, a wide one spans two columns and grows with
// column 1. Call it once per panel, since a widget takes one layout.
QGridLayout *TFormAncestorForAttribute::PlaceEditor(QLabel *label, QWidget *editor, bool wide)
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(label ? 8 : 4, 0, 8, 3);
    layout->setHorizontalSpacing(0);
    layout->setVerticalSpacing(0);
    int row = 0;
    if (label)
        layout->addWidget(label, row++, 0, 1, 3);
    if (label)
        layout->setColumnMinimumWidth(0, 42);
    if (!wide)
        editor->setMinimumWidth(183);
    layout->addWidget(editor, row, label ? 1 : 0, 1, wide ? 2 : 1);
    layout->setColumnStretch(2, wide ? 0 : 1);
    if (wide)
        layout->setColumnStretch(1, 1);
    return layout;
}

int TFormAncestorForAttribute::IndexHolding(const QList<TFormAncestorForAttribute *> &forms, const QObject *sender)
{
    const auto *widget = qobject_cast<const QWidget *>(sender);
    // A null sender or one that is no widget gives -1, and so does a panel itself, as isAncestorOf
    // does not count the widget as its own ancestor. Null entries are skipped but keep their place
    // in the numbering.
    for (int i = 0; widget && i < forms.size(); ++i)
        if (forms.at(i) && forms.at(i)->isAncestorOf(widget))
            return i;
    return -1;
}

int TFormAncestorForAttribute::FontPointSize(int displaySize)
{
    switch (displaySize) {
    case 2:
        return 12;
    case 3:
        return 16;
    default:
        // Zero means that StyleEditor leaves the editor's font size alone.
        return 0;
    }
}

TAttributeType *TFormAncestorForAttribute::BindableValue(QObject *value)
{
    if (auto *weighing = qobject_cast<TWeightingAttribTypeValue *>(value))
        return weighing;
    if (auto *element = qobject_cast<TElemAttribTypeValue *>(value))
        return element;
    return nullptr;
}

QVariant TFormAncestorForAttribute::AttrValueOf(const TAttributeType *value)
{
    if (const auto *weighing = qobject_cast<const TWeightingAttribTypeValue *>(value))
        return weighing->AttrValue();
    if (const auto *element = qobject_cast<const TElemAttribTypeValue *>(value))
        return element->AttrValue();
    return {};
}

void TFormAncestorForAttribute::SetAttrValueOf(TAttributeType *value, const QVariant &attrValue)
{
    if (auto *weighing = qobject_cast<TWeightingAttribTypeValue *>(value))
        weighing->SetAttrValue(attrValue);
    else if (auto *element = qobject_cast<TElemAttribTypeValue *>(value))
        element->SetAttrValue(attrValue);
}

void TFormAncestorForAttribute::HookSingleLineEditor(QWidget *editor)
{
    editor->installEventFilter(this);
    // Editors in this list keep Enter and Escape to themselves; those hooked by HookForwardOnly
    // still receive them after the callback.
    m_swallowing << editor;
}

void TFormAncestorForAttribute::HookForwardOnly(QWidget *editor)
{
    editor->installEventFilter(this);
    m_forwarding << editor;
}

void TFormAncestorForAttribute::StyleEditor(QWidget *editor, QLabel *label)
{
    editor->setStyleSheet(QStringLiteral("*:focus { background-color: %1; }").arg(FocusedColor().name()));
    if (const int points = FontPointSize(m_displaySize); points > 0) {
        QFont font = editor->font();
        font.setPointSize(points);
        editor->setFont(font);
    }
    if (label) {
        QFont font = label->font();
        // Read after the editor's font was set, so the label follows it: display size 2 gives 12
        // points to both.
        font.setPointSize(editor->font().pointSize());
        label->setFont(font);
    }
}

void TFormAncestorForAttribute::mousePressEvent(QMouseEvent *event)
{
    // A click beside the editor moves the focus to the nearest enclosing scroll area, so the
    // editor that had it loses it.
    for (QWidget *parent = parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *scrollArea = qobject_cast<QScrollArea *>(parent)) {
            THelpFunctions::SafeSetFocus(scrollArea);
            break;
        }
    }
    QWidget::mousePressEvent(event);
}

bool TFormAncestorForAttribute::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const bool swallows = m_swallowing.contains(watched);
    if (!swallows && !m_forwarding.contains(watched))
        return QWidget::eventFilter(watched, event);
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    int key = keyEvent->key();
    if (OnEditorKeyDown) {
        // The callback gets the key by reference and sets it to 0 once it has dealt with it, which
        // ends the event here.
        OnEditorKeyDown(watched, key, keyEvent->modifiers());
        if (key == 0)
            return true;
    }
    // A line edit lets these keys travel on to its parents, where a dialog would press its default
    // button or close.
    if (swallows && (key == Qt::Key_Enter || key == Qt::Key_Return || key == Qt::Key_Escape))
        return true;
    return QWidget::eventFilter(watched, event);
}
