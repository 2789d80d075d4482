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

// The real clock: local time, a monotonic elapsed timer, and Qt timers on the event loop.
class TSystemClock : public TClock
{
    Q_OBJECT
public:
    explicit TSystemClock(QObject *parent = nullptr);
    ~TSystemClock() override;

    QDateTime Now() const override;
    qint64 ElapsedMs() const override;

protected:
    void Schedule(TTimer *timer, qint64 deadlineMs) override;
    void Cancel(TTimer *timer) override;

private:
    QHash<TTimer *, QTimer *> m_timers;
};
