#pragma once

#include "SerialTransmission.h"

// Rinstrum R320 in command mode on a serial port (indicator type 15): cycles the status, net, tare and gross
// registers; sends zero and tare commands; has no alibi memory. A reading whose status is not "N", "T" or "G", or a
// status answer whose digits are not hexadecimal, is no reading.
class TSerialRinstrum_R320 : public TSerialTransmission
{
    Q_OBJECT
public:
    explicit TSerialRinstrum_R320(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

    int ReadState() const { return m_readState; }

protected:
    void BeforeOpen() override { m_readState = 0; }
    bool HasCommand(TRequestKind kind) const override { return kind != TRequestKind::rkAlibi; }
    QByteArray RequestBytes(TRequestKind kind) override;
    bool Parse(const QByteArray &batch) override;
    void ResetAfterTimeout() override { m_tracker.Reset(); }

private:
    bool ParseReading();
    void ParseStatus();

    int m_readState = 0;
    TStabilityTracker m_tracker;
};
