#include "TClockWithEvents.h"

#include "TManualClock.h"

#include <QCoreApplication>
#include <QEventLoop>

bool RunClockWithEvents(TManualClock &clock, const std::function<bool()> &done, qint64 maxMs, qint64 stepMs)
{
    for (qint64 t = 0; t <= maxMs; t += stepMs) {
        // A write goes out on one pass of the loop, its answer comes in on a later one.
        for (int pass = 0; pass < 4; ++pass)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (done())
            return true;
        clock.Advance(stepMs);
    }
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return done();
}
