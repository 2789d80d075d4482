// quarvel-terminal-sim: plays an LCD/card terminal on a new pseudo-terminal and takes operator commands on standard
// input. The first line printed names the device ("pty /dev/pts/N"); display changes and uploaded records follow.
// With --reader 1|2 it plays a desktop card reader of that type instead.

#include "CardReaderSim.h"
#include "PtyPair.h"
#include "TerminalSim.h"
#include "uConsole.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <memory>

// Builds one of the two simulators, connects it to a pseudo-terminal and gives the console a
// single command function for either. The exit code is 2 for a bad option value or a
// pseudo-terminal that could not be set up, otherwise that of the event loop.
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
    // process() ends the program itself for --help and for unknown options, so the code below sees
    // only options declared above.
    parser.process(app);

    // Messages go to standard error, which leaves standard output to the device line and the
    // reports. The returned 2 is passed on as the exit code.
    auto fail = [](const QString &text) {
        std::fputs(qPrintable(QStringLiteral("quarvel-terminal-sim: ") + text + QLatin1Char('\n')), stderr);
        return 2;
    };
    bool ok = false;
    const int splitMs = parser.value(splitOption).toInt(&ok);
    // ok has to be tested as well as the range: text that is not a number converts to 0, which is
    // an allowed pause.
    if (!ok || splitMs < 0 || splitMs > 60000)
        return fail(QStringLiteral("--split-ms takes 0 to 60000"));

    // 0 stands for the terminal and is reached only by leaving --reader out, since an explicit 0
    // is refused.
    int readerType = 0;
    if (parser.isSet(readerOption)) {
        readerType = parser.value(readerOption).toInt(&ok);
        if (!ok || (readerType != 1 && readerType != 2))
            return fail(QStringLiteral("--reader takes 1 or 2"));
    }

    // The lambdas below capture these pointers by reference, so the pointers must stay in scope
    // for as long as the event loop can call them.
    std::unique_ptr<TTerminalSim> sim;
    std::unique_ptr<TCardReaderSim> reader;
    std::unique_ptr<PtyPair> readerPty;
    TConsoleCommand command;
    if (readerType == 0) {
        sim = std::make_unique<TTerminalSim>();
        sim->SetSplitMs(splitMs);
        QString error;
        // Without --link the value is empty, which OpenPty() takes as no link wanted.
        if (!sim->OpenPty(parser.value(linkOption), &error))
            return fail(error);
        // Printed before the report handlers are connected and before the event loop runs, so no
        // display or upload line can come ahead of the device name.
        PrintLine(QStringLiteral("pty ") + sim->SlavePath());
        QObject::connect(sim.get(), &TTerminalSim::displayChanged, &app, [](const QStringList &lines) {
            for (const QString &line : lines)
                PrintLine(QStringLiteral("| %1 |").arg(line, -20));
            PrintLine(QStringLiteral("+----------------------+"));
        });
        QObject::connect(sim.get(), &TTerminalSim::uploadReceived, &app, [](const QByteArray &record) {
            PrintLine(QStringLiteral("upload ") + TTerminalSim::DescribeUpload(record));
        });
        command = [&sim](const QString &line, bool *quit) { return sim->Command(line, quit); };
    } else {
        readerPty = std::make_unique<PtyPair>();
        if (!readerPty->isOpen())
            return fail(readerPty->errorString());
        // Unlike OpenPty(), this branch makes the link itself, so it has to check that one was
        // asked for.
        if (parser.isSet(linkOption) && !readerPty->linkSlave(parser.value(linkOption)))
            return fail(readerPty->errorString());
        reader = std::make_unique<TCardReaderSim>(readerType);
        reader->SetSplitMs(splitMs);
        QObject::connect(reader.get(), &TCardReaderSim::output, readerPty.get(),
                         [&readerPty](const QByteArray &bytes) { readerPty->write(bytes); });
        // The program never writes to a reader; what arrives is thrown away.
        QObject::connect(readerPty.get(), &PtyPair::received, readerPty.get(),
                         [&readerPty] { readerPty->takeReceived(); });
        PrintLine(QStringLiteral("pty ") + readerPty->slavePath());
        command = [&reader](const QString &line, bool *quit) { return reader->Command(line, quit); };
    }
    // Both branches have returned by now if the link could not be made, so this line confirms that
    // it exists.
    if (parser.isSet(linkOption))
        PrintLine(QStringLiteral("link ") + parser.value(linkOption));

    // Operator commands, one per line; SIGINT and SIGTERM end the event loop, so the link is removed on the way out.
    ReadConsoleCommands(&app, command);
    QuitOnSignals(&app);
    // With SIGPIPE ignored, printing to a closed pipe fails with an error instead of killing the
    // process before the clean-up below.
    std::signal(SIGPIPE, SIG_IGN);

    const int rc = app.exec();
    // The simulators go while app still exists, and the reader goes before the pseudo-terminal
    // that its output handler writes to.
    sim.reset();
    reader.reset();
    readerPty.reset();
    return rc;
}
