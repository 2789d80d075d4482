#include "SarvoKM7Protocol.h"

#include <initializer_list>

namespace {

constexpr char STX = 0x02;
constexpr int kTagLength = 4;
constexpr int kValueLength = 8;
constexpr int kRangeLength = 3;

// Keeps what may still begin an answer: the buffer's tail from its last '<' when that stands within the last
// `keep` bytes; everything else goes.
void KeepStartedTag(QByteArray &buffer, int keep)
{
    const qsizetype from = buffer.size() > keep ? buffer.size() - keep : 0;
    const qsizetype start = buffer.lastIndexOf('<');
    if (start >= from)
        buffer.remove(0, start);
    else
        buffer.clear();
}

// The earliest of the texts in the buffer: its position, or -1.
qsizetype FirstOf(const QByteArray &buffer, std::initializer_list<const char *> texts, QByteArray *found = nullptr)
{
    qsizetype best = -1;
    for (const char *text : texts) {
        const qsizetype at = buffer.indexOf(text);
        if (at >= 0 && (best < 0 || at < best)) {
            best = at;
            if (found)
                *found = text;
        }
    }
    return best;
}

} // namespace

QByteArray TSarvoKM7Protocol::Request(const TTransmission &driver, TRequestKind kind)
{
    switch (kind) {
    case TRequestKind::rkZero:
        return "<FZ>";
    case TRequestKind::rkTare:
        if (driver.TareValue > 0) {
            ReadState = 2;
            return "<Ft>";
        }
        ReadState = 1;
        return "<FT>";
    case TRequestKind::rkAlibi:
        return "<FP>";
    case TRequestKind::rkRead:
        break;
    }
    const QByteArray address = QByteArray::number(driver.Address);
    switch (ReadState) {
    case 1:
        return "<GN" + address + '>';
    case 2:
        return "<GT" + address + '>';
    default:
        return "<GB" + address + '>';
    }
}

bool TSarvoKM7Protocol::Parse(TTransmission &driver, QByteArray &buffer, const std::function<bool()> &frameDone)
{
    bool consumed = false;
    for (;;) {
        bool answer = false;
        switch (driver.PendingRequest) {
        case TRequestKind::rkZero:
        case TRequestKind::rkTare: {
            const qsizetype at = driver.PendingRequest == TRequestKind::rkZero ? FirstOf(buffer, {"<FZ>"})
                                                                               : FirstOf(buffer, {"<FT>", "<Ft>"});
            if (at < 0) {
                KeepStartedTag(buffer, kTagLength - 1);
            } else {
                buffer.remove(0, at + kTagLength);
                driver.PendingRequest = TRequestKind::rkRead;
                answer = true;
            }
            break;
        }
        case TRequestKind::rkAlibi:
            answer = TakeAlibiRecord(driver, buffer);
            break;
        case TRequestKind::rkRead:
            answer = TakeReading(driver, buffer);
            break;
        }
        if (!answer)
            return consumed;
        consumed = true;
        if (!frameDone())
            return consumed;
    }
}

bool TSarvoKM7Protocol::TakeReading(TTransmission &driver, QByteArray &buffer)
{
    for (;;) {
        QByteArray tag;
        const qsizetype at = FirstOf(buffer, {"<GB>", "<GN>", "<GT>"}, &tag);
        if (at < 0) {
            // A weight frame not complete yet: its value and the start of its tag.
            if (buffer.size() > kValueLength + kTagLength - 1)
                buffer.remove(0, buffer.size() - (kValueLength + kTagLength - 1));
            return false;
        }
        const QByteArray before = buffer.mid(qMax<qsizetype>(0, at - kRangeLength), qMin<qsizetype>(at, kRangeLength));
        if (before == "___" || before == "---") {
            buffer.remove(0, at + kTagLength);
            driver.AlibiNbr = 0;
            driver.IsOutOfRange = true;
            return true;
        }
        if (at >= kValueLength) {
            const QByteArray frame = buffer.mid(at - kValueLength, kValueLength + kTagLength);
            buffer.remove(0, at + kTagLength);
            ReadWeight(driver, frame);
            return true;
        }
        buffer.remove(0, at + kTagLength); // a tag without its value
    }
}

