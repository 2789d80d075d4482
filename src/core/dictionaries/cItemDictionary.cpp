/*
 * Keeps a dictionary and its items in step: copying takes the items along as new objects, and a
 * change of id is passed on to each of them.
 */
#include "cItemDictionary.h"

TDictionary::TDictionary(QObject *parent)
    : TItemDBBase(parent)
{}

TDictionary::~TDictionary() = default;

void TDictionary::Assign(const TDictionary &source)
{
    // Without this check, assigning a dictionary to itself would clear the very items it is about
    // to copy.
    if (&source == this)
        return;
    TItemDBBase::Assign(source);
    // Set directly, as SetIsActive would flag the copy as modified.
    m_isActive = source.m_isActive;
    Items.Clear();
    for (const TDictionaryItem *item : source.Items) {
        auto *copy = new TDictionaryItem();
        copy->Assign(*item);
        Items.Add(copy);
    }
}

void TDictionary::SetIsActive(bool value)
{
    if (m_isActive == value)
        return;
    m_isActive = value;
    SetIsModified(true);
}

void TDictionary::SetId(int value)
{
    TItemDBBase::SetId(value);
    // Going from id 0 to 301, items still at 0 take 301 and become modified; items already at 301
    // stay as they are.
    for (TDictionaryItem *item : Items)
        item->SetIdDictionary(value);
}
