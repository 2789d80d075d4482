#pragma once

#include "uAncestorForFormAttribute.h"

#include <QDoubleSpinBox>

class QAbstractSpinBox;
class QLabel;

// A decimal spin box that shows at most two decimals without trailing zeros, in the number locale, also while its
// value is being edited.
class TDecimalSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit TDecimalSpinBox(QWidget *parent = nullptr);
    QString textFromValue(double value) const override;
    double valueFromText(const QString &text) const override;
    QValidator::State validate(QString &input, int &pos) const override;
};

// The editor of an integer (data type 11) or decimal (12) attribute value.
class TFormAttributeSpinEdit : public TFormAncestorForAttribute
{
    Q_OBJECT
public:
    static TFormAttributeSpinEdit *CreateInteger(QWidget *parent, QObject *value, int displaySize);
    static TFormAttributeSpinEdit *CreateFloat(QWidget *parent, QObject *value, int displaySize);

    bool FocusEditor() override;
    // Clear: 0; kept numbers are always written again.
    void ResetValue(bool clear) override;

    QLabel *lblAttrName;
    // A QSpinBox (integer) or a TDecimalSpinBox (decimal).
    QAbstractSpinBox *spinEdit;

private:
    TFormAttributeSpinEdit(QWidget *parent, QObject *value, int displaySize, bool decimal);
};
