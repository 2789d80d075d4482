#pragma once

#include "uItemDbBase.h"

// The attribute data-type codes that take a kind: the values of 16 are the items of a user dictionary, those of 21
// the elements of an element type.
inline constexpr int AttributeDataTypeDictionaryItem = 16;
inline constexpr int AttributeDataTypeElement = 21;

// Whether a data-type code takes a kind (16 and 21).
bool DataTypeHasKind(int dataType);

// A typed field that users define: a name, a data-type code (11 to 22, the items of the attribute data types
// dictionary) and, for dictionary items and elements, a kind (the dictionary or the element type whose entries are
// the values). Element types place attribute types as their attributes; weighing types as their values.
class TAttributeType : public TItemDBBase
{
    Q_OBJECT
public:
    explicit TAttributeType(QObject *parent = nullptr);
    ~TAttributeType() override;

    // The base fields, IsActive, the data type and the kind.
    void Assign(const TAttributeType &source);

    bool IsActive() const { return m_isActive; }
    void SetIsActive(bool value);
    int IdDictDataType() const { return m_idDictDataType; }
    void SetIdDictDataType(int value);
    // The dictionary (data type 16) or element type (21) whose entries are the values; otherwise 0 and not stored.
    int IdKind() const { return m_idKind; }
    void SetIdKind(int value);

private:
    bool m_isActive = true;
    int m_idDictDataType = 0;
    int m_idKind = 0;
};
