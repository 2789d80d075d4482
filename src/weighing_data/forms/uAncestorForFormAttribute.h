#pragma once

#include "cItemAttributeType.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;

// The base of the small borderless forms that hosts (the scale window, the element editor, the weighing viewer)
// stack in a scroll area, one per thing to edit. The host gives each form its OnEditorKeyDown to move through the
// stack; a form's single-line editors report every key press there first (a host that sets the key to 0 consumes
// it) and then swallow Enter, Return and Escape, so that no default button of the host fires. A click on the form's
// background gives the focus to the enclosing scroll area, which commits a pending edit.
class TFormAncestorForAttribute : public QWidget
{
    Q_OBJECT
public:
    // The editor that got the key, the key (0 after the host consumed it) and its modifiers.
    using TEditorKeyDown = std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers modifiers)>;

    // The display size 1 to 3 (the scale's component size): 2 and 3 enlarge the editors' font.
    TFormAncestorForAttribute(QWidget *parent, int displaySize);
    ~TFormAncestorForAttribute() override;

    // Puts the focus into the form's editor; true only when it moved from one editor of the form to a second one.
    virtual bool FocusEditor() = 0;
    // Prepares the bound value for the next weighing: row id 0; with clear the value emptied and unmodified,
    // without it the value kept and marked modified when it is to be written again.
    virtual void ResetValue(bool clear) = 0;

    TEditorKeyDown OnEditorKeyDown;
    int DisplaySize() const { return m_displaySize; }

    // The index of the form in forms that holds sender (an editor's key went to its host), or -1.
    static int IndexHolding(const QList<TFormAncestorForAttribute *> &forms, const QObject *sender);

    // The editor font's point size of a display size: 12 for 2, 16 for 3, 0 (the design font) otherwise.
    static int FontPointSize(int displaySize);
    // The background of a focused editor.
    static QColor FocusedColor() { return QColor(0xFF, 0xFF, 0xA8); }

    // The two value classes an attribute editor binds; null for any other object.
    static TAttributeType *BindableValue(QObject *value);
    static QVariant AttrValueOf(const TAttributeType *value);
    static void SetAttrValueOf(TAttributeType *value, const QVariant &attrValue);

    // The bound value; null when the form was given an object of another class.
    TAttributeType *Value() const { return m_value; }

protected:
    // Binds the editor to the value's "AttrValue" when the value is one of the two value classes and captions the
    // label (or the editor itself, a check box) with the value's name, which never widens the form (a long one is cut
    // at its edge, whole in the tool tip); showing the value is no change, so the value is unmodified afterwards. The
    // editor is unbound when the form goes away.
    void BindValue(QObject *value, QWidget *editor, QLabel *label);
    // The steps of ResetValue: row id 0; with clear the empty value stored, shown and unmodified; without clear the
    // value marked modified when writeAgain says so.
    void ResetBoundValue(bool clear, const QVariant &emptyValue, bool writeAgain);
    // The layout of a form: the label (when there is one) above the editor, which stands indented; a narrow editor
    // keeps its width, a wide one fills the form.
    QGridLayout *PlaceEditor(QLabel *label, QWidget *editor, bool wide);
    // Single-line editors: keys forwarded, then Enter, Return and Escape swallowed.
    void HookSingleLineEditor(QWidget *editor);
    // Keys forwarded only (the check box).
    void HookForwardOnly(QWidget *editor);
    // The focused colour, and the display size's font for the editor and the label.
    void StyleEditor(QWidget *editor, QLabel *label);

    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_displaySize;
    QPointer<TAttributeType> m_value;
    QPointer<QWidget> m_editor;
    QList<QObject *> m_swallowing;
    QList<QObject *> m_forwarding;
};
