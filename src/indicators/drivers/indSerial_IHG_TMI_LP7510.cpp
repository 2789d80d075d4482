/*
 * Asks for weights with one-letter commands and reads the fixed-length frames that come back.
 * PendingRequest decides what received bytes mean to Parse: an acknowledgement after a zero or
 * tare, otherwise frames, which the shared IHG TMI protocol reads into this driver.
 */
#include "indSerial_IHG_TMI_LP7510.h"

#include "FrameScanner.h"
#include "IhgTmiProtocol.h"

TSerial_IHG_TMI_LP7510::TSerial_IHG_TMI_LP7510(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::Polled, link, clock, parent)
{
    ValueKind = 1;
}

QByteArray TSerial_IHG_TMI_LP7510::RequestBytes(TRequestKind kind)
{
    switch (kind) {
    case TRequestKind::rkZero:
        return QByteArrayLiteral("Z\n\r");
    case TRequestKind::rkTare:
        return QByteArrayLiteral("T\n\r");
    default:
        return QByteArrayLiteral("R\n\r");
    }
}

bool TSerial_IHG_TMI_LP7510::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    // The acknowledgement is cleared so that its bytes cannot mix with the answer to a later read.
    if (PendingRequest == TRequestKind::rkZero || PendingRequest == TRequestKind::rkTare) {
        // Whatever comes back acknowledges the command.
        Buffer().clear();
        ReportFrame();
        return true;
    }
    const QList<QByteArray> frames = TFrameScanner::StatusWords().TakeFixed(Buffer(), TIhgTmiProtocol::kFrameLength);
    // Each frame is reported before the next one overwrites the values.
    for (const QByteArray &frame : frames) {
        TIhgTmiProtocol::ReadFrame(*this, frame, &m_tracker);
        ReportFrame();
    }
    return !frames.isEmpty();
}
