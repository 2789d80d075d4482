#pragma once

#include "uCameraDevices.h"
#include "uCameraFrameSource.h"
#include "uV4l2Device.h"

#include <QHash>
#include <QList>
#include <QPointer>

// A device catalogue set by the test; installs itself while it lives.
class TFakeCameraDevices : public TCameraDevices
{
public:
    struct TDevice
    {
        QString Name;
        QStringList Standards;
        QStringList Inputs;
        QList<QSize> Sizes;
    };

    TFakeCameraDevices() { Install(this); }
    ~TFakeCameraDevices() override { Install(nullptr); }

    QStringList Devices() override;
    QStringList Standards(int device) override { return Device(device).Standards; }
    QStringList Inputs(int device) override { return Device(device).Inputs; }
    QList<QSize> Sizes(int device) override { return Device(device).Sizes; }

    TDevice Device(int device) const { return List.value(device); }

    QList<TDevice> List;
};

// A V4L2 device that records the inputs it was switched to and refuses switches once RefuseFrom is reached.
class TFakeV4l2Device : public TV4l2Device
{
public:
    bool Open(const QString &path) override
    {
        Path = path;
        m_open = true;
        return true;
    }
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    QString Card() const override { return QStringLiteral("fake card"); }
    QStringList Standards() override { return StandardNames; }
    bool SetStandard(int index) override
    {
        Standard = index;
        return true;
    }
    QStringList Inputs() override { return InputNames; }
    bool SetInput(int index) override;
    QString ErrorText() const override { return m_error; }

    QString Path;
    QStringList StandardNames;
    QStringList InputNames{QStringLiteral("Composite0"), QStringLiteral("Composite1"), QStringLiteral("Composite2"),
                           QStringLiteral("Composite3")};
    int Standard = -1;
    QList<int> Switches;
    // The number of switches accepted before every further one is refused; -1 never refuses.
    int RefuseAfter = -1;

private:
    bool m_open = false;
    QString m_error;
};

// Replaces the frame source factory while it lives. Every source is fed from the test; by the camera's number:
// Generated gives a test picture (colour by camera, the camera's size) when it starts, None never a frame and
// Failing fails on the start.
class TTestSourceFactory
{
public:
    enum class TKind
    {
        Generated,
        None,
        Failing,
    };

    TTestSourceFactory();
    ~TTestSourceFactory();

    // Picture size of generated frames.
    QSize FrameSize{320, 240};
    // By camera number; cameras without an entry generate. Number 0 is the multiplexed master.
    QHash<int, TKind> Kinds;
    // The input switch the sources report (not owned).
    TV4l2Device *InputSwitch = nullptr;

    // The sources made, in order (null once freed), and the settings each was made with.
    QList<QPointer<TCameraSourceFed>> Sources;
    QList<TCameraSourceSettings> Made;

    // The source made last for that camera number.
    TCameraSourceFed *SourceOf(int cameraNumber) const;
    // A picture of size with the camera's colour.
    static QImage TestPicture(const QSize &size, int cameraNumber);
};
