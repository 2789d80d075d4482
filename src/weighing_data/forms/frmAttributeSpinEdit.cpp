/*
 * Edits a whole or decimal number in a spin box chosen at construction, with the rest of the form
 * shared by both kinds. The decimal box overrides the conversions between value and text as well
 * as the validation, so all three use the same locale and two-decimal rule.
 */
#include "frmAttributeSpinEdit.h"

#include "uHelpFunctions.h"

#include <QLabel>
#include <QSpinBox>

#include <limits>

TDecimalSpinBox::TDecimalSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    setLocale(THelpFunctions::NumberLocale());
    setDecimals(2);
    setRange(-999999999.99, 999999999.99);
}

QString TDecimalSpinBox::textFromValue(double value) const
{
    // Formats with two decimals first and then trims: 12.50 becomes 12.5 and 3.00 becomes 3,
    // written with the locale's decimal point. Trimming stops at the point, so 100.00 keeps the
    // zeros of 100.
    QString text = locale().toString(value, 'f', 2);
    const QString point = locale().decimalPoint();
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

double TDecimalSpinBox::valueFromText(const QString &text) const
{
    return locale().toDouble(text.trimmed());
}

QValidator::State TDecimalSpinBox::validate(QString &input, int &) const
{
    const QString text = input.trimmed();
    // An empty field or a lone minus is a step towards a number, so it must not be refused while
    // typing.
    if (text.isEmpty() || text == QLatin1String("-"))
        return QValidator::Intermediate;
    bool ok = false;
    const double value = locale().toDouble(text, &ok);
    if (!ok)
        return QValidator::Invalid;
    const qsizetype point = text.indexOf(locale().decimalPoint());
    // Counts the characters after the point: 12.34 has two and passes, 12.345 has three and is
    // refused.
    if (point >= 0 && text.size() - point - 1 > 2)
        return QValidator::Invalid;
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Invalid;
}

TFormAttributeSpinEdit::TFormAttributeSpinEdit(QWidget *parent, QObject *value, int displaySize, bool decimal)
    : TFormAncestorForAttribute(parent, displaySize)
    , lblAttrName(new QLabel(this))
{
    setObjectName(QStringLiteral("FormAttributeSpinEdit"));
    lblAttrName->setObjectName(QStringLiteral("lblAttrName"));
    if (decimal) {
        spinEdit = new TDecimalSpinBox(this);
    } else {
        auto *spin = new QSpinBox(this);
        // The default range of 0 to 99 would clamp larger or negative values, so it is widened
        // before the binding.
        spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        spinEdit = spin;
    }
    spinEdit->setObjectName(QStringLiteral("spinEdit"));
    spinEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceEditor(lblAttrName, spinEdit, false);
    BindValue(value, spinEdit, lblAttrName);
    StyleEditor(spinEdit, lblAttrName);
    HookSingleLineEditor(spinEdit);
}

TFormAttributeSpinEdit *TFormAttributeSpinEdit::CreateInteger(QWidget *parent, QObject *value, int displaySize)
{
    return new TFormAttributeSpinEdit(parent, value, displaySize, false);
}

TFormAttributeSpinEdit *TFormAttributeSpinEdit::CreateFloat(QWidget *parent, QObject *value, int displaySize)
{
    return new TFormAttributeSpinEdit(parent, value, displaySize, true);
}

bool TFormAttributeSpinEdit::FocusEditor()
{
    THelpFunctions::SafeSetFocus(spinEdit);
    return false;
}

void TFormAttributeSpinEdit::ResetValue(bool clear)
{
    // Passing true means that even a kept 0 counts as set.
    ResetBoundValue(clear, 0, true);
}
