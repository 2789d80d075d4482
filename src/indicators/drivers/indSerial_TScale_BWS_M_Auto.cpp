/*
 * Appends each batch to the buffer and takes status lines out until TakeLine finds none, so one
 * batch can report several frames or none; the result tells whether at least one line was taken,
 * readable or not.
 */
#include "indSerial_TScale_BWS_M_Auto.h"

#include "TScaleSatisProtocol.h"

TSerial_TScale_BWS_M_Auto::TSerial_TScale_BWS_M_Auto(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::Continuous, link, clock, parent)
{
    ValueKind = 1;
}

bool TSerial_TScale_BWS_M_Auto::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    bool consumed = false;
    QByteArray frame;
    while (TScaleSatis::TakeLine(Buffer(), TScaleSatis::kStatusFrameLength, frame)) {
        // The status "OL" means nothing here: every readable value is in range.
        if (TScaleSatis::ReadStatusFrame(*this, m_tracker, frame))
            IsOutOfRange = false;
        consumed = true;
        ReportFrame();
    }
    return consumed;
}
