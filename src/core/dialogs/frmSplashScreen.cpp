/*
 * Counts a progress bar up on a single-shot timer and then hands over to the main window. Showing
 * the window resets the bar and starts the timer; each tick adds one step and starts the timer
 * again, until the tick that reaches Steps closes the window. The main window is shown in
 * closeEvent, so an early close leads there as well.
 */
#include "frmSplashScreen.h"

#include "uBrandPicture.h"
#include "uTimer.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>

TFormSplashScreen::TFormSplashScreen(QWidget *mainWindow, TClock *clock)
    : QWidget(nullptr)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FormSplashScreen"));
    setAttribute(Qt::WA_DeleteOnClose);
    imgKDScale = SetUpBrandWindow(this);

    // The bar lies over the foot of the picture.
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setRange(0, Steps);
    progressBar->setValue(0);
    progressBar->setTextVisible(true);
    progressBar->setAlignment(Qt::AlignCenter);
    progressBar->setFormat(tr("Loading application..."));
    const int barHeight = 22;
    const int margin = 18;
    // Needs the size SetUpBrandWindow has set. At 420 x 240 the bar starts at y = 240 - 18 - 22 =
    // 200 and is 420 - 36 = 384 wide.
    progressBar->setGeometry(margin, height() - margin - barHeight, width() - 2 * margin, barHeight);

    TimerSplash = new TTimer(TickMs, clock, this);
    // One shot per start: the next tick is timed from the end of the previous step, so slow steps
    // don't pile up.
    TimerSplash->SetSingleShot(true);
    connect(TimerSplash, &TTimer::timeout, this, &TFormSplashScreen::TimerSplashTimer);
    CenterOnScreen(this);
}

void TFormSplashScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    CenterOnScreen(this);
    progressBar->setValue(0);
    TimerSplash->Start();
}

void TFormSplashScreen::TimerSplashTimer()
{
    // With value 98 the tick sets 99 and starts the timer again; with 99 it sets 100 and closes. A
    // full run takes 100 ticks of 30 ms, about three seconds.
    TimerSplash->Stop();
    progressBar->setValue(progressBar->value() + 1);
    if (progressBar->value() < Steps)
        TimerSplash->Start();
    else
        close();
}

void TFormSplashScreen::closeEvent(QCloseEvent *event)
{
    // An early close may find the timer still running; stopped, it can't call close() a second
    // time.
    TimerSplash->Stop();
    QWidget::closeEvent(event);
    if (m_mainWindow)
        m_mainWindow->show();
}
