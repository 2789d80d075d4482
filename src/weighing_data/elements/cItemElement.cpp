/*
 * Compares before it assigns, so giving a row the values it already has leaves its modified flag
 * as it was.
 */
#include "cItemElement.h"

TElement::TElement(QObject *parent)
    : TItemDBBase(parent)
{}

TElement::~TElement() = default;

void TElement::SetIsActive(bool value)
{
    if (m_isActive == value)
        return;
    m_isActive = value;
    SetIsModified(true);
}

void TElement::SetIdElementType(int value)
{
    if (m_idElementType == value)
        return;
    m_idElementType = value;
    SetIsModified(true);
}
