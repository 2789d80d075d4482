#pragma once

#include "TransmissionLink.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class TClock;
class TTimer;

// A desktop card reader on a serial line: it sends the number of a card held to it as one frame.
// - Type 1: 9600 8N1, exactly 12 bytes: ten characters, CR, LF; the number is the ten characters.
// - Type 2: 2400 8N1, exactly five bytes of any value; the number is their ten upper-case hexadecimal digits.
// A frame that stays incomplete is dropped 1500 ms after its own first chunk; a buffer that grows past the frame length
// never completes and goes the same way. Bad frames are dropped silently; port errors are swallowed and show only in
// Open()'s result.
class TCardReaderTrans : public QObject
{
    Q_OBJECT
public:
    using TLinkFactory = std::function<TSerialLink *(QObject *parent)>;

    static constexpr int DropIncompleteMs = 1500;
    static constexpr int Type1FrameLength = 12;
    static constexpr int Type2FrameLength = 5;

    explicit TCardReaderTrans(TClock *clock = nullptr, QObject *parent = nullptr);
    ~TCardReaderTrans() override;

    // The line the reader opens; by default a serial port. Set before the first Open().
    void SetLinkFactory(TLinkFactory factory) { m_linkFactory = std::move(factory); }
    TSerialLink *Link() const { return m_link; }

    // Type 1 or 2: takes the line settings of the type and the port name, returns true. Any other type changes
    // nothing and returns false. Comes before Open().
    bool SetupReader(int readerType, const QString &portName);
    // True at once when the port is open; otherwise one attempt to open it.
    bool Open();
    bool IsOpen() const;
    void Close();

    int ReaderType() const { return m_readerType; }
    const TSerialSettings &Settings() const { return m_settings; }
    // What the current frame holds so far.
    const QByteArray &TextBuffer() const { return m_textBuffer; }
    const QByteArray &ByteBuffer() const { return m_byteBuffer; }
    TTimer *Timer() const { return m_timer; }

signals:
    // Once per complete frame.
    void cardRead(const QString &cardNumber);

private:
    void OnReceived(const QByteArray &batch);
    void OnTimer();

    TLinkFactory m_linkFactory;
    TSerialLink *m_link = nullptr;
    TTimer *m_timer;
    TSerialSettings m_settings;
    int m_readerType = 0;
    QByteArray m_textBuffer;
    QByteArray m_byteBuffer;
};
