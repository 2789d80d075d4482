#pragma once

#include "cItemAttributeType.h"
#include "uObjectList.h"

#include <QVariant>

// Whether two attribute values are the same: both null (a typed null included), both numbers of equal value (5 and
// 5.0), or of the same type with equal values. Anything else differs: 0 against null, "5" against 5.
bool SameAttrValue(const QVariant &a, const QVariant &b);

// One attribute of an element type: the row that places an attribute type on it. Its Id is the placement row's;
// name, data type and kind are those of the attribute type placed.
class TElemAttribType : public TAttributeType
{
    Q_OBJECT
    Q_PROPERTY(int IdElementType READ IdElementType WRITE SetIdElementType)
    Q_PROPERTY(int IdAttributeType READ IdAttributeType WRITE SetIdAttributeType)
public:
    explicit TElemAttribType(QObject *parent = nullptr);
    ~TElemAttribType() override;

    // The attribute type part, then IdElementType and IdAttributeType.
    void Assign(const TElemAttribType &source);
    // Only the attribute type part, base fields included (Id, Name, the modified flag and the dates become the
    // attribute type's).
    void AssignAttributeType(const TAttributeType &attributeType);
    // Element type, attribute type, data type, kind and name of another attribute, through the setters; then not
    // modified. Id and IsActive are not taken.
    void CopyDefinition(const TElemAttribType &source);

    int IdElementType() const { return m_idElementType; }
    void SetIdElementType(int value);
    int IdAttributeType() const { return m_idAttributeType; }
    void SetIdAttributeType(int value);

private:
    int m_idElementType = 0;
    int m_idAttributeType = 0;
};

// The value of one attribute of one element. Its Id is the stored value row's (0 until stored); the value's content
// by data type is that of the attribute value model.
class TElemAttribTypeValue : public TElemAttribType
{
    Q_OBJECT
    Q_PROPERTY(QVariant AttrValue READ AttrValue WRITE SetAttrValue)
public:
    explicit TElemAttribTypeValue(QObject *parent = nullptr);
    ~TElemAttribTypeValue() override;

    // Null after creation.
    QVariant AttrValue() const { return m_attrValue; }
    // Stores the value; modified only when it is not the same (SameAttrValue).
    void SetAttrValue(const QVariant &value);

private:
    QVariant m_attrValue;
};

// A kind of master record (contractors, products, vehicles...) with its ordered attributes; the order is the order
// in which an element's attributes are shown and numbered.
class TElementType : public TItemDBBase
{
    Q_OBJECT
public:
    explicit TElementType(QObject *parent = nullptr);
    ~TElementType() override;

    // The base fields, IsActive and copies of the attributes in order; the two flags are not copied.
    void Assign(const TElementType &source);

    bool IsActive() const { return m_isActive; }
    void SetIsActive(bool value);
    // Sets the id, then hands it to every attribute as its IdElementType, so that new attributes of a new element
    // type are inserted with the element type's new id.
    void SetId(int value) override;

    TObjectList<TElemAttribType> Attributes;
    // The attributes are still to be read (on first use).
    bool AttributesNeedLoad = false;
    // An attribute was added or moved: the order of the attributes is written with the next save.
    bool AttributeOrderChanged = false;

private:
    bool m_isActive = true;
};
