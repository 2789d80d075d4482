/*
 * Runs the first-run tool as a child process and reads the settings.kdx it wrote through a newly
 * made settings manager. One test runs the tool without arguments and opens the local database
 * with the result; the other passes server options and then returns to the local database. The
 * managers and the connection are shared by the whole process, so cleanup frees them after each
 * test.
 */
#include "TTestDataDir.h"
#include "cManagerLanguages.h"
#include "cManagerSettings.h"
#include "uConnectionFb.h"
#include "uTypes.h"

#include <QFile>
#include <QProcess>
#include <QTest>

// The first-run tool writes settings.kdx through the settings manager, and points a workstation at a server.
class TestSettingsInit : public QObject
{
    Q_OBJECT

    static int RunTool(const QStringList &arguments, const QByteArray &input = {})
    {
        // A crash, a timeout and a failed start all give -1; the exit code is read only after a
        // normal exit, since it means nothing after a crash.
        QProcess tool;
        tool.start(QStringLiteral(QUARVEL_SETTINGS_INIT), arguments);
        tool.write(input);
        tool.closeWriteChannel();
        if (!tool.waitForFinished(60000))
            return -1;
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    // Frees the manager first so that the values come from the file and not from an earlier load.
    // Use the returned pointer only until the next Loaded or cleanup, as both free the manager it
    // came from.
    static TItemSettings *Loaded(const QString &file)
    {
        FreeManagerSettings();
        TManagerSettings *manager = TManagerSettings::Instance();
        manager->SetFileName(file);
        return manager->Load().Ok ? manager->Settings : nullptr;
    }

private slots:
    void cleanup()
    {
        FreeConnectionFb();
        FreeManagerSettings();
        FreeManagerLanguages();
    }

    void firstRunFileOpensTheLocalDatabase()
    {
        TTestDataDir data;
        QString error;
        QVERIFY2(data.InstallDatabase(&error), qPrintable(error));
        const QString file = data.Path() + QStringLiteral("settings.kdx");
        QCOMPARE(RunTool({}), 0);
        QVERIFY(QFile::exists(file));
        // The file holds the database password, so neither the group nor others may read it.
        QCOMPARE(QFile::permissions(file) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
        const TItemSettings *settings = Loaded(file);
        QVERIFY(settings);
        QVERIFY(settings->DbIsLocal());
        QCOMPARE(settings->IdExportSeparator(), 1);
        QCOMPARE(settings->ColorSchemaName(), QStringLiteral("Blue"));
        QCOMPARE(settings->IdLanguage(), TManagerLanguages::Instance()->DefaultLanguageId);
        QVERIFY(TConnectionFb::Instance()->Connect(settings->DbServer(), settings->DbPath(), settings->DbUser(),
                                                   settings->DbPassword(), settings->DbIsLocal()));

        // An existing file is left alone.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        // The lambda closes the file before the tool runs again. A failed open gives an empty
        // array, which then differs from the content read below.
        const QByteArray before = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QCOMPARE(RunTool({}), 0);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void pointsAWorkstationAtAServer()
    {
        TTestDataDir data;
        const QString file = data.Path() + QStringLiteral("settings.kdx");
        QCOMPARE(RunTool({}), 0);
        // The non-ASCII letters show that the password survives the pipe and the file as UTF-8.
        const QByteArray password = "Sekret-żółw";
        // The password goes through standard input, not the arguments; its line end must not
        // become part of it.
        QCOMPARE(RunTool({QStringLiteral("--server"), QStringLiteral("db.local/3051"), QStringLiteral("--path"),
                          QStringLiteral("/srv/quarvel.fdb"), QStringLiteral("--user"), QStringLiteral("KASIA")},
                         password + "\n"),
                 0);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains(password));
        const TItemSettings *settings = Loaded(file);
        QVERIFY(settings);
        QVERIFY(settings->DbIsRemote());
        // Server and port stay together in one text.
        QCOMPARE(settings->DbServer(), QStringLiteral("db.local/3051"));
        QCOMPARE(settings->DbPath(), QStringLiteral("/srv/quarvel.fdb"));
        QCOMPARE(settings->DbUser(), QStringLiteral("KASIA"));
        QCOMPARE(settings->DbPassword(), QString::fromUtf8(password));

        // The same file is switched back, so the remote settings must give way to the local mode.
        QCOMPARE(RunTool({QStringLiteral("--local")}), 0);
        QVERIFY(Loaded(file)->DbIsLocal());
        QVERIFY(RunTool({QStringLiteral("--server"), QStringLiteral("db.local")}) != 0);
    }
};

QTEST_GUILESS_MAIN(TestSettingsInit)
#include "TestSettingsInit.moc"
