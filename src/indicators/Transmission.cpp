/*
 * Holds the request cycle and the text conversions that the indicator drivers share. The poll tick
 * calls the driver's SendRequest; in the polled form this empties the buffer, writes one request
 * and starts the response timer. TakeAnswer hands incoming bytes to the driver's Parse, which
 * calls ReportFrame for a consumed frame, and a completed answer starts the poll timer for the
 * next round. The transport bases decide what a response timeout does. Value texts pass through
 * one strict parser that rejects damaged text instead of guessing.
 */
#include "Transmission.h"

#include "uClock.h"
#include "uTimer.h"

#include <algorithm>
#include <cmath>

QString RequestKindName(TRequestKind kind)
{
    switch (kind) {
    case TRequestKind::rkRead:
        return QStringLiteral("read");
    case TRequestKind::rkZero:
        return QStringLiteral("zero");
    case TRequestKind::rkTare:
        return QStringLiteral("tare");
    case TRequestKind::rkAlibi:
        return QStringLiteral("alibi");
    }
    return QStringLiteral("?");
}

bool TStabilityTracker::Update(double gross, double net, qint64 nowMs)
{
    // The comparison is exact, so a change in the last digit restarts the wait. With a last change
    // at 1000 ms and a threshold of 3000, the reading is not yet stable at 4000 ms but is at 4001.
    if (gross == LastGross && net == LastNet)
        return false;
    LastGross = gross;
    LastNet = net;
    ChangeTime = nowMs;
    return true;
}

TTransmission::TTransmission(TClock *clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock ? clock : TClock::Default())
{
    PollTimer = new TTimer(kPollIntervalMs, m_clock, this);
    connect(PollTimer, &TTimer::timeout, this, &TTransmission::PollTimerTick);
    // Its timeout is not connected here, because the transport base has to decide between retrying
    // and reopening.
    ResponseTimer = new TTimer(kResponseIntervalMs, m_clock, this);
    ClearValues();
    StartTime = m_clock->Now();
    m_startElapsed = m_clock->ElapsedMs();
}

TTransmission::~TTransmission()
{
    // Disconnect is pure virtual at this level, so closing the link is left to the transport
    // base's own destructor.
    PollTimer->Stop();
    ResponseTimer->Stop();
}

void TTransmission::ClearValues()
{
    NetValue = 0;
    GrossValue = 0;
    TareValue = 0;
}

void TTransmission::SetSingleValue(double value)
{
    GrossValue = value;
    NetValue = value;
    TareValue = 0;
}

double TTransmission::GetDecimalFactor() const
{
    switch (Decimals) {
    case 1:
        return 0.1;
    case 2:
        return 0.01;
    case 3:
        return 0.001;
    case 4:
        return 0.0001;
    default:
        return 1;
    }
}

bool TTransmission::IsAlibiOk() const
{
    if (!IsAlibiRequired)
        return true;
    // Raising AlibiRequested makes this false. ChooseRequest then clears the flag but also sets
    // AlibiNbr to 0, so it stays false until an answer stores a positive number.
    return AlibiNbr > 0 && !AlibiRequested;
}

qint64 TTransmission::MillisecondsSinceStart() const
{
    return m_clock->ElapsedMs() - m_startElapsed;
}

int TTransmission::LastPos(const QByteArray &sub, const QByteArray &text)
{
    if (sub.isEmpty())
        return 0;
    // For "kg" in "12kg34kg" the last match has index 6, so the result is 7.
    const qsizetype index = text.lastIndexOf(sub);
    return index < 0 ? 0 : int(index) + 1;
}

std::array<bool, 8> TTransmission::ByteToBits(quint8 value)
{
    std::array<bool, 8> bits{};
    // The lowest bit comes first: 0x05 sets elements 0 and 2.
    for (int i = 0; i < 8; ++i)
        bits[i] = (value >> i) & 1;
    return bits;
}

QByteArray TTransmission::CharsToString(const char *chars, qsizetype count)
{
    return chars && count > 0 ? QByteArray(chars, count) : QByteArray();
}

