#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The video standards and inputs of a capture device, which Qt Multimedia does not reach. Tests install a fake
// through SetFactory.
class TV4l2Device
{
public:
    virtual ~TV4l2Device();

    virtual bool Open(const QString &path) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The driver's name of the card (VIDIOC_QUERYCAP).
    virtual QString Card() const = 0;
    // The names of the analog standards the device offers; empty for a device without standards (USB cameras).
    virtual QStringList Standards() = 0;
    virtual bool SetStandard(int index) = 0;
    virtual QStringList Inputs() = 0;
    virtual bool SetInput(int index) = 0;
    // Why the last operation failed.
    virtual QString ErrorText() const = 0;

    using TFactory = std::function<std::unique_ptr<TV4l2Device>()>;
    static void SetFactory(TFactory factory);
    static std::unique_ptr<TV4l2Device> Create();

    // The device node of a capture device: its id when that is a path under /dev (the GStreamer backend), else
    // the /dev/video* node whose card name equals the description; empty when none is found.
    static QString FindDevicePath(const QString &id, const QString &description);
};

// The device through <linux/videodev2.h>.
class TV4l2DeviceLinux : public TV4l2Device
{
public:
    TV4l2DeviceLinux() = default;
    ~TV4l2DeviceLinux() override;

    bool Open(const QString &path) override;
    void Close() override;
    bool IsOpen() const override { return m_fd >= 0; }
    QString Card() const override { return m_card; }
    QStringList Standards() override;
    bool SetStandard(int index) override;
    QStringList Inputs() override;
    bool SetInput(int index) override;
    QString ErrorText() const override { return m_error; }

private:
    bool Fail(const char *what);

    int m_fd = -1;
    QString m_card;
    QString m_error;
    QList<quint64> m_standardIds;
};
