#pragma once

#include "SerialTransmission.h"

// Laumas WDESK-L in command mode over Modbus RTU on a serial port (indicator type 37), slave 1: reads the status
// word, gross, net and division code in one request and zeroes by writing 100 to register 5. Answers count only with
// a right CRC. The decimals come from the indicator's division code and replace the scale's for the driver's life.
class TSerial_Laumas_WDESK_L_CommandMode_1 : public TSerialTransmission
{
    Q_OBJECT
public:
    explicit TSerial_Laumas_WDESK_L_CommandMode_1(TSerialLink *link = nullptr, TClock *clock = nullptr,
                                                  QObject *parent = nullptr);

    // Read holding registers 6 to 13: 01 03 00 06 00 08 and the CRC.
    static QByteArray ReadRequest();
    // Write 100 to register 5: 01 10 00 05 00 01 02 00 64 and the CRC.
    static QByteArray ZeroRequest();
    // The decimals of a division code; -1 for a code that names none (above 18).
    static int DecimalsOfDivisionCode(int code);

protected:
    bool HasCommand(TRequestKind kind) const override
    {
        return kind == TRequestKind::rkRead || kind == TRequestKind::rkZero;
    }
    QByteArray RequestBytes(TRequestKind kind) override;
    bool Parse(const QByteArray &batch) override;

private:
    void ReadAnswer(const QByteArray &answer);
};
