/*
 * Checks service codes along two routes: direct calls to TServiceCodes, and runs of the built
 * program as a child process. Before each test init makes a new data directory whose settings.kdx
 * holds only an empty CONFIGURATION element, so no code is set at the start. The command-line test
 * joins the routes: the child writes the file and this process asks Matches about it.
 */
#include "TTestDataDir.h"
#include "TTestFiles.h"
#include "uServiceCodes.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <memory>

// The settings dialog's service access codes: stored as hashes in settings.kdx, matched trimmed and case-blind, and
// set through the program's command line from standard input.
class TestServiceCodes : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestDataDir> m_data;
    QString m_file;

    // Runs "quarvel --set-service-code kind" with the input on standard input; the exit code.
    int SetCode(const QString &kind, const QByteArray &input, QByteArray *output = nullptr)
    {
        // A result of -1 means the program did not start or did not end within 60 seconds; the
        // QProcess destructor then kills a child that is still running.
        QProcess program;
        program.start(QStringLiteral(QUARVEL_PROGRAM), {QStringLiteral("--set-service-code"), kind});
        if (!program.waitForStarted())
            return -1;
        program.write(input);
        // Gives the child the end of its input once the bytes are delivered. A child that reads to
        // the end would otherwise wait until the time limit.
        program.closeWriteChannel();
        if (!program.waitForFinished(60000))
            return -1;
        if (output)
            *output = program.readAllStandardOutput() + program.readAllStandardError();
        return program.exitCode();
    }

private slots:
    void init()
    {
        m_data = std::make_unique<TTestDataDir>();
        m_file = m_data->Path() + QStringLiteral("settings.kdx");
        WriteTestFile(m_file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION/>\n");
    }
    void cleanup() { m_data.reset(); }

    void matching_data()
    {
        // matching() stores " Console" under Console before each row is tried, so "  CONSOLE "
        // matches because both texts come down to "console".
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("matches");
        QTest::newRow("blanks and case") << "  CONSOLE " << int(TServiceCodes::Console) << true;
        QTest::newRow("exact") << "console" << int(TServiceCodes::Console) << true;
        QTest::newRow("prefix") << "consol" << int(TServiceCodes::Console) << false;
        QTest::newRow("empty") << "" << int(TServiceCodes::Console) << false;
        QTest::newRow("the other kind's code") << "console" << int(TServiceCodes::Structure) << false;
    }

    void matching()
    {
        QFETCH(QString, typed);
        QFETCH(int, kind);
        QVERIFY(!TServiceCodes::Matches(m_file, TServiceCodes::Console, QStringLiteral("console"))); // unset
        QVERIFY(TServiceCodes::Store(m_file, TServiceCodes::Console, QStringLiteral(" Console")));
        QTEST(TServiceCodes::Matches(m_file, TServiceCodes::TKind(kind), typed), "matches");
    }

    // A check reads the file and never writes it, not even the key it looks for.
    void checkingOnlyReads()
    {
        // The whole content is compared, once with no code set and once with one stored, so a
        // lookup that adds an empty key is noticed.
        const QByteArray empty = ReadTestFile(m_file);
        QVERIFY(!TServiceCodes::Matches(m_file, TServiceCodes::Console, QStringLiteral("console")));
        QVERIFY(!TServiceCodes::Matches(m_file, TServiceCodes::Structure, QStringLiteral("console")));
        QCOMPARE(ReadTestFile(m_file), empty);
        QVERIFY(TServiceCodes::Store(m_file, TServiceCodes::Console, QStringLiteral("console")));
        const QByteArray stored = ReadTestFile(m_file);
        QVERIFY(!TServiceCodes::Matches(m_file, TServiceCodes::Structure, QStringLiteral("console")));
        QVERIFY(TServiceCodes::Matches(m_file, TServiceCodes::Console, QStringLiteral("console")));
        QCOMPARE(ReadTestFile(m_file), stored);
    }

    void missingFile()
    {
        QFile::remove(m_file);
        QString error;
        // Store needs an existing file: without one it fails, names the path in the error and
        // creates nothing.
        QVERIFY(!TServiceCodes::Store(m_file, TServiceCodes::Console, QStringLiteral("x"), &error));
        QVERIFY(error.contains(m_file));
        QVERIFY(!TServiceCodes::Matches(m_file, TServiceCodes::Console, QStringLiteral("x")));
        QVERIFY(!QFile::exists(m_file));
    }

    void commandLine()
    {
        QByteArray output;
        // The line end goes the same way as the blanks: "  Sekret7 \n" is later matched by
        // "sekret7".
        QCOMPARE(SetCode(QStringLiteral("structure"), "  Sekret7 \n", &output), 0);
        QVERIFY(TServiceCodes::Matches(m_file, TServiceCodes::Structure, QStringLiteral("sekret7")));
        QVERIFY(!TServiceCodes::Matches(m_file, TServiceCodes::Console, QStringLiteral("sekret7")));
        // Lower-casing first finds the code both as typed and in its folded form.
        QVERIFY(!ReadTestFile(m_file).toLower().contains("sekret7"));
        QVERIFY(!output.toLower().contains("sekret7"));

        // Empty input clears the code.
        QCOMPARE(SetCode(QStringLiteral("structure"), "\n"), 0);
        QVERIFY(!TServiceCodes::Matches(m_file, TServiceCodes::Structure, QStringLiteral("sekret7")));

        // Exit code 2 stands for an unknown kind, tried while the file still exists; 1 stands for
        // a known kind whose file is missing.
        QCOMPARE(SetCode(QStringLiteral("everything"), "x\n"), 2);
        QFile::remove(m_file);
        QCOMPARE(SetCode(QStringLiteral("console"), "x\n"), 1);
        QVERIFY(!QFile::exists(m_file));
    }
};

// Runs on a QCoreApplication, so no display is needed. The class is declared in a source file,
// which is why the generated moc file is included after it.
QTEST_GUILESS_MAIN(TestServiceCodes)
#include "TestServiceCodes.moc"
