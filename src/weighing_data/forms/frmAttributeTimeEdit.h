#pragma once

#include "uAncestorForFormAttribute.h"

class QLabel;
class TDateTimeEditEx;

// The editor of a time attribute value (data type 15).
class TFormAttributeTimeEdit : public TFormAncestorForAttribute
{
    Q_OBJECT
public:
    TFormAttributeTimeEdit(QWidget *parent, QObject *value, int displaySize);

    bool FocusEditor() override;
    // Clear: Null; a kept time is written again unless it is Null or 0.
    void ResetValue(bool clear) override;

    QLabel *lblAttrName;
    TDateTimeEditEx *timeEdit;
};
