#include "kdxCardReader.h"

#include "SerialPortLink.h"
#include "uTimer.h"

TCardReaderTrans::TCardReaderTrans(TClock *clock, QObject *parent)
    : QObject(parent)
    , m_linkFactory([](QObject *owner) -> TSerialLink * { return new TSerialPortLink(owner); })
    , m_timer(new TTimer(DropIncompleteMs, clock, this))
{
    connect(m_timer, &TTimer::timeout, this, &TCardReaderTrans::OnTimer);
}

TCardReaderTrans::~TCardReaderTrans()
{
    m_timer->Stop();
    Close();
}

bool TCardReaderTrans::SetupReader(int readerType, const QString &portName)
{
    if (readerType != 1 && readerType != 2)
        return false;
    m_readerType = readerType;
    TSerialSettings settings;
    settings.PortName = portName;
    settings.BaudRate = readerType == 1 ? TBaudRate::br9600 : TBaudRate::br2400;
    settings.DataBits = TDataBits::dbEight;
    settings.Parity = TParity::prNone;
    settings.ParityCheck = false;
    settings.StopBits = TStopBits::sbOne;
    settings.FlowControl = TFlowControl::fcNone;
    m_settings = settings;
    return true;
}

bool TCardReaderTrans::Open()
{
    if (IsOpen())
        return true;
    if (m_readerType == 0)
        return false;
    if (!m_link) {
        m_link = m_linkFactory(this);
        if (!m_link)
            return false;
        connect(m_link, &TLink::received, this, &TCardReaderTrans::OnReceived);
    }
    return m_link->Open(m_settings) && m_link->IsOpen();
}

bool TCardReaderTrans::IsOpen() const
{
    return m_link && m_link->IsOpen();
}

void TCardReaderTrans::Close()
{
    if (IsOpen())
        m_link->Close();
}

void TCardReaderTrans::OnReceived(const QByteArray &batch)
{
    QByteArray &buffer = m_readerType == 1 ? m_textBuffer : m_byteBuffer;
    buffer.append(batch);
    if (m_readerType == 1 && buffer.size() == Type1FrameLength) {
        // A finished frame takes its drop count with it: the next frame gets its own 1500 ms.
        m_timer->Stop();
        const QByteArray frame = std::exchange(buffer, {});
        if (frame.at(10) == '\r' && frame.at(11) == '\n')
            emit cardRead(QString::fromLatin1(frame.left(10)));
    } else if (m_readerType == 2 && buffer.size() == Type2FrameLength) {
        m_timer->Stop();
        const QByteArray frame = std::exchange(buffer, {});
        emit cardRead(QString::fromLatin1(frame.toHex().toUpper()));
    } else {
        // Keeps a running timer's phase: the count starts at the first incomplete chunk.
        m_timer->SetEnabled(true);
    }
}

void TCardReaderTrans::OnTimer()
{
    m_timer->Stop();
    m_textBuffer.clear();
    m_byteBuffer.clear();
}
