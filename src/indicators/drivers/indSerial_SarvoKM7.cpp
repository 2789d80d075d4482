/*
 * Buffers answers for m_protocol, whose callback reports a reading and returns whether the link is
 * still open afterwards.
 */
#include "indSerial_SarvoKM7.h"

TSerialSarvo_KM7::TSerialSarvo_KM7(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::Polled, link, clock, parent)
{
    ValueKind = 1;
}

bool TSerialSarvo_KM7::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    return m_protocol.Parse(*this, Buffer(), [this] {
        ReportFrame();
        return IsLinkOpen();
    });
}
