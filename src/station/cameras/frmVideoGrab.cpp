/*
 * Builds one frame source and one view per camera that is enabled and ticked for the scale, starts
 * the sources by a single-shot timer, and writes their latest frames to JPEG files on demand.
 * SetupGrabbers creates everything and arms the timer, the timer handler starts the sources, and
 * FreeGrabbers undoes it all; a refresh is FreeGrabbers followed by SetupGrabbers. With
 * multiplexing on, one master source runs the device and a multiplexer passes its frames to the
 * analog cameras' slave sources, while the other cameras keep their own source. TakeSnapshots only
 * reads frames already delivered, so before the timer has fired it finds none.
 */
#include "frmVideoGrab.h"

#include "cItemCamera.h"
#include "cItemCameraGrabber.h"
#include "cItemScale.h"
#include "cItemWeighting.h"
#include "cManagerCamera.h"
#include "cManagerSettings.h"
#include "uCameraFrameSource.h"
#include "uCameraMultiplexer.h"
#include "uCameraView.h"
#include "uClock.h"
#include "uExceptionLog.h"
#include "uHelpFunctions.h"
#include "uMainFormInterface.h"
#include "uTimer.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMenu>
#include <QSaveFile>

TFormVideoGrab::TFormVideoGrab(QWidget *owner, TScale *scale, TClock *clock)
    : QWidget(owner, Qt::Tool)
    , m_scale(scale)
    , m_clock(clock ? clock : TClock::Default())
{
    setObjectName(QStringLiteral("FormVideoGrab"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("The preview image from the cameras"));
    // CustomizeWindowHint drops the default title bar buttons and only the title is put back, so
    // there is no close button to press; closeEvent refuses the remaining ways a user can close
    // the window.
    if (m_scale->CameraSavePictures())
        setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(DesignWidth, DesignHeight);
    if (auto *main = dynamic_cast<QWidget *>(TMainFormInterface::Registered()))
        THelpFunctions::CenterWindowOn(this, main);

    TimerStartPreview = new TTimer(500, m_clock, this);
    TimerStartPreview->setObjectName(QStringLiteral("TimerStartPreview"));
    TimerStartPreview->SetSingleShot(true);
    connect(TimerStartPreview, &TTimer::timeout, this, &TFormVideoGrab::TimerStartPreviewTimer);

    actRefresh = new QAction(tr("Refresh view"), this);
    actRefresh->setObjectName(QStringLiteral("actRefresh"));
    actRefresh->setToolTip(actRefresh->text());
    connect(actRefresh, &QAction::triggered, this, &TFormVideoGrab::actRefreshExecute);
    pmVideoGrabber = new QMenu(this);
    pmVideoGrabber->setObjectName(QStringLiteral("pmVideoGrabber"));
    pmVideoGrabber->addAction(actRefresh);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmVideoGrabber->popup(mapToGlobal(pos)); });

    // Must come last: it starts TimerStartPreview, and the views it makes open pmVideoGrabber, so
    // both have to exist by now.
    SetupGrabbers();
}

TFormVideoGrab::~TFormVideoGrab()
{
    FreeGrabbers();
}

// The failing source or the multiplexer has logged the reason already.
void TFormVideoGrab::SetError()
{
    // Stays set until actRefreshExecute clears it; meanwhile closeEvent leaves the stopping of the
    // sources to the destructor.
    m_error = true;
    setWindowTitle(QStringLiteral("VIDEO ERROR"));
}

