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
    : TClock(parent)
{
    MonotonicBase();
}

TSystemClock::~TSystemClock()
{
    qDeleteAll(m_timers);
}

QDateTime TSystemClock::Now() const
{
    return QDateTime::currentDateTime();
}

qint64 TSystemClock::ElapsedMs() const
{
    return MonotonicBase().elapsed();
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
    qt->start(int(qMax<qint64>(0, deadlineMs - ElapsedMs())));
}

void TSystemClock::Cancel(TTimer *timer)
{
    if (QTimer *qt = m_timers.take(timer))
        delete qt;
}
