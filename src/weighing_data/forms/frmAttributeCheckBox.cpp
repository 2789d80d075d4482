/*
 * Builds a check box editor on the shared attribute form, which places, binds, styles and hooks
 * the box for it.
 */
#include "frmAttributeCheckBox.h"

#include "uHelpFunctions.h"

#include <QCheckBox>

TFormAttributeCheckBox::TFormAttributeCheckBox(QWidget *parent, QObject *value, int displaySize)
    : TFormAncestorForAttribute(parent, displaySize)
    , checkBox(new QCheckBox(this))
{
    setObjectName(QStringLiteral("FormAttributeCheckBox"));
    checkBox->setObjectName(QStringLiteral("checkBox"));
    // No label is passed, because the check box carries its own caption.
    PlaceEditor(nullptr, checkBox, true);
    BindValue(value, checkBox, nullptr);
    StyleEditor(checkBox, nullptr);
    HookForwardOnly(checkBox);
}

bool TFormAttributeCheckBox::FocusEditor()
{
    THelpFunctions::SafeSetFocus(checkBox);
    return false;
}

void TFormAttributeCheckBox::ResetValue(bool clear)
{
    ResetBoundValue(clear, false, true);
}
