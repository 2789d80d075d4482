/*
 * Shows the brand windows for real and checks their look, their texts and how they go away. The
 * splash is driven by a manual clock, so its hundred ticks pass without waiting. The splash and
 * the closing window are held through QPointer, which turns null once the window has deleted
 * itself, so the tests flush the deferred deletes before they look at it. A static helper holds
 * the window checks those two share; About is tested as a dialog with a result.
 */
#include "TManualClock.h"
#include "frmAbout.h"
#include "frmAppClosing.h"
#include "frmSplashScreen.h"
#include "uTimer.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// The brand windows: the splash that counts up and then shows the main window, the closing window and About.
class TestSplashScreen : public QObject
{
    Q_OBJECT
private:
    static void VerifyBrandWindow(QWidget *window)
    {
        QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(window->findChild<QLabel *>(QStringLiteral("imgKDScale")));
        // The x and y offsets are added together and may come to 2 pixels, as halving an odd size
        // rounds.
        const QPoint screenCentre = window->screen()->availableGeometry().center();
        QVERIFY((window->frameGeometry().center() - screenCentre).manhattanLength() <= 2);
    }

private slots:
    void theSplashShowsTheMainWindowAfterExactlyAHundredTicks()
    {
        // Created before the splash, so that the splash's timer runs on manual time from its first
        // tick.
        TManualClock clock;
        QWidget mainWindow;
        QPointer<TFormSplashScreen> splash = new TFormSplashScreen(&mainWindow);
        splash->show();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        VerifyBrandWindow(splash);
        QCOMPARE(splash->progressBar->minimum(), 0);
        QCOMPARE(splash->progressBar->maximum(), 100);
        QCOMPARE(splash->progressBar->text(), QStringLiteral("Loading application..."));

        // Advance returns how many ticks fired: 99 full periods give 99 and leave the bar one
        // short of its maximum.
        QCOMPARE(clock.Advance(99 * TFormSplashScreen::TickMs), 99);
        QCOMPARE(splash->progressBar->value(), 99);
        QVERIFY(splash->isVisible());
        QVERIFY(!mainWindow.isVisible());

        // One millisecond less than a period fires nothing; the missing one then brings tick 100.
        QCOMPARE(clock.Advance(TFormSplashScreen::TickMs - 1), 0);
        QVERIFY(!mainWindow.isVisible());
        QCOMPARE(clock.Advance(1), 1);
        QVERIFY(mainWindow.isVisible());
        // No event loop runs at this point, so a pending deleteLater takes effect only when its
        // event is sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(splash.isNull());
        QCOMPARE(clock.PendingTimers(), 0);
    }

    void theClosingWindowShowsItsTextAndFreesItself()
    {
        QPointer<TFormAppClosing> closing = new TFormAppClosing;
        closing->show();
        QVERIFY(QTest::qWaitForWindowExposed(closing));
        VerifyBrandWindow(closing);
        QCOMPARE(closing->lblClosing->text(), QStringLiteral("Closing application…"));
        // The label lies on the foot of the picture.
        QVERIFY(closing->lblClosing->geometry().bottom() < closing->height());
        QVERIFY(closing->lblClosing->geometry().top() > closing->height() / 2);
        closing->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closing.isNull());
    }

    void aboutShowsTheTitleAndCloses()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Ombrel"));
        TFormAbout about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(about.LblProgramName->text(), QStringLiteral("Ombrel"));
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QTest::mouseClick(about.btnClose, Qt::LeftButton);
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestSplashScreen)
#include "TestSplashScreen.moc"
