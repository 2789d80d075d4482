#include "indTcpIp_RinstrumR420.h"

TTcpIp_RinstrumR420::TTcpIp_RinstrumR420(TTcpLink *link, TClock *clock, QObject *parent)
    : TTcpIpTransmission(link, clock, parent)
{
    ValueKind = 1;
}

bool TTcpIp_RinstrumR420::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    // The converter's notice about too many clients, in any letter case: no answer until the next request.
    if (ReceiveBuffer().toUpper().contains("MAXIMUM "))
        return false;
    if (!m_protocol.Parse(*this, ReceiveBuffer()))
        return false;
    Buffer().clear();
    ReportFrame();
    return true;
}
