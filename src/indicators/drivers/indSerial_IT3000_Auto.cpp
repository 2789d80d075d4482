/*
 * Cuts the stream at each LF and reads the lines that have the frame length. A line too long to be
 * a frame is thrown away early, and m_skipLine carries that over to later batches until its LF
 * arrives.
 */
#include "indSerial_IT3000_Auto.h"

TSerial_IT3000_Auto::TSerial_IT3000_Auto(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::Continuous, link, clock, parent)
{
    ValueKind = 1;
}

bool TSerial_IT3000_Auto::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    QByteArray &buffer = Buffer();
    bool consumed = false;
    qsizetype end;
    while ((end = buffer.indexOf('\n')) >= 0) {
        const QByteArray line = buffer.left(end + 1);
        buffer.remove(0, end + 1);
        // The tail of a dropped line could happen to be 17 characters long and pass for a frame.
        if (m_skipLine) {
            m_skipLine = false;
            continue;
        }
        if (line.size() != kFrameLength)
            continue;
        ReadFrame(line);
        consumed = true;
        ReportFrame();
        // The link may be closed once a frame is reported; the remaining lines then stay unread.
        if (!IsLinkOpen())
            return consumed;
    }
    // 17 bytes without an LF make at least 18 with it; 16 can still become a frame.
    if (buffer.size() >= kFrameLength) {
        buffer.clear();
        m_skipLine = true;
    }
    return consumed;
}

void TSerial_IT3000_Auto::ReadFrame(const QByteArray &frame)
{
    const QByteArray status = TrimBytes(Field(frame, 1, 2));
    const QByteArray field = Field(frame, 3, 10);
    if (TrimBytes(field) == "--------") {
        IsOutOfRange = true;
        return;
    }
    IsOutOfRange = false;
    double value = 0;
    if (!ConvertValue(field, value)) {
        IsWeightValid = false;
        return;
    }
    IsWeightValid = true;
    SetSingleValue(value);
    IsStable = status != "SD";
}
