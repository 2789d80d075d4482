/*
 * Checks how timers start, restart, stop and order their ticks, mostly on a manual clock whose
 * time moves in Advance, so the expected times are exact. Handlers run inside Advance, and
 * ElapsedMs read there gives the deadline being served, not the end of the advance. The last two
 * tests use system clocks and wait for real events instead.
 */
#include "TManualClock.h"
#include "uTimer.h"

#include <QSignalSpy>
#include <QTest>

class TestTimer : public QObject
{
    Q_OBJECT
private slots:
    void enablingARunningTimerKeepsItsPhase()
    {
        TManualClock clock;
        TTimer timer(300, &clock);
        QList<qint64> ticks;
        connect(&timer, &TTimer::timeout, this, [&] { ticks << clock.ElapsedMs(); });
        timer.SetEnabled(true);
        clock.Advance(200);
        timer.SetEnabled(true); // already running: no restart
        clock.Advance(100);
        QCOMPARE(ticks, QList<qint64>({300}));
        clock.Advance(250);
        timer.Restart(); // explicit restart: a full interval from now (550)
        // The clock is now at 849: the old deadline of 600 has passed without a tick, and the new
        // one of 850 is one millisecond away.
        clock.Advance(299);
        QCOMPARE(ticks.size(), 1);
        clock.Advance(1);
        QCOMPARE(ticks, QList<qint64>({300, 850}));
    }

    void dueTimersFireInDeadlineOrderEachAtItsOwnTime()
    {
        TManualClock clock;
        TTimer slow(1500, &clock), fast(300, &clock);
        QStringList log;
        connect(&slow, &TTimer::timeout, this, [&] { log << QStringLiteral("slow@%1").arg(clock.ElapsedMs()); });
        connect(&fast, &TTimer::timeout, this, [&] { log << QStringLiteral("fast@%1").arg(clock.ElapsedMs()); });
        slow.Start();
        fast.Start();
        clock.Advance(1600);
        // Both are due at 1500, and slow, started first, goes first. The next tick of fast would
        // be at 1800, beyond the 1600 reached.
        QCOMPARE(log, QStringList({"fast@300", "fast@600", "fast@900", "fast@1200", "slow@1500", "fast@1500"}));
    }

    void timersArmedByAHandlerFireWithinTheSameAdvance()
    {
        TManualClock clock;
        TTimer first(100, &clock), second(50, &clock);
        first.SetSingleShot(true);
        second.SetSingleShot(true);
        QList<qint64> secondAt;
        // second is not running until first fires at 100, so its 50 milliseconds end at 150, still
        // inside the one Advance call.
        connect(&first, &TTimer::timeout, &second, &TTimer::Start);
        connect(&second, &TTimer::timeout, this, [&] { secondAt << clock.ElapsedMs(); });
        first.Start();
        // Advance returns the number of timers fired: first at 100 and second at 150.
        QCOMPARE(clock.Advance(1000), 2);
        QCOMPARE(secondAt, QList<qint64>({150}));
        QVERIFY(!first.Enabled());
        QCOMPARE(clock.ElapsedMs(), 1000);
    }

    void stopIntervalChangeAndDestruction()
    {
        TManualClock clock;
        auto *timer = new TTimer(100, &clock);
        QSignalSpy spy(timer, &TTimer::timeout);
        timer->Start();
        clock.Advance(50);
        timer->SetInterval(200); // a new interval counts from now: due at 250
        // Stops at 249, past the old deadline of 100, to show that the old interval no longer
        // counts.
        clock.Advance(199);
        QCOMPARE(spy.count(), 0);
        clock.Advance(1);
        QCOMPARE(spy.count(), 1);
        timer->Stop();
        clock.Advance(1000);
        QCOMPARE(spy.count(), 1);
        timer->Start();
        delete timer; // a destroyed timer leaves nothing behind on the clock
        QCOMPARE(clock.PendingTimers(), 0);
        // Goes past the deadline the deleted timer had, which would reach a dead object if the
        // clock still held it.
        clock.Advance(1000);
    }

    void manualClockIsTheDefaultWhileItLives()
    {
        QCOMPARE(TClock::Default(), TClock::System());
        {
            // Constructing a manual clock makes it the default, and leaving the scope gives the
            // system clock back.
            TManualClock clock(QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
            QCOMPARE(TClock::Default(), &clock);
            // 90 seconds take the time of day from 08:00:00 to 08:01:30.
            clock.Advance(90 * 1000);
            QCOMPARE(TClock::Default()->Now(), QDateTime(QDate(2026, 3, 1), QTime(8, 1, 30)));
            TTimer timer; // default-constructed timers run on the default clock
            QCOMPARE(timer.Clock(), &clock);
        }
        QCOMPARE(TClock::Default(), TClock::System());
    }

    void systemClockTimerFiresOnTheEventLoop()
    {
        TTimer timer(5, TClock::System());
        timer.SetSingleShot(true);
        QSignalSpy spy(&timer, &TTimer::timeout);
        timer.Start();
        // The wait returns as soon as the signal comes; 2000 is just the upper limit for a 5
        // millisecond timer.
        QVERIFY(spy.wait(2000));
        QVERIFY(!timer.Enabled());
    }

    // A faster system clock: its timers fire when their time on it has come (to a real millisecond), and its time of
    // day runs as fast.
    void fasterSystemClockRunsItsTimersAtItsRate()
    {
        TSystemClock clock(50);
        TTimer timer(3000, &clock);
        timer.SetSingleShot(true);
        QSignalSpy spy(&timer, &TTimer::timeout);
        const qint64 started = clock.ElapsedMs();
        const QDateTime startedAt = clock.Now();
        timer.Start();
        QVERIFY(spy.wait(2000)); // 60 real milliseconds
        // One real millisecond is 50 on this clock, so a timer that fires one real millisecond
        // early, at 2950, still passes.
        QVERIFY(clock.ElapsedMs() - started >= 3000 - clock.Rate());
        QVERIFY(startedAt.msecsTo(clock.Now()) >= 3000 - clock.Rate());
    }
};

QTEST_GUILESS_MAIN(TestTimer)
#include "TestTimer.moc"
