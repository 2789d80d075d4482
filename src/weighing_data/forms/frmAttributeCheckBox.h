#pragma once

#include "uAncestorForFormAttribute.h"

class QCheckBox;

// The editor of a yes/no attribute value (data type 19): a check box captioned with the attribute's name. Its keys
// go to the host; Enter is not swallowed.
class TFormAttributeCheckBox : public TFormAncestorForAttribute
{
    Q_OBJECT
public:
    TFormAttributeCheckBox(QWidget *parent, QObject *value, int displaySize);

    bool FocusEditor() override;
    // Clear: false; a kept yes/no value is always written again.
    void ResetValue(bool clear) override;

    QCheckBox *checkBox;
};
