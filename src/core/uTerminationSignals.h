#pragma once

#include <QObject>

class QSocketNotifier;

// Brings the termination signals (SIGTERM, SIGINT, SIGHUP) onto the main thread's event loop: the handler only writes
// the signal's number into a pipe, and a socket notifier on its other end emits Received. One instance holds the
// handlers at a time; the destructor puts back the ones it found.
//
// The Firebird client installs its own handler for SIGTERM and SIGINT on the first attachment of the process. That
// handler shuts every connection down from a thread of its own and leaves the process running, and it calls a
// handler that was in place before it. Make this object after the connection is open, so that it replaces the
// client's handler instead of being chained behind it; the connection then stays usable for the orderly teardown.
// The client installs its handler only once, so a later reconnection leaves this one in place.
class TTerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TTerminationSignals(QObject *parent = nullptr);
    ~TTerminationSignals() override;
    TTerminationSignals(const TTerminationSignals &) = delete;
    TTerminationSignals &operator=(const TTerminationSignals &) = delete;

    // Whether the handlers are in place: false when the pipe could not be made or another instance holds them.
    bool IsInstalled() const { return m_notifier != nullptr; }

signals:
    // A termination signal arrived (its number); emitted on the event loop, once for every signal.
    void Received(int signalNumber);

private:
    void ReadPipe();

    int m_readFd = -1;
    QSocketNotifier *m_notifier = nullptr;
};
