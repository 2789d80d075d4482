/*
 * Creates the input dialog's values and converts a value to a boolean or text.
 */
#include "cItemInputForm.h"

TItemPropertyForm::TItemPropertyForm(QObject *parent)
    : TBaseControlBind(parent)
{}

bool TItemPropertyForm::GetValueAsBoolean() const
{
    // isValid() alone would let through a variant that has a type but no value.
    return m_itemValue.isValid() && !m_itemValue.isNull() && m_itemValue.toBool();
}

QString TItemPropertyForm::GetValueAsString() const
{
    return m_itemValue.isValid() ? m_itemValue.toString() : QString();
}

TItemInputForm::TItemInputForm(QObject *parent)
    : TBaseControlBind(parent)
    , m_textProperty(new TItemPropertyForm(this))
    , m_boolProperty1(new TItemPropertyForm(this))
    , m_boolProperty2(new TItemPropertyForm(this))
{}
