#pragma once

#include <QMainWindow>

// The program's main window. For now the bare frame: the ribbon, the windows bar and the start-up sequence are
// added by the units that own them.
class TFormMainQuarvel : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFormMainQuarvel(QWidget *parent = nullptr);
    // Frees the managers in their fixed order, the database connection first.
    ~TFormMainQuarvel() override;

    // Passes every settings file path the settings manager is given on to the managers whose keys live in that
    // file, in their fixed order (the scales manager before the terminal manager). Lives as long as the context
    // object.
    static void ConnectSettingsFileUsers(QObject *context);
};
