#pragma once

#include "uObjectList.h"

#include <QObject>

class TDataSourceTerminals;
class TItemTerminal;
class TServiceTerminal;

// The list of all terminals for the terminal list window, created on first use.
class TManagerTerminals : public QObject
{
    Q_OBJECT
public:
    static TManagerTerminals *Instance();

    // Reads the list first when NeedsReload is set.
    TDataSourceTerminals *GetTerminalsDataSource();

    // Set after a terminal was stored and when the list window refreshes.
    bool NeedsReload = true;
    TObjectList<TItemTerminal> Terminals;

private:
    TManagerTerminals();
    ~TManagerTerminals() override;
    friend void FreeManagerTerminals();

    TServiceTerminal *m_service;
    TDataSourceTerminals *m_dataSource;
};

// Frees the manager; nothing when it was never created.
void FreeManagerTerminals();
