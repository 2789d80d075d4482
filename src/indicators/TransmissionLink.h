#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

// The line between a driver and its indicator. A driver talks only to these interfaces; the program gives it a
// serial port or a TCP socket (SerialPortLink, TcpSocketLink), tests give it an in-memory line.
//
// Contract shared by every link:
// - received() carries each batch of bytes as it arrives, in order; a batch may hold any part of a frame.
// - lineLost() tells that the line went away by itself (unplugged adapter, far end closed, peer reset). After it the
//   link is closed. Closing a link through Close() never raises lineLost().
// - Write() returns false when the bytes could not be handed to the line; the caller treats that as a lost line.

// Serial port settings, in the order and with the choices of the scale's serial parameter lists.
enum class TBaudRate
{
    brCustom,
    br110,
    br300,
    br600,
    br1200,
    br2400,
    br4800,
    br9600,
    br14400,
    br19200,
    br38400,
    br56000,
    br57600,
    br115200,
    br128000,
    br256000,
};

enum class TDataBits
{
    dbFive,
    dbSix,
    dbSeven,
    dbEight,
};

enum class TFlowControl
{
    fcHardware,
    fcSoftware,
    fcNone,
    fcCustom,
};

enum class TParity
{
    prNone,
    prOdd,
    prEven,
    prMark,
    prSpace,
};

enum class TStopBits
{
    sbOne,
    sbOneAndHalf,
    sbTwo,
};

struct TSerialSettings
{
    QString PortName;
    TBaudRate BaudRate = TBaudRate::br9600;
    TDataBits DataBits = TDataBits::dbEight;
    TFlowControl FlowControl = TFlowControl::fcNone;
    TParity Parity = TParity::prNone;
    // Parity checking is on exactly when the parity is other than none.
    bool ParityCheck = false;
    TStopBits StopBits = TStopBits::sbOne;

    // The rate in bits per second; 0 for brCustom, which has no value.
    static int BaudRateValue(TBaudRate rate);
    // Empty when the port can be opened with these settings on this system, otherwise the reason in plain words.
    QString Refusal() const;
};

class TLink : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
    virtual bool Write(const QByteArray &bytes) = 0;
    // The reason of the last failure (open, connect, write or a lost line).
    virtual QString ErrorString() const = 0;
    // Blocks for ms milliseconds once what was written has left: for peers that need a quiet gap between frames.
    // Nothing runs in between, the event loop included.
    virtual void Pause(int ms);

signals:
    void received(const QByteArray &batch);
    void lineLost(const QString &reason);

protected:
    // Starts a new session of the line (an open, a connect or a close): reports posted before it are dropped.
    void NewSession() { ++m_session; }
    // Runs a report from the event loop, so a driver never hears of an outcome inside one of its own calls to the
    // link, unless the session ended in between.
    void PostReport(std::function<void()> report);

private:
    quint64 m_session = 0;
};

class TSerialLink : public TLink
{
    Q_OBJECT
public:
    using TLink::TLink;

    // Opens the port with the settings; false when it did not open (ErrorString() says why).
    virtual bool Open(const TSerialSettings &settings) = 0;
};

enum class TTcpLinkState
{
    Closed,
    Connecting,
    Connected,
};

class TTcpLink : public TLink
{
    Q_OBJECT
public:
    using TLink::TLink;

    // Starts connecting; the outcome arrives later through connected().
    virtual void ConnectToHost(const QString &host, quint16 port) = 0;
    virtual TTcpLinkState State() const = 0;
    bool IsOpen() const override { return State() == TTcpLinkState::Connected; }

signals:
    // The outcome of ConnectToHost(): 0 when connected, otherwise an error code (the link is then closed).
    void connected(int errorCode);
};
