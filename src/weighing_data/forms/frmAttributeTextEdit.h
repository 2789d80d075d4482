#pragma once

#include "uAncestorForFormAttribute.h"

class QLabel;
class QLineEdit;

// Whether a kept text value is written again with the next weighing: not Null and not empty.
bool IsTextValueSet(const QVariant &value);

// The editor of a text attribute value of up to 100 characters (data type 17).
class TFormAttributeTextEdit : public TFormAncestorForAttribute
{
    Q_OBJECT
public:
    static constexpr int MaxLength = 100;

    TFormAttributeTextEdit(QWidget *parent, QObject *value, int displaySize);

    bool FocusEditor() override;
    // Clear: empty text; a kept text is written again unless it is empty.
    void ResetValue(bool clear) override;

    QLabel *lblAttrName;
    QLineEdit *edtValue;
};
