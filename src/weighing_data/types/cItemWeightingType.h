#pragma once

#include "cItemAttributeType.h"
#include "uObjectList.h"
#include "uServiceHelper.h"

#include <QVariant>

#include <functional>

class QSqlQuery;

class TScale;

// One attribute of a weighing type: the row that places an attribute type on it. Its Id is the placement row's;
// name, data type, kind and active flag are those of the attribute type placed.
class TWeightingAttribType : public TAttributeType
{
    Q_OBJECT
    Q_PROPERTY(int IdAttributeType READ IdAttributeType WRITE SetIdAttributeType)
    Q_PROPERTY(int IdWeightingType READ IdWeightingType WRITE SetIdWeightingType)
    Q_PROPERTY(bool HasTare READ HasTare WRITE SetHasTare)
public:
    explicit TWeightingAttribType(QObject *parent = nullptr);
    ~TWeightingAttribType() override;

    // The attribute type part, then IdAttributeType, IdWeightingType and HasTare.
    void Assign(const TWeightingAttribType &source);

    int IdAttributeType() const { return m_idAttributeType; }
    void SetIdAttributeType(int value);
    int IdWeightingType() const { return m_idWeightingType; }
    void SetIdWeightingType(int value);
    // The element chosen in this attribute carries a tare that the scale takes as the weighing's tare. Read from
    // the database only; never marks modified.
    bool HasTare() const { return m_hasTare; }
    void SetHasTare(bool value) { m_hasTare = value; }

private:
    int m_idAttributeType = 0;
    int m_idWeightingType = 0;
    bool m_hasTare = false;
};

// What is recorded with a weighing besides its weights: an ordered list of attributes; the order is the order in
// which they are shown, printed and numbered.
class TWeightingType : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)
public:
    explicit TWeightingType(QObject *parent = nullptr);
    ~TWeightingType() override;

    // The base fields, IsActive, AttributeOrderChanged and copies of the attributes in order.
    void Assign(const TWeightingType &source);

    bool IsActive() const { return m_isActive; }
    void SetIsActive(bool value);
    // Sets the id, hands it to every attribute as its IdWeightingType (a new type's attributes are inserted with
    // its new id) and marks the type modified.
    void SetId(int value) override;

    TObjectList<TWeightingAttribType> Attributes;
    // An attribute was added or moved: the order of the attributes is written with the next save.
    bool AttributeOrderChanged = false;

private:
    bool m_isActive = true;
};

// The link of one weighing type to one scale. Its Id is the link row's, its Name the weighing type's.
class TWeightingForScale : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(int IdWeightingType READ IdWeightingType WRITE SetIdWeightingType)
    Q_PROPERTY(int IdScale READ IdScale WRITE SetIdScale)
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)
    Q_PROPERTY(bool IsDefault READ IsDefault WRITE SetIsDefault)
    Q_PROPERTY(bool IsSeries READ IsSeries WRITE SetIsSeries)
public:
    // Called when the link becomes the default of its scale, with the link and its IdScale.
    using TDefaultChanged = std::function<void(TWeightingForScale *, int)>;

    explicit TWeightingForScale(QObject *parent = nullptr);
    ~TWeightingForScale() override;

    // The base fields and the five data fields; the handler is not copied.
    void Assign(const TWeightingForScale &source);
    // Makes this a new link to the weighing type: its base fields (the name), id 0, its id and active flag, neither
    // default nor series. IdScale is left for the caller.
    void AssignWeightingType(const TWeightingType &weightingType);

    int IdWeightingType() const { return m_idWeightingType; }
    // These three mark modified on every call.
    void SetIdWeightingType(int value);
    int IdScale() const { return m_idScale; }
    void SetIdScale(int value);
    bool IsActive() const { return m_isActive; }
    void SetIsActive(bool value);
    // The scale window preselects the first default link of the scale. A change to true calls OnDefaultChanged.
    bool IsDefault() const { return m_isDefault; }
    void SetIsDefault(bool value);
    // The weighing type serves for weighings in series on this scale.
    bool IsSeries() const { return m_isSeries; }
    void SetIsSeries(bool value);

    TDefaultChanged OnDefaultChanged;

