#pragma once

#include <QString>

#include <functional>

class QObject;

// The console of the simulators and probes: lines to standard output, operator commands from standard input and a
// clean end on SIGINT and SIGTERM.

// Writes one line to standard output at once.
void PrintLine(const QString &line);

// Passes each line from standard input to command while context lives; a non-empty reply is printed, and a command
// that sets quit ends the event loop. The end of input leaves the program running until it is stopped.
using TConsoleCommand = std::function<QString(const QString &line, bool *quit)>;
void ReadConsoleCommands(QObject *context, TConsoleCommand command);

// SIGINT and SIGTERM end the event loop (so what the program set up is undone on the way out) instead of killing the
// program; context owns the watcher.
void QuitOnSignals(QObject *context);
