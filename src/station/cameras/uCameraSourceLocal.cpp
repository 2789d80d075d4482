/*
 * Plays a local capture device through Qt Multimedia, with a V4L2 handle beside it for the
 * settings Qt does not offer. Starting looks up the device by index, applies standard and input,
 * picks a format, then wires camera and sink through a capture session. Valid frames from the sink
 * go to the base class, and camera errors become failures. Stopping takes all of this down, so a
 * later start builds everything anew.
 */
#include "uCameraSourceLocal.h"

#include "uCameraDevices.h"
#include "uV4l2Device.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoSink>

#include <cmath>

TCameraSourceLocal::TCameraSourceLocal(const TCameraSourceSettings &settings, QObject *parent)
    : TCameraFrameSource(settings, parent)
{}

TCameraSourceLocal::~TCameraSourceLocal()
{
    Stop();
}

void TCameraSourceLocal::Start()
{
    if (IsRunning())
        return;
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    const int index = Settings().VideoSource;
    if (index < 0 || index >= devices.size()) {
        DeliverFailure(QStringLiteral("no capture device %1").arg(index));
        return;
    }
    const QCameraDevice device = devices[index];

    const QString path = TV4l2Device::FindDevicePath(QString::fromUtf8(device.id()), device.description());
    // An unknown node is not an error: the camera still starts, only without standard and input
    // selection.
    if (!path.isEmpty()) {
        m_v4l2 = TV4l2Device::Create();
        if (m_v4l2->Open(path)) {
            // A device without standards (a USB camera) has none to set.
            if (Settings().VideoStandard >= 0 && !m_v4l2->Standards().isEmpty() &&
                !m_v4l2->SetStandard(Settings().VideoStandard))
                DeliverFailure(m_v4l2->ErrorText());
            // An input beyond the device's list is skipped silently; one the driver refuses is
            // reported, but the start goes on.
            if (Settings().VideoInput >= 0 && Settings().VideoInput < m_v4l2->Inputs().size() &&
                !m_v4l2->SetInput(Settings().VideoInput))
                DeliverFailure(m_v4l2->ErrorText());
        } else {
            // A handle that did not open is discarded, so InputSwitch() returns null instead of an
            // unusable device.
            m_v4l2.reset();
        }
    }

    m_camera = new QCamera(device, this);
    const QList<QSize> sizes = TCameraDevicesQt().Sizes(index);
    if (Settings().VideoSize >= 0 && Settings().VideoSize < sizes.size()) {
        const QSize wanted = sizes[Settings().VideoSize];
        QCameraFormat best;
        double bestDistance = 1e9;
        for (const QCameraFormat &format : device.videoFormats()) {
            if (format.resolution() != wanted)
                continue;
            const double rate = format.maxFrameRate();
            // The smallest distance wins. With Fps 25, rates of 30 and 15 give 5 and 10, so 30 is
            // taken; without Fps the negated rate makes the fastest format the smallest. On a tie
            // the earlier format stays.
            const double distance = Settings().Fps > 0 ? std::abs(rate - Settings().Fps) : -rate;
            if (best.isNull() || distance < bestDistance) {
                best = format;
                bestDistance = distance;
            }
        }
        // When no format has the wanted size, the camera keeps its default format.
        if (!best.isNull())
            m_camera->setCameraFormat(best);
    }
    m_session = new QMediaCaptureSession(this);
    m_sink = new QVideoSink(this);
    m_session->setCamera(m_camera);
    m_session->setVideoSink(m_sink);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        if (frame.isValid())
            DeliverFrame(frame);
    });
    connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString &text) {
        if (error != QCamera::NoError)
            DeliverFailure(text);
    });
    SetRunning(true);
    m_camera->start();
}

void TCameraSourceLocal::Stop()
{
    SetRunning(false);
    if (m_camera) {
        m_camera->stop();
        // Signals are cut before the objects are deleted, so teardown cannot deliver a frame or
        // failure. The session goes first, as it refers to both camera and sink.
        m_sink->disconnect(this);
        m_camera->disconnect(this);
        delete m_session;
        delete m_camera;
        delete m_sink;
        m_session = nullptr;
        m_camera = nullptr;
        m_sink = nullptr;
    }
    m_v4l2.reset();
}
