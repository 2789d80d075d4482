/*
 * Empties the buffer before a request, so that earlier bytes are not parsed as its answer, then
 * hands batches to the protocol with a reporting callback.
 */
#include "indTcpIp_SarvoKM7.h"

TTcpIpSarvo_KM7::TTcpIpSarvo_KM7(TTcpLink *link, TClock *clock, QObject *parent)
    : TTcpIpTransmission(link, clock, parent)
{
    ValueKind = 1;
}

bool TTcpIpSarvo_KM7::SendRequest()
{
    Buffer().clear();
    return TTcpIpTransmission::SendRequest();
}

bool TTcpIpSarvo_KM7::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    return m_protocol.Parse(*this, Buffer(), [this] {
        ReportFrame();
        return IsLinkOpen();
    });
}
