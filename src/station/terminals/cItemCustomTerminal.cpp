/*
 * Keeps a terminal's configuration values with their change marks and builds the grid sources over
 * its own lists. Each setter passes its field and the mark of the storage it belongs to through
 * Change, so ports and configuration are flagged apart. Card users are read on demand:
 * GetCardUsersDataSource loads them while CardUsersStale is set and otherwise returns what is
 * already there.
 */
#include "cItemCustomTerminal.h"

#include "cDataSourceTerminalGroups.h"
#include "cDataSourceUsers.h"
#include "cItemTerminalGroup.h"
#include "cItemUser.h"
#include "cServiceTerminal.h"

namespace {

// Only raises the mark, never lowers it: a backlight set from 10 to 20 and back to 10 leaves
// ConfigModified true.
template <class T> bool Change(T &field, const T &value, bool &mark)
{
    if (field == value)
        return false;
    field = value;
    mark = true;
    return true;
}

} // namespace

TCustomTerminal::TCustomTerminal(QObject *parent)
    : TItemTerminal(parent)
    , m_groupsDataSource(new TDataSourceTerminalGroups(&Groups, this))
    , m_groupItemsDataSource(new TDataSourceTerminalGroupItems(m_groupsDataSource, this))
    , m_cardUsersDataSource(new TDataSourceCardUsers(&CardUsers, this))
    , m_service(new TServiceTerminal(this))
{}

// Left to QObject's child cleanup, the sources would be freed after the member lists were already
// destroyed.
TCustomTerminal::~TCustomTerminal()
{
    // The sources go before the lists they read.
    delete m_groupItemsDataSource;
    delete m_groupsDataSource;
    delete m_cardUsersDataSource;
}

void TCustomTerminal::SetPortComTerminal(const QString &value)
{
    Change(m_portComTerminal, value, PortsModified);
}

void TCustomTerminal::SetPortComReader(const QString &value)
{
    Change(m_portComReader, value, PortsModified);
}

void TCustomTerminal::SetIdScale(int value)
{
    Change(m_idScale, value, ConfigModified);
}

void TCustomTerminal::SetIdWeighingType(int value)
{
    Change(m_idWeighingType, value, ConfigModified);
}

void TCustomTerminal::SetBacklight(int value)
{
    Change(m_backlight, value, ConfigModified);
}

void TCustomTerminal::SetStartText(const QString &value)
{
    Change(m_startText, value, ConfigModified);
}

TDataSourceCardUsers *TCustomTerminal::GetCardUsersDataSource()
{
    if (CardUsersStale) {
        m_cardUsersDataSource->ResetWith([this] { m_service->LoadCardUsers(Id(), CardUsers); });
        CardUsersStale = false;
    }
    return m_cardUsersDataSource;
}

// CardUsersStale stays as it is, so after an earlier load the source remains empty until the flag
// is set again.
void TCustomTerminal::ClearCardUsers()
{
    m_cardUsersDataSource->ResetWith([this] { CardUsers.Clear(); });
}
