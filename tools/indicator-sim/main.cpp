// quarvel-indicator-sim: plays one indicator type on a new pseudo-terminal or a TCP port and takes operator
// commands on standard input. The first line printed names the line ("pty /dev/pts/N" or "tcp ADDR:PORT").

#include "IndicatorSim.h"
#include "uConsole.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace {

// Gives one entry a type, joined by "; ", such as "5 NAME (serial, tcp)" for a row with both flags
// set. A row without Tcp is listed as serial. The help text and the --type error both use it, so a
// row added to SimModels() shows up in both.
QString TypeList()
{
    QStringList types;
    for (const TSimModelRow &row : SimModels())
        types << QStringLiteral("%1 %2 (%3)")
                     .arg(row.TypeId)
                     .arg(QLatin1String(row.Name), row.Tcp && row.Serial ? QStringLiteral("serial, tcp")
                                                   : row.Tcp             ? QStringLiteral("tcp")
                                                                         : QStringLiteral("serial"));
    return types.join(QStringLiteral("; "));
}

} // namespace

// The simulator is created and fully configured before its line opens, so a peer that connects at
// once already meets the chosen rate, address, decimals and weight. Operator commands are taken
// only after the line's name has been printed.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quarvel-indicator-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulates a weighing indicator. Types: ") + TypeList() +
                                     QStringLiteral("\n") + TIndicatorSim::Help());
    parser.addHelpOption();
    const QCommandLineOption typeOption(QStringLiteral("type"), QStringLiteral("Indicator type id."),
                                        QStringLiteral("id"));
    const QCommandLineOption tcpOption(QStringLiteral("tcp"), QStringLiteral("Listen on a TCP port (0: any free)."),
                                       QStringLiteral("port"));
    const QCommandLineOption listenOption(QStringLiteral("listen"),
                                          QStringLiteral("Address to listen on (default 127.0.0.1)."),
                                          QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption linkOption(QStringLiteral("link"),
                                        QStringLiteral("Symbolic link to the pseudo-terminal's device."),
                                        QStringLiteral("path"));
    const QCommandLineOption rateOption(QStringLiteral("rate-ms"),
                                        QStringLiteral("Period of continuous frames (default 100)."),
                                        QStringLiteral("ms"), QStringLiteral("100"));
    const QCommandLineOption splitOption(QStringLiteral("split-ms"),
                                         QStringLiteral("Pause between the two writes of a split frame (default 50)."),
                                         QStringLiteral("ms"), QStringLiteral("50"));
    const QCommandLineOption addressOption(QStringLiteral("address"),
                                           QStringLiteral("Answer only this indicator address (default: any)."),
                                           QStringLiteral("n"));
    const QCommandLineOption decimalsOption(QStringLiteral("decimals"),
                                            QStringLiteral("Decimals the indicator shows (default 2)."),
                                            QStringLiteral("n"), QStringLiteral("2"));
    const QCommandLineOption weightOption(QStringLiteral("weight"), QStringLiteral("Initial weight (default 0)."),
                                          QStringLiteral("value"), QStringLiteral("0"));
    parser.addOptions({typeOption, tcpOption, listenOption, linkOption, rateOption, splitOption, addressOption,
                       decimalsOption, weightOption});
    parser.process(app);

    // Writes to standard error, so a program reading the first line of standard output never takes
    // an error for the line's name. The result is the exit code, which lets callers write "return
    // fail(...)".
    auto fail = [](const QString &text) {
        std::fputs(qPrintable(QStringLiteral("quarvel-indicator-sim: ") + text + QLatin1Char('\n')), stderr);
        return 2;
    };
    // Returns the option's value and reports through ok whether it is a number within low and
    // high, both included. toInt gives 0 for text that is no number, and 0 is a valid value for
    // several options, so callers have to test ok and not the value.
    auto number = [&parser](const QCommandLineOption &option, int low, int high, bool *ok) {
        const int value = parser.value(option).toInt(ok);
        *ok = *ok && value >= low && value <= high;
        return value;
    };

    bool ok = false;
    const int typeId = number(typeOption, 0, 1000, &ok);
    // --type has no default: without it the value is empty and the conversion fails as well. A
    // number in range can still be a type that does not exist, which is left to Create below.
    if (!parser.isSet(typeOption) || !ok)
        return fail(QStringLiteral("--type is required; types: ") + TypeList());
    const bool tcp = parser.isSet(tcpOption);
    QString error;
    // Create gets the transport as well as the type, since a model may support only serial or only
    // TCP. A null result means refusal, with the reason in error.
    std::unique_ptr<TIndicatorSim> sim = TIndicatorSim::Create(typeId, tcp, &error);
    if (!sim)
        return fail(error);

    const int rate = number(rateOption, 1, 3600000, &ok);
    if (!ok)
        return fail(QStringLiteral("--rate-ms takes 1 to 3600000"));
    sim->SetRateMs(rate);
    const int splitMs = number(splitOption, 0, 60000, &ok);
    if (!ok)
        return fail(QStringLiteral("--split-ms takes 0 to 60000"));
    sim->SetSplitMs(splitMs);
    // The address is touched only when given. The option has no default, so converting its empty
    // value would fail for everyone who wants the model to answer any address.
    if (parser.isSet(addressOption)) {
        const int address = number(addressOption, 0, 95, &ok);
        if (!ok)
            return fail(QStringLiteral("--address takes 0 to 95"));
        sim->Model().SetAddress(address);
    }
    // Assigned before the check, which does no harm because a bad value ends the program on the
    // next line. The decimals are in place before the weight command below runs.
    sim->Model().Scale().Decimals = number(decimalsOption, 0, 4, &ok);
    if (!ok)
        return fail(QStringLiteral("--decimals takes 0 to 4"));
    const QString weight = parser.value(weightOption);
    // The initial weight goes through the same command as an operator's "w" line, so both accept
    // the same numbers. Success is recognised by the reply beginning with "gross"; changing that
    // reply text would make each start fail here.
    if (!sim->Command(QStringLiteral("w ") + weight).startsWith(QLatin1String("gross")))
        return fail(QStringLiteral("--weight takes a number"));

    if (tcp) {
        const int port = number(tcpOption, 0, 65535, &ok);
        if (!ok)
            return fail(QStringLiteral("--tcp takes a port 0 to 65535"));
        // QHostAddress parses literal addresses only and looks up no names, so "localhost" gives a
        // null address and is refused.
        const QHostAddress address(parser.value(listenOption));
        if (address.isNull())
            return fail(QStringLiteral("--listen takes an IP address"));
        if (!sim->ListenTcp(address, quint16(port), &error))
            return fail(error);
        // Prints the port really bound, not the one asked for: with --tcp 0 the system picks a
        // free port and this line is where the caller learns it.
        PrintLine(QStringLiteral("tcp %1:%2").arg(address.toString()).arg(sim->TcpPort()));
    } else {
        if (!sim->OpenPty(parser.value(linkOption), &error))
            return fail(error);
        // Printed only after the terminal is open, so whoever waits for this line can open the
        // device straight away.
        PrintLine(QStringLiteral("pty ") + sim->SlavePath());
        if (parser.isSet(linkOption))
            PrintLine(QStringLiteral("link ") + parser.value(linkOption));
    }

    // Operator commands, one per line; SIGINT and SIGTERM end the event loop, so the link is removed on the way out.
    ReadConsoleCommands(&app, [&sim](const QString &line, bool *quit) { return sim->Command(line, quit); });
    QuitOnSignals(&app);
    // Writing to a pipe or socket whose reader has gone raises SIGPIPE, which ends the process by
    // default. Ignored, the write just fails with an error and the simulator keeps running.
    std::signal(SIGPIPE, SIG_IGN);

    const int rc = app.exec();
    // Destroys the simulator while the application object still exists. The command callback
    // refers to sim, but the event loop has ended by now and no longer delivers lines to it.
    sim.reset();
    return rc;
}
