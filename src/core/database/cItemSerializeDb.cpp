/*
 * Holds one tree node's fields and tracks changes to its flags. The three setters defined here
 * mark the node modified on a real change, which is what makes a later save pick it up; the inline
 * setters in the header leave the mark alone.
 */
#include "cItemSerializeDb.h"

TItemSerializeDb::TItemSerializeDb(QObject *parent)
    : TItemDBBase(parent)
{}

TItemSerializeDb::~TItemSerializeDb() = default;

void TItemSerializeDb::Assign(const TItemSerializeDb &source)
{
    if (&source == this)
        return;
    TItemDBBase::Assign(source);
    // Copied field by field, past the setters, so these copies do not raise the modified mark.
    m_idParent = source.m_idParent;
    m_valueStr = source.m_valueStr;
    m_itemType = source.m_itemType;
    m_isList = source.m_isList;
    m_nodeIsDeleted = source.m_nodeIsDeleted;
    m_isDefault = source.m_isDefault;
    m_isChangeable = source.m_isChangeable;
}

void TItemSerializeDb::Clear()
{
    SetId(0);
    SetName(QString());
    m_idParent = 0;
    m_valueStr.clear();
    m_itemType.clear();
    m_isList = false;
    m_nodeIsDeleted = false;
    m_isDefault = false;
    m_isChangeable = false;
    // Comes last, so that no setter called above can leave the node marked.
    SetIsModified(false);
}

void TItemSerializeDb::SetNodeIsDeleted(bool value)
{
    if (m_nodeIsDeleted == value)
        return;
    m_nodeIsDeleted = value;
    SetIsModified(true);
}

void TItemSerializeDb::SetIsDefault(bool value)
{
    if (m_isDefault == value)
        return;
    m_isDefault = value;
    SetIsModified(true);
}

void TItemSerializeDb::SetIsChangeable(bool value)
{
    if (m_isChangeable == value)
        return;
    m_isChangeable = value;
    SetIsModified(true);
}
