#pragma once

#include "IT3000Protocol.h"
#include "TcpIpTransmission.h"

// IT3000 in command mode over TCP/IP (indicator type 19): the serial IT3000's protocol.
class TTcpIP_IT3000 : public TTcpIpTransmission
{
    Q_OBJECT
public:
    explicit TTcpIP_IT3000(TTcpLink *link = nullptr, TClock *clock = nullptr, QObject *parent = nullptr);

protected:
    bool HasCommand(TRequestKind) const override { return true; }
    QByteArray RequestBytes(TRequestKind kind) override { return m_protocol.Request(*this, kind); }
    bool Parse(const QByteArray &batch) override;

private:
    TIT3000Protocol m_protocol;
};
