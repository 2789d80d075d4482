/*
 * Connects standard input and termination signals to the Qt event loop. Socket notifiers watch the
 * input descriptor and one end of a socket pair; the signal handler only writes a byte to the
 * other end, and the loop then quits in ordinary code. Nothing is noticed until the event loop
 * runs.
 */
#include "uConsole.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void OnSignal(int)
{
    // write may be called inside a signal handler; Qt functions may not.
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

void PrintLine(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

void ReadConsoleCommands(QObject *context, TConsoleCommand command)
{
    auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, context);
    QObject::connect(input, &QSocketNotifier::activated, context,
                     [input, command = std::move(command), pending = QByteArray()]() mutable {
                         char chunk[1024];
                         const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
                         if (n <= 0) {
                             // At end of input the descriptor stays readable, so an enabled
                             // notifier would fire without pause.
                             input->setEnabled(false);
                             return;
                         }
                         pending.append(chunk, n);
                         qsizetype end;
                         // A read can stop in mid-line: "ab\ncd" runs "ab" and keeps "cd" until
                         // its newline arrives.
                         while ((end = pending.indexOf('\n')) >= 0) {
                             bool quit = false;
                             const QString reply = command(QString::fromLocal8Bit(pending.left(end)), &quit);
                             pending.remove(0, end + 1);
                             if (!reply.isEmpty())
                                 PrintLine(reply);
                             if (quit)
                                 QCoreApplication::quit();
                         }
                     });
}

void QuitOnSignals(QObject *context)
{
    // Without the pair no handler is installed, and the signals keep their former effect.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [] { QCoreApplication::quit(); });
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
}
