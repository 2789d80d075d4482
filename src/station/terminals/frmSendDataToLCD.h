#pragma once

#include <QPointer>
#include <QWidget>

class QProgressBar;

// The small window shown while lists or the start screen go to the terminal: stays on top, has no close button, one
// step per record sent. At most one is open.
class TFormSendDataToLCD : public QWidget
{
    Q_OBJECT
public:
    TFormSendDataToLCD(QWidget *owner, int count);
    ~TFormSendDataToLCD() override;

    static TFormSendDataToLCD *Existing() { return s_instance; }

    void StepProgress();
    QProgressBar *PrgBar;

private:
    static QPointer<TFormSendDataToLCD> s_instance;
};
