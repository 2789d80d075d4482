/*
 * Reads a frame only when the buffer holds exactly its length: 10 bytes and then 8 make a frame of
 * 18, while 10 and then 10 are dropped together. The null passed to ReadFrame means no software
 * tracker.
 */
#include "indSerial_IHG_TMI_LP7510_Auto.h"

#include "IhgTmiProtocol.h"

TSerial_IHG_TMI_LP7510_Auto::TSerial_IHG_TMI_LP7510_Auto(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::Continuous, link, clock, parent)
{
    ValueKind = 1;
}

bool TSerial_IHG_TMI_LP7510_Auto::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    QByteArray &buffer = Buffer();
    if (buffer.size() != TIhgTmiProtocol::kFrameLength) {
        if (buffer.size() > TIhgTmiProtocol::kFrameLength)
            buffer.clear();
        return false;
    }
    // A copy, since the buffer is emptied before the frame is read.
    const QByteArray frame = buffer;
    buffer.clear();
    TIhgTmiProtocol::ReadFrame(*this, frame, nullptr);
    ReportFrame();
    return true;
}
