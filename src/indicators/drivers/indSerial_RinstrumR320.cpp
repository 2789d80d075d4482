/*
 * Polls one register per request, with m_readState choosing which: 0 status, 1 net, 2 tare, 3
 * gross, then 0 again. RequestBytes turns the state into a register address, and Parse hands the
 * answer to ParseStatus or ParseReading, which set the next state. The readings share the stored
 * tare to keep gross equal to tare plus net, and the tracker they update supplies the stability
 * that the status read declares.
 */
#include "indSerial_RinstrumR320.h"

#include "RinstrumR420Protocol.h"

namespace {
bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}
} // namespace

TSerialRinstrum_R320::TSerialRinstrum_R320(TSerialLink *link, TClock *clock, QObject *parent)
    : TSerialTransmission(TSerialShape::Polled, link, clock, parent)
{
    ValueKind = 1;
    PendingRequest = TRequestKind::rkRead;
}

QByteArray TSerialRinstrum_R320::RequestBytes(TRequestKind kind)
{
    QByteArray text;
    switch (kind) {
    case TRequestKind::rkZero:
        text = "20120008:8002::";
        break;
    case TRequestKind::rkTare:
        // Decides where reading resumes after the tare command: at the tare register if a tare is
        // already held, otherwise at net.
        m_readState = TareValue > 0 ? 2 : 1;
        text = "20120008:8003";
        break;
    default:
        switch (m_readState) {
        case 1:
            text = "20050027:";
            break;
        case 2:
            text = "20050028:";
            break;
        case 3:
            text = "20050026:";
            break;
        default:
            text = "20050021:";
            break;
        }
        break;
    }
    // The indicator wants LF before CR.
    return text + "\n\r";
}

bool TSerialRinstrum_R320::Parse(const QByteArray &batch)
{
    AppendToBuffer(batch);
    switch (PendingRequest) {
    case TRequestKind::rkZero:
    case TRequestKind::rkTare:
        // Whatever comes back acknowledges the command.
        break;
    case TRequestKind::rkRead: {
        const QByteArray &buffer = ReceiveBuffer();
        // A partial answer stays buffered for the next batch. The 22-byte minimum also keeps the
        // fixed indexes used by both parsers in range.
        if (buffer.size() < 22 || !buffer.endsWith('\n'))
            return false;
        if (m_readState >= 1 && m_readState <= 3)
            ParseReading();
        else
            ParseStatus();
        break;
    }
    default:
        return false;
    }
    Buffer().clear();
    ReportFrame();
    return true;
}

bool TSerialRinstrum_R320::ParseReading()
{
    const QByteArray &buffer = ReceiveBuffer();
    // A 23-byte answer carries its status one place later than a 22-byte one.
    const char status = buffer.size() == 23 ? buffer[20] : buffer[19];
    double value = 0;
    // A status the indicator does not send is a damaged answer, as is a value that does not convert.
    if ((status != 'N' && status != 'T' && status != 'G') || !TRinstrumR420Protocol::ReadingValue(buffer, value)) {
        // m_readState is left alone, so the next read asks for the same register again.
        IsWeightValid = false;
        return false;
    }
    IsWeightValid = true;
    if (status == 'N') {
        NetValue = value;
        // With a tare of 200, a net of 1000 gives a gross of 1200; the gross branch works back
        // from 1200 to a net of 1000.
        GrossValue = TareValue + NetValue;
        m_readState = 2;
    } else if (status == 'T') {
        TareValue = value;
        GrossValue = TareValue + NetValue;
        m_readState = 3;
    } else {
        m_readState = 0;
        GrossValue = value;
        NetValue = GrossValue - TareValue;
    }
    // Any change of the weight ends stability; only the status read can declare it again.
    if (m_tracker.Update(GrossValue, NetValue, MillisecondsSinceStart()))
        IsStable = false;
    return true;
}

void TSerialRinstrum_R320::ParseStatus()
{
    const QByteArray &buffer = ReceiveBuffer();
    // Set before the checks, so even a damaged status answer moves the cycle on to net.
    m_readState = 1;
    const char range = buffer[15];
    const char state = buffer[16];
    if (buffer[8] != ':' || !IsHexDigit(range) || !IsHexDigit(state)) {
        // Not a status the indicator sends: nothing is known of the reading.
        IsWeightValid = false;
        IsStable = false;
        return;
    }
    // Range '2' marks out of range but leaves IsWeightValid as it was; state '8' also makes the
    // weight invalid.
    if (range == '2') {
        IsOutOfRange = true;
    } else if (state == '8') {
        IsOutOfRange = true;
        IsWeightValid = false;
    } else {
        IsOutOfRange = false;
    }
    // State '0' alone is not enough: the weight must also have stayed unchanged for
    // kStableAfterMs.
    if (state == '0')
        IsStable = m_tracker.IsStableAt(MillisecondsSinceStart(), kStableAfterMs);
    else
        IsStable = false;
}
