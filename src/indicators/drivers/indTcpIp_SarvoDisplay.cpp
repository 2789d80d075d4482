/*
 * Buffers each batch and reports at most one frame per call, when ParseTcp accepts the buffer;
 * otherwise it returns false.
 */
#include "indTcpIp_SarvoDisplay.h"

TTcpIpSarvo_Display::TTcpIpSarvo_Display(TTcpLink *link, TClock *clock, QObject *parent)
    : TTcpIpTransmission(link, clock, parent, TTcpShape::Continuous)
{
    ValueKind = 1;
}

bool TTcpIpSarvo_Display::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    if (!m_protocol.ParseTcp(*this, Buffer()))
        return false;
    ReportFrame();
    return true;
}
