#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>

class TTimer;
class QTimer;

// The source of time for everything in the program that reads the time of day, measures elapsed time or runs a
// timer. The program uses the system clock; tests install a manual clock that they set and advance.
class TClock : public QObject
{
    Q_OBJECT
public:
    explicit TClock(QObject *parent = nullptr);
    ~TClock() override;

    // Local date and time of day.
    virtual QDateTime Now() const = 0;
    // Monotonic milliseconds; unaffected by changes of the wall clock.
    virtual qint64 ElapsedMs() const = 0;

    // The clock that items, managers and default-constructed timers use. Never null: the system clock unless a
    // test has installed its own.
    static TClock *Default();
    // Installs a clock as the default; nullptr returns to the system clock. The caller keeps ownership.
    static void SetDefault(TClock *clock);
    static TClock *System();

protected:
    friend class TTimer;
    // A timer asks to be fired once at the given ElapsedMs() deadline; a new call replaces its old deadline.
    virtual void Schedule(TTimer *timer, qint64 deadlineMs) = 0;
    virtual void Cancel(TTimer *timer) = 0;
    static void Fire(TTimer *timer);
};

// The real clock: local time, a monotonic elapsed timer, and Qt timers on the event loop. A rate above 1 makes its
// milliseconds pass that many times as fast as real ones, and its time of day run as fast from the clock's creation:
// tests over real lines give such a clock to a part whose thresholds of seconds would otherwise be waited out.
class TSystemClock : public TClock
{
    Q_OBJECT
public:
    explicit TSystemClock(QObject *parent = nullptr);
    explicit TSystemClock(int rate, QObject *parent = nullptr);
    ~TSystemClock() override;

    int Rate() const { return m_rate; }

    QDateTime Now() const override;
    qint64 ElapsedMs() const override;

protected:
    void Schedule(TTimer *timer, qint64 deadlineMs) override;
    void Cancel(TTimer *timer) override;

private:
    const int m_rate = 1;
    QDateTime m_start;
    qint64 m_startElapsed = 0;
    QHash<TTimer *, QTimer *> m_timers;
};
