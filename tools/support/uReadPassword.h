#pragma once

#include <QString>

// One line from standard input, the password of the named login; on a terminal it asks on standard error and reads
// without echo.
QString ReadPassword(const QString &login);
// One line from standard input; on a terminal it shows the prompt on standard error and reads without echo.
QString ReadSecret(const QString &prompt);
