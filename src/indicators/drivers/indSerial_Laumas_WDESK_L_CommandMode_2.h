#pragma once

#include "SerialTransmission.h"

// Laumas WDESK-L in command mode over its ASCII protocol on a serial port (indicator type 38), address 1. The read
// state picks the next read: 0 the decimals ("$01D45"), 1 and 2 the weight ("$01n6F"). A gross answer ("t") reads the
// weight again; a net answer ("n") reads the decimals first. Zeroes with "$01ZERO03"; judges stability in software.
// The decimals the indicator gives replace the scale's for the driver's life; no weight is read before the indicator
// has given them.
class TSerial_Laumas_WDESK_L_CommandMode_2 : public TSerialTransmission
{
    Q_OBJECT
public:
    explicit TSerial_Laumas_WDESK_L_CommandMode_2(TSerialLink *link = nullptr, TClock *clock = nullptr,
                                                  QObject *parent = nullptr);

    int ReadState() const { return m_readState; }

protected:
    void BeforeOpen() override { m_readState = 0; }
    bool HasCommand(TRequestKind kind) const override
    {
        return kind == TRequestKind::rkRead || kind == TRequestKind::rkZero;
    }
    QByteArray RequestBytes(TRequestKind kind) override;
    bool Parse(const QByteArray &batch) override;
    void ResetAfterTimeout() override { m_tracker.Reset(); }

private:
    bool ReadsWeight() const { return m_readState == 1 || m_readState == 2; }
    void ReadWeight(const QByteArray &answer);
    void ReadDecimals(const QByteArray &answer);

    int m_readState = 0;
    // Whether the indicator has given its decimals; an unreadable decimals answer keeps the last ones given.
    bool m_decimalsRead = false;
    TStabilityTracker m_tracker;
};
