/*
 * Holds the records that tie weighing types to scales: a weighing type with its attributes, a link
 * of one type to one scale, and a scale with its links. The Assign methods make deep copies, so an
 * edited copy shares no child records with its source. A change of a parent's id is passed down to
 * its children through SetId. The setters raise the modified flag, while the Assign methods write
 * the fields directly.
 */
#include "cItemWeightingType.h"

#include "cItemScale.h"

// ---- Attributes of a weighing type ---------------------------------------------------------------------------------

TWeightingAttribType::TWeightingAttribType(QObject *parent)
    : TAttributeType(parent)
{}

TWeightingAttribType::~TWeightingAttribType() = default;

void TWeightingAttribType::Assign(const TWeightingAttribType &source)
{
    if (&source == this)
        return;
    TAttributeType::Assign(source);
    m_idAttributeType = source.m_idAttributeType;
    m_idWeightingType = source.m_idWeightingType;
    m_hasTare = source.m_hasTare;
}

void TWeightingAttribType::SetIdAttributeType(int value)
{
    if (m_idAttributeType == value)
        return;
    m_idAttributeType = value;
    SetIsModified(true);
}

void TWeightingAttribType::SetIdWeightingType(int value)
{
    if (m_idWeightingType == value)
        return;
    m_idWeightingType = value;
    SetIsModified(true);
}

// ---- Weighing types -----------------------------------------------------------------------------------------------

TWeightingType::TWeightingType(QObject *parent)
    : TItemDBBase(parent)
{}

TWeightingType::~TWeightingType() = default;

void TWeightingType::Assign(const TWeightingType &source)
{
    // Without this check, assigning an object to itself would empty Attributes below before the
    // loop could copy them.
    if (&source == this)
        return;
    TItemDBBase::Assign(source);
    m_isActive = source.m_isActive;
    AttributeOrderChanged = source.AttributeOrderChanged;
    Attributes.Clear();
    for (const TWeightingAttribType *attribute : source.Attributes) {
        auto *copy = new TWeightingAttribType();
        copy->Assign(*attribute);
        Attributes.Add(copy);
    }
}

void TWeightingType::SetIsActive(bool value)
{
    if (m_isActive == value)
        return;
    m_isActive = value;
    SetIsModified(true);
}

void TWeightingType::SetId(int value)
{
    TItemDBBase::SetId(value);
    // The attributes carry the id of their type, so they must follow it. Each marks itself
    // modified only if the id differs, while the type is marked modified even when it gets the id
    // it already has.
    for (TWeightingAttribType *attribute : Attributes)
        attribute->SetIdWeightingType(value);
    SetIsModified(true);
}

// ---- Links of scales to weighing types ----------------------------------------------------------------------------

TWeightingForScale::TWeightingForScale(QObject *parent)
    : TItemDBBase(parent)
{}

TWeightingForScale::~TWeightingForScale() = default;

void TWeightingForScale::Assign(const TWeightingForScale &source)
{
    if (&source == this)
        return;
    TItemDBBase::Assign(source);
    m_idWeightingType = source.m_idWeightingType;
    m_idScale = source.m_idScale;
    m_isActive = source.m_isActive;
    m_isDefault = source.m_isDefault;
    m_isSeries = source.m_isSeries;
}

void TWeightingForScale::AssignWeightingType(const TWeightingType &weightingType)
{
    TItemDBBase::Assign(weightingType);
    // The link is a record of its own and must not carry the type's id. Assigning type 7 gives a
    // link with id 0 and IdWeightingType 7; IdScale is left as it was.
    SetId(0);
    m_idWeightingType = weightingType.Id();
    m_isActive = weightingType.IsActive();
    m_isDefault = false;
    m_isSeries = false;
}

void TWeightingForScale::SetIdWeightingType(int value)
{
    m_idWeightingType = value;
    SetIsModified(true);
}

void TWeightingForScale::SetIdScale(int value)
{
    m_idScale = value;
    SetIsModified(true);
}

void TWeightingForScale::SetIsActive(bool value)
{
    m_isActive = value;
    SetIsModified(true);
}

void TWeightingForScale::SetIsDefault(bool value)
{
    if (m_isDefault == value)
        return;
    // Stored before the callback, so the handler already finds this link as the default. The
    // callback runs only when the flag is turned on, so a handler may clear the other links with
    // SetIsDefault(false) without being called again.
    m_isDefault = value;
    if (value && OnDefaultChanged)
        OnDefaultChanged(this, m_idScale);
    SetIsModified(true);
}

void TWeightingForScale::SetIsSeries(bool value)
{
    if (m_isSeries == value)
        return;
    m_isSeries = value;
    SetIsModified(true);
}

// ---- Scales with their links --------------------------------------------------------------------------------------

TScaleWeighting::TScaleWeighting(QObject *parent)
    : TItemDBBase(parent)
{}

TScaleWeighting::~TScaleWeighting() = default;

void TScaleWeighting::Assign(const TScaleWeighting &source)
{
    if (&source == this)
        return;
    TItemDBBase::Assign(source);
    m_isActive = source.m_isActive;
    Links.Clear();
    for (const TWeightingForScale *link : source.Links) {
        auto *copy = new TWeightingForScale();
        copy->Assign(*link);
        Links.Add(copy);
    }
}

void TScaleWeighting::AssignScale(const TScale &scale)
{
    TItemDBBase::Assign(scale);
    // Links is not touched here; only Assign replaces it.
    m_isActive = scale.IsActive();
}

void TScaleWeighting::SetIsActive(bool value)
{
    m_isActive = value;
    SetIsModified(true);
}

void TScaleWeighting::SetId(int value)
{
    TItemDBBase::SetId(value);
    // SetIdScale does not compare values, so every link is marked modified, even when the id stays
    // the same.
    for (TWeightingForScale *link : Links)
        link->SetIdScale(value);
    SetIsModified(true);
}
