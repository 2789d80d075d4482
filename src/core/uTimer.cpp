/*
 * Computes deadlines in the clock's milliseconds and schedules them with a TClock, which comes
 * back through Fired(). Stopping, destroying or moving an enabled timer cancels it on the clock
 * that holds the schedule, so m_clock must not change while the timer is enabled.
 */
#include "uTimer.h"

#include "uClock.h"

TTimer::TTimer(QObject *parent)
    : TTimer(1000, nullptr, parent)
{}

TTimer::TTimer(int intervalMs, TClock *clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock ? clock : TClock::Default())
    , m_interval(qMax(0, intervalMs))
{}

TTimer::~TTimer()
{
    if (m_enabled)
        m_clock->Cancel(this);
}

void TTimer::Arm(qint64 fromMs)
{
    m_deadline = fromMs + m_interval;
    m_clock->Schedule(this, m_deadline);
}

void TTimer::SetInterval(int ms)
{
    m_interval = qMax(0, ms);
    if (m_enabled)
        Arm(m_clock->ElapsedMs());
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        Arm(m_clock->ElapsedMs());
    else
        m_clock->Cancel(this);
}

void TTimer::Restart()
{
    if (m_enabled)
        m_clock->Cancel(this);
    m_enabled = true;
    Arm(m_clock->ElapsedMs());
}

void TTimer::SetClock(TClock *clock)
{
    clock = clock ? clock : TClock::Default();
    if (clock == m_clock)
        return;
    const bool wasEnabled = m_enabled;
    // Cancels on the old clock while m_clock still points to it; the destructor knows only the
    // current clock and could not withdraw the old entry.
    SetEnabled(false);
    m_clock = clock;
    SetEnabled(wasEnabled);
}

void TTimer::Fired()
{
    if (!m_enabled)
        return;
    if (m_singleShot) {
        m_enabled = false;
        m_clock->Cancel(this);
    } else {
        // The next tick keeps the phase; a late tick (a busy event loop) does not make the timer fire in bursts.
        qint64 next = m_deadline + m_interval;
        const qint64 now = m_clock->ElapsedMs();
        // With interval 1000 and deadline 5000, firing at 5200 schedules 6000, while firing at
        // 7300 has missed 6000 and schedules 8300.
        if (next <= now)
            next = now + (m_interval > 0 ? m_interval : 0);
        m_deadline = next;
        m_clock->Schedule(this, m_deadline);
    }
    // Emitted last, so that a slot that stops, restarts or changes the timer is not overwritten by
    // the rescheduling above.
    emit timeout();
}
