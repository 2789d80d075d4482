/*
 * Leaves requests and decoding to m_protocol; the buffer is emptied only once the protocol accepts
 * an answer, so partial answers accumulate.
 */
#include "indSerial_RinstrumR420.h"

TSerialRinstrum_R420::TSerialRinstrum_R420(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::Polled, link, clock, parent)
{
    ValueKind = 1;
}

bool TSerialRinstrum_R420::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    if (!m_protocol.Parse(*this, ReceiveBuffer()))
        return false;
    Buffer().clear();
    ReportFrame();
    return true;
}
