#pragma once

#include "DriverRegistry.h"
#include "InMemoryLinks.h"
#include "TManualClock.h"
#include "Transmission.h"

#include <QStringList>

#include <functional>
#include <memory>

// What a consumer reads of a driver, on one line: values, flags, value kind, alibi number and the pending request,
// so that a table of frames compares whole readings and shows the difference when one fails.
QString ReadingText(const TTransmission &driver);

// How a rig's driver is set up, as a scale's configuration would set it.
struct TRigSetup
{
    TTransport Transport = TTransport::Serial;
    int Decimals = 2;
    int Address = 1;
    // Off for tests of what happens before the port opens; they call Connect themselves.
    bool Connect = true;
};

// A driver of the registry on an in-memory line of its transport and a manual clock of its own, connected, with
// every change event recorded as the reading stood inside it. The clock is not the default clock, so several rigs
// may live at once.
struct TDriverRig
{
    TManualClock clock{QDateTime(QDate(2026, 1, 15), QTime(10, 0)), false};
    TMemoryDriver line;
    QStringList events;
    // Everything the driver wrote on the poll ticks of poll().
    QByteArray polled;

    explicit TDriverRig(int typeId, const TRigSetup &setup = {});
    TDriverRig(const TDriverRig &) = delete;
    TDriverRig &operator=(const TDriverRig &) = delete;

    TTransmission &driver() const { return *line.Driver(); }
    // The driver as its own class, for what only the class shows (a read state, a flush timer).
    template <typename Driver> Driver &driverAs() const
    {
        auto *driver = qobject_cast<Driver *>(line.Driver());
        Q_ASSERT(driver);
        return *driver;
    }
    QString reading() const { return ReadingText(driver()); }

    // Runs the clock to the next poll tick; what the driver wrote on it.
    QByteArray poll();
    void feed(const QByteArray &bytes) { line.feed(bytes); }
};

using TRigMaker = std::function<std::unique_ptr<TDriverRig>()>;

// Rigs of the type past their first poll tick: the moment the indicator's first frame or answer arrives.
TRigMaker AfterFirstPoll(int typeId, const TRigSetup &setup = {});

// What became of the reads fed to a fresh rig: its events, its final reading and everything the driver wrote since
// it connected.
struct TReplayOutcome
{
    QStringList events;
    QString reading;
    QByteArray written;

    // The reading, " events=N" and, when the driver wrote anything, " written=<hex>".
    QString Text() const;
    bool operator==(const TReplayOutcome &) const = default;
};

// make() gives a fresh rig set up to the moment the indicator's bytes arrive; each read is fed as one batch.
TReplayOutcome Replay(const TRigMaker &make, const QList<QByteArray> &reads);

// Framing must not depend on how the bytes fall into reads. The reads are fed byte by byte and with each read cut in
// two at every position and, when strayAndDoubled is set, all in one read behind the stray bytes, and twice in one
// read. Every way must end as the reads fed as given do (twice in one read: as the reads fed twice). Fails the
// running test otherwise.
void CheckReplays(const TRigMaker &make, const QList<QByteArray> &reads, const QByteArray &stray,
                  bool strayAndDoubled = true);

// The text with every "~" a NUL byte: a frame with a byte damaged into NUL, written readably.
QByteArray WithNul(const char *text);

// The frame table that replay tests share: columns typeId, reads, expected and variants.
void AddFrameColumns();
void AddFrameRow(const char *name, int typeId, const QList<QByteArray> &reads, const char *expected,
                 bool variants = true);
// The check of the current row of that table: the reads replayed on rigs of the type past their first poll give the
// expected text and, when variants is set, so does every way of CheckReplays (stray, strayAndDoubled as there).
void CheckFrameRow(const QByteArray &stray, bool strayAndDoubled = true);
