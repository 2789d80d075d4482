/*
 * Collects the received bytes and leaves building requests and parsing answers to m_protocol.
 */
#include "indSerial_IT3000.h"

TSerial_IT3000::TSerial_IT3000(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::Polled, link, clock, parent)
{
    ValueKind = 1;
}

bool TSerial_IT3000::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    // The callback reports, then tells the protocol whether the link is still open.
    return m_protocol.Parse(*this, Buffer(), [this] {
        ReportFrame();
        return IsLinkOpen();
    });
}
