/*
 * Takes status lines from the buffer until none is left, reading and reporting each in turn.
 */
#include "indSerial_Satis_STB_7_F1.h"

#include "TScaleSatisProtocol.h"

TSerial_Satis_STB_7_F1::TSerial_Satis_STB_7_F1(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::Continuous, link, clock, parent)
{
    ValueKind = 1;
}

bool TSerial_Satis_STB_7_F1::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    bool consumed = false;
    QByteArray frame;
    while (TScaleSatis::TakeLine(Buffer(), TScaleSatis::kStatusFrameLength, frame)) {
        // Assigned afresh for every line, so a status other than "OL" clears the flag.
        IsOutOfRange = Field(frame, 1, 2) == "OL";
        TScaleSatis::ReadStatusFrame(*this, m_tracker, frame);
        consumed = true;
        ReportFrame();
    }
    return consumed;
}
