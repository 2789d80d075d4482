#pragma once

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVideoFrame>

#include <functional>

class TCamera;
class TClock;
class TV4l2Device;

// What a frame source needs of a camera, copied when the source is made: a source keeps the settings it was made
// with until it is rebuilt.
struct TCameraSourceSettings
{
    int CameraNumber = 0;
    int CameraType = 0;
    int VideoSource = -1;
    int VideoStandard = -1;
    int VideoInput = -1;
    int VideoSize = -1;
    int VideoRotation = 0;
    int Fps = 0;
    int JpegQuality = 0;
    int ConnectionTimeout = 0;
    int ReceiveTimeout = 0;
    QString Link;
    QString Login;
    QString Password;
    // The size IP pictures are scaled to; empty keeps the camera's size.
    QSize StreamSize;
    // Draw the date and time on every frame.
    bool TimeStamp = false;
    // The clock of the time stamp and of the source's timers; null for the default clock.
    TClock *Clock = nullptr;

    // The camera's values; StreamSize from the camera manager's IP sizes for an IP camera.
    static TCameraSourceSettings FromCamera(const TCamera &camera, int cameraNumber);
};

// A live picture of one camera. Start() begins delivering frames (frameReady for each), Stop() ends it. The latest
// frame is kept, scaled to the stream size, turned by the camera's rotation and stamped with its time when asked;
// a source that failed since its last frame has none. Failures are reported through failed() with a reason that
// holds no credentials.
class TCameraFrameSource : public QObject
{
    Q_OBJECT
public:
    explicit TCameraFrameSource(const TCameraSourceSettings &settings, QObject *parent = nullptr);
    ~TCameraFrameSource() override;

    virtual void Start() = 0;
    virtual void Stop() = 0;
    bool IsRunning() const { return m_running; }

    // The latest frame, processed; a null image when there is none or the source failed since.
    QImage LatestFrame();
    bool HasFailed() const { return m_failed; }
    QString LastError() const { return m_lastError; }
    const TCameraSourceSettings &Settings() const { return m_settings; }
    // The device's input switch when the source is a running capture device that has one; null otherwise.
    virtual TV4l2Device *InputSwitch() const { return nullptr; }

    // Rotation ids 0..7: 0, 90, 180, 270 degrees clockwise, then the same mirrored.
    static QImage Rotate(const QImage &image, int rotationId);
    // The text drawn on stamped frames: "dd/MM/yy hh:mm:ss".
    static QString StampText(const QDateTime &time);

    // The factory that makes a source for a camera; tests install their own, null restores the real one.
    using TFactory = std::function<TCameraFrameSource *(const TCameraSourceSettings &settings, QObject *parent)>;
    static void SetFactory(TFactory factory);
    static TCameraFrameSource *Create(const TCameraSourceSettings &settings, QObject *parent = nullptr);
    // The real sources: local device (type 1), http(s) or rtsp URL (type 2); anything else fails on Start.
    static TCameraFrameSource *CreateDefault(const TCameraSourceSettings &settings, QObject *parent);

signals:
    void frameReady();
    void failed(const QString &reason);

protected:
    // A new picture arrived now (by the source's clock).
    void DeliverFrame(const QImage &image);
    void DeliverFrame(const QVideoFrame &frame);
    // Marks the source failed; logs the reason once per run of failures.
    void DeliverFailure(const QString &reason);
    void SetRunning(bool running) { m_running = running; }
    TClock *Clock() const;

private:
    TCameraSourceSettings m_settings;
    bool m_running = false;
    bool m_failed = false;
    QString m_lastError;
    QImage m_raw;
    QVideoFrame m_rawVideo;
    QDateTime m_frameTime;
    QImage m_processed;
    bool m_processedValid = false;
};

// A source with no device behind it (camera type not chosen): Start fails.
class TCameraSourceNone : public TCameraFrameSource
{
    Q_OBJECT
public:
    using TCameraFrameSource::TCameraFrameSource;
    void Start() override;
    void Stop() override;
};

// A source fed from outside, frame by frame: the multiplexer's slaves and the test kit use it.
class TCameraSourceFed : public TCameraFrameSource
{
    Q_OBJECT
public:
    using TCameraFrameSource::TCameraFrameSource;
    void Start() override { SetRunning(true); }
    void Stop() override { SetRunning(false); }
    void Feed(const QImage &image) { DeliverFrame(image); }
    void Feed(const QVideoFrame &frame) { DeliverFrame(frame); }
    void Fail(const QString &reason) { DeliverFailure(reason); }
    // The input switch the source reports (not owned).
    TV4l2Device *InputSwitch() const override { return m_inputSwitch; }
    void SetInputSwitch(TV4l2Device *device) { m_inputSwitch = device; }

private:
    TV4l2Device *m_inputSwitch = nullptr;
};
