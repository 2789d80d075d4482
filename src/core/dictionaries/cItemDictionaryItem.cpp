/*
 * Holds a dictionary entry's active state and owning dictionary, flagging the entry as modified
 * when a setter really changes one of them.
 */
#include "cItemDictionaryItem.h"

TDictionaryItem::TDictionaryItem(QObject *parent)
    : TItemDBBase(parent)
{}

TDictionaryItem::~TDictionaryItem() = default;

void TDictionaryItem::Assign(const TDictionaryItem &source)
{
    if (&source == this)
        return;
    TItemDBBase::Assign(source);
    // Assign bypasses the setters, so that copying these fields does not by itself flag the entry
    // as modified.
    m_isActive = source.m_isActive;
    m_idDictionary = source.m_idDictionary;
}

void TDictionaryItem::SetIsActive(bool value)
{
    if (m_isActive == value)
        return;
    m_isActive = value;
    SetIsModified(true);
}

void TDictionaryItem::SetIdDictionary(int value)
{
    // Handing over the id it already has must not make an unchanged entry look modified.
    if (m_idDictionary == value)
        return;
    m_idDictionary = value;
    SetIsModified(true);
}
