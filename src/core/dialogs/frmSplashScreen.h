#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class TClock;
class TTimer;

// The window shown while the program starts: the brand picture with a progress bar that counts from 0 to 100, one
// step every 30 ms. At 100 the window closes, shows the main window and frees itself.
class TFormSplashScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TickMs = 30;
    static constexpr int Steps = 100;

    // mainWindow is shown when the splash closes. The timer runs on clock (the default clock when null).
    explicit TFormSplashScreen(QWidget *mainWindow, TClock *clock = nullptr);

    QLabel *imgKDScale;
    QProgressBar *progressBar;
    TTimer *TimerSplash;

public slots:
    void TimerSplashTimer();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<QWidget> m_mainWindow;
};