void TFormVideoGrab::SetupGrabbers()
{
    const TItemSettings *settings = TManagerSettings::Instance()->Settings;
    // A width or height below 1 counts as not set, each on its own: 0 x 300 gives views of 320 x
    // 300.
    const int w = settings->CameraWindowWidth() < 1 ? 320 : settings->CameraWindowWidth();
    const int h = settings->CameraWindowHeight() < 1 ? 240 : settings->CameraWindowHeight();
    const bool symmetric = settings->CameraWindowModeSymetric();
    const bool vertical = settings->CameraWindowModeVertically();
    const bool horizontal = settings->CameraWindowModeHorizontally();
    const TObjectList<TCamera> &cameras = TManagerCamera::Instance()->GetCameras();

    if (settings->CameraMultiplex() && !cameras.IsEmpty()) {
        // The master runs the first camera's device; its frames reach the slaves untouched.
        TCameraSourceSettings masterSettings = TCameraSourceSettings::FromCamera(*cameras.First(), 0);
        // Forced to analog so that the default factory makes a local device source even when the
        // first camera is an IP one. Rotation and stream size are cleared because each slave
        // applies its own camera's values; doing it here too would turn the picture twice.
        masterSettings.CameraType = TCamera::TypeAnalog;
        masterSettings.VideoRotation = 0;
        masterSettings.StreamSize = QSize();
        masterSettings.Clock = m_clock;
        m_master = TCameraFrameSource::Create(masterSettings, this);
        m_master->setObjectName(QStringLiteral("VideoGrabMaster1"));
        m_multiplexer = new TCameraMultiplexer(m_master, this);
        connect(m_multiplexer, &TCameraMultiplexer::failed, this, &TFormVideoGrab::SetError);
    }

    const bool ticked[] = {m_scale->Camera1Enabled(), m_scale->Camera2Enabled(), m_scale->Camera3Enabled(),
                           m_scale->Camera4Enabled()};
    QPoint position(0, 0);
    // The number j + 1 follows the place in the camera list, not the count of views: with cameras
    // 1 and 3 in use, the second view still shows and saves as camera 3.
    for (int j = 0; j < cameras.Count() && j < 4; ++j) {
        const TCamera *camera = cameras[j];
        if (!camera->IsEnabled() || !ticked[j])
            continue;
        TCameraSourceSettings sourceSettings = TCameraSourceSettings::FromCamera(*camera, j + 1);
        sourceSettings.TimeStamp = true;
        sourceSettings.Clock = m_clock;
        TCameraFrameSource *source;
        // Only analog cameras share the master. The slave is registered under its list index j,
        // counted from 0, while its camera number counts from 1.
        if (m_multiplexer && camera->CameraTypeIsAnalog()) {
            auto *slave = new TCameraSourceFed(sourceSettings);
            m_multiplexer->AddSlave(j, slave);
            source = slave;
        } else {
            source = TCameraFrameSource::Create(sourceSettings);
        }
        auto *view = new TCameraView(this);
        view->setObjectName(QStringLiteral("VideoGrabSlave%1").arg(j + 1));
        view->SetCameraNumber(j + 1);
        view->setGeometry(QRect(position, QSize(w, h)));
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint &pos) { pmVideoGrabber->popup(view->mapToGlobal(pos)); });
        view->show();
        // k is the index of the view just placed, so a skipped camera leaves no gap. Symmetric
        // with 320 x 240 views: the first at (0,0), then (320,0), (0,240) and (320,240).
        const int k = m_grabbers.Count();
        m_grabbers.Add(new TCameraGrabber(j + 1, source, view));

        if (symmetric)
            position = k == 0 ? QPoint(w, 0) : k == 1 ? QPoint(0, h) : QPoint(w, h);
        else if (vertical)
            position += QPoint(0, h);
        else if (horizontal)
            position += QPoint(w, 0);
    }

    // The window is fixed to the area the views cover: three symmetric 320 x 240 views need 640 x
    // 480, with the last quarter empty, and three vertical ones 320 x 720. With a layout chosen
    // but no view, the size is left as it is.
    const int n = m_grabbers.Count();
    if (symmetric) {
        if (n == 1)
            setFixedSize(w, h);
        else if (n == 2)
            setFixedSize(2 * w, h);
        else if (n >= 3)
            setFixedSize(2 * w, 2 * h);
    } else if (vertical && n > 0) {
        setFixedSize(w, n * h);
    } else if (horizontal && n > 0) {
        setFixedSize(n * w, h);
    } else if (!symmetric && !vertical && !horizontal) {
        setFixedSize(DesignWidth, DesignHeight);
    }
    TimerStartPreview->Start();
}

// The master goes first, and HasFailed catches a failure raised during its Start; later ones come
// through the multiplexer's failed signal. The wait cursor covers the whole run because Start may
// take time.
void TFormVideoGrab::TimerStartPreviewTimer()
{
    TimerStartPreview->Stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_master) {
        m_master->Start();
        if (m_master->HasFailed())
            SetError();
    }
    for (TCameraGrabber *grabber : m_grabbers)
        grabber->Source()->Start();
    QApplication::restoreOverrideCursor();
}

// Used by both the destructor and a refresh. The timer is stopped first so that it cannot start
// sources being torn down, then the slaves stop before the master that feeds them, and the
// multiplexer is deleted before the master it was built on. The pointers are reset because
// SetupGrabbers sets them only when multiplexing is on, and otherwise tests m_multiplexer as it
// finds it.
void TFormVideoGrab::FreeGrabbers()
{
    TimerStartPreview->Stop();
    for (int i = m_grabbers.Count() - 1; i >= 0; --i)
        m_grabbers[i]->Source()->Stop();
    if (m_master)
        m_master->Stop();
    m_grabbers.Clear();
    delete m_multiplexer;
    m_multiplexer = nullptr;
    delete m_master;
    m_master = nullptr;
}