QByteArray TTransmission::TrimBytes(const QByteArray &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // The cast matters where char is signed: bytes from 0x80 up would be negative and be stripped
    // as if they were blanks.
    while (begin < end && quint8(text[begin]) <= 0x20)
        ++begin;
    while (end > begin && quint8(text[end - 1]) <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

namespace {

// The one reading of an indicator's value text. signAllowed: the text may begin with a sign (blanks before and after
// it). Blanks are the character 0x20 only: a control character is no blank but damage.
bool ParseNumber(const QByteArray &text, bool signAllowed, TTransmission::TNumber kind, double &value)
{
    // One pass from left to right, with i as the shared position of both helpers. The decimal text
    // "- 12,5 " gives -12.5 when a sign is allowed; as a count, "- 125" fails because a blank
    // follows the sign.
    const qsizetype size = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < size && text[i] == ' ')
            ++i;
    };
    auto digitsFrom = [&] {
        const qsizetype from = i;
        while (i < size && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - from;
    };
    skipBlanks();
    bool negative = false;
    if (signAllowed && i < size && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
        // A decimal value may stand apart from its sign; a count follows it at once.
        if (kind == TTransmission::TNumber::Decimal)
            skipBlanks();
    }
    const qsizetype begin = i;
    if (digitsFrom() == 0)
        return false;
    if (i < size && (text[i] == '.' || text[i] == ',')) {
        if (kind == TTransmission::TNumber::Count)
            return false;
        ++i;
        // A point needs digits on both sides: "12." fails here, and ".5" has already failed at the
        // first digit check.
        if (digitsFrom() == 0)
            return false;
    }
    QByteArray number = text.mid(begin, i - begin);
    skipBlanks();
    // "12 5" stops here: it is refused as a whole, not read as 12.
    if (i != size)
        return false;
    number.replace(',', '.');
    bool ok = false;
    const double converted = number.toDouble(&ok); // C locale whatever the workstation's
    // A digit run too long for a double would become infinite and is refused.
    if (!ok || !std::isfinite(converted))
        return false;
    // The first write to value, so earlier failures leave the caller's number untouched. The zero
    // test keeps "-0" from becoming a negative zero.
    value = negative && converted != 0 ? -converted : converted;
    return true;
}

} // namespace

bool TTransmission::ConvertValue(const QByteArray &text, double &value, TNumber kind)
{
    return ParseNumber(text, true, kind, value);
}

bool TTransmission::ConvertSignedValue(const QByteArray &sign, const QByteArray &text, double &value, TNumber kind)
{
    if (sign.size() > 1 || (sign.size() == 1 && sign != "+" && sign != "-" && sign != " "))
        return false;
    double converted = 0;
    // A sign inside the value text fails here, since the sign may stand only in its own position.
    if (!ParseNumber(text, false, kind, converted))
        return false;
    value = sign == "-" && converted != 0 ? -converted : converted;
    return true;
}

QByteArray TTransmission::Field(const QByteArray &frame, int position, int length)
{
    // Without this check mid would shorten a cut that starts before the frame, and would take a
    // length of -1 as the whole rest. From "ABCDE", position 2 and length 3 give "BCD"; position 5
    // and length 3 give "E".
    if (position < 1 || length < 1)
        return {};
    return frame.mid(position - 1, length);
}

void TTransmission::PollTimerTick()
{
    // Makes the tick a single shot: the next one waits until an answer has been completed.
    PollTimer->Stop();
    SendRequest();
}

// OnChange runs the consumer before this returns, so a parser must store the values and status of
// the frame before calling it.
void TTransmission::ReportFrame()
{
    // A consumer that disconnected inside an earlier event of the same batch hears nothing more.
    if (!IsLinkOpen())
        return;
    IsCommunicationOk = true;
    RetryCount = 0;
    emit OnChange();
}

TRequestKind TTransmission::ChooseRequest()
{
    // One call picks one request, so zero and tare raised together go out in successive requests.
    // The flag falls when the request is chosen, not when it is answered; if a zero goes
    // unanswered, the next call picks afresh and may return a read.
    TRequestKind kind = TRequestKind::rkRead;
    if (ZeroRequested && HasCommand(TRequestKind::rkZero)) {
        ZeroRequested = false;
        kind = TRequestKind::rkZero;
    } else if (TareRequested && HasCommand(TRequestKind::rkTare)) {
        TareRequested = false;
        kind = TRequestKind::rkTare;
    } else if (AlibiRequested && HasCommand(TRequestKind::rkAlibi)) {
        AlibiRequested = false;
        AlibiNbr = 0;
        kind = TRequestKind::rkAlibi;
    }
    PendingRequest = kind;
    return kind;
}

bool TTransmission::SendPolledRequest()
{
    if (!IsLinkOpen())
        return false;
    // Leftovers of an earlier or late answer must not be parsed as the start of the new one.
    m_receiveBuffer.clear();
    const QByteArray request = RequestBytes(ChooseRequest());
    if (!WriteToLink(request))
        return false; // WriteToLink reported the lost link
    ResponseTimer->Start();
    return true;
}

void TTransmission::AppendToBuffer(const QByteArray &batch)
{
    // A batch of 5000 bytes keeps its last 4096. With 4000 bytes held, a batch of 200 makes 4200,
    // and the oldest 104 are removed.
    if (batch.size() >= kReceiveBufferCap) {
        m_receiveBuffer = batch.right(kReceiveBufferCap);
        return;
    }
    m_receiveBuffer.append(batch);
    if (m_receiveBuffer.size() > kReceiveBufferCap)
        m_receiveBuffer.remove(0, m_receiveBuffer.size() - kReceiveBufferCap);
}

void TTransmission::TakeAnswer(const QByteArray &batch, bool restartTimeout)
{
    const bool parsed = Parse(batch);
    if (!IsLinkOpen())
        return; // the consumer disconnected inside the event
    if (parsed) {
        ResponseTimer->Stop();
        PollTimer->Start();
    } else if (restartTimeout) {
        ResponseTimer->Restart();
    }
}

void TTransmission::ResetLinkState()
{
    // A zero request raised before the link came up is dropped here; the tare and alibi flags, the
    // last values and IsWeightValid are left as they are.
    RetryCount = 0;
    IsOutOfRange = false;
    IsCommunicationOk = false;
    IsStable = false;
    ZeroRequested = false;
    ValueKind = 1;
}
