#pragma once

#include "cItemTerminal.h"
#include "uObjectList.h"

class TCardUser;
class TDataSourceCardUsers;
class TDataSourceTerminalGroupItems;
class TDataSourceTerminalGroups;
class TServiceTerminal;
class TTerminalGroup;

// A terminal with its whole configuration. Three independent change marks decide what a store writes: IsModified
// the terminal row (name, active flag), ConfigModified the configuration row (scale, weighing type, backlight, start
// text), PortsModified the workstation's settings file (the two ports). Setters mark only on a real change; texts
// compare exactly, letter case included.
class TCustomTerminal : public TItemTerminal
{
    Q_OBJECT
    Q_PROPERTY(QString PortComTerminal READ PortComTerminal WRITE SetPortComTerminal)
    Q_PROPERTY(QString PortComReader READ PortComReader WRITE SetPortComReader)
    Q_PROPERTY(int IdScale READ IdScale WRITE SetIdScale)
    Q_PROPERTY(int IdWeighingType READ IdWeighingType WRITE SetIdWeighingType)
    Q_PROPERTY(int Backlight READ Backlight WRITE SetBacklight)
    Q_PROPERTY(QString StartText READ StartText WRITE SetStartText)
public:
    explicit TCustomTerminal(QObject *parent = nullptr);
    ~TCustomTerminal() override;

    // The configuration row; 0 until stored.
    int IdConfig = 0;
    bool PortsModified = false;
    bool ConfigModified = false;
    bool CardUsersStale = true;

    QString PortComTerminal() const { return m_portComTerminal; }
    void SetPortComTerminal(const QString &value);
    // The desktop card reader's port, used when cards are assigned.
    QString PortComReader() const { return m_portComReader; }
    void SetPortComReader(const QString &value);
    int IdScale() const { return m_idScale; }
    void SetIdScale(int value);
    int IdWeighingType() const { return m_idWeighingType; }
    void SetIdWeighingType(int value);
    // Seconds, 0 to 255 in the editor.
    int Backlight() const { return m_backlight; }
    void SetBacklight(int value);
    // Four lines joined by LF, none after the fourth.
    QString StartText() const { return m_startText; }
    void SetStartText(const QString &value);

    // The lists as edited, and the copies of the active lists with their active entries built for an upload.
    TObjectList<TTerminalGroup> Groups;
    TObjectList<TTerminalGroup> UploadGroups;
    TObjectList<TCardUser> CardUsers;

    TDataSourceTerminalGroups *GetGroupsDataSource() const { return m_groupsDataSource; }
    TDataSourceTerminalGroupItems *GetGroupItemsDataSource() const { return m_groupItemsDataSource; }
    // Loads the card users of this terminal first when they are stale.
    TDataSourceCardUsers *GetCardUsersDataSource();
    void ClearCardUsers();

private:
    QString m_portComTerminal;
    QString m_portComReader;
    int m_idScale = 0;
    int m_idWeighingType = 0;
    int m_backlight = 0;
    QString m_startText;
    TDataSourceTerminalGroups *m_groupsDataSource;
    TDataSourceTerminalGroupItems *m_groupItemsDataSource;
    TDataSourceCardUsers *m_cardUsersDataSource;
    TServiceTerminal *m_service;
};
