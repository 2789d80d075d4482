#pragma once

#include "uItemDbBase.h"

// The name and contact data of the company that runs the station, printed in the header of receipts and reports;
// Name is the company name. Which record is active is a workstation setting.
class TLicence : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(QString LicenceName READ LicenceName WRITE SetLicenceName)
    Q_PROPERTY(QString Address READ Address WRITE SetAddress)
    Q_PROPERTY(QString Phone READ Phone WRITE SetPhone)
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)
    Q_PROPERTY(QString Location READ Location WRITE SetLocation)
public:
    explicit TLicence(QObject *parent = nullptr);
    ~TLicence() override;

    // The base fields, the texts and the active flag.
    void Assign(const TLicence &source);

    // The title in the settings dialog, rebuilt whenever it lists the records; never marks modified.
    QString LicenceName() const { return m_licenceName; }
    void SetLicenceName(const QString &value);
    QString Address() const { return m_address; }
    void SetAddress(const QString &value);
    QString Phone() const { return m_phone; }
    void SetPhone(const QString &value);
    // The workstation's active record; derived from the setting, not stored.
    bool IsActive() const { return m_isActive; }
    void SetIsActive(bool value);
    // The town or place.
    QString Location() const { return m_location; }
    void SetLocation(const QString &value);

private:
    QString m_licenceName;
    QString m_address;
    QString m_phone;
    bool m_isActive = false;
    QString m_location;
};
