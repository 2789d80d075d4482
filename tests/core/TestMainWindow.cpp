/*
 * Builds the real main window on Qt's offscreen platform and checks its title, MDI area and
 * closing, then that a changed settings path travels from the settings manager to the terminal
 * service.
 */
#include "TTestDataDir.h"
#include "cManagerCustomTerminal.h"
#include "cManagerSettings.h"
#include "cServiceCustomTerminal.h"
#include "frmMainQuarvel.h"

#include <QMdiArea>
#include <QTest>

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void frameShowsAndClosesOffscreen()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        // Set before the window is built, since the title includes it.
        QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3.4"));
        TFormMainQuarvel window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QCoreApplication::applicationName() + QStringLiteral(" - 1.2.3.4"));
        QVERIFY(window.findChild<QMdiArea *>(QStringLiteral("MDIClient")));
        QVERIFY(window.close());
    }

    void settingsFilePathReachesTheTerminalService()
    {
        TTestDataDir data;
        TFormMainQuarvel window;
        const QString path = data.Path() + QStringLiteral("settings.kdx");
        // Nothing here passes the path to the service; it has to arrive as a result of this call.
        TManagerSettings::Instance()->SetFileName(path);
        QCOMPARE(TManagerCustomTerminal::Instance()->ServiceCustomTerminal->SettingsFile, path);
    }
};

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
