#pragma once

#include "uObjectList.h"

#include <QObject>
#include <QString>

class TCardUser;
class TCustomTerminal;
class TIniXml;
class TItemLCD;
class TTerminalGroup;
class TTransactionScope;
class TWeighting;
struct TResultRec;

// The database and settings-file service of one weighing terminal: the terminal with its configuration, its keypad
// lists and its per-workstation ports; cards; the lookups of the automatic station. The terminal's ports live in
// the settings file under TERMINALS/ID_<id>/.
//
// A write joins the transaction of a save already running (TTransactionScope) or runs in its own; a failed save
// leaves the database unchanged and the terminal, its lists and entries with the ids and marks they had.
class TServiceCustomTerminal : public QObject
{
    Q_OBJECT
public:
    explicit TServiceCustomTerminal(QObject *parent = nullptr);

    // The path of the settings file, given by the terminal manager.
    QString SettingsFile;

    // The key of a terminal's port in the settings file.
    static QString PortKey(int terminalId, const QString &name);

    // Reading.
    void LoadGroups(int terminalId, int weighingTypeId, TObjectList<TTerminalGroup> &groups);
    void LoadGroupItems(TTerminalGroup &group);
    void LoadTerminalItem(int terminalId, int number, TItemLCD &item);
    void LoadCardUser(int terminalId, const QString &cardNumber, TCardUser &user);
    // 0 refuse, 1 a new first weighing, 2 complete the open weighing (its id and tare are set on the weighing).
    int CheckAction(TWeighting &weighing, const TCardUser &user);
    // The terminal by its Id or, with Id 0, by its IdScale; then the ports.
    void LoadTerminal(TCustomTerminal &terminal, TResultRec &result);
    void LoadTerminalRecord(TCustomTerminal &terminal, TResultRec &result);
    void LoadPorts(TCustomTerminal &terminal, TResultRec &result);

    // Writing.
    void SaveTerminalRecord(TCustomTerminal &terminal, TResultRec &result);
    void SaveConfig(TCustomTerminal &terminal, TResultRec &result);
    void SaveGroups(TCustomTerminal &terminal, TResultRec &result);
    void SaveCard(int cardRowId, int userId, const QString &cardNumber, const TCustomTerminal &terminal,
                  TResultRec &result);
    // The record, the configuration, the lists with their entries in one transaction; then the terminal port.
    void SaveTerminal(TCustomTerminal &terminal, TResultRec &result);
    void SaveReaderPort(TCustomTerminal &terminal, TResultRec &result);
    void WriteTerminalPort(TCustomTerminal &terminal, TIniXml &file, TResultRec &result);
    void WriteReaderPort(TCustomTerminal &terminal, TIniXml &file, TResultRec &result);

private:
    bool SettingsFileExists() const;
};
