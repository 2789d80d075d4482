/*
 * Reads a line from standard input, switching terminal echo off around the read and putting the
 * saved terminal settings back afterwards.
 */
#include "uReadPassword.h"

#include <QTextStream>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

QString ReadPassword(const QString &login)
{
    return ReadSecret(QStringLiteral("Password of %1: ").arg(login));
}

QString ReadSecret(const QString &prompt)
{
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        QTextStream out(stderr);
        out << prompt << Qt::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        QTextStream newline(stderr);
        // The user's Enter was not echoed, so the line break is written here.
        newline << Qt::endl;
    }
    return line;
}
