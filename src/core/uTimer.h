#pragma once

#include <QObject>

class TClock;

// A timer with the semantics the program's logic relies on:
// - SetEnabled(true) on a running timer keeps its phase (QTimer::start() would restart it);
// - Restart() stops and starts, so the next tick is a full interval away;
// - SetInterval() on a running timer starts the new interval from now;
// - it runs on a TClock, so tests drive it with a manual clock without waiting.
class TTimer : public QObject
{
    Q_OBJECT
public:
    explicit TTimer(QObject *parent = nullptr);
    TTimer(int intervalMs, TClock *clock, QObject *parent = nullptr);
    ~TTimer() override;

    int Interval() const { return m_interval; }
    void SetInterval(int ms);

    bool IsSingleShot() const { return m_singleShot; }
    void SetSingleShot(bool singleShot) { m_singleShot = singleShot; }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    void Start() { SetEnabled(true); }
    void Stop() { SetEnabled(false); }
    void Restart();

    // Milliseconds of the clock at which the timer fires next; only meaningful while enabled.
    qint64 Deadline() const { return m_deadline; }

    TClock *Clock() const { return m_clock; }
    // Moving a timer to another clock keeps its enabled state and starts a fresh interval.
    void SetClock(TClock *clock);

signals:
    void timeout();

private:
    friend class TClock;
    void Arm(qint64 fromMs);
    void Fired();

    TClock *m_clock;
    int m_interval = 1000;
    bool m_singleShot = false;
    bool m_enabled = false;
    qint64 m_deadline = 0;
};
