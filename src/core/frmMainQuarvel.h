#pragma once

#include <QMainWindow>

// The program's main window. For now the bare frame: the ribbon, the windows bar and the start-up sequence are
// added by the units that own them.
class TFormMainQuarvel : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFormMainQuarvel(QWidget *parent = nullptr);
};
