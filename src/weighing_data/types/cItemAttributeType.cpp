/*
 * Keeps the definition of a user-defined field, with setters that mark it modified only when a
 * value really changes.
 */
#include "cItemAttributeType.h"

bool DataTypeHasKind(int dataType)
{
    return dataType == AttributeDataTypeDictionaryItem || dataType == AttributeDataTypeElement;
}

TAttributeType::TAttributeType(QObject *parent)
    : TItemDBBase(parent)
{}

TAttributeType::~TAttributeType() = default;

void TAttributeType::Assign(const TAttributeType &source)
{
    if (&source == this)
        return;
    // The fields after this are copied directly and not through the setters, which would raise the
    // modified flag; this way the copy keeps the flag taken from the source.
    TItemDBBase::Assign(source);
    m_isActive = source.m_isActive;
    m_idDictDataType = source.m_idDictDataType;
    m_idKind = source.m_idKind;
}

void TAttributeType::SetIsActive(bool value)
{
    if (m_isActive == value)
        return;
    m_isActive = value;
    SetIsModified(true);
}

void TAttributeType::SetIdDictDataType(int value)
{
    if (m_idDictDataType == value)
        return;
    m_idDictDataType = value;
    SetIsModified(true);
}

void TAttributeType::SetIdKind(int value)
{
    if (m_idKind == value)
        return;
    m_idKind = value;
    SetIsModified(true);
}
