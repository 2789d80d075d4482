#pragma once

#include "uObjectList.h"

#include <QObject>

class TCardUser;
class TItemTerminal;

// Reads the terminal list and the card users of a terminal.
class TServiceTerminal : public QObject
{
    Q_OBJECT
public:
    explicit TServiceTerminal(QObject *parent = nullptr);

    // Empties the list, then one terminal per row; terminal id 0 lists every terminal.
    void LoadTerminals(int terminalId, TObjectList<TItemTerminal> &terminals, bool onlyActive);
    // Empties the list, then every user with this terminal's card (or none).
    void LoadCardUsers(int terminalId, TObjectList<TCardUser> &cardUsers);
};
