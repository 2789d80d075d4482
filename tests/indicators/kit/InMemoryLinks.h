#pragma once

#include "TransmissionLink.h"

#include <QList>

#include <memory>
#include <utility>

class TClock;
class TTransmission;
struct TDriverEntry;

// Serial and TCP links without a line: the test feeds the bytes the indicator would send, takes what the driver
// wrote, and makes the line fail on purpose. Everything happens synchronously inside the calls.
class TMemorySerialLink : public TSerialLink
{
    Q_OBJECT
public:
    using TSerialLink::TSerialLink;

    bool Open(const TSerialSettings &settings) override;
    bool IsOpen() const override { return m_open; }
    void Close() override { m_open = false; }
    bool Write(const QByteArray &bytes) override;
    QString ErrorString() const override { return m_error; }
    // Only recorded: the test decides what time passes.
    void Pause(int ms) override { m_pauses << ms; }
    QList<int> takePauses() { return std::exchange(m_pauses, {}); }

    // One batch from the indicator; ignored while the port is closed.
    void feed(const QByteArray &bytes);
    // Everything written since the last call, and the single writes it was made of.
    QByteArray takeWritten();
    QList<QByteArray> takeWrites();
    // Opens fail while this is on.
    void failOpen(bool fail = true) { m_failOpen = fail; }
    // The next write fails.
    void failNextWrite() { m_failNextWrite = true; }
    // The line goes away: the port closes and the loss is reported.
    void dropLine();

    // Opens that succeeded, and all calls of Open().
    int openCount() const { return m_openCount; }
    int openAttempts() const { return m_openAttempts; }
    const TSerialSettings &lastSettings() const { return m_settings; }

private:
    bool m_open = false;
    bool m_failOpen = false;
    bool m_failNextWrite = false;
    int m_openCount = 0;
    int m_openAttempts = 0;
    TSerialSettings m_settings;
    QList<QByteArray> m_writes;
    QList<int> m_pauses;
    QString m_error;
};

class TMemoryTcpLink : public TTcpLink
{
    Q_OBJECT
public:
    using TTcpLink::TTcpLink;

    void ConnectToHost(const QString &host, quint16 port) override;
    TTcpLinkState State() const override { return m_state; }
    void Close() override { m_state = TTcpLinkState::Closed; }
    bool Write(const QByteArray &bytes) override;
    QString ErrorString() const override { return m_error; }

    void feed(const QByteArray &bytes);
    QByteArray takeWritten();
    QList<QByteArray> takeWrites();
    void failNextWrite() { m_failNextWrite = true; }
    // The connection under way succeeds or is refused; nothing happens when none is under way.
    void completeConnect();
    void refuseConnect();
    // Connections started from now on complete at once (inside ConnectToHost).
    void setAutoComplete(bool on) { m_autoComplete = on; }
    // The established connection ends: by the peer, or by the line.
    void closeByPeer();
    void dropLine();

    int connectCount() const { return m_connectCount; }
    QString lastHost() const { return m_host; }
    quint16 lastPort() const { return m_port; }

private:
    void Lose(const QString &reason);

    TTcpLinkState m_state = TTcpLinkState::Closed;
    bool m_failNextWrite = false;
    bool m_autoComplete = false;
    int m_connectCount = 0;
    QString m_host;
    quint16 m_port = 0;
    QList<QByteArray> m_writes;
    QString m_error;
};

// A driver of the registry on an in-memory line of its transport, set up as a scale's configuration would set it
// (2 decimals, address 1, a port name or a host and port), not connected yet. The line controls act on whichever
// line the driver has. Driver() is null when the entry makes no driver for the line.
class TMemoryDriver
{
public:
    TMemoryDriver(const TDriverEntry &entry, TClock *clock);
    ~TMemoryDriver();
    TMemoryDriver(const TMemoryDriver &) = delete;
    TMemoryDriver &operator=(const TMemoryDriver &) = delete;

    TTransmission *Driver() const { return m_driver.get(); }
    // The line of the driver's transport; null for the other one.
    TMemorySerialLink *serial() const { return m_serial; }
    TMemoryTcpLink *tcp() const { return m_tcp; }

    void feed(const QByteArray &bytes);
    QByteArray takeWritten();
    QList<QByteArray> takeWrites();
    void failNextWrite();
    void dropLine();

private:
    TMemorySerialLink *m_serial = nullptr;
    TMemoryTcpLink *m_tcp = nullptr;
    std::unique_ptr<TTransmission> m_driver;
};
