#include "frmAttributeTimeEdit.h"

#include "frmAttributeDateEdit.h"
#include "uDateTimeEditEx.h"
#include "uHelpFunctions.h"

#include <QLabel>

TFormAttributeTimeEdit::TFormAttributeTimeEdit(QWidget *parent, QObject *value, int displaySize)
    : TFormAncestorForAttribute(parent, displaySize)
    , lblAttrName(new QLabel(this))
    , timeEdit(new TDateTimeEditEx(TDateTimeEditEx::TKind::Time, this))
{
    setObjectName(QStringLiteral("FormAttributeTimeEdit"));
    lblAttrName->setObjectName(QStringLiteral("lblAttrName"));
    timeEdit->setObjectName(QStringLiteral("timeEdit"));
    PlaceEditor(lblAttrName, timeEdit, false);
    BindValue(value, timeEdit, lblAttrName);
    StyleEditor(timeEdit, lblAttrName);
    HookSingleLineEditor(timeEdit);
}

bool TFormAttributeTimeEdit::FocusEditor()
{
    THelpFunctions::SafeSetFocus(timeEdit);
    return false;
}

void TFormAttributeTimeEdit::ResetValue(bool clear)
{
    ResetBoundValue(clear, QVariant(), IsDateValueSet(Value() ? AttrValueOf(Value()) : QVariant()));
}