void TFormVideoGrab::actRefreshExecute()
{
    FreeGrabbers();
    m_error = false;
    setWindowTitle(tr("The preview image from the cameras"));
    // Lifts the fixed size of the previous layout, since the number of views or their size may
    // have changed and SetupGrabbers does not set a size in every case.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    SetupGrabbers();
}

// A spontaneous event comes from the window system, that is from the user; a close() called by the
// program is not spontaneous and gets through even while pictures are saved. After acceptance
// WA_DeleteOnClose deletes the window, and the destructor stops whatever was skipped here because
// of an error.
void TFormVideoGrab::closeEvent(QCloseEvent *event)
{
    // Saving pictures, the window stays for as long as its scale window.
    if (event->spontaneous() && m_scale->CameraSavePictures()) {
        event->ignore();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!m_error) {
        for (int i = m_grabbers.Count() - 1; i >= 0; --i)
            m_grabbers[i]->Source()->Stop();
        if (m_master)
            m_master->Stop();
    }
    QApplication::restoreOverrideCursor();
    event->accept();
}

// Without saving to disk each camera has one fixed file in the cache folder, replaced at the next
// snapshot. Otherwise there is a folder per day and scale and a file per moment: scale 3, camera 2
// at 14:05:09.120 gives "yyyy_MM_dd_scale_3/14_05_09_120_cam_2.jpg" with the day filled in. Day
// and time come from one clock reading, so midnight cannot fall between them.
QString TFormVideoGrab::SnapshotPath(int cameraNumber) const
{
    if (!m_scale->CameraSavePictureToDisk())
        return THelpFunctions::GetInternetCacheFolder() + QStringLiteral("ombrel_cam_%1.jpg").arg(cameraNumber);
    QString folder = m_scale->CameraPicturesPath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const QDateTime now = m_clock->Now();
    return folder + now.date().toString(QStringLiteral("yyyy_MM_dd")) +
           QStringLiteral("_scale_%1/").arg(m_scale->Id()) + now.time().toString(QStringLiteral("hh_mm_ss_zzz")) +
           QStringLiteral("_cam_%1.jpg").arg(cameraNumber);
}

QList<TCameraSnapshot> TFormVideoGrab::TakeSnapshots(int kind)
{
    QList<TCameraSnapshot> written;
    if (!m_scale->CameraHandlingEnabled() || !m_scale->CameraSavePictures())
        return written;
    for (TCameraGrabber *grabber : m_grabbers) {
        const QString path = SnapshotPath(grabber->CameraNumber());
        // Removed before the frame is looked at: if the camera has no frame now, the fixed cache
        // name must not keep the picture of an earlier weighing.
        if (QFile::exists(path))
            QFile::remove(path);
        const QString folder = QFileInfo(path).absolutePath();
        if (!THelpFunctions::ForceDirectories(folder)) {
            LogException(this, QStringLiteral("ECamera"), QStringLiteral("Cannot create the folder %1").arg(folder));
            continue;
        }
        const QImage frame = grabber->Source()->LatestFrame();
        if (frame.isNull())
            continue;
        // QSaveFile writes to a temporary file and puts it under the final name only in commit(),
        // so a failed write leaves no half JPEG at that path.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            LogException(this, QStringLiteral("ECamera"), file.errorString());
            continue;
        }
        QImageWriter writer(&file, "jpeg");
        const int quality = grabber->Source()->Settings().JpegQuality;
        // A quality outside 1 to 100 leaves the writer at its default.
        if (quality >= 1 && quality <= 100)
            writer.setQuality(quality);
        if (!writer.write(frame) || !file.commit()) {
            LogException(this, QStringLiteral("ECamera"),
                         QStringLiteral("Snapshot of camera %1 not written: %2")
                             .arg(grabber->CameraNumber())
                             .arg(writer.errorString()));
            continue;
        }
        // Reached only after a successful commit, so the result names no file that failed to be
        // written. The kind is passed on unchecked.
        written.append({grabber->CameraNumber(), path, kind});
    }
    return written;
}

void AddSnapshotsToWeighting(const QList<TCameraSnapshot> &snapshots, TCustomWeighting &weighting)
{
    for (const TCameraSnapshot &snapshot : snapshots)
        weighting.AddPhoto(snapshot.CameraNumber, snapshot.FilePath, snapshot.PhotoType);
}
