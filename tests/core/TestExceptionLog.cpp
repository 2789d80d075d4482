/*
 * Checks the exception log: LogException appends an entry only if the log file is already there,
 * and it never creates the file. Each test first makes a private data folder, which decides where
 * the log path points, and then prepares the file, a folder in its place, or nothing. The entries
 * are compared as bytes or lines read back from disk, so files written by a test must be closed
 * before LogException runs.
 */
#include "TManualClock.h"
#include "TTestDataDir.h"
#include "uExceptionLog.h"
#include "uHelpFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTest>

#include <unistd.h>

class TestExceptionLog : public QObject
{
    Q_OBJECT
private slots:
    void nothingIsWrittenWithoutTheFile()
    {
        TTestDataDir data;
        LogException("EDatabaseError", "connection lost", "TServiceScale");
        QVERIFY(!QFile::exists(THelpFunctions::GetExceptionLogFile()));
    }

    void entriesAreAppended()
    {
        TTestDataDir data;
        QLocale::setDefault(QLocale::c());
        // Both entries are written under this fixed clock, so they must carry the same date line.
        TManualClock clock(QDateTime(QDate(2026, 3, 7), QTime(14, 30, 5)));
        const QString path = THelpFunctions::GetExceptionLogFile();
        {
            // The block closes the file, so the earlier line is on disk before the first entry is
            // appended.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("earlier\r\n");
        }
        LogException("EDatabaseError", "connection lost", "TServiceScale");
        // In this overload the sender object comes first, followed by the class and the message. A
        // null sender leaves out both the short dashed line and the sender line.
        LogException(nullptr, "EConvertError", "'abc' is not a valid integer");

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The date line uses the default locale's short date and long time, which is why the
        // default was set to C above.
        const QString date = QLocale::c().toString(clock.Now(), QLocale::c().dateFormat(QLocale::ShortFormat) + " " +
                                                                    QLocale::c().timeFormat(QLocale::LongFormat));
        const QString dashes(30, '-');
        // Each entry begins with an empty line and ends with a line break. The last empty string
        // is what split() returns after that final break.
        const QStringList expected = {"earlier",
                                      "",
                                      dashes,
                                      "Date: " + date,
                                      "E.Message: connection lost",
                                      "E.ClassName: EDatabaseError",
                                      "------",
                                      "Sender.ClassName: TServiceScale",
                                      dashes,
                                      "",
                                      dashes,
                                      "Date: " + date,
                                      "E.Message: 'abc' is not a valid integer",
                                      "E.ClassName: EConvertError",
                                      dashes,
                                      ""};
        QCOMPARE(QString::fromLocal8Bit(file.readAll()).split("\r\n"), expected);
        QLocale::setDefault(QLocale::system());
    }

    void theSenderNamesItsClass()
    {
        TTestDataDir data;
        QFile file(THelpFunctions::GetExceptionLogFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        LogException(this, "EError", "text");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The class name comes from the object passed as sender. The line breaks on both sides
        // make sure that the whole line matches, not just a part of it.
        QVERIFY(file.readAll().contains("\r\nSender.ClassName: TestExceptionLog\r\n"));
    }

    void aLogThatCannotBeWrittenIsSkippedQuietly_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("read-only file") << false;
        QTest::newRow("folder in its place") << true;
    }

    void aLogThatCannotBeWrittenIsSkippedQuietly()
    {
        QFETCH(bool, folder);
        TTestDataDir data;
        const QString path = THelpFunctions::GetExceptionLogFile();
        if (folder) {
            // A directory with the log's own name exists but cannot be opened for writing, unlike
            // the read-only file, which is a proper file without write permission.
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept\r\n");
            file.close();
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        LogException("EDatabaseError", "connection lost", "TServiceScale");
        // Both overloads are tried. An exception leaving either call would fail the test, so
        // returning normally is part of what is checked.
        LogException(this, "EError", "text");
        if (folder) {
            QVERIFY(QFileInfo(path).isDir());
        } else if (geteuid() != 0) {
            // The superuser writes into read-only files; everybody else leaves it as it was.
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("kept\r\n"));
        }
    }
};

// No widgets are used, so the test runs with a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestExceptionLog)
#include "TestExceptionLog.moc"
