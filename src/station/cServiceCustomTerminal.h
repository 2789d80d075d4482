#pragma once

#include <QObject>
#include <QString>

// The database and settings-file service of one weighing terminal. The terminal's per-workstation ports live in the
// settings file under TERMINALS/ID_<id>/.
class TServiceCustomTerminal : public QObject
{
    Q_OBJECT
public:
    explicit TServiceCustomTerminal(QObject *parent = nullptr);

    // The path of the settings file, given by the terminal manager.
    QString SettingsFile;
};
