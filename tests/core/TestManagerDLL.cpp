/*
 * Tests loading, showing and unloading the console library through TManagerDLL. A recording
 * library writes its calls to a text file named by an environment variable, and Calls() reads them
 * back, so the tests check what reached the library as well as the return values. init() and
 * cleanup() give each test a fresh record and manager, and a TFakeAccessCheck supplies the access
 * rights.
 */
#include "TFakeAccessCheck.h"
#include "cManagerDLL.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The console loader over a recording stand-in of the library.
class TestManagerDLL : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_record;

    // One entry per recorded line. A record that was not created gives an empty list, which means
    // no call was made.
    QStringList Calls() const
    {
        QFile file(m_record);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_record = m_dir->filePath(QStringLiteral("calls.txt"));
        qputenv("QUARVEL_CONSOLE_RECORD", QFile::encodeName(m_record));
    }
    void cleanup()
    {
        // Comes first, so that a library still loaded is finalised while the record variable is
        // set.
        FreeManagerDLL();
        qunsetenv("QUARVEL_CONSOLE_RECORD");
    }

    void twoRequestsLoadOnceAndShowTwice()
    {
        TFakeAccessCheck access;
        TManagerDLL *manager = TManagerDLL::Instance();
        QVERIFY(manager->LoadConsole(QStringLiteral(RECORDING_CONSOLE)));
        QVERIFY(manager->ShowConsole(4711, 1));
        QVERIFY(manager->LoadConsole(QString::fromUtf8(RECORDING_CONSOLE)));
        QVERIFY(manager->ShowConsole(4712, 3));
        // Two loads but one Initialize: the second request finds the library loaded and still
        // returns true.
        QCOMPARE(Calls(), (QStringList{"Initialize", "Show 4711 0 1", "Show 4712 0 3"}));

        manager->UnloadConsole();
        QVERIFY(!manager->IsLoaded());
        QCOMPARE(Calls().last(), QStringLiteral("UnInitialize"));
        manager->UnloadConsole(); // a second unload does nothing
        QVERIFY(!manager->ShowConsole(1, 1));
        // Three calls plus one UnInitialize make 4; neither the second unload nor the refused show
        // added a line.
        QCOMPARE(Calls().size(), 4);

        // Freeing a manager with a loaded library finalises it first; freeing nothing is harmless.
        QVERIFY(TManagerDLL::Instance()->LoadConsole(QStringLiteral(RECORDING_CONSOLE)));
        FreeManagerDLL();
        FreeManagerDLL();
        // mid(4) skips the four calls checked above. The second free adds nothing.
        QCOMPARE(Calls().mid(4), (QStringList{"Initialize", "UnInitialize"}));
    }

    void aMissingLibraryOrExportIsSilent()
    {
        TFakeAccessCheck access;
        TManagerDLL *manager = TManagerDLL::Instance();
        QVERIFY(!manager->LoadConsole(m_dir->filePath(QStringLiteral("libPelkConsole.so"))));
        QVERIFY(!manager->IsLoaded());
        QVERIFY(!manager->ShowConsole(1, 2));
        // The program folder holds no console library in the test build.
        QVERIFY(!QFile::exists(TManagerDLL::DefaultLibraryPath()));
        QVERIFY(!manager->LoadConsole());
        // A relative path loads nothing, not even a library that exists under that name.
        QVERIFY(!manager->LoadConsole(QStringLiteral("RecordingConsole.so")));

        // Loading succeeds with the initialising export alone. Showing then returns false, and
        // unloading completes without a recorded UnInitialize.
        QVERIFY(manager->LoadConsole(QStringLiteral(RECORDING_CONSOLE_INIT_ONLY_LIBRARY)));
        QVERIFY(!manager->ShowConsole(1, 2));
        manager->UnloadConsole();
        QVERIFY(!manager->IsLoaded());
        QCOMPARE(Calls(), QStringList{QStringLiteral("Initialize")});
    }

    void theSettingsRightGuardsTheConsole()
    {
        TFakeAccessCheck access(AccessRefusedLevel);
        TManagerDLL *manager = TManagerDLL::Instance();
        QVERIFY(!manager->LoadConsole(QStringLiteral(RECORDING_CONSOLE)));
        QVERIFY(!manager->IsLoaded());
        access.Levels[RightSettings] = AccessViewLevel;
        QVERIFY(manager->LoadConsole(QStringLiteral(RECORDING_CONSOLE)));
        QVERIFY(manager->ShowConsole(9, 2));
        // The right is checked at each show, not just at loading: the library is still loaded, yet
        // the second show is refused and not recorded.
        access.Levels[RightSettings] = AccessRefusedLevel;
        QVERIFY(!manager->ShowConsole(9, 2));
        QCOMPARE(Calls(), (QStringList{"Initialize", "Show 9 0 2"}));
    }

    void withoutAnAccessCheckTheConsoleIsRefused()
    {
        // No fake is created here, and those of earlier tests must be gone by now. Without a check
        // the answer is refusal, and the library is not even initialised.
        QVERIFY(!TAccessCheck::Installed());
        QVERIFY(!TManagerDLL::Instance()->LoadConsole(QStringLiteral(RECORDING_CONSOLE)));
        QVERIFY(Calls().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestManagerDLL)
#include "TestManagerDLL.moc"
