/*
 * Turns a data-type code into a call of the matching form's constructor or factory function and
 * hands the new form back to the host. It keeps no state, and the value goes on to the form as it
 * came.
 */
#include "uAttributeEditorByDataType.h"

#include "frmAttributeCheckBox.h"
#include "frmAttributeComboBox.h"
#include "frmAttributeDateEdit.h"
#include "frmAttributeRichEdit.h"
#include "frmAttributeSpinEdit.h"
#include "frmAttributeTextEdit.h"
#include "frmAttributeTimeEdit.h"

TFormAncestorForAttribute *AttributeEditorByDataType(int dataType, QWidget *parent, QObject *value, int displaySize,
                                                     bool showAdd, bool showShow)
{
    // Codes 11 and 12 share one class, as do 13 and 14, and 16 and 21; the factory function picks
    // the variant. Only the combo boxes of 16 and 21 receive showAdd and showShow.
    switch (dataType) {
    case 11:
        return TFormAttributeSpinEdit::CreateInteger(parent, value, displaySize);
    case 12:
        return TFormAttributeSpinEdit::CreateFloat(parent, value, displaySize);
    case 13:
        return TFormAttributeDateEdit::CreateDate(parent, value, displaySize);
    case 14:
        return TFormAttributeDateEdit::CreateDateTime(parent, value, displaySize);
    case 15:
        return new TFormAttributeTimeEdit(parent, value, displaySize);
    case 16:
        return TFormAttributeComboBox::CreateForDictionary(parent, value, showAdd, showShow, displaySize);
    case 17:
        return new TFormAttributeTextEdit(parent, value, displaySize);
    case 18:
        return new TFormAttributeRichEdit(parent, value, displaySize);
    case 19:
        return new TFormAttributeCheckBox(parent, value, displaySize);
    case 21:
        return TFormAttributeComboBox::CreateForElement(parent, value, showAdd, showShow, displaySize);
    default:
        // A caller must test for null before it uses the form: code 20, for example, ends here.
        return nullptr;
    }
}
