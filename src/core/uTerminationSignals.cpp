/*
 * Turns asynchronous signals into ordinary Qt signals through a pipe. The handler can only reach
 * file-level state, so the write end sits in g_writeFd, which also marks that an instance owns the
 * handlers; the read end and the notifier belong to that instance. Construction builds the pipe
 * before it installs the handlers, and destruction puts the old handlers back before it closes the
 * pipe.
 */
#include "uTerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> TerminationSignals = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end while an instance holds the handlers, else -1; the handlers the instance replaced.
volatile sig_atomic_t g_writeFd = -1;
std::array<struct sigaction, TerminationSignals.size()> g_previous;

extern "C" void WriteSignalNumber(int signalNumber)
{
    // write() may change errno, and the interrupted code may be about to read it.
    const int savedErrno = errno;
    const int fd = g_writeFd;
    if (fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds a signal the loop has yet to read; nothing more to do then.
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    }
    errno = savedErrno;
}

} // namespace

TTerminationSignals::TTerminationSignals(QObject *parent)
    : QObject(parent)
{
    if (g_writeFd >= 0)
        return;
    int fds[2];
    // Both ends are non-blocking: the handler must not stall on a full pipe, and ReadPipe relies
    // on read() failing once the pipe is empty to end its loop.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_readFd = fds[0];
    g_writeFd = fds[1];
    m_notifier = new QSocketNotifier(m_readFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TTerminationSignals::ReadPipe);

    struct sigaction action = {};
    action.sa_handler = &WriteSignalNumber;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    // Holds back the other two signals while the handler runs for one, so the handler is not
    // interrupted by itself.
    for (int signalNumber : TerminationSignals)
        sigaddset(&action.sa_mask, signalNumber);
    for (size_t i = 0; i < TerminationSignals.size(); ++i)
        ::sigaction(TerminationSignals[i], &action, &g_previous[i]);
}

TTerminationSignals::~TTerminationSignals()
{
    if (!m_notifier)
        return;
    // The old handlers return first, so that a signal arriving during the teardown is not written
    // to a closed descriptor.
    for (size_t i = 0; i < TerminationSignals.size(); ++i)
        ::sigaction(TerminationSignals[i], &g_previous[i], nullptr);
    const int writeFd = g_writeFd;
    g_writeFd = -1;
    ::close(writeFd);
    // The notifier goes before its descriptor is closed, since it still watches it.
    delete m_notifier;
    ::close(m_readFd);
}

void TTerminationSignals::ReadPipe()
{
    unsigned char numbers[16];
    ssize_t count;
    // SIGTERM and then SIGINT before the loop runs leave the bytes 15 and 2, which are read
    // together and emitted in that order.
    while ((count = ::read(m_readFd, numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            emit Received(numbers[i]);
    }
}
