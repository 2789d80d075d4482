/*
 * Turns a camera's stored values into source settings, picks the kind of source for them and
 * prepares the frames that source delivers. A concrete source hands in each frame or failure
 * through DeliverFrame or DeliverFailure, which store it and emit a signal. The costly work of
 * converting, scaling, rotating and stamping waits until LatestFrame is called and is then kept
 * until the next delivery. Frames nobody asks for therefore cost almost nothing.
 */
#include "uCameraFrameSource.h"

#include "cItemCamera.h"
#include "cManagerCamera.h"
#include "uCameraSourceHttp.h"
#include "uCameraSourceLocal.h"
#include "uCameraSourceRtsp.h"
#include "uClock.h"
#include "uExceptionLog.h"
#include "uItemDbBase.h"

#include <QPainter>
#include <QTransform>

namespace {

// A static inside the function is built on first use, so SetFactory works whatever the order of
// static initialisation. It is empty until set, and Create then uses CreateDefault.
TCameraFrameSource::TFactory &InstalledFactory()
{
    static TCameraFrameSource::TFactory factory;
    return factory;
}

} // namespace

// TimeStamp and Clock are not taken from the camera; the caller sets them afterwards if needed.
// StreamSize is filled only for IP cameras.
TCameraSourceSettings TCameraSourceSettings::FromCamera(const TCamera &camera, int cameraNumber)
{
    TCameraSourceSettings s;
    s.CameraNumber = cameraNumber;
    s.CameraType = camera.CameraType();
    s.VideoSource = camera.VideoSource();
    s.VideoStandard = camera.VideoStandard();
    s.VideoInput = camera.VideoInput();
    s.VideoSize = camera.VideoSize();
    s.VideoRotation = camera.VideoRotation();
    s.Fps = camera.Fps();
    s.JpegQuality = camera.JpegQuality();
    s.ConnectionTimeout = camera.ConnectionTimeout();
    s.ReceiveTimeout = camera.ReceiveTimeout();
    s.Link = camera.GeneratedLink();
    s.Login = camera.Login();
    s.Password = camera.Password();
    if (camera.CameraTypeIsIP()) {
        // "WxH"; a part that is no number counts as 0, and 0 x 0 keeps the camera's own size.
        if (const TItemDBBase *entry = TManagerCamera::Instance()->GetVideoSize(camera.VideoSize())) {
            const QStringList parts = entry->Name().split(u'x');
            const int w = parts.value(0).toInt();
            const int h = parts.value(1).toInt();
            if (w > 0 && h > 0)
                s.StreamSize = QSize(w, h);
        }
    }
    return s;
}

