#pragma once

#include "Transmission.h"
#include "TransmissionLink.h"

// How a serial driver runs:
// - Polled: asks every 300 ms after an answer, waits 1500 ms for it, re-sends three times, then reports the
//   lost answer every 1500 ms with invalid, cleared values while it keeps asking.
// - Continuous: the indicator sends on its own; the poll tick only empties the buffer and starts the response
//   timer, so frames that stop are noticed like lost answers. Bytes that complete no frame do not restart that
//   timer: a line carrying only noise is as good as a silent one.
// - PrintMode: the indicator sends when its PRINT key is pressed; every frame is a weighing and silence is normal.
enum class TSerialShape
{
    Polled,
    Continuous,
    PrintMode,
};

// The base of the drivers on a serial port.
class TSerialTransmission : public TTransmission
{
    Q_OBJECT
public:
    // link: nullptr opens a real serial port. The driver owns the link.
    TSerialTransmission(TSerialShape shape, TSerialLink *link, TClock *clock, QObject *parent);
    ~TSerialTransmission() override;

    TSerialLink *const ComPort;
    // The port the driver opens, for example /dev/ttyUSB0.
    QString PortName;

    TSerialShape Shape() const { return m_shape; }

    // Each setting changes only while the port is closed; an open port keeps its settings silently.
    void SetBaudRate(TBaudRate value);
    void SetDataBits(TDataBits value);
    void SetFlowControl(TFlowControl value);
    // Also turns parity checking on exactly when the parity is other than none.
    void SetParity(TParity value);
    void SetStopBits(TStopBits value);
    // The settings the next open uses (PortName aside).
    const TSerialSettings &SerialSettings() const { return m_settings; }

    bool SendRequest() override;
    // False when the port does not open; the reason is in LastError and the driver tries again every 1500 ms.
    bool Connect() override;
    void Disconnect() override;

    // Null unless the driver asked for one (EnableFlushTimer): a single shot that empties the receive buffer when
    // no byte arrived for its interval. The driver's parser restarts it; Disconnect stops it.
    TTimer *FlushTimer = nullptr;

protected:
    void PortAfterOpen();
    void PortAfterClose();
    // Runs at the start of every Connect that has to open the port.
    virtual void BeforeOpen() {}

    // The RVK link rules, which the Laumas continuous drivers share; for the continuous and polled shapes (print mode
    // has no timeout). Their last reading stays as valid as their last frame left it: Disconnect and the reports of
    // unanswered requests leave IsWeightValid alone (they still clear the values; a lost port still clears it). And
    // SendRequest on a closed port starts the response timer all the same, so its timeout reopens the port.
    void SetRvkLinkRules(bool on) { m_rvkLinkRules = on; }
    // Creates FlushTimer with the interval.
    void EnableFlushTimer(int intervalMs);

    bool IsLinkOpen() const override { return ComPort->IsOpen(); }
    bool WriteToLink(const QByteArray &bytes) override;
    void ReportLinkLost(const QString &reason) override;

private:
    void OnReceived(const QByteArray &batch);
    void OnResponseTimeout();

    const TSerialShape m_shape;
    TSerialSettings m_settings;
    // A print-mode driver that lost its port reports the reopened port.
    bool m_reopening = false;
    bool m_rvkLinkRules = false;
};
