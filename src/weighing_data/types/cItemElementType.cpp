/*
 * Models element types, their attributes and the attribute values, and tracks what has changed.
 * Setters compare first and raise the modified flag only on a difference, while Assign copies
 * fields directly and so takes over the source's state. An element type holds its attributes in a
 * list and passes its id down to them.
 */
#include "cItemElementType.h"

namespace {

// Bool is not in the list, so true and 1 are not treated as equal numbers.
bool IsNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

bool SameAttrValue(const QVariant &a, const QVariant &b)
{
    // Nulls are settled first, so a null integer is not compared as the number 0.
    const bool aNull = a.isNull();
    const bool bNull = b.isNull();
    if (aNull || bNull)
        return aNull && bNull;
    // Compares across numeric types, so an int 5 equals a double 5.0. NaN is unordered and does
    // not count as the same even as itself.
    if (IsNumber(a) && IsNumber(b))
        return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
    return a.metaType() == b.metaType() && a == b;
}

TElemAttribType::TElemAttribType(QObject *parent)
    : TAttributeType(parent)
{}

TElemAttribType::~TElemAttribType() = default;

void TElemAttribType::Assign(const TElemAttribType &source)
{
    if (&source == this)
        return;
    TAttributeType::Assign(source);
    m_idElementType = source.m_idElementType;
    m_idAttributeType = source.m_idAttributeType;
}

void TElemAttribType::AssignAttributeType(const TAttributeType &attributeType)
{
    // The two ids that place the attribute stay as they are; a caller that wants another placement
    // sets them separately.
    TAttributeType::Assign(attributeType);
}

void TElemAttribType::CopyDefinition(const TElemAttribType &source)
{
    SetIdElementType(source.IdElementType());
    SetIdAttributeType(source.IdAttributeType());
    SetIdDictDataType(source.IdDictDataType());
    SetIdKind(source.IdKind());
    SetName(source.Name());
    // Has to come last, since each setter above may raise the flag.
    SetIsModified(false);
}

void TElemAttribType::SetIdElementType(int value)
{
    if (m_idElementType == value)
        return;
    m_idElementType = value;
    SetIsModified(true);
}

void TElemAttribType::SetIdAttributeType(int value)
{
    if (m_idAttributeType == value)
        return;
    m_idAttributeType = value;
    SetIsModified(true);
}

TElemAttribTypeValue::TElemAttribTypeValue(QObject *parent)
    : TElemAttribType(parent)
{}

TElemAttribTypeValue::~TElemAttribTypeValue() = default;

void TElemAttribTypeValue::SetAttrValue(const QVariant &value)
{
    // When 5 is stored and 5.0 arrives, the stored integer stays and the item is not marked.
    if (SameAttrValue(m_attrValue, value))
        return;
    m_attrValue = value;
    SetIsModified(true);
}

TElementType::TElementType(QObject *parent)
    : TItemDBBase(parent)
{}

TElementType::~TElementType() = default;

void TElementType::Assign(const TElementType &source)
{
    // Vital here: on self-assignment, Clear below would empty the very list that is to be copied.
    if (&source == this)
        return;
    TItemDBBase::Assign(source);
    m_isActive = source.m_isActive;
    Attributes.Clear();
    for (const TElemAttribType *attribute : source.Attributes) {
        // Each attribute is a new object, so later edits of the copy do not reach the source.
        auto *copy = new TElemAttribType();
        copy->Assign(*attribute);
        Attributes.Add(copy);
    }
}

void TElementType::SetIsActive(bool value)
{
    if (m_isActive == value)
        return;
    m_isActive = value;
    SetIsModified(true);
}

void TElementType::SetId(int value)
{
    TItemDBBase::SetId(value);
    // If the id goes from 0 to 42, attributes that held 0 now hold 42 and become modified; those
    // already holding 42 are left alone.
    for (TElemAttribType *attribute : Attributes)
        attribute->SetIdElementType(value);
}
