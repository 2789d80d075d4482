/*
 * Holds the fields of a company record. The setters go through Store, which compares and assigns
 * in one step and reports whether anything changed; except for the title, that result decides
 * whether the record is marked modified.
 */
#include "cItemLicence.h"

namespace {

template <typename T> bool Store(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

TLicence::TLicence(QObject *parent)
    : TItemDBBase(parent)
{}

TLicence::~TLicence() = default;

void TLicence::Assign(const TLicence &source)
{
    if (&source == this)
        return;
    TItemDBBase::Assign(source);
    // The fields are copied directly, not through the setters, so these copies raise no modified
    // flag of their own.
    m_address = source.m_address;
    m_phone = source.m_phone;
    m_isActive = source.m_isActive;
    m_licenceName = source.m_licenceName;
    m_location = source.m_location;
}

void TLicence::SetLicenceName(const QString &value)
{
    Store(m_licenceName, value);
}

void TLicence::SetAddress(const QString &value)
{
    if (Store(m_address, value))
        SetIsModified(true);
}

void TLicence::SetPhone(const QString &value)
{
    if (Store(m_phone, value))
        SetIsModified(true);
}

void TLicence::SetIsActive(bool value)
{
    if (Store(m_isActive, value))
        SetIsModified(true);
}

void TLicence::SetLocation(const QString &value)
{
    if (Store(m_location, value))
        SetIsModified(true);
}
