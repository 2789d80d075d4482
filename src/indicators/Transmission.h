#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <array>

class TClock;
class TTimer;

// The request whose answer a driver's parser expects.
enum class TRequestKind : quint8
{
    rkRead = 1,
    rkZero = 2,
    rkTare = 4,
    rkAlibi = 8,
};

// The request's name for the tools and their logs: "read", "zero", "tare" or "alibi".
QString RequestKindName(TRequestKind kind);

// Software stability: a reading is stable once gross and net have stayed the same for longer than a threshold.
struct TStabilityTracker
{
    double LastNet = 0;
    double LastGross = 0;
    // Driver clock milliseconds (MillisecondsSinceStart) of the last change.
    qint64 ChangeTime = 0;

    void Reset() { *this = TStabilityTracker(); }
    // Takes gross and net with the time when either differs from the last ones; true when it did.
    bool Update(double gross, double net, qint64 nowMs);
    bool IsStableAt(qint64 nowMs, qint64 thresholdMs) const { return nowMs - ChangeTime > thresholdMs; }
};

// The indicator driver: the last reading, its status, the consumer's zero, tare and alibi requests, the poll and
// response timers and the change event. A driver derives from one of the transport bases (TSerialTransmission,
// TTcpIpTransmission), picks its shape there and supplies its protocol: the request texts, the parser and what to
// forget after a lost answer.
//
// Consumers bind OnChange, call Connect, raise ZeroRequested, TareRequested or AlibiRequested and read the fields
// inside OnChange; they write no other field. OnChange is emitted synchronously; a consumer must not delete the
// driver inside it.
class TTransmission : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPollIntervalMs = 300;
    static constexpr int kResponseIntervalMs = 1500;
    static constexpr int kMaxRetries = 3;
    // No receive buffer grows beyond this; older bytes make way for newer ones.
    static constexpr int kReceiveBufferCap = 4096;
    static constexpr qint64 kStableAfterMs = 3000;

    // clock: the clock of both timers and of MillisecondsSinceStart; nullptr takes the default clock.
    explicit TTransmission(TClock *clock = nullptr, QObject *parent = nullptr);
    ~TTransmission() override;

    // Decimal places of the scale, 0 to 4.
    int Decimals = 0;
    QDateTime StartTime;
    TTimer *ResponseTimer;
    int RetryCount = 0;
    TTimer *PollTimer;
    double NetValue = 0;
    double GrossValue = 0;
    double TareValue = 0;
    bool IsOutOfRange = false;
    bool IsCommunicationOk = false;
    bool IsStable = false;
    bool ZeroRequested = false;
    bool TareRequested = false;
    bool AlibiRequested = false;
    // What the last value shows: 1 net, 2 gross, 3 tare; 0 until the driver sets it.
    int ValueKind = 0;
    bool IsWeightValid = false;
    bool IsPrintMode = false;
    // Alibi number of the last alibi answer; 0 = none.
    int AlibiNbr = 0;
    bool IsAlibiRequired = false;
    int Address = 0;
    TRequestKind PendingRequest = TRequestKind::rkRead;
    // Why the link last failed (a refused setting, a port that did not open, a lost line); empty after a good open.
    QString LastError;

    // Sends the next request or, for a driver that does not poll, prepares for the next frame.
    virtual bool SendRequest() = 0;
    // Opens the port or starts connecting; true when open (TCP: or under way).
    virtual bool Connect() = 0;
    // Stops both timers, clears IsCommunicationOk and closes the link; nothing is reported afterwards.
    virtual void Disconnect() = 0;

    void ClearValues();
    // A reading of one value, as an indicator that sends a single weight gives it: gross and net the value, tare 0.
    void SetSingleValue(double value);
    // 0.1 to 0.0001 for 1 to 4 decimals; 1 for anything else.
    double GetDecimalFactor() const;
    bool IsAlibiOk() const;
    // The indicator's tare as the difference of its gross and net.
    double GetTare() const { return GrossValue - NetValue; }
    // Milliseconds since construction on the monotonic clock.
    qint64 MillisecondsSinceStart() const;
    TClock *Clock() const { return m_clock; }

    const QByteArray &ReceiveBuffer() const { return m_receiveBuffer; }

    // 1-based position of the last occurrence of sub in text; 0 when absent.
    static int LastPos(const QByteArray &sub, const QByteArray &text);
    // Element i is bit i of the byte.
    static std::array<bool, 8> ByteToBits(quint8 value);
    static QByteArray CharsToString(const char *chars, qsizetype count);

    // Strips bytes up to 0x20 (blanks and control characters) from both ends.
    static QByteArray TrimBytes(const QByteArray &text);

    // What a value text holds: a decimal value has blanks around it and at most one decimal point ("." or ","); a
    // count (a weight in units of the last digit, scaled by the driver) has blanks around it too, but is digits only,
    // with its sign, where the protocol puts one, right before them.
    enum class TNumber
    {
        Decimal,
        Count,
    };
    // Converts an indicator's value text that carries its own sign. The text holds one number: blanks, then at most
    // one sign ("+" or "-") with blanks after it (a decimal value only), then digits, with a decimal point between
    // digits where the number may have one, then blanks. Anything else (a second sign, a blank or any other character
    // among the digits, a point without a digit before and after it, control characters) fails: the text was damaged on
    // the line. The point is "." or "," whatever the workstation's locale. A failed conversion leaves value alone.
    static bool ConvertValue(const QByteArray &text, double &value, TNumber kind = TNumber::Decimal);
    // Converts a value whose sign stands in a position of its own: the sign is "+", "-" or a blank (an empty text
    // counts as a blank); the value text holds the number as above without a sign. Anything else at the sign
    // position fails.
    static bool ConvertSignedValue(const QByteArray &sign, const QByteArray &text, double &value,
                                   TNumber kind = TNumber::Decimal);
    // 1-based cut of a frame; shorter when the frame ends earlier.
    static QByteArray Field(const QByteArray &frame, int position, int length = 1);