void TSarvoKM7Protocol::ReadWeight(TTransmission &driver, const QByteArray &frame)
{
    driver.AlibiNbr = 0;
    driver.IsOutOfRange = false;
    const QByteArray tag = TTransmission::Field(frame, kValueLength + 1, kTagLength);
    const QByteArray asked = ReadState == 1 ? "<GN>" : ReadState == 2 ? "<GT>" : "<GB>";
    // An answer to another request than the last one: the value asked for was lost on the way.
    if (tag != asked)
        Forget(asked);
    double value = 0;
    if (!TTransmission::ConvertValue(TTransmission::Field(frame, 1, kValueLength), value)) {
        Forget(tag);
        driver.IsWeightValid = false;
        return;
    }
    // Each answer derives the other values from the tare (gross, net) or the net (tare); one that was lost since
    // it was read gives no valid reading until it is read again.
    bool derived = true;
    if (tag == "<GB>") {
        driver.GrossValue = value;
        derived = m_tareRead;
        if (derived)
            driver.NetValue = driver.GrossValue - driver.TareValue;
        m_netRead = derived;
        ReadState = 1;
    } else if (tag == "<GN>") {
        driver.NetValue = value;
        m_netRead = true;
        derived = m_tareRead;
        if (derived)
            driver.GrossValue = driver.TareValue + driver.NetValue;
        ReadState = 2;
    } else {
        driver.TareValue = value;
        m_tareRead = true;
        derived = m_netRead;
        if (derived)
            driver.GrossValue = driver.TareValue + driver.NetValue;
        ReadState = 0;
    }
    driver.IsWeightValid = derived;
    // The tracker takes the reading first, so a changed value is never stable.
    const qint64 now = driver.MillisecondsSinceStart();
    Tracker.Update(driver.GrossValue, driver.NetValue, now);
    driver.IsStable = Tracker.IsStableAt(now, kStableAfterMs);
}

void TSarvoKM7Protocol::AnswerLost()
{
    Tracker.Reset();
    m_netRead = false;
    m_tareRead = false;
}

void TSarvoKM7Protocol::Forget(const QByteArray &tag)
{
    if (tag == "<GN>")
        m_netRead = false;
    else if (tag == "<GT>")
        m_tareRead = false;
}

bool TSarvoKM7Protocol::TakeAlibiRecord(TTransmission &driver, QByteArray &buffer)
{
    const qsizetype start = buffer.indexOf(STX);
    if (start < 0) {
        buffer.clear();
        return false;
    }
    buffer.remove(0, start);
    if (buffer.size() < kAlibiRecordLength)
        return false;
    const QByteArray record = buffer.left(kAlibiRecordLength);
    buffer.remove(0, kAlibiRecordLength);
    driver.PendingRequest = TRequestKind::rkRead;

    // The weighing is stored with this number: the record counts only when all three values are readable.
    double gross = 0;
    double tare = 0;
    double net = 0;
    if (!TTransmission::ConvertValue(TTransmission::Field(record, 50, kValueLength), gross) ||
        !TTransmission::ConvertValue(TTransmission::Field(record, 59, kValueLength), tare) ||
        !TTransmission::ConvertValue(TTransmission::Field(record, 68, kValueLength), net)) {
        driver.IsWeightValid = false;
        return true;
    }
    driver.IsOutOfRange = false;
    driver.IsStable = true;
    driver.IsWeightValid = true;
    m_netRead = true;
    m_tareRead = true;
    driver.GrossValue = gross;
    driver.TareValue = tare;
    driver.NetValue = net;
    bool ok = false;
    const int number = TTransmission::TrimBytes(TTransmission::Field(record, 3, 10)).toInt(&ok);
    if (ok)
        driver.AlibiNbr = number;
    return true;
}
