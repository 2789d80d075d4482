#pragma once

#include <QObject>
#include <QString>

class TServiceCustomTerminal;

// The terminal configuration manager, created on first use.
class TManagerCustomTerminal : public QObject
{
    Q_OBJECT
public:
    static TManagerCustomTerminal *Instance();

    // Hands the settings file's path to the terminal service; the terminal ports are read and written only after it.
    void SetSettingsFile(const QString &path);

    TServiceCustomTerminal *ServiceCustomTerminal;

private:
    TManagerCustomTerminal();
    ~TManagerCustomTerminal() override;
    friend void FreeManagerCustomTerminal();
};

// Frees the manager; nothing when it was never created.
void FreeManagerCustomTerminal();
