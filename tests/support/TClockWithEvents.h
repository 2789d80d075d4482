#pragma once

#include <QtGlobal>

#include <functional>

class TManualClock;

// Moves a manual clock in small steps and lets the event loop run before each one, so that bytes on real lines
// (pseudo-terminals, sockets) reach their readers while the timers of both ends run on the test's time. Returns
// whether the condition held within maxMs of clock time.
bool RunClockWithEvents(TManualClock &clock, const std::function<bool()> &done, qint64 maxMs, qint64 stepMs = 10);
