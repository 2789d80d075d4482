#pragma once

#include "SerialTransmission.h"

// Caisun XK315A1 addressed by short commands on a serial port (indicator type 25): STX, three letters, the address
// as one byte, a checksum, CR. Reads net and tare in turn (the gross is their sum), zeroes ("ZER") and tares ("TAR").
// An answer counts when the buffer begins with STX and holds 12 bytes, once per request; its value characters come
// last digit first.
class TSerial_Caisun_XK315A1 : public TSerialTransmission
{
    Q_OBJECT
public:
    explicit TSerial_Caisun_XK315A1(TSerialLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

    // The request frame of a command for an address.
    static QByteArray Request(const QByteArray &command, int address);
    // The sum of the command letters and the address byte, modulo 256; the frame's own STX and CR values (02 and
    // 0D) are sent one higher.
    static quint8 Checksum(const QByteArray &command, int address);

    // 0: the net value is read next; 1: the tare value.
    int ReadState() const { return m_readState; }

protected:
    void BeforeOpen() override { m_readState = 0; }
    bool HasCommand(TRequestKind kind) const override { return kind != TRequestKind::rkAlibi; }
    QByteArray RequestBytes(TRequestKind kind) override;
    bool Parse(const QByteArray &batch) override;
    void ResetAfterTimeout() override { m_tracker.Reset(); }

private:
    void ReadAnswer(const QByteArray &answer);

    int m_readState = 0;
    // The answer to the last request was read: what follows it waits for the next request.
    bool m_answered = false;
    TStabilityTracker m_tracker;
};
