#pragma once

#include "cItemLCD.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class TCardUser;
class TClock;
class TSerialLink;
class TTimer;

// The driver of the LCD/card terminal: four lines of 20 characters, a keypad and a card reader on one serial line.
// The program speaks first; the terminal answers every frame. A frame is 0x10, a command (status bits in a reply),
// the payload length N, N payload bytes and an 8-bit sum of everything before it.
//
// The cycle: a frame goes out, the reply is collected (each piece restarts a 600 ms response timer), 250 ms after a
// complete reply the frame of the then current state goes out. Without a complete reply in time the same frame is
// sent again, for ever, with Responding false; a line that went away is reopened on the same cycle until it is back
// or the driver is closed. The state machine (0..34) greets a driver, reads the card, asks the
// station, takes a yes or no and up to two keyed numbers, asks the station to weigh and shows the result; it also
// uploads the product lists and the start screen.
//
// The station answers four questions through callbacks installed with an owner object; a callback whose owner is
// gone, or none, answers 0. The two upload events are signals.
class TTrellLCD : public QObject
{
    Q_OBJECT
public:
    using TLinkFactory = std::function<TSerialLink *(QObject *parent)>;
    using TCardReadHandler = std::function<int(const QString &cardNumber, TCardUser *user)>;
    using TActionChoiceHandler = std::function<int(TCardUser *user)>;
    using TProductNumberHandler = std::function<int(int number, TItemLCD *product)>;
    using TWeighRequestHandler = std::function<int()>;

    static constexpr int SendDelayMs = 250;
    static constexpr int ResponseTimeoutMs = 600;
    static constexpr int ClosePauseMs = 150;
    // A buffer that grows beyond this without completing a frame is thrown away.
    static constexpr int MaxReceiveBytes = 260;

    explicit TTrellLCD(TClock *clock = nullptr, QObject *parent = nullptr);
    ~TTrellLCD() override;

    // The line the driver opens; by default a serial port. Set before the first Connect().
    void SetLinkFactory(TLinkFactory factory) { m_linkFactory = std::move(factory); }
    TSerialLink *Link() const { return m_link; }

    // With AutoOpen set and the port closed: one attempt to open PortName (115200 8N2, no flow control); the
    // dialogue then starts at state 2 and its first frame goes out 250 ms later. Returns whether the port is open.
    bool Connect();
    bool IsConnected() const;
    // Why the last open failed; empty after a success.
    QString OpenError() const { return m_openError; }
    // Sends the closing frames (states 1, 23, 24, each followed by a 150 ms pause) and closes the port; no timer
    // runs afterwards.
    void Close();
    // Sends the frame of the current state and arms the response timer.
    void SendState();

    void StartProductUpload();
    void StartScreenUpload();
    // Copies the result; in state 20 moves on to the result display.
    void SetWeighingResult(const TWeighingLCD &result);
    // Back to the idle poll: the next frame goes out 250 ms from now.
    void RestartDialogue();

    void SetOnCardRead(QObject *owner, TCardReadHandler handler);
    void SetOnActionChoice(QObject *owner, TActionChoiceHandler handler);
    void SetOnProductNumber(QObject *owner, TProductNumberHandler handler);
    void SetOnWeighRequest(QObject *owner, TWeighRequestHandler handler);
    // Removes every callback this owner installed.
    void ClearHandlers(QObject *owner);

    bool AutoOpen = false;
    QString PortName;
    TCardUser *CardUser;
    TItemLCD *Product;
    TWeighingLCD WeighingResult;
    QList<QByteArray> ScreenRecords;
    QList<QByteArray> ProductRecords;

    int State() const { return m_state; }
    // Sets the state without sending anything (tests and the stations' restart).
    void SetState(int state) { m_state = state; }
    bool Responding() const { return m_responding; }
    // Bits 0..5 of byte 1 of the last good reply.
    quint8 StatusBits() const { return m_statusBits; }
    // 1 first pass, 2 second pass, 3 and 4 while the first and second number are keyed in.
    int ActionKind() const { return m_actionKind; }
    bool WeighRequested() const { return m_weighRequested; }
    const QByteArray &LastFrame() const { return m_lastFrame; }
    TTimer *SendTimer() const { return m_sendTimer; }
    TTimer *ResponseTimer() const { return m_responseTimer; }
    TTimer *HoldTimer() const { return m_holdTimer; }

    // Frame helpers.
    static quint8 Checksum(const QByteArray &bytes, int count);
    // The frame with its last byte set to the checksum of the others.
    static QByteArray WithChecksum(QByteArray frame);
    static QByteArray HexByte(quint8 value);
    // Two decimal digits per byte: 0x23 reads 23; a number 0..99 packs the same way.
    static int Unpack(quint8 value);
    static quint8 Pack(int value);
    // The text in the terminal's single-byte code page (Windows-1250), unmapped characters as "?", cut to width
    // bytes and padded with blanks.
    static QByteArray EncodeText(const QString &text, int width);
    // The 93-byte display frame of four lines (Polish letters replaced by plain ones), checksum included.
    static QByteArray DisplayFrame(const QString &line1, const QString &line2, const QString &line3,
                                   const QString &line4);

signals:
    // After each upload record went out.
    void uploadProgress();
    // Each time the frame that shows the stored start screen is sent.
    void uploadFinished();
    // Every frame written and every complete reply received (for the probe and for tracing).
    void frameSent(const QByteArray &frame);
    void replyReceived(const QByteArray &reply, bool checksumOk);

private:
    template <class F> struct THandler
    {
        QPointer<QObject> Owner;
        F Function;
        bool IsSet() const { return Owner && Function; }
    };

    bool OpenLink();
    void StartDialogue();
    void OnReceived(const QByteArray &batch);
    void OnLineLost();
    void OnSendTimer();
    void OnResponseTimer();
    void OnHoldTimer();
    QByteArray BuildFrame();
    void Hold(int ms, int pendingState);
    bool WriteFrame(const QByteArray &frame);
    void HandleReply(const QByteArray &reply);
    void Mark();
    qint64 SinceMark() const;
    QByteArray ResultDisplay() const;
    int CallCardRead(const QString &card);
    int CallActionChoice();
    int CallProductNumber(int number);
    int CallWeighRequest();

    TClock *m_clock;
    TLinkFactory m_linkFactory;
    TSerialLink *m_link = nullptr;
    TTimer *m_sendTimer;
    TTimer *m_responseTimer;
    TTimer *m_holdTimer;
    QString m_openError;
    bool m_weighRequested = false;
    int m_actionKind = 0;
    bool m_closing = false;
    QByteArray m_buffer;
    bool m_responding = false;
    bool m_skipNextReply = false;
    QByteArray m_lastFrame;
    bool m_holdElapsed = false;
    int m_productIndex = 0;
    int m_screenIndex = 0;
    int m_state = 0;
    int m_pendingState = 0;
    quint8 m_statusBits = 0;
    qint64 m_timeMark = 0;
    qint64 m_created = 0;
    THandler<TCardReadHandler> m_onCardRead;
    THandler<TActionChoiceHandler> m_onActionChoice;
    THandler<TProductNumberHandler> m_onProductNumber;
    THandler<TWeighRequestHandler> m_onWeighRequest;
};
