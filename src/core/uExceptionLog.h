#pragma once

#include <QString>

class QObject;

// The program's exception log: errors that nobody handles, and errors that services and managers catch and hand
// on, are appended to <data folder>logs/quarvel_exceptions.slog. The program never creates that file; an
// administrator creates it empty to switch logging on. Nothing is ever shown to the user, and a failure to write
// is ignored.

// Appends one entry. errorClassName names the kind of error (an exception class, or the unit that failed),
// message is its text; senderClassName, when not empty, names the object that reported it.
void LogException(const QString &errorClassName, const QString &message, const QString &senderClassName = QString());

// The same, with the sender's class name taken from its meta-object; a null sender writes no sender lines.
void LogException(const QObject *sender, const QString &errorClassName, const QString &message);
