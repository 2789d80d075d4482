/*
 * Supplies wall time, monotonic time and timer deadlines, with one replaceable default clock for
 * the process. A TSystemClock keeps one QTimer per TTimer, whose timeout goes through Fire to
 * TTimer::Fired. System clocks count from one shared start, each multiplied by its own rate.
 */
#include "uClock.h"

#include "uTimer.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {
TClock *g_defaultClock = nullptr;

QElapsedTimer &MonotonicBase()
{
    static QElapsedTimer base = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return base;
}
} // namespace

TClock::TClock(QObject *parent)
    : QObject(parent)
{}

TClock::~TClock()
{
    // Destroying the installed clock makes Default fall back to System instead of returning a
    // dangling pointer.
    if (g_defaultClock == this)
        g_defaultClock = nullptr;
}

TClock *TClock::System()
{
    static TSystemClock *clock = new TSystemClock; // lives for the whole process
    return clock;
}

TClock *TClock::Default()
{
    return g_defaultClock ? g_defaultClock : System();
}

void TClock::SetDefault(TClock *clock)
{
    g_defaultClock = clock;
}

void TClock::Fire(TTimer *timer)
{
    timer->Fired();
}

TSystemClock::TSystemClock(QObject *parent)
    : TSystemClock(1, parent)
{}

TSystemClock::TSystemClock(int rate, QObject *parent)
    : TClock(parent)
    , m_rate(qMax(1, rate))
{
    MonotonicBase();
    if (m_rate > 1) {
        m_start = QDateTime::currentDateTime();
        m_startElapsed = ElapsedMs();
    }
}

TSystemClock::~TSystemClock()
{
    qDeleteAll(m_timers);
}

QDateTime TSystemClock::Now() const
{
    // m_startElapsed is already scaled, so at rate 10 a moment 500 real ms after construction
    // gives m_start plus 5000 ms.
    if (m_rate > 1)
        return m_start.addMSecs(ElapsedMs() - m_startElapsed);
    return QDateTime::currentDateTime();
}

qint64 TSystemClock::ElapsedMs() const
{
    return MonotonicBase().elapsed() * m_rate;
}

void TSystemClock::Schedule(TTimer *timer, qint64 deadlineMs)
{
    QTimer *&qt = m_timers[timer];
    if (!qt) {
        qt = new QTimer;
        qt->setSingleShot(true);
        qt->setTimerType(Qt::PreciseTimer);
        QObject::connect(qt, &QTimer::timeout, timer, [timer] { Fire(timer); });
    }
    // In real milliseconds, rounded up, so that a timer never fires before its time on this clock.
    const qint64 remaining = qMax<qint64>(0, deadlineMs - ElapsedMs());
    // At rate 10 a remaining 25 becomes (25 + 9) / 10 = 3 real ms, which is 30 on this clock;
    // plain division would give 2 and fire at 20.
    qt->start(int((remaining + m_rate - 1) / m_rate));
}

void TSystemClock::Cancel(TTimer *timer)
{
    if (QTimer *qt = m_timers.take(timer))
        delete qt;
}
