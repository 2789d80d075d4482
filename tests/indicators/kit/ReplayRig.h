#pragma once

#include "DriverRegistry.h"
#include "InMemoryLinks.h"
#include "TManualClock.h"

#include <QStringList>

#include <functional>
#include <memory>

class TTransmission;

// The fields a consumer reads after a frame, on one line: values, flags, value kind, alibi number and the pending
// request.
QString ReadingText(const TTransmission &driver);

// A driver of the registry on an in-memory line and a manual clock, connected, that records every change event as
// the reading stood inside it.
struct TReplayRig
{
    // Not the default clock: several rigs may live at once; the driver gets this one.
    TManualClock clock{QDateTime(QDate(2026, 1, 15), QTime(10, 0)), false};
    TMemoryDriver line;
    QStringList events;

    TReplayRig(int typeId, TTransport transport);
    TTransmission &driver() const;
    // Runs the clock to the next poll and returns what the driver wrote.
    QByteArray poll();
    void feed(const QByteArray &bytes) { line.feed(bytes); }
};

// Framing must not depend on how the bytes fall into reads. make() gives a fresh rig set up to the moment the
// indicator's bytes arrive; the input is then fed whole, byte by byte and cut in two at every position, and, when
// strayAndDoubled is set, behind the stray bytes and twice in one read. Every way must give the events and the final
// reading of the input fed whole (twice in one read: of the input fed whole twice). Fails the running test otherwise.
void CheckReplays(const std::function<std::unique_ptr<TReplayRig>()> &make, const QByteArray &input,
                  const QByteArray &stray, bool strayAndDoubled = true);
