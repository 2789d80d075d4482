#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QPushButton;

// The About window: the brand picture and the program's title.
class TFormAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *owner = nullptr);

    // Shows an About window modally and frees it.
    static void Execute(QWidget *owner = nullptr);

    QLabel *imgKDScale;
    QLabel *LblProgramName;
    QPushButton *btnClose;
    QAction *AkcClose;

public slots:
    void AkcCloseExecute();
};
