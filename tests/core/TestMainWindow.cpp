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
        QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3.4"));
        TFormMainQuarvel window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QCoreApplication::applicationName() + QStringLiteral(" - 1.2.3.4"));
        QVERIFY(window.findChild<QMdiArea *>(QStringLiteral("MDIClient")));
        QVERIFY(window.close());
    }
};

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
