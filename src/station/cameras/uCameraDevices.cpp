/*
 * Answers which capture devices exist and what each offers, taking names and sizes from Qt
 * Multimedia and standards and inputs from a V4L2 device opened just for the question. A device is
 * known only by its index in the current list of video inputs, which is read again on each call,
 * so an index holds only while that list stays the same.
 */
#include "uCameraDevices.h"

#include "uV4l2Device.h"

#include <QCameraDevice>
#include <QMediaDevices>

#include <algorithm>

namespace {

// Null means the built-in catalogue; whoever installs another must keep it alive until it is
// replaced.
TCameraDevices *g_installed = nullptr;

QList<QSize> DistinctSizes(const QCameraDevice &device)
{
    QList<QSize> sizes;
    // A device reports one format per combination of pixel format, resolution and frame rates, so
    // the same resolution can come up several times.
    for (const QCameraFormat &format : device.videoFormats()) {
        if (!sizes.contains(format.resolution()))
            sizes << format.resolution();
    }
    // Ordered by area, then by width, so that equal areas have a fixed order: 320x480 and 480x320
    // both cover 153600 pixels, and 320x480 comes first.
    std::sort(sizes.begin(), sizes.end(), [](const QSize &a, const QSize &b) {
        return a.width() * a.height() < b.width() * b.height() ||
               (a.width() * a.height() == b.width() * b.height() && a.width() < b.width());
    });
    return sizes;
}

} // namespace

TCameraDevices::~TCameraDevices() = default;

TCameraDevices *TCameraDevices::Installed()
{
    static TCameraDevicesQt real;
    return g_installed ? g_installed : &real;
}

void TCameraDevices::Install(TCameraDevices *devices)
{
    g_installed = devices;
}

QString TCameraDevices::SizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QStringList TCameraDevicesQt::Devices()
{
    QStringList names;
    for (const QCameraDevice &device : QMediaDevices::videoInputs())
        names << device.description();
    return names;
}

QString TCameraDevicesQt::DevicePath(int device)
{
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    if (device < 0 || device >= devices.size())
        return QString();
    return TV4l2Device::FindDevicePath(QString::fromUtf8(devices[device].id()), devices[device].description());
}

// An unknown index and a device that cannot be opened both give an empty list, so the caller
// cannot tell them from a device without standards. The handle is released on return.
QStringList TCameraDevicesQt::Standards(int device)
{
    const QString path = DevicePath(device);
    if (path.isEmpty())
        return {};
    std::unique_ptr<TV4l2Device> v4l2 = TV4l2Device::Create();
    return v4l2->Open(path) ? v4l2->Standards() : QStringList();
}

QStringList TCameraDevicesQt::Inputs(int device)
{
    const QString path = DevicePath(device);
    if (path.isEmpty())
        return {};
    std::unique_ptr<TV4l2Device> v4l2 = TV4l2Device::Create();
    return v4l2->Open(path) ? v4l2->Inputs() : QStringList();
}

QList<QSize> TCameraDevicesQt::Sizes(int device)
{
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    if (device < 0 || device >= devices.size())
        return {};
    return DistinctSizes(devices[device]);
}
