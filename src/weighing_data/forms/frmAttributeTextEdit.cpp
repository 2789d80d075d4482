/*
 * Edits a short text in a single line bound to an attribute value. IsTextValueSet decides on a
 * reset whether a kept text counts as set, and the multi-line editor uses it too.
 */
#include "frmAttributeTextEdit.h"

#include "uHelpFunctions.h"

#include <QLabel>
#include <QLineEdit>

bool IsTextValueSet(const QVariant &value)
{
    // Null and empty text are unset; a single space or the number 0 counts as set, as its string
    // is not empty.
    return value.isValid() && !value.isNull() && !value.toString().isEmpty();
}

TFormAttributeTextEdit::TFormAttributeTextEdit(QWidget *parent, QObject *value, int displaySize)
    : TFormAncestorForAttribute(parent, displaySize)
    , lblAttrName(new QLabel(this))
    , edtValue(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FormAttributeTextEdit"));
    lblAttrName->setObjectName(QStringLiteral("lblAttrName"));
    edtValue->setObjectName(QStringLiteral("edtValue"));
    // Set before the binding, so the limit already applies when the value is shown.
    edtValue->setMaxLength(MaxLength);
    PlaceEditor(lblAttrName, edtValue, true);
    BindValue(value, edtValue, lblAttrName);
    StyleEditor(edtValue, lblAttrName);
    HookSingleLineEditor(edtValue);
}

bool TFormAttributeTextEdit::FocusEditor()
{
    THelpFunctions::SafeSetFocus(edtValue);
    return false;
}

void TFormAttributeTextEdit::ResetValue(bool clear)
{
    ResetBoundValue(clear, QString(), IsTextValueSet(Value() ? AttrValueOf(Value()) : QVariant()));
}
