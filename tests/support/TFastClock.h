#pragma once

#include "uClock.h"

#include <QElapsedTimer>
#include <QHash>

class QTimer;

// The system clock sped up: its milliseconds pass factor times as fast as real ones, and its timers fire on the event
// loop when their time on this clock has come. A test over real lines gives it to a driver whose thresholds (software
// stability over seconds) would otherwise be waited out in real time; the driver's intervals are set in this clock's
// milliseconds.
class TFastClock : public TClock
{
    Q_OBJECT
public:
    explicit TFastClock(int factor, QObject *parent = nullptr);
    ~TFastClock() override;

    int Factor() const { return m_factor; }
    QDateTime Now() const override;
    qint64 ElapsedMs() const override;

protected:
    void Schedule(TTimer *timer, qint64 deadlineMs) override;
    void Cancel(TTimer *timer) override;

private:
    const int m_factor;
    const QDateTime m_start;
    QElapsedTimer m_elapsed;
    QHash<TTimer *, QTimer *> m_timers;
};