TCameraFrameSource::TCameraFrameSource(const TCameraSourceSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{}

TCameraFrameSource::~TCameraFrameSource() = default;

TClock *TCameraFrameSource::Clock() const
{
    return m_settings.Clock ? m_settings.Clock : TClock::Default();
}

void TCameraFrameSource::SetFactory(TFactory factory)
{
    InstalledFactory() = std::move(factory);
}

TCameraFrameSource *TCameraFrameSource::Create(const TCameraSourceSettings &settings, QObject *parent)
{
    if (InstalledFactory())
        return InstalledFactory()(settings, parent);
    return CreateDefault(settings, parent);
}

// An IP camera's source is chosen by the start of its link, in any letter case. Any other link or
// type gets TCameraSourceNone, so the caller receives an object that reports failure on Start
// rather than a null pointer.
TCameraFrameSource *TCameraFrameSource::CreateDefault(const TCameraSourceSettings &settings, QObject *parent)
{
    if (settings.CameraType == TCamera::TypeAnalog)
        return new TCameraSourceLocal(settings, parent);
    if (settings.CameraType == TCamera::TypeIP) {
        const QString lower = settings.Link.toLower();
        if (lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://")))
            return new TCameraSourceHttp(settings, parent);
        if (lower.startsWith(QLatin1String("rtsp")))
            return new TCameraSourceRtsp(settings, parent);
    }
    return new TCameraSourceNone(settings, parent);
}

// Ids 1 to 3 are quarter turns clockwise; 4 to 7 mirror left to right first and then turn by the
// id modulo 4. Id 5 mirrors and turns by 90 degrees, so 640x480 becomes 480x640; id 4 only
// mirrors. Ids outside 1 to 7 change nothing.
QImage TCameraFrameSource::Rotate(const QImage &image, int rotationId)
{
    if (rotationId <= 0 || rotationId > 7 || image.isNull())
        return image;
    QImage result = image;
    if (rotationId >= 4)
        result = result.mirrored(true, false);
    const int quarter = rotationId % 4;
    if (quarter == 0)
        return result;
    return result.transformed(QTransform().rotate(90.0 * quarter));
}

QString TCameraFrameSource::StampText(const QDateTime &time)
{
    return time.toString(QStringLiteral("dd/MM/yy hh:mm:ss"));
}

void TCameraFrameSource::DeliverFrame(const QImage &image)
{
    m_raw = image;
    // Only one of the two raw forms may hold a frame: LatestFrame prefers m_raw, so a leftover
    // image would hide a newer video frame.
    m_rawVideo = QVideoFrame();
    m_frameTime = Clock()->Now();
    m_failed = false;
    m_processedValid = false;
    emit frameReady();
}

void TCameraFrameSource::DeliverFrame(const QVideoFrame &frame)
{
    m_raw = QImage();
    m_rawVideo = frame;
    m_frameTime = Clock()->Now();
    m_failed = false;
    m_processedValid = false;
    emit frameReady();
}

// Logs a reason once while it repeats, so a source that keeps retrying does not fill the log, but
// emits failed each time. A frame in between clears m_failed, and the same reason is then logged
// again.
void TCameraFrameSource::DeliverFailure(const QString &reason)
{
    const bool first = !m_failed || reason != m_lastError;
    m_failed = true;
    m_lastError = reason;
    m_processed = QImage();
    m_processedValid = false;
    if (first)
        LogException(this, QStringLiteral("ECamera"),
                     QStringLiteral("Camera %1: %2").arg(m_settings.CameraNumber).arg(reason));
    emit failed(reason);
}

// After a failure it gives a null image, though the last raw frame is still held, so no outdated
// picture is shown or saved.
QImage TCameraFrameSource::LatestFrame()
{
    if (m_failed)
        return QImage();
    if (m_processedValid)
        return m_processed;
    QImage image = m_raw;
    if (image.isNull() && m_rawVideo.isValid())
        image = m_rawVideo.toImage();
    if (image.isNull())
        return QImage();
    // One known format that QPainter can draw on, whatever the source delivered.
    image = image.convertToFormat(QImage::Format_RGB32);
    // The stream size is what the camera sends; the rotation turns that.
    if (m_settings.StreamSize.isValid() && !m_settings.StreamSize.isEmpty() && image.size() != m_settings.StreamSize)
        image = image.scaled(m_settings.StreamSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = Rotate(image, m_settings.VideoRotation);
    // Stamped last, so the text stays upright and is not scaled with the picture. It shows the
    // time the frame arrived, not the time of this call.
    if (m_settings.TimeStamp) {
        QPainter painter(&image);
        QFont font = painter.font();
        // A twentieth of the height, kept within 10 to 48 pixels: 480 rows give 24, 120 rows give
        // 10 instead of 6.
        font.setPixelSize(qBound(10, image.height() / 20, 48));
        painter.setFont(font);
        const QString text = StampText(m_frameTime);
        QRect box = painter.fontMetrics().boundingRect(text).adjusted(-3, -1, 3, 1);
        box.moveTopLeft(QPoint(2, 2));
        painter.fillRect(box, Qt::white);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    m_processed = image;
    m_processedValid = true;
    return m_processed;
}

// Fails during the call itself, so HasFailed is already true when Start returns. Nothing ever
// runs, which leaves Stop with nothing to do.
void TCameraSourceNone::Start()
{
    SetRunning(false);
    DeliverFailure(QStringLiteral("no camera type chosen"));
}

void TCameraSourceNone::Stop()
{}