private:
    int m_idWeightingType = 0;
    int m_idScale = 0;
    bool m_isActive = true;
    bool m_isDefault = false;
    bool m_isSeries = false;
};

// A scale as the weighing types window shows it, with its links. Scales are not written here; only their links.
class TScaleWeighting : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)
public:
    explicit TScaleWeighting(QObject *parent = nullptr);
    ~TScaleWeighting() override;

    // The base fields, IsActive and copies of the links in order (without their handlers).
    void Assign(const TScaleWeighting &source);
    // The scale's base fields (id, name, stamps) and its active flag.
    void AssignScale(const TScale &scale);

    bool IsActive() const { return m_isActive; }
    // Marks modified on every call.
    void SetIsActive(bool value);
    // Sets the id, gives it to every link as its IdScale and marks the entry modified.
    void SetId(int value) override;

    TObjectList<TWeightingForScale> Links;

private:
    bool m_isActive = true;
};

// The value of one attribute of one weighing. Its Id is the stored value row's (0 until stored). What the value
// holds by data-type code: 11 int; 12 double; 13 QDate, 14 QDateTime, 15 QTime; 16 and 21 int (or the display text
// a list reader puts there); 17, 18 QString; 19 bool; 20 and 22 nothing. A value never set is Null.
class TWeightingAttribTypeValue : public TWeightingAttribType
{
    Q_OBJECT
    Q_PROPERTY(QVariant AttrValue READ AttrValue WRITE SetAttrValue)
    Q_PROPERTY(QString ShortName READ ShortName)
    Q_PROPERTY(QString AttrValueAsString READ AttrValueAsString)
public:
    // Called after a value of an attribute whose element carries a tare changed.
    using TValueChanged = std::function<void(TWeightingAttribTypeValue *)>;

    explicit TWeightingAttribTypeValue(QObject *parent = nullptr);
    ~TWeightingAttribTypeValue() override;

    // Makes this the empty value of the weighing type's attribute: weighing type, attribute type, data type, kind
    // and name through the setters, HasTare directly; then not modified. Id, IsActive, the value and the handler
    // stay.
    void CopyDefinition(const TWeightingAttribType &source);

    QVariant AttrValue() const { return m_attrValue; }
    // Stores a value that is not the same (SameAttrValue), marks modified and, with HasTare, calls OnValueChanged.
    void SetAttrValue(const QVariant &value);
    // The name when shorter than 22 characters, else its first 18 and "...".
    QString ShortName() const;
    // The value as text in the user's locale, by data type; empty for Null.
    QString AttrValueAsString() const;

    TValueChanged OnValueChanged;

private:
    QVariant m_attrValue;
};

// The text form of an attribute value of a data type (11 to 22) in the user's locale; empty for Null.
QString AttrValueText(int dataType, const QVariant &value);

// The ten value columns of a value row as parameters for a value of a data type, in the order of the value write
// procedures (WEIGHT_ATTR_VALUE_INSERT_UPDATE, ELEM_ATTR_VALUE_INSERT_UPDATE: VALUE_ID_DICT_ITEM ... VALUE_INTEGER):
// the data type's column holds the value as it is stored (12 rounded to 2 decimals, 16 and 21 only above 0, 17 and 18
// stripped of blanks; Null stays NULL), the other nine are typed NULLs; 20 and 22 leave all ten NULL.
TDbParams AttrValueParams(int dataType, const QVariant &value);
// The value of a data type read from its column of a value row; a NULL column gives Null.
QVariant AttrValueFromQuery(const QSqlQuery &query, int dataType);

// The criteria of the weighing search, bound to the search panel by property name.
class TWeightingSearcher : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(bool WithIdWeighting MEMBER WithIdWeighting)
    Q_PROPERTY(QString WeightingNbr MEMBER WeightingNbr)
    Q_PROPERTY(QString SearchText MEMBER SearchText)
    Q_PROPERTY(bool WithDates MEMBER WithDates)
public:
    explicit TWeightingSearcher(QObject *parent = nullptr);
    ~TWeightingSearcher() override;

    // Search by weighing number (else by text).
    bool WithIdWeighting = false;
    QString WeightingNbr;
    QString SearchText;
    // Restrict the search to the list's date range.
    bool WithDates = true;
};
