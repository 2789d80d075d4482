/*
 * Keeps time as a plain counter and armed timers as a list of deadlines. Advance() repeatedly
 * takes the earliest entry, sets the counter to its deadline and fires it, so handlers can arm or
 * cancel timers through the same list.
 */
#include "TManualClock.h"

#include <algorithm>

TManualClock::TManualClock(const QDateTime &start, bool installAsDefault)
    : m_start(start)
    , m_installed(installAsDefault)
{
    if (m_installed)
        TClock::SetDefault(this);
}

TManualClock::~TManualClock()
{
    if (m_installed && TClock::Default() == this)
        TClock::SetDefault(nullptr);
}

QDateTime TManualClock::Now() const
{
    return m_start.addMSecs(m_elapsed);
}

void TManualClock::SetNow(const QDateTime &now)
{
    // Moves the wall clock only; elapsed time and timers are unaffected.
    m_start = now.addMSecs(-m_elapsed);
}

void TManualClock::Schedule(TTimer *timer, qint64 deadlineMs)
{
    // Dropping the old entry first keeps at most one per timer, so rearming replaces the deadline.
    Cancel(timer);
    m_pending.append({timer, deadlineMs, m_order++});
}

void TManualClock::Cancel(TTimer *timer)
{
    m_pending.removeIf([timer](const Entry &e) { return e.timer == timer; });
}

int TManualClock::Advance(qint64 ms)
{
    const qint64 target = m_elapsed + qMax<qint64>(0, ms);
    int fired = 0;
    // A guard against a zero-interval repeating timer, which would otherwise be due forever.
    for (int guard = 0; guard < 1000000; ++guard) {
        auto next = std::min_element(m_pending.begin(), m_pending.end(), [](const Entry &a, const Entry &b) {
            return a.deadline != b.deadline ? a.deadline < b.deadline : a.order < b.order;
        });
        if (next == m_pending.end() || next->deadline > target)
            break;
        const Entry entry = *next;
        // Copied and removed before firing, because the handler may change m_pending and
        // invalidate the iterator.
        m_pending.erase(next);
        // An overdue deadline must not turn time back.
        m_elapsed = qMax(m_elapsed, entry.deadline);
        Fire(entry.timer);
        ++fired;
    }
    m_elapsed = target;
    return fired;
}

int TManualClock::AdvanceToNextTimer()
{
    if (m_pending.isEmpty())
        return 0;
    const auto next = std::min_element(m_pending.begin(), m_pending.end(),
                                       [](const Entry &a, const Entry &b) { return a.deadline < b.deadline; });
    // At 100 ms elapsed with the next deadline at 250, this advances 150; an overdue timer gives
    // 0.
    return Advance(qMax<qint64>(0, next->deadline - m_elapsed));
}
