/*
 * Shows the live picture of a single camera in a fixed-size modal dialog. The constructor builds
 * the source from the camera's values, attaches it to the view and arms a single-shot timer, whose
 * handler starts the source. Closing, finishing the dialog and destruction all lead to
 * StopPreview, which stops the timer and the source once.
 */
#include "frmVideoPreview.h"

#include "cItemCamera.h"
#include "cItemSettings.h"
#include "uCameraFrameSource.h"
#include "uCameraView.h"
#include "uHelpFunctions.h"
#include "uMainFormInterface.h"
#include "uTimer.h"

#include <QAction>
#include <QCloseEvent>

TFormVideoPreview::TFormVideoPreview(QWidget *owner, const TCamera &camera, const TItemSettings *settings,
                                     TClock *clock)
    : QDialog(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("FormVideoPreview"));
    setModal(true);
    const QString caption = tr("Camera preview");

    TCameraSourceSettings sourceSettings = TCameraSourceSettings::FromCamera(camera, camera.Id());
    // May be null; the source then falls back to the default clock.
    sourceSettings.Clock = clock;
    m_source = TCameraFrameSource::Create(sourceSettings, this);
    connect(m_source, &TCameraFrameSource::failed, this, &TFormVideoPreview::SetError);

    int w = settings ? settings->CameraWindowWidth() : 0;
    int h = settings ? settings->CameraWindowHeight() : 0;
    if (w < 1)
        w = 320;
    if (h < 1)
        h = 240;
    VideoGrabber = new TCameraView(this);
    VideoGrabber->setObjectName(QStringLiteral("VideoGrabber"));
    VideoGrabber->SetCameraNumber(camera.Id());
    VideoGrabber->setGeometry(0, 0, w, h);
    VideoGrabber->SetSource(m_source);
    setFixedSize(w, h);
    // The caption carries the size of the view, such as "Camera preview  320x240", not the size
    // the camera sends.
    setWindowTitle(caption + QStringLiteral("  %1x%2").arg(w).arg(h));

    actClose = new QAction(tr("Close"), this);
    actClose->setObjectName(QStringLiteral("actClose"));
    actClose->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(actClose);
    connect(actClose, &QAction::triggered, this, &TFormVideoPreview::actCloseExecute);

    if (auto *main = dynamic_cast<QWidget *>(TMainFormInterface::Registered()))
        THelpFunctions::CenterWindowOn(this, main);
    else if (owner)
        THelpFunctions::CenterWindowOn(this, owner->window());

    TimerTest = new TTimer(300, clock, this);
    TimerTest->setObjectName(QStringLiteral("TimerTest"));
    TimerTest->SetSingleShot(true);
    connect(TimerTest, &TTimer::timeout, this, &TFormVideoPreview::TimerTestTimer);
    TimerTest->Start();
}

TFormVideoPreview::~TFormVideoPreview()
{
    StopPreview();
}

void TFormVideoPreview::SetError()
{
    m_error = true;
    setWindowTitle(QStringLiteral("VIDEO ERROR"));
}

void TFormVideoPreview::TimerTestTimer()
{
    TimerTest->Stop();
    m_source->Start();
}

// Runs more than once per closing, since QDialog::closeEvent rejects the dialog and so calls
// done(), and the destructor follows; m_stopped makes the later calls do nothing. Stopping the
// timer matters when the dialog closes within the first 300 ms: the source would otherwise start
// behind a closed window.
void TFormVideoPreview::StopPreview()
{
    if (m_stopped)
        return;
    m_stopped = true;
    TimerTest->Stop();
    m_source->Stop();
}

void TFormVideoPreview::actCloseExecute()
{
    close();
}

void TFormVideoPreview::closeEvent(QCloseEvent *event)
{
    StopPreview();
    QDialog::closeEvent(event);
}

// Covers accept() and reject(), which end the dialog without a close event.
void TFormVideoPreview::done(int result)
{
    StopPreview();
    QDialog::done(result);
}
