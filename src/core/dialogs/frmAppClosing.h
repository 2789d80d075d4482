#pragma once

#include <QWidget>

class QLabel;

// The window shown while the program ends: the brand picture with "Closing application…" over its foot. It frees
// itself when closed; in practice it stays until the program has ended.
class TFormAppClosing : public QWidget
{
    Q_OBJECT
public:
    explicit TFormAppClosing(QWidget *parent = nullptr);

    QLabel *imgKDScale;
    QLabel *lblClosing;

protected:
    void showEvent(QShowEvent *event) override;
};
