/*
 * Builds an editor for a date, or a date with time, and ties it to one attribute value. Both
 * factories go through the private constructor, which places the editor, binds it, styles it and
 * hooks it for the keyboard in that order. On a reset, IsDateValueSet decides whether a kept value
 * counts as set.
 */
#include "frmAttributeDateEdit.h"

#include "uDateTimeEditEx.h"
#include "uHelpFunctions.h"

#include <QLabel>

bool IsDateValueSet(const QVariant &value)
{
    // A number counts as unset when it is 0, so 0 gives false and 45000.5 gives true. A value that
    // does not convert to a number, such as a real date, leaves the flag false and counts as set.
    if (!value.isValid() || value.isNull())
        return false;
    bool number = false;
    const double asNumber = value.toDouble(&number);
    return !(number && asNumber == 0);
}

TFormAttributeDateEdit::TFormAttributeDateEdit(QWidget *parent, QObject *value, int displaySize, bool withTime)
    : TFormAncestorForAttribute(parent, displaySize)
    , lblAttrName(new QLabel(this))
    , dateEdit(new TDateTimeEditEx(withTime ? TDateTimeEditEx::TKind::DateTime : TDateTimeEditEx::TKind::Date, this))
{
    setObjectName(QStringLiteral("FormAttributeDateEdit"));
    lblAttrName->setObjectName(QStringLiteral("lblAttrName"));
    dateEdit->setObjectName(QStringLiteral("dateEdit"));
    dateEdit->setCalendarPopup(false);
    PlaceEditor(lblAttrName, dateEdit, false);
    BindValue(value, dateEdit, lblAttrName);
    StyleEditor(dateEdit, lblAttrName);
    HookSingleLineEditor(dateEdit);
}

TFormAttributeDateEdit *TFormAttributeDateEdit::CreateDate(QWidget *parent, QObject *value, int displaySize)
{
    return new TFormAttributeDateEdit(parent, value, displaySize, false);
}

TFormAttributeDateEdit *TFormAttributeDateEdit::CreateDateTime(QWidget *parent, QObject *value, int displaySize)
{
    return new TFormAttributeDateEdit(parent, value, displaySize, true);
}

bool TFormAttributeDateEdit::FocusEditor()
{
    THelpFunctions::SafeSetFocus(dateEdit);
    return false;
}

void TFormAttributeDateEdit::ResetValue(bool clear)
{
    // With no value bound, an invalid variant is tested instead, which counts as not set.
    ResetBoundValue(clear, QVariant(), IsDateValueSet(Value() ? AttrValueOf(Value()) : QVariant()));
}
