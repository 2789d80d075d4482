#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class TManualClock;
class TMemoryDriver;
class TTransmission;

// A serial driver of the registry on an in-memory line and a manual clock, connected and past its first poll,
// with its change events counted. State() describes what a consumer would read, on one line, so that a table of
// reference frames compares whole readings and shows the difference when one fails.
class TFrameReplay
{
public:
    explicit TFrameReplay(int typeId);
    ~TFrameReplay();

    TTransmission *Driver() const;
    TManualClock &Clock() const { return *m_clock; }
    void Feed(const QByteArray &bytes);
    int Events() const { return m_events; }

    // "gross/net/tare kind=K stable=S valid=V range=R events=E", then " written=<hex>" when the driver wrote
    // anything since its connection (the first poll included).
    QString State();

    // The state after the reads, each fed as one batch to a new driver of the type.
    static QString Replay(int typeId, const QList<QByteArray> &reads);
    // Replays the reads as given and, with variants, also byte by byte and with each read split at every position;
    // with strays, also all reads in one batch behind stray bytes, and twice in one batch. Every variant must give
    // the expected state; the doubled input doubles the change events. False with the variant that failed in
    // *failure.
    static bool ReplayAll(int typeId, const QList<QByteArray> &reads, const QString &expected, bool variants,
                          bool strays, QString *failure);

private:
    std::unique_ptr<TManualClock> m_clock;
    std::unique_ptr<TMemoryDriver> m_line;
    QByteArray m_written;
    int m_events = 0;
};
