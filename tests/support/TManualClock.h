#pragma once

#include "uClock.h"

#include <QList>

// A clock that only moves when a test moves it. Advance() fires every timer that falls due in deadline order, each
// at its own time (Now() and ElapsedMs() read the timer's deadline inside its handler), including timers that
// handlers arm on the way. Installs itself as the default clock while it lives, unless told not to.
class TManualClock : public TClock
{
    Q_OBJECT
public:
    explicit TManualClock(const QDateTime &start = QDateTime(QDate(2026, 1, 15), QTime(10, 0)),
                          bool installAsDefault = true);
    ~TManualClock() override;

    QDateTime Now() const override;
    qint64 ElapsedMs() const override { return m_elapsed; }

    void SetNow(const QDateTime &now);
    // Moves time forward by ms, firing due timers on the way. Returns the number of timer firings.
    int Advance(qint64 ms);
    // Fires timers due at the present instant (a zero-interval single shot, for example).
    int AdvanceToNextTimer();
    int PendingTimers() const { return m_pending.size(); }

protected:
    void Schedule(TTimer *timer, qint64 deadlineMs) override;
    void Cancel(TTimer *timer) override;

private:
    struct Entry
    {
        TTimer *timer;
        qint64 deadline;
        quint64 order;
    };
    QList<Entry> m_pending;
    QDateTime m_start;
    qint64 m_elapsed = 0;
    quint64 m_order = 0;
    bool m_installed;
};
