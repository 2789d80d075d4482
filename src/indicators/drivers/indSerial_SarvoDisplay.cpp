/*
 * Feeds the buffer to m_protocol, which calls back to report.
 */
#include "indSerial_SarvoDisplay.h"

TSerialSarvo_Display::TSerialSarvo_Display(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::Continuous, link, clock, parent)
{
    ValueKind = 1;
    PendingRequest = TRequestKind::rkRead;
}

bool TSerialSarvo_Display::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    // The callback reports, then tells the protocol whether the link is still open.
    return m_protocol.ParseSerial(*this, Buffer(), [this] {
        ReportFrame();
        return IsLinkOpen();
    });
}
