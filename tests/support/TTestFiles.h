#pragma once

#include <QByteArray>
#include <QString>

// The whole content of a file; empty when it cannot be read.
QByteArray ReadTestFile(const QString &path);
// Writes the content over the file; fails the running test when the file cannot be opened.
void WriteTestFile(const QString &path, const QByteArray &content);
