/*
 * Talks to capture devices through V4L2 ioctls, behind an interface whose implementation a factory
 * can replace. Opening a node also queries its capabilities, which rejects nodes that do not
 * answer as V4L2 devices and supplies the card name used to match a description to a node.
 * Standards are chosen by list index, so their driver ids are cached and dropped on close. Failing
 * operations leave their reason in the error text, which a later success does not clear.
 */
#include "uV4l2Device.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

TV4l2Device::TFactory &InstalledFactory()
{
    // Built on first use, so a factory can be installed even during static initialisation.
    static TV4l2Device::TFactory factory;
    return factory;
}

int RetryIoctl(int fd, unsigned long request, void *argument)
{
    int result;
    do {
        result = ::ioctl(fd, request, argument);
    } while (result < 0 && errno == EINTR);
    return result;
}

} // namespace

TV4l2Device::~TV4l2Device() = default;

void TV4l2Device::SetFactory(TFactory factory)
{
    InstalledFactory() = std::move(factory);
}

std::unique_ptr<TV4l2Device> TV4l2Device::Create()
{
    if (InstalledFactory())
        return InstalledFactory()();
    return std::make_unique<TV4l2DeviceLinux>();
}

QString TV4l2Device::FindDevicePath(const QString &id, const QString &description)
{
    if (id.startsWith(QLatin1String("/dev/")) && QFile::exists(id))
        return id;
    // The System filter is needed because device nodes are not regular files and would be left out
    // otherwise.
    const QStringList nodes = QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System);
    for (const QString &node : nodes) {
        const QString path = QStringLiteral("/dev/") + node;
        // A fresh object for each node, so its destructor closes the node before the next is
        // tried. The first matching card wins when two devices share a name.
        TV4l2DeviceLinux device;
        if (device.Open(path) && device.Card() == description)
            return path;
    }
    return QString();
}

TV4l2DeviceLinux::~TV4l2DeviceLinux()
{
    Close();
}

bool TV4l2DeviceLinux::Fail(const char *what)
{
    // Reads errno, so it must run straight after the failed call.
    m_error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

bool TV4l2DeviceLinux::Open(const QString &path)
{
    Close();
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return Fail("open");
    v4l2_capability capability{};
    if (RetryIoctl(m_fd, VIDIOC_QUERYCAP, &capability) < 0) {
        // The error is recorded before closing, since close() may overwrite errno.
        Fail("VIDIOC_QUERYCAP");
        Close();
        return false;
    }
    m_card = QString::fromUtf8(reinterpret_cast<const char *>(capability.card)).trimmed();
    return true;
}

void TV4l2DeviceLinux::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_standardIds.clear();
}

QStringList TV4l2DeviceLinux::Standards()
{
    QStringList names;
    m_standardIds.clear();
    if (m_fd < 0)
        return names;
    for (quint32 index = 0;; ++index) {
        v4l2_standard standard{};
        standard.index = index;
        // The driver refuses the first index past its list, which ends the loop; a device without
        // standards refuses index 0.
        if (RetryIoctl(m_fd, VIDIOC_ENUMSTD, &standard) < 0)
            break;
        names << QString::fromUtf8(reinterpret_cast<const char *>(standard.name));
        m_standardIds << standard.id;
    }
    return names;
}

bool TV4l2DeviceLinux::SetStandard(int index)
{
    // Fills the id cache when needed. On a closed device it stays empty, so the range check below
    // rejects every index.
    if (m_standardIds.isEmpty())
        Standards();
    if (index < 0 || index >= m_standardIds.size()) {
        m_error = QStringLiteral("no video standard %1").arg(index);
        return false;
    }
    v4l2_std_id id = m_standardIds.at(index);
    return RetryIoctl(m_fd, VIDIOC_S_STD, &id) >= 0 || Fail("VIDIOC_S_STD");
}

QStringList TV4l2DeviceLinux::Inputs()
{
    QStringList names;
    if (m_fd < 0)
        return names;
    for (quint32 index = 0;; ++index) {
        v4l2_input input{};
        input.index = index;
        if (RetryIoctl(m_fd, VIDIOC_ENUMINPUT, &input) < 0)
            break;
        names << QString::fromUtf8(reinterpret_cast<const char *>(input.name));
    }
    return names;
}

bool TV4l2DeviceLinux::SetInput(int index)
{
    if (m_fd < 0) {
        m_error = QStringLiteral("device not open");
        return false;
    }
    // The ioctl takes a pointer to an int, hence the local copy.
    int value = index;
    return RetryIoctl(m_fd, VIDIOC_S_INPUT, &value) >= 0 || Fail("VIDIOC_S_INPUT");
}
