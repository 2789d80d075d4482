/*
 * Raises the modified mark only when the active flag really changes; rewriting the same value does
 * nothing.
 */
#include "cItemTerminal.h"

TItemTerminal::TItemTerminal(QObject *parent)
    : TItemDBBase(parent)
{}

TItemTerminal::~TItemTerminal() = default;

void TItemTerminal::SetIsActive(bool value)
{
    if (m_isActive == value)
        return;
    m_isActive = value;
    SetIsModified(true);
}
