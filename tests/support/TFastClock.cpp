/*
 * Multiplies one real elapsed-time counter by the factor and backs each scheduled timer with its
 * own single-shot QTimer, reused when rescheduled and deleted on cancel or with the clock.
 */
#include "TFastClock.h"

#include "uTimer.h"

#include <QTimer>

TFastClock::TFastClock(int factor, QObject *parent)
    : TClock(parent)
    , m_factor(qMax(1, factor))
    , m_start(QDateTime::currentDateTime())
{
    m_elapsed.start();
}

TFastClock::~TFastClock()
{
    qDeleteAll(m_timers);
}

QDateTime TFastClock::Now() const
{
    return m_start.addMSecs(ElapsedMs());
}

qint64 TFastClock::ElapsedMs() const
{
    return m_elapsed.elapsed() * m_factor;
}

void TFastClock::Schedule(TTimer *timer, qint64 deadlineMs)
{
    QTimer *&qt = m_timers[timer];
    if (!qt) {
        qt = new QTimer;
        qt->setSingleShot(true);
        qt->setTimerType(Qt::PreciseTimer);
        QObject::connect(qt, &QTimer::timeout, timer, [timer] { Fire(timer); });
    }
    // Rounded up, so that the timer never fires before its time on this clock.
    const qint64 remaining = qMax<qint64>(0, deadlineMs - ElapsedMs());
    // At factor 10, 25 ms remaining gives (25 + 9) / 10 = 3 real ms, or 30 ms here.
    qt->start(int((remaining + m_factor - 1) / m_factor));
}

void TFastClock::Cancel(TTimer *timer)
{
    if (QTimer *qt = m_timers.take(timer))
        delete qt;
}
