#pragma once

#include "uAncestorForFormAttribute.h"

class QLabel;
class TDateTimeEditEx;

// Whether a kept date or time value is written again with the next weighing: not Null and not 0.
bool IsDateValueSet(const QVariant &value);

// The editor of a date (data type 13) or date and time (14) attribute value; no calendar popup.
class TFormAttributeDateEdit : public TFormAncestorForAttribute
{
    Q_OBJECT
public:
    static TFormAttributeDateEdit *CreateDate(QWidget *parent, QObject *value, int displaySize);
    static TFormAttributeDateEdit *CreateDateTime(QWidget *parent, QObject *value, int displaySize);

    bool FocusEditor() override;
    // Clear: Null; a kept date is written again unless it is Null or 0.
    void ResetValue(bool clear) override;

    QLabel *lblAttrName;
    TDateTimeEditEx *dateEdit;

private:
    TFormAttributeDateEdit(QWidget *parent, QObject *value, int displaySize, bool withTime);
};
