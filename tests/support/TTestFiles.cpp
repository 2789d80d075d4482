/*
 * Whole-file reading and writing for the tests; a failed read gives the same result as an empty
 * file.
 */
#include "TTestFiles.h"

#include <QFile>
#include <QTest>

QByteArray ReadTestFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteTestFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // By default a failed check leaves only this function, and the calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}