signals:
    void OnChange();

protected:
    // The poll timer's tick: stops the poll timer and sends the next request.
    void PollTimerTick();

    // The link is open (TCP: connected).
    virtual bool IsLinkOpen() const = 0;
    virtual bool WriteToLink(const QByteArray &bytes) = 0;
    // A link that failed or went away: closed, reported with IsCommunicationOk and IsWeightValid false, and
    // reopened at the response interval until the consumer disconnects.
    virtual void ReportLinkLost(const QString &reason) = 0;

    // The protocol of a driver.
    // Whether the driver has a command for the kind; a kind without one is skipped and its flag stays raised.
    virtual bool HasCommand(TRequestKind kind) const { return kind == TRequestKind::rkRead; }
    // The bytes of a request; may move the driver's read state.
    virtual QByteArray RequestBytes(TRequestKind) { return {}; }
    // Takes a new batch; true when it completed at least one frame (or an expected answer). A parser calls
    // ReportFrame() once for every frame it consumed.
    virtual bool Parse(const QByteArray &batch) = 0;
    // Forgets what a lost answer makes stale (the stability tracker); runs on every response timeout.
    virtual void ResetAfterTimeout() {}

    // Marks the link alive and raises OnChange for a consumed frame.
    void ReportFrame();
    // A batch on a link that waits for answers: parses it, then polls again after a completed answer or keeps
    // waiting for the rest of it. restartTimeout: whether bytes that complete nothing start the response interval
    // afresh (an answer arriving slowly); a line that sends on its own passes false, so noise cannot hold off the
    // timeout.
    void TakeAnswer(const QByteArray &batch, bool restartTimeout = true);
    // The state of a link that has just opened or connected: no retries, no status, nothing asked yet.
    void ResetLinkState();

    // The request by priority zero, tare, alibi, read: clears the chosen flag and sets PendingRequest.
    TRequestKind ChooseRequest();
    // The polled SendRequest: empties the buffer, writes the next request and starts the response timer.
    bool SendPolledRequest();

    // Appends a batch, keeping the buffer within kReceiveBufferCap.
    void AppendToBuffer(const QByteArray &batch);
    QByteArray &Buffer() { return m_receiveBuffer; }

private:
    TClock *m_clock;
    qint64 m_startElapsed;
    QByteArray m_receiveBuffer;
};
