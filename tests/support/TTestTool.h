#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs one of the program's tools in this process's environment (the data folder and the database client's
// settings), with input on its standard input, and waits up to two minutes for it. Returns its exit code, -1 when it
// did not end normally; output gets what it wrote on both channels.
int RunTestTool(const QString &program, const QStringList &arguments, QString &output, const QByteArray &input = {});
