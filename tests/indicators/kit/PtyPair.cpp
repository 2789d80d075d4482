/*
 * Opens a pseudo-terminal and moves bytes between its master descriptor and the test. Outgoing
 * bytes are written directly, while incoming ones wake a socket notifier, are drained in one go,
 * stored and signalled. Both descriptors belong to the object, and -1 marks one that is not open.
 */
#include "PtyPair.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

void SetFlags(int fd, int add)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags | add);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

} // namespace

PtyPair::PtyPair(QObject *parent)
    : QObject(parent)
{
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_error = QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        m_master = m_slave = -1;
        return;
    }
    m_slavePath = QString::fromLocal8Bit(name);

    // Raw mode is set before any driver can learn the path, so no byte passes through line
    // processing such as echo.
    termios tio{};
    if (::tcgetattr(m_slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(m_slave, TCSANOW, &tio);
    }
    // ReadMaster() reads until EAGAIN and write() stops at it; on a blocking descriptor both could
    // hang the event loop.
    SetFlags(m_master, O_NONBLOCK);
    SetFlags(m_slave, O_NONBLOCK);

    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { ReadMaster(); });
}

PtyPair::~PtyPair()
{
    // Only a link made by linkSlave() is removed, since m_linkPath is set after success alone.
    if (!m_linkPath.isEmpty())
        QFile::remove(m_linkPath);
    closeMaster();
    if (m_slave >= 0)
        ::close(m_slave);
}

bool PtyPair::linkSlave(const QString &path)
{
    // QFile::link() does not overwrite, so an old link at the path has to go first.
    QFile::remove(path);
    if (!QFile::link(m_slavePath, path)) {
        m_error = QStringLiteral("cannot link %1 to %2").arg(path, m_slavePath);
        return false;
    }
    m_linkPath = path;
    return true;
}

qint64 PtyPair::write(const QByteArray &bytes)
{
    if (m_master < 0)
        return -1;
    qint64 done = 0;
    while (done < bytes.size()) {
        // A write may take only part: if 10 of 16 bytes fit, the next round offers the remaining
        // 6.
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // EAGAIN: the line's buffer is full; the rest is lost as on a real line nobody listens to
    }
    return done;
}

QByteArray PtyPair::takeReceived()
{
    QByteArray out;
    out.swap(m_received);
    return out;
}

int PtyPair::pendingOnSlave() const
{
    int count = 0;
    if (m_slave < 0 || ::ioctl(m_slave, TIOCINQ, &count) != 0)
        return 0;
    return count;
}

void PtyPair::flushSlaveInput()
{
    if (m_slave >= 0)
        ::tcflush(m_slave, TCIFLUSH);
}

void PtyPair::closeMaster()
{
    if (m_master < 0)
        return;
    // The notifier goes before its descriptor is closed, so it never watches a closed or reused
    // number.
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_master);
    m_master = -1;
}

void PtyPair::ReadMaster()
{
    QByteArray batch;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, chunk, sizeof chunk);
        if (n > 0) {
            batch.append(chunk, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            break;
        // EIO or end of file: no slave can reach us any more; stop watching rather than spin on the error.
        if (m_notifier)
            m_notifier->setEnabled(false);
        break;
    }
    if (batch.isEmpty())
        return;
    // Stored before the signal, so a slot may already call takeReceived().
    m_received.append(batch);
    emit received(batch);
}
