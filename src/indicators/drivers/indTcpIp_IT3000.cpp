/*
 * Buffers each batch for the protocol object, whose callback reports a frame and answers whether
 * the link is still open.
 */
#include "indTcpIp_IT3000.h"

TTcpIP_IT3000::TTcpIP_IT3000(TTcpLink *link, TClock *clock, QObject *parent)
    : TTcpIpTransmission(link, clock, parent)
{
    ValueKind = 1;
}

bool TTcpIP_IT3000::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    return m_protocol.Parse(*this, Buffer(), [this] {
        ReportFrame();
        return IsLinkOpen();
    });
}
