#pragma once

#include "uCameraFrameSource.h"

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;
class TV4l2Device;

// A capture device of this machine (VideoSource indexes QMediaDevices::videoInputs()). The video standard and
// input are set through the V4L2 layer before the start; VideoSize picks one of the device's distinct resolutions,
// with the frame rate nearest Fps. The latest frame is converted to a picture only when asked for.
class TCameraSourceLocal : public TCameraFrameSource
{
    Q_OBJECT
public:
    explicit TCameraSourceLocal(const TCameraSourceSettings &settings, QObject *parent = nullptr);
    ~TCameraSourceLocal() override;

    void Start() override;
    void Stop() override;

    // The device's V4L2 layer, open while the source runs (the multiplexer switches inputs through it); null when
    // the device node is unknown.
    TV4l2Device *InputSwitch() const override { return m_v4l2.get(); }

private:
    QCamera *m_camera = nullptr;
    QMediaCaptureSession *m_session = nullptr;
    QVideoSink *m_sink = nullptr;
    std::unique_ptr<TV4l2Device> m_v4l2;
};
