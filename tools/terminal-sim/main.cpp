// quarvel-terminal-sim: plays an LCD/card terminal on a new pseudo-terminal and takes operator commands on standard
// input. The first line printed names the device ("pty /dev/pts/N"); display changes and uploaded records follow.
// With --reader 1|2 it plays a desktop card reader of that type instead.

#include "CardReaderSim.h"
#include "PtyPair.h"
#include "TerminalSim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

void Print(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quarvel-terminal-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulates an LCD/card weighing terminal.\n") +
                                     TTerminalSim::Help());
    parser.addHelpOption();
    const QCommandLineOption linkOption(QStringLiteral("link"),
                                        QStringLiteral("Symbolic link to the pseudo-terminal's device."),
                                        QStringLiteral("path"));
    const QCommandLineOption splitOption(QStringLiteral("split-ms"),
                                         QStringLiteral("Pause between the two writes of a split reply (default 50)."),
                                         QStringLiteral("ms"), QStringLiteral("50"));
    const QCommandLineOption readerOption(QStringLiteral("reader"),
                                          QStringLiteral("Play a desktop card reader of type 1 or 2 instead.\n") +
                                              TCardReaderSim::Help(),
                                          QStringLiteral("type"));
    parser.addOptions({linkOption, splitOption, readerOption});
    parser.process(app);

    auto fail = [](const QString &text) {
        std::fputs(qPrintable(QStringLiteral("quarvel-terminal-sim: ") + text + QLatin1Char('\n')), stderr);
        return 2;
    };
    bool ok = false;
    const int splitMs = parser.value(splitOption).toInt(&ok);
    if (!ok || splitMs < 0 || splitMs > 60000)
        return fail(QStringLiteral("--split-ms takes 0 to 60000"));

    int readerType = 0;
    if (parser.isSet(readerOption)) {
        readerType = parser.value(readerOption).toInt(&ok);
        if (!ok || (readerType != 1 && readerType != 2))
            return fail(QStringLiteral("--reader takes 1 or 2"));
    }

    std::unique_ptr<TTerminalSim> sim;
    std::unique_ptr<TCardReaderSim> reader;
    std::unique_ptr<PtyPair> readerPty;
    QString readerLink;
    std::function<QString(const QString &, bool *)> command;
    if (readerType == 0) {
        sim = std::make_unique<TTerminalSim>();
        sim->SetSplitMs(splitMs);
        QString error;
        if (!sim->OpenPty(parser.value(linkOption), &error))
            return fail(error);
        Print(QStringLiteral("pty ") + sim->SlavePath());
        QObject::connect(sim.get(), &TTerminalSim::displayChanged, &app, [](const QStringList &lines) {
            for (const QString &line : lines)
                Print(QStringLiteral("| %1 |").arg(line, -20));
            Print(QStringLiteral("+----------------------+"));
        });
        QObject::connect(sim.get(), &TTerminalSim::uploadReceived, &app, [](const QByteArray &record) {
            Print(QStringLiteral("upload ") + TTerminalSim::DescribeUpload(record));
        });
        command = [&sim](const QString &line, bool *quit) { return sim->Command(line, quit); };
    } else {
        readerPty = std::make_unique<PtyPair>();
        if (!readerPty->isOpen())
            return fail(readerPty->errorString());
        if (parser.isSet(linkOption)) {
            readerLink = parser.value(linkOption);
            QFile::remove(readerLink);
            if (!QFile::link(readerPty->slavePath(), readerLink))
                return fail(QStringLiteral("cannot link %1 to %2").arg(readerLink, readerPty->slavePath()));
        }
        reader = std::make_unique<TCardReaderSim>(readerType);
        reader->SetSplitMs(splitMs);
        QObject::connect(reader.get(), &TCardReaderSim::output, readerPty.get(),
                         [&readerPty](const QByteArray &bytes) { readerPty->write(bytes); });
        // The program never writes to a reader; what arrives is thrown away.
        QObject::connect(readerPty.get(), &PtyPair::received, readerPty.get(),
                         [&readerPty] { readerPty->takeReceived(); });
        Print(QStringLiteral("pty ") + readerPty->slavePath());
        command = [&reader](const QString &line, bool *quit) { return reader->Command(line, quit); };
    }
    if (parser.isSet(linkOption))
        Print(QStringLiteral("link ") + parser.value(linkOption));

    // Operator commands, one per line; the end of input leaves the simulator running until it is stopped.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char chunk[1024];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(chunk, n);
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            bool quit = false;
            const QString reply = command(QString::fromLocal8Bit(pending.left(end)), &quit);
            pending.remove(0, end + 1);
            if (!reply.isEmpty())
                Print(reply);
            if (quit)
                QCoreApplication::quit();
        }
    });

    // SIGINT and SIGTERM end the event loop, so the link is removed on the way out.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
        auto *signalNotifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(signalNotifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
    }
    std::signal(SIGPIPE, SIG_IGN);

    const int rc = app.exec();
    sim.reset();
    reader.reset();
    readerPty.reset();
    if (!readerLink.isEmpty())
        QFile::remove(readerLink);
    return rc;
}
