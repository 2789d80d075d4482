/*
 * Checks the general helper functions one group at a time: number and date texts, series numbers,
 * file sizes, folders and copying, opening files, pictures, titles, text splitting, serial ports,
 * window placement and grid focus. Most tests compare a result with a fixed value. Where a helper
 * depends on the default locale, the time, the data folder, PATH or the application's name, the
 * test replaces that setting for its own duration. Those settings belong to the whole process, so
 * they have to be put back before another test reads them.
 */
#include "TManualClock.h"
#include "TTestDataDir.h"
#include "uHelpFunctions.h"
#include "uTypes.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QWidget>

#include <cmath>

// Runs a test body under a default locale and puts the old one back.
class TLocaleScope
{
public:
    // m_old is initialised before this body runs, so it holds the default that was in force
    // earlier. Saving it after setDefault would keep the new locale instead.
    explicit TLocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    ~TLocaleScope() { QLocale::setDefault(m_old); }

private:
    // A default-constructed QLocale is a copy of the current default locale, so no initialiser is
    // needed.
    QLocale m_old;
};

class TestHelpFunctions : public QObject
{
    Q_OBJECT
private slots:
    void floatToText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected"); // "." and "-" stand for the locale's separator and sign

        // 0.125 is exact in binary and is a true half, so it goes up to 0.13.
        QTest::newRow("half up at the 3rd digit") << 0.125 << 2 << "0.13";
        // The nearest double to 2.675 is slightly smaller than that, so it rounds down. The
        // rounding must therefore work on the exact value: cutting to 15 digits first would give
        // 2.67500000000000 and then 2.68.
        QTest::newRow("2.675 lies below its text") << 2.675 << 2 << "2.67";
        QTest::newRow("2.345 lies above its text") << 2.345 << 2 << "2.35";
        QTest::newRow("2.5 at 0") << 2.5 << 0 << "3";
        QTest::newRow("-2.5 at 0 away from zero") << -2.5 << 0 << "-3";
        QTest::newRow("0.5 at 0") << 0.5 << 0 << "1";
        QTest::newRow("2.5 at 1") << 2.5 << 1 << "2.5";
        QTest::newRow("padded with zeros") << 3.0 << 3 << "3.000";
        QTest::newRow("carry into a new digit") << 99.96 << 1 << "100.0";
        QTest::newRow("no group separator") << 1234567.5 << 1 << "1234567.5";
        QTest::newRow("small below half") << 0.004 << 2 << "0.00";
        // The double for 0.005 lies just above it, so the result is 0.01, while 0.004 in the row
        // before last but one step lower gives zero.
        QTest::newRow("small at half") << 0.005 << 2 << "0.01";
        QTest::newRow("far below the places") << 0.00001 << 2 << "0.00";
        QTest::newRow("negative rounded to zero has no sign") << -0.001 << 2 << "0.00";
        QTest::newRow("zero") << 0.0 << 4 << "0.0000";
        // Fifteen significant digits leave 1234567.12345679, and the remaining two of the ten
        // places are filled with zeros.
        QTest::newRow("cut at 15 significant digits") << 1234567.123456789 << 10 << "1234567.1234567900";
        QTest::newRow("15-digit integer part stays fixed") << 999999999999999.0 << 0 << "999999999999999";
        // With more than 15 digits before the decimal sign the number changes to exponent form.
        // The requested decimals no longer matter then: this row asks for 2 and the next for 0,
        // and both show 14.
        QTest::newRow("16-digit integer part: exponent form") << 1234567890123456.0 << 2 << "1.23456789012346E+15";
        QTest::newRow("negative exponent form") << -1.0e20 << 0 << "-1.00000000000000E+20";
    }

    void floatToText()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::Polish, QLocale::Poland)}) {
            // Declared inside the loop, so the old default returns after each pass, and also when
            // a failing comparison leaves the function early.
            TLocaleScope scope(locale);
            QString localised = expected;
            localised.replace(QLatin1Char('.'), locale.decimalPoint());
            localised.replace(QLatin1Char('-'), locale.negativeSign());
            QCOMPARE(THelpFunctions::FloatToText(value, decimals), localised);
        }
    }

    void roundValueReadsTheTextBack()
    {
        for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::Polish, QLocale::Poland)}) {
            TLocaleScope scope(locale);
            // The value goes through FloatToText and back, so the results match its table. With
            // the Polish locale the text has a comma, and reading it back must use the same
            // locale.
            QCOMPARE(THelpFunctions::RoundValue(0.125, 2), 0.13);
            QCOMPARE(THelpFunctions::RoundValue(2.675, 2), 2.67);
            QCOMPARE(THelpFunctions::RoundValue(-2.5, 0), -3.0);
            QCOMPARE(THelpFunctions::RoundValue2(1.005), 1.0); // 1.005 lies below its text as well
            // The 15-digit text drops the last digit, so the number that comes back is
            // 1234567890123460 and not the one passed in.
            QCOMPARE(THelpFunctions::RoundValue(1234567890123456.0, 2), 1.23456789012346e15);
            QCOMPARE(THelpFunctions::FloatToText2(1.5), THelpFunctions::FloatToText(1.5, 2));
        }
    }

    void generalTextForNegativeDecimals()
    {
        {
            // The block limits the C locale to these two checks; the Polish one is set only after
            // the old default is back.
            TLocaleScope scope(QLocale::c());
            // Negative decimals ask for the shortest general text: no padding zeros and at most 15
            // significant digits, as the third below shows.
            QCOMPARE(THelpFunctions::FloatToText(2.5, -1), QStringLiteral("2.5"));
            QCOMPARE(THelpFunctions::FloatToText(1.0 / 3.0, -1), QStringLiteral("0.333333333333333"));
        }
        TLocaleScope scope(QLocale(QLocale::Polish, QLocale::Poland));
        QCOMPARE(THelpFunctions::FloatToText(12345.5, -1), QStringLiteral("12345,5"));
    }

    void seriesNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("number");

        // The prefix must be today's date by the clock set in the test. Blanks around the digits
        // are ignored, so this text gives 12.
        QTest::newRow("today's prefix and blanks") << "2026/03/07/ 12 " << 0 << true << 12;
        QTest::newRow("prefix alone") << "2026/03/07/" << 0 << false << 0;
        QTest::newRow("prefix and a word") << "2026/03/07/12a" << 0 << false << 0;
        QTest::newRow("yesterday's prefix") << "2026/03/06/12" << 0 << false << 0;
        // The same kind of text is refused under format 1, for which GetSeriesNumberPrefix returns
        // an empty prefix.
        QTest::newRow("format 1") << "2026/03/07/12" << 1 << false << 0;
    }

    void seriesNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, format);
        QFETCH(bool, valid);
        QFETCH(int, number);
        // Fixes today as 7 March 2026, the date used in the rows. It must stay in scope until the
        // parsing is done.
        TManualClock clock(QDateTime(QDate(2026, 3, 7), QTime(23, 59)));
        QCOMPARE(THelpFunctions::GetSeriesNumberPrefix(0), QStringLiteral("2026/03/07/"));
        QCOMPARE(THelpFunctions::GetSeriesNumberPrefix(1), QString());

        // The record starts with stale values on purpose: a refused text must reset the number to
        // 0, the prefix to empty and the valid flag to false, and not leave the old ones standing.
        TFormatNumRec result;
        result.Number = 99;
        result.Prefix = QStringLiteral("old");
        result.IsValid = true;
        THelpFunctions::ParseSeriesNumber(text, format, result);
        QCOMPARE(result.IsValid, valid);
        QCOMPARE(result.Number, number);
        QCOMPARE(result.Prefix, valid ? QStringLiteral("2026/03/07/") : QString());
    }

    void fileSizeKB()
    {
        QTemporaryDir dir;
        // Writes a file of the given size, named after it, and returns the path. The local QFile
        // closes on return, so the full size is on disk before it is measured.
        const auto sized = [&](qint64 size) {
            const QString path = dir.filePath(QString::number(size));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(QByteArray(size, 'x'));
            return path;
        };
        // Sizes are divided by 1024 and halves go to the even number: 512 bytes are 0.5 and give
        // 0.
        QCOMPARE(THelpFunctions::GetFileSizeKB(sized(512)), 0);
        QCOMPARE(THelpFunctions::GetFileSizeKB(sized(1536)), 2); // 1.5 to the even 2
        QCOMPARE(THelpFunctions::GetFileSizeKB(sized(2560)), 2); // 2.5 to the even 2
        // 2600 / 1024 is about 2.54, which is above the half and so rounds up to 3.
        QCOMPARE(THelpFunctions::GetFileSizeKB(sized(2600)), 3);
        QCOMPARE(THelpFunctions::GetFileSizeKB(dir.filePath("missing")), 0);
    }

    void foldersLieUnderTheDataFolder()
    {
        TTestDataDir data;
        const QString root = data.Path();
        QCOMPARE(THelpFunctions::GetDataFolder(), root);
        const QStringList folders = {THelpFunctions::GetDatabaseFolder(), THelpFunctions::GetCustomReceiptFolder(),
                                     THelpFunctions::GetLogosFolder(),
                                     QFileInfo(THelpFunctions::GetExceptionLogFile()).path() + "/"};
        for (const QString &folder : folders) {
            QVERIFY2(folder.startsWith(root) && folder.endsWith('/'), qPrintable(folder));
            // Nothing here creates these folders directly, so asking for a path must have made its
            // folder.
            QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
        }
        QCOMPARE(THelpFunctions::GetDatabaseFolder(), root + "database/");
        QCOMPARE(THelpFunctions::GetLanguageDbFile(), root + "database/db_lang.kdx");
        QCOMPARE(THelpFunctions::GetExceptionLogFile(), root + "logs/quarvel_exceptions.slog");
        // The folder is made on request but the file is not. For the exception log this matters,
        // since an existing file would switch logging on.
        QVERIFY(!QFile::exists(THelpFunctions::GetLanguageDbFile()));
        QVERIFY(!QFile::exists(THelpFunctions::GetExceptionLogFile()));

        const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther;
        // permissions() also reports bits for the current user, which the mask removes. What is
        // left must be full access for the owner and none for group or others.
        QCOMPARE(QFileInfo(root + "database").permissions() & (ownerOnly | others), ownerOnly);
        const QString scratch = THelpFunctions::GetInternetCacheFolder();
        QVERIFY(scratch.endsWith('/'));
        QVERIFY(QFileInfo(scratch).isDir());
        QCOMPARE(QFileInfo(scratch).permissions() & (ownerOnly | others), ownerOnly);
        // A second call returns the same folder and does not make a new one.
        QCOMPARE(THelpFunctions::GetInternetCacheFolder(), scratch);

        QVERIFY(THelpFunctions::GetReportsFolder().endsWith("/reports/"));
        QVERIFY(THelpFunctions::GetCameraHelpExePath().startsWith(THelpFunctions::GetProgramFolder()));
    }

    void forceDirectoriesAndCopy()
    {
        QTemporaryDir dir;
        const QString twoLevels = dir.path() + "/first/second/";
        QVERIFY(THelpFunctions::ForceDirectories(twoLevels));
        QVERIFY(QFileInfo(twoLevels).isDir());
        QVERIFY(THelpFunctions::ForceDirectories(twoLevels)); // exists already
        // A bare name is refused. Had it been accepted, the folder would have appeared in the
        // current working directory, which the next check rules out.
        QVERIFY(!THelpFunctions::ForceDirectories("bare_name_without_slash"));
        QVERIFY(!QFileInfo::exists("bare_name_without_slash"));

        const QString source = dir.filePath("source.txt");
        const QString target = twoLevels + "target.txt";
        {
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("new");
        }
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Longer than the new content, so a copy that wrote over the file without shortening
            // it would leave the tail behind and fail the comparison.
            file.write("old and longer");
        }
        QVERIFY(THelpFunctions::CopyFileOverwrite(source, target));
        QFile copied(target);
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), QByteArray("new"));
        // With the source missing, the copy must fail before it removes the existing target.
        QVERIFY(!THelpFunctions::CopyFileOverwrite(dir.filePath("missing"), target));
        QVERIFY(QFile::exists(target));
        QVERIFY(!THelpFunctions::OpenFile(dir.filePath("missing")));
    }

    // OpenFile says whether the desktop's opener opened the file: by the opener's exit code, or by its still running
    // after the verdict time (an application run in its foreground); the opener missing or failing is a failure.
    void openFileTellsWhatTheOpenerDid_data()
    {
        QTest::addColumn<QString>("opener"); // the fake xdg-open's last command; empty: none installed
        QTest::addColumn<bool>("opened");
        QTest::newRow("opened") << QStringLiteral("exit 0") << true;
        QTest::newRow("no application for the type") << QStringLiteral("exit 3") << false;
        QTest::newRow("the application failed") << QStringLiteral("exit 4") << false;
        // The path to sleep is absolute because PATH holds only the test's own folder. With exec
        // the shell is replaced, so the process being watched is the long-running one.
        QTest::newRow("runs the application in its foreground") << QStringLiteral("exec /bin/sleep 30") << true;
        QTest::newRow("no opener installed") << QString() << false;
    }
    void openFileTellsWhatTheOpenerDid()
    {
        QFETCH(QString, opener);
        QFETCH(bool, opened);
        // As the program starts.
        THelpFunctions::InstallFileOpener();
        QTemporaryDir dir;
        const QString bin = dir.filePath("bin");
        QVERIFY(QDir().mkpath(bin));
        const QString seen = dir.filePath("seen");
        if (!opener.isEmpty()) {
            // The fake opener stores its first argument, without a line break, in the file named
            // by seen, and then ends in the way the row asks. Its interpreter is given by full
            // path, so it starts even with the reduced PATH.
            QFile script(bin + "/xdg-open");
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n%2\n").arg(seen, opener).toLocal8Bit());
            script.close();
            // Without the execute bit the script could not be started, and each row would look
            // like a missing opener.
            script.setPermissions(script.permissions() | QFile::ExeOwner);
        }
        const QString file = dir.filePath("document.pdf");
        QFile document(file);
        QVERIFY(document.open(QIODevice::WriteOnly));
        document.close();

        const QByteArray path = qgetenv("PATH");
        // PATH now names this folder alone, so an opener installed on the machine cannot be found.
        // In the last row the folder is empty.
        qputenv("PATH", QFile::encodeName(bin));
        QElapsedTimer clock;
        clock.start();
        const bool result = THelpFunctions::OpenFile(file);
        const qint64 elapsed = clock.elapsed();
        // Put back before the first check, because a failing check returns at once and would leave
        // the short PATH to later tests.
        qputenv("PATH", path);
        QCOMPARE(result, opened);
        if (!opener.isEmpty()) {
            QFile argument(seen);
            QVERIFY(argument.open(QIODevice::ReadOnly));
            QCOMPARE(QFile::decodeName(argument.readAll()), QFileInfo(file).absoluteFilePath());
        }
        // An opener that has ended must be noticed at once; waiting out the full verdict time is
        // only for one that is still running.
        if (opener.startsWith(QLatin1String("exit")))
            QVERIFY2(elapsed < THelpFunctions::OpenerVerdictMs, qPrintable(QString::number(elapsed)));
    }

    void loadJpegFromStream()
    {
        QImage image(32, 16, QImage::Format_RGB32);
        image.fill(Qt::red);
        QBuffer jpeg;
        jpeg.open(QIODevice::ReadWrite);
        // Saving leaves the buffer positioned at its end, so a loader that read from the current
        // position would find no data.
        QVERIFY(image.save(&jpeg, "JPEG"));
        // The stream is read from its start wherever it stands.
        QImage picture;
        QVERIFY(THelpFunctions::LoadJpegFromStream(picture, jpeg));
        QCOMPARE(picture.size(), QSize(32, 16));

        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        // The picture loaded above is passed in again, so that the last check can show that
        // neither failure replaced it.
        QVERIFY(!THelpFunctions::LoadJpegFromStream(picture, empty));
        QBuffer garbage;
        garbage.setData("this is no picture at all");
        garbage.open(QIODevice::ReadOnly);
        QVERIFY(!THelpFunctions::LoadJpegFromStream(picture, garbage));
        QCOMPARE(picture.size(), QSize(32, 16)); // untouched by the failures
    }

    void titleWithVersion_data()
    {
        // The version text is made into four numbers. A missing fourth part becomes 0, while one
        // part that cannot be read turns all four into 0.
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("expected");
        QTest::newRow("four parts") << "1.2.3.4"
                                    << "Ombrel - 1.2.3.4";
        QTest::newRow("three parts") << "1.2.3"
                                     << "Ombrel - 1.2.3.0";
        // An empty version text is not treated as unreadable: it has a fixed result of its own.
        QTest::newRow("no version") << ""
                                    << "Ombrel - 32767.32767.32767.32767";
        QTest::newRow("unreadable") << "1.x.3.4"
                                    << "Ombrel - 0.0.0.0";
        // Parts up to 65535 fit into 16 bits; 65536 is the first that does not.
        QTest::newRow("part above 16 bits") << "1.65536.0.0"
                                            << "Ombrel - 0.0.0.0";
    }

    void titleWithVersion()
    {
        QFETCH(QString, version);
        QFETCH(QString, expected);
        const QString oldName = QGuiApplication::applicationDisplayName();
        const QString oldVersion = QCoreApplication::applicationVersion();
        QGuiApplication::setApplicationDisplayName("Ombrel");
        QCoreApplication::setApplicationVersion(version);
        const QString title = THelpFunctions::GetTitleWithVersion();
        // Name and version belong to the whole application, so they are restored before the
        // comparison, which may return early.
        QGuiApplication::setApplicationDisplayName(oldName);
        QCoreApplication::setApplicationVersion(oldVersion);
        QCOMPARE(title, expected);
    }

    void splitText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // The list is filled with one entry before the call, and its presence in each expected
        // result shows that pieces are appended and the list is not cleared.
        QTest::newRow("plain") << "a;b;c" << QStringList{"old", "a", "b", "c"};
        QTest::newRow("empty pieces dropped") << ";;a;;b;" << QStringList{"old", "a", "b"};
        // Line ends split the text as well as the delimiter does. The pair of carriage return and
        // line feed yields no extra piece, since empty pieces are dropped.
        QTest::newRow("line ends split") << "a\r\nb\nc" << QStringList{"old", "a", "b", "c"};
        // Single and double quotes both protect a delimiter and are removed from the piece.
        QTest::newRow("quoted delimiter") << "\"a;b\";'c;d';e" << QStringList{"old", "a;b", "c;d", "e"};
        QTest::newRow("other quote inside") << "\"it's\";x" << QStringList{"old", "it's", "x"};
        QTest::newRow("blanks kept") << " a ; b" << QStringList{"old", " a ", " b"};
        QTest::newRow("empty") << "" << QStringList{"old"};
    }

    void splitText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QStringList list{"old"};
        THelpFunctions::SplitText(';', text, list);
        QCOMPARE(list, expected);
    }

    void smallConversions()
    {
        QCOMPARE(THelpFunctions::StripPolishDiacritics("Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ!"),
                 QStringLiteral("Zazolc gesla jazn ACELNOSZZ!"));
        // Indexes 1 to 8 select one bit each, counted from 1, so index 4 gives 8. Anything outside
        // that range gives 0.
        QCOMPARE(THelpFunctions::IndexToBitMask(0), quint8(0));
        QCOMPARE(THelpFunctions::IndexToBitMask(1), quint8(1));
        QCOMPARE(THelpFunctions::IndexToBitMask(4), quint8(8));
        QCOMPARE(THelpFunctions::IndexToBitMask(8), quint8(128));
        QCOMPARE(THelpFunctions::IndexToBitMask(9), quint8(0));
        QCOMPARE(THelpFunctions::IndexToBitMask(-1), quint8(0));

        // Ids 1 to 300 are the built-in range. Everything outside it counts as the user's,
        // including 0, negative ids and a variant without a value.
        QVERIFY(!THelpFunctions::IsUserDefinedId(1));
        QVERIFY(!THelpFunctions::IsUserDefinedId(300));
        QVERIFY(THelpFunctions::IsUserDefinedId(0));
        QVERIFY(THelpFunctions::IsUserDefinedId(301));
        QVERIFY(THelpFunctions::IsUserDefinedId(-5));
        QVERIFY(THelpFunctions::IsUserDefinedId(QVariant()));

        // Filled with non-default values, so that a field missed by InitResultRec would show in
        // the checks below.
        TResultRec result{7, "error", true, "notice", 42};
        THelpFunctions::InitResultRec(result);
        QCOMPARE(result.Code, 0);
        QVERIFY(result.Message.isEmpty() && result.Notice.isEmpty() && !result.Ok);
        QVERIFY(!result.Value.isValid());

        TSearcherInput input;
        THelpFunctions::MakeSearcherInput(16, 305, input, true);
        QCOMPARE(input.DataType, 16);
        QCOMPARE(input.Kind, 305);
        QVERIFY(input.OnlyActive);

        QCOMPARE(THelpFunctions::DateTimeToText(QDateTime()), QString());
        // The text is made with the default locale's short formats, so C is set before the
        // comparison. The null date-time above needs no locale, as its text is empty.
        TLocaleScope scope(QLocale::c());
        QCOMPARE(THelpFunctions::DateTimeToText(QDateTime(QDate(2026, 3, 7), QTime(9, 5))),
                 QLocale::c().toString(QDate(2026, 3, 7), QLocale::ShortFormat) + " " +
                     QLocale::c().toString(QTime(9, 5), QLocale::ShortFormat));
    }

    void comPortsLeaveTheListAloneWhenThereAreNone()
    {
        QStringList list{"keep"};
        const int count = THelpFunctions::GetComPorts(&list);
        // The list is optional: with a null pointer the ports are only counted.
        QCOMPARE(THelpFunctions::GetComPorts(nullptr), count);
        // The number of ports depends on the machine, so both outcomes are covered. With none the
        // list keeps its old entry; otherwise the old entry is replaced by the sorted port names.
        if (count == 0) {
            QCOMPARE(list, QStringList{"keep"});
        } else {
            QCOMPARE(list.size(), count);
            QStringList sorted = list;
            sorted.sort();
            QCOMPARE(list, sorted);
        }
    }

    void centerWindowOn()
    {
        QWidget window;
        window.setGeometry(100, 200, 400, 300);
        QWidget form;
        form.resize(101, 51);
        THelpFunctions::CenterWindowOn(&form, &window);
        // (400 - 101) / 2 is 149.5 and (300 - 51) / 2 is 124.5; the halves are cut off, and the
        // window's own position is added.
        QCOMPARE(form.pos(), QPoint(100 + 149, 200 + 124));
        QCOMPARE(form.size(), QSize(101, 51));
        form.resize(501, 401); // larger than the window: halves round towards zero
        THelpFunctions::CenterWindowOn(&form, &window);
        // (400 - 501) / 2 is -50.5, which integer division cuts to -50 and not -51. The form then
        // overlaps the window on all sides.
        QCOMPARE(form.pos(), QPoint(100 - 50, 200 - 50));
    }

    void focusGridRow()
    {
        // Declared before the views, so it is destroyed after them; setModel does not take
        // ownership.
        QStandardItemModel model;
        for (int r = 0; r < 3; ++r) {
            auto *number = new QStandardItem;
            // Stored as a number and not as text, so column 0 can be told from the text column
            // beside it.
            number->setData(r, Qt::DisplayRole);
            model.appendRow({number, new QStandardItem(QStringLiteral("name %1").arg(r))});
        }
        model.item(0)->appendRow({new QStandardItem("child"), new QStandardItem("child name")});
        QTableView table;
        table.setModel(&model);
        table.show();
        THelpFunctions::FocusGridRow(&table, 2, false);
        QCOMPARE(table.currentIndex(), model.index(2, 1)); // the text column
        THelpFunctions::FocusGridRow(&table, 3, false);
        QCOMPARE(table.currentIndex(), model.index(2, 1)); // outside the rows: stays

        QTreeView tree;
        tree.setModel(&model);
        tree.show();
        tree.setCurrentIndex(model.index(0, 0));
        // Without a row number and with the last argument true, the current node is expanded and
        // the focus moves to its first child. The child's first column already holds text, so
        // column 0 is chosen here.
        THelpFunctions::FocusGridRow(&tree, -1, true);
        QVERIFY(tree.isExpanded(model.index(0, 0)));
        QCOMPARE(tree.currentIndex(), model.index(0, 0, model.index(0, 0)));
    }
};

// The widget and view tests need the QApplication that this macro creates; a test without a GUI
// application could not run them.
QTEST_MAIN(TestHelpFunctions)
#include "TestHelpFunctions.moc"
