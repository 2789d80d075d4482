#include "kdxTrellLCD.h"

#include "SerialPortLink.h"
#include "TransmissionLink.h"
#include "cItemUser.h"
#include "uClock.h"
#include "uHelpFunctions.h"
#include "uTimer.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr quint8 Stx = 0x10;

// Frames without their checksum byte; WithChecksum() adds it.
QByteArray Frame(std::initializer_list<int> bytes)
{
    QByteArray frame;
    frame.reserve(int(bytes.size()) + 1);
    for (int b : bytes)
        frame.append(char(quint8(b)));
    frame.append('\0');
    return frame;
}

QByteArray PollFrame()
{
    return Frame({0x10, 0x20, 0x02, 0x03, 0x00});
}

// A dashed line written to a start-screen position (0x04 or 0x08) after the product lists.
QByteArray DashLineFrame(int position)
{
    QByteArray frame = Frame({0x10, 0x26, 0x22, position, 0x01});
    frame.chop(1);
    frame.append(20, '-');
    frame.append(char(0xFF));
    frame.append(11, '\0');
    frame.append('\0');
    return frame;
}

QString Number(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace

TTrellLCD::TTrellLCD(TClock *clock, QObject *parent)
    : QObject(parent)
    , CardUser(new TCardUser(this))
    , Product(new TItemLCD(this))
    , m_clock(clock ? clock : TClock::Default())
    , m_sendTimer(new TTimer(SendDelayMs, m_clock, this))
    , m_responseTimer(new TTimer(ResponseTimeoutMs, m_clock, this))
    , m_holdTimer(new TTimer(3000, m_clock, this))
    , m_created(m_clock->ElapsedMs())
{
    for (TTimer *timer : {m_sendTimer, m_responseTimer, m_holdTimer})
        timer->SetSingleShot(true);
    connect(m_sendTimer, &TTimer::timeout, this, &TTrellLCD::OnSendTimer);
    connect(m_responseTimer, &TTimer::timeout, this, &TTrellLCD::OnResponseTimer);
    connect(m_holdTimer, &TTimer::timeout, this, &TTrellLCD::OnHoldTimer);
    m_linkFactory = [](QObject *owner) -> TSerialLink * { return new TSerialPortLink(owner); };
}

TTrellLCD::~TTrellLCD()
{
    m_sendTimer->Stop();
    m_responseTimer->Stop();
    m_holdTimer->Stop();
    Close();
}

bool TTrellLCD::Connect()
{
    if (AutoOpen && !IsConnected() && OpenLink())
        StartDialogue();
    return IsConnected();
}

bool TTrellLCD::IsConnected() const
{
    return m_link && m_link->IsOpen();
}

bool TTrellLCD::OpenLink()
{
    TSerialSettings settings;
    settings.PortName = PortName.trimmed();
    settings.BaudRate = TBaudRate::br115200;
    settings.DataBits = TDataBits::dbEight;
    settings.Parity = TParity::prNone;
    settings.ParityCheck = false;
    settings.StopBits = TStopBits::sbTwo;
    settings.FlowControl = TFlowControl::fcNone;
    m_openError = settings.Refusal();
    if (!m_openError.isEmpty())
        return false;
    if (!m_link) {
        m_link = m_linkFactory(this);
        connect(m_link, &TLink::received, this, &TTrellLCD::OnReceived);
        connect(m_link, &TLink::lineLost, this, &TTrellLCD::OnLineLost);
    }
    m_buffer.clear();
    if (!m_link->Open(settings)) {
        m_openError = m_link->ErrorString();
        return false;
    }
    m_openError.clear();
    return true;
}

void TTrellLCD::StartDialogue()
{
    m_closing = false;
    m_productIndex = 0;
    m_screenIndex = 0;
    m_holdElapsed = false;
    m_state = 2;
    // A reopen that was still pending is done.
    m_responseTimer->Stop();
    m_sendTimer->Restart();
}

void TTrellLCD::RestartDialogue()
{
    m_holdTimer->Stop();
    m_responseTimer->Stop();
    m_skipNextReply = false;
    m_buffer.clear();
    StartDialogue();
}

void TTrellLCD::Close()
{
    m_closing = true;
    m_sendTimer->Stop();
    m_responseTimer->Stop();
    m_holdTimer->Stop();
    m_holdElapsed = false;
    if (IsConnected()) {
        for (int state : {1, 23, 24}) {
            m_state = state;
            WriteFrame(BuildFrame());
            if (m_link)
                m_link->Pause(ClosePauseMs);
        }
        if (m_link)
            m_link->Close();
    }
    m_responding = false;
    // A handler of the closing frames may have armed something.
    m_sendTimer->Stop();
    m_responseTimer->Stop();
    m_holdTimer->Stop();
}

void TTrellLCD::SendState()
{
    if (!IsConnected())
        return;
    m_buffer.clear();
    if (m_holdElapsed) {
        m_holdTimer->Stop();
        m_holdElapsed = false;
        m_state = m_pendingState;
    }
    const int state = m_state;
    const QByteArray frame = BuildFrame();
    if (!WriteFrame(frame))
        return;
    if ((state == 27 || state == 33) && m_state == state)
        emit uploadProgress();
    if (!m_closing)
        m_responseTimer->Restart();
}

bool TTrellLCD::WriteFrame(const QByteArray &frame)
{
    m_lastFrame = frame;
    if (!m_link || !m_link->Write(frame)) {
        // A line that takes nothing is as good as lost: it is closed and handled as silence.
        if (m_link && m_link->IsOpen())
            m_link->Close();
        if (!m_closing)
            OnLineLost();
        return false;
    }
    emit frameSent(frame);
    return true;
}

void TTrellLCD::Hold(int ms, int pendingState)
{
    m_pendingState = pendingState;
    if (!m_holdTimer->Enabled()) {
        m_holdTimer->SetInterval(ms);
        m_holdTimer->Start();
    }
}

QByteArray TTrellLCD::BuildFrame()
{
    const QString blank;
    switch (m_state) {
    case 0:
        return WithChecksum(Frame({0x10, 0xF1, 0x00}));
    case 3:
    case 23:
        return WithChecksum(Frame({0x10, 0x22, 0x01, 0x00}));
    case 4:
        return DisplayFrame(QStringLiteral("    Aby wykonac    "), QStringLiteral("      wazenie      "),
                            QStringLiteral("    zbliz karte    "), QStringLiteral("    do czytnika    "));
    case 5:
        return WithChecksum(Frame({0x10, 0x25, 0x00}));
    case 6:
        Hold(3000, 9);
        return DisplayFrame(QStringLiteral("      Karta OK      "), QStringLiteral("Uzytkownik"), CardUser->Surname(),
                            CardUser->FirstName());
    case 7:
        Hold(5000, 2);
        return DisplayFrame(QStringLiteral("Uzytkownik"), CardUser->Surname(), CardUser->FirstName(),
                            QStringLiteral("jest nieaktywny"));
    case 8:
        Hold(5000, 2);
        return DisplayFrame(blank, QStringLiteral(" Karta nie zostala "), QStringLiteral("     przypisana     "),
                            blank);
    case 10:
        return DisplayFrame(
            blank, QStringLiteral("     Czy chcesz     "),
            m_actionKind == 1 ? QStringLiteral(" wykonac tarowanie? ") : QStringLiteral("  wykonac wazenie?  "), blank);
    case 11:
        return WithChecksum(Frame({0x10, 0x21, 0x01, 0x00}));
    case 12:
        return WithChecksum(Frame({0x10, 0x26, 0x04, 0x00, 0x0F, 0xFF, 0x01}));
    case 13:
        return WithChecksum(Frame({0x10, 0x26, 0x04, 0x00, 0x0F, 0xFF, 0x02}));
    case 14:
        return WithChecksum(Frame({0x10, 0x20, 0x02, 0x02, 0x00}));
    case 15:
        return WithChecksum(Frame({0x10, 0x20, 0x00}));
    case 17:
        Hold(5000, 2);
        return DisplayFrame(QStringLiteral("Produkt"), Product->Name(), QStringLiteral("jest nieaktywny"), blank);
    case 18:
        Hold(5000, 2);
        return DisplayFrame(blank, QStringLiteral("Brak produktu"), QStringLiteral("o wybranym numerze"), blank);
    case 20:
        return DisplayFrame(blank, QStringLiteral("  Trwa oczekiwanie  "), QStringLiteral(" na stabilny pomiar "),
                            blank);
    case 21:
        Hold(5000, 2);
        return ResultDisplay();
    case 22:
        Hold(5000, 2);
        return DisplayFrame(blank, QStringLiteral("  Brak polaczenia  "), QStringLiteral("z miernikiem wagowym"),
                            blank);
    case 24:
        emit uploadFinished();
        return WithChecksum(
            Frame({0x10, 0x26, 0x0C, 0x00, 0x01, 0x00, 0x01, 0x01, 0x40, 0x02, 0x01, 0x80, 0x03, 0x01, 0xC0}));
    case 26:
    case 32:
        return DisplayFrame(blank, QStringLiteral("  Prosze czekac...  "), QStringLiteral(" Trwa aktualizacja "),
                            blank);
    case 27:
        if (m_productIndex < ProductRecords.size())
            return WithChecksum(ProductRecords.at(m_productIndex));
        m_state = 28;
        return WithChecksum(Frame({0x10, 0x26, 0x00}));
    case 28:
        // The end of the lists once more: its answer never came.
        return WithChecksum(Frame({0x10, 0x26, 0x00}));
    case 29:
        return WithChecksum(DashLineFrame(0x04));
    case 30:
        return WithChecksum(DashLineFrame(0x08));
    case 33:
        if (m_screenIndex < ScreenRecords.size())
            return WithChecksum(ScreenRecords.at(m_screenIndex));
        m_state = 34;
        return WithChecksum(PollFrame());
    default:
        // 1, 2, 9, 16, 19, 25, 31 and 34 (the end of the start screen once more).
        return WithChecksum(PollFrame());
    }
}

QByteArray TTrellLCD::ResultDisplay() const
{
    const TWeighingLCD &result = WeighingResult;
    if (result.IdWeighting < 1)
        return DisplayFrame({}, QStringLiteral("  Podczas pomiaru  "), QStringLiteral("   wystapil blad!   "), {});
    if (m_actionKind == 1)
        return DisplayFrame(QStringLiteral("    Tarowanie OK    "), {},
                            QStringLiteral("Tara:   ") + Number(result.ValueTare), {});
    return DisplayFrame(QStringLiteral("     Wazenie OK     "), QStringLiteral("Brutto: ") + Number(result.ValueGross),
                        QStringLiteral("Tara:   ") + Number(result.ValueTare),
                        QStringLiteral("Netto:  ") + Number(result.ValueNet));
}

void TTrellLCD::OnSendTimer()
{
    m_sendTimer->Stop();
    SendState();
}

void TTrellLCD::OnResponseTimer()
{
    m_responseTimer->Stop();
    m_responding = false;
    if (m_closing)
        return;
    if (!IsConnected()) {
        // The line went away while the driver was in use: try it again on every cycle until it comes back (an
        // unplugged terminal, an adapter that turned up again) or the driver is closed.
        if (OpenLink())
            StartDialogue();
        else
            m_responseTimer->Restart();
        return;
    }
    SendState();
}

void TTrellLCD::OnHoldTimer()
{
    m_holdTimer->Stop();
    m_holdElapsed = true;
}

void TTrellLCD::OnLineLost()
{
    // Silence: the response time runs out and the driver tries the port again.
    m_responding = false;
    m_sendTimer->Stop();
    if (!m_closing)
        m_responseTimer->Restart();
}

void TTrellLCD::OnReceived(const QByteArray &batch)
{
    m_responseTimer->Stop();
    m_buffer.append(batch);
    const int length = int(m_buffer.size());
    const bool complete = length > 3 && length == quint8(m_buffer.at(2)) + 4;
    if (!complete) {
        if (length > MaxReceiveBytes)
            m_buffer.clear();
        if (!m_closing)
            m_responseTimer->Restart();
        return;
    }
    const QByteArray reply = m_buffer;
    const bool checksumOk = Checksum(reply, length - 1) == quint8(reply.at(length - 1));
    emit replyReceived(reply, checksumOk);
    if (checksumOk) {
        m_statusBits = quint8(reply.at(1)) & 0x3F;
        HandleReply(reply);
    }
    m_responding = true;
    if (!m_closing)
        m_sendTimer->Restart();
}

void TTrellLCD::Mark()
{
    m_timeMark = m_clock->ElapsedMs() - m_created;
}

qint64 TTrellLCD::SinceMark() const
{
    return m_clock->ElapsedMs() - m_created - m_timeMark;
}

void TTrellLCD::HandleReply(const QByteArray &reply)
{
    if (m_statusBits & 0x02) {
        m_state = 0;
        m_buffer.clear();
        return;
    }
    if (m_skipNextReply) {
        m_skipNextReply = false;
        return;
    }
    const int n = quint8(reply.at(2));
    auto payload = [&reply](int byte) { return quint8(reply.at(byte)); };
    switch (m_state) {
    case 0:
        m_state = 2;
        break;
    case 2:
        m_weighRequested = false;
        m_state = 3;
        break;
    case 3:
        m_state = 4;
        break;
    case 4:
        if (m_statusBits & 0x20)
            m_state = 5;
        break;
    case 5: {
        if (n < 5) {
            // No card number in the answer: back to the card prompt.
            m_state = 4;
            break;
        }
        QString card;
        for (int i = 3; i <= 7; ++i)
            card += QString::fromLatin1(HexByte(payload(i)));
        const int result = CallCardRead(card);
        m_state = result > 0 ? 6 : result == -1 ? 7 : result == -2 ? 22 : 8;
        break;
    }
    case 9: {
        const int choice = CallActionChoice();
        if (choice == 1 || choice == 2) {
            m_actionKind = choice;
            m_state = 10;
        } else {
            m_state = 2;
        }
        break;
    }
    case 10:
        m_state = 11;
        Mark();
        break;
    case 11: {
        const int key = n >= 1 ? payload(3) : -1;
        if (key == 6) {
            if (m_actionKind == 1) {
                m_state = 19;
                Mark();
            } else {
                m_actionKind = 3;
                m_state = 12;
            }
        } else if (key == 24) {
            m_state = 2;
        } else if (SinceMark() > 20000) {
            m_state = 2;
        }
        break;
    }
    case 12:
    case 13:
        m_state = 14;
        break;
    case 14:
        m_state = 15;
        Mark();
        break;
    case 15:
        if (n >= 4) {
            const int number = Unpack(payload(6)) * 100 + Unpack(payload(5));
            const int result = CallProductNumber(number);
            m_state = result > 0 ? 16 : result == -1 ? 17 : 18;
        }
        if (SinceMark() > 30000)
            m_state = 2;
        break;
    case 16:
        if (m_actionKind == 3) {
            m_actionKind = 4;
            m_state = 13;
        } else {
            m_state = 19;
        }
        Mark();
        break;
    case 19:
        m_weighRequested = false;
        m_state = 20;
        Mark();
        break;
    case 20:
        if (SinceMark() > 2000 && !m_weighRequested) {
            m_weighRequested = true;
            if (CallWeighRequest() <= 0 && m_state == 20)
                m_state = 2;
        }
        break;
    case 25:
        m_state = 26;
        break;
    case 26:
        if (!ProductRecords.isEmpty()) {
            m_productIndex = 0;
            m_state = 27;
        }
        break;
    case 27:
        ++m_productIndex;
        break;
    case 28:
        m_state = 29;
        break;
    case 29:
        m_state = 30;
        break;
    case 30:
        m_state = 24;
        break;
    case 31:
        m_state = 32;
        break;
    case 32:
        if (!ScreenRecords.isEmpty()) {
            m_screenIndex = 0;
            m_state = 33;
        }
        break;
    case 33:
        ++m_screenIndex;
        break;
    case 34:
        m_state = 24;
        break;
    default:
        // 1, 6, 7, 8, 17, 18, 21, 22, 23, 24: the display or the closing frame stays.
        break;
    }
    m_buffer.clear();
}

void TTrellLCD::StartProductUpload()
{
    m_holdElapsed = false;
    m_holdTimer->Stop();
    m_skipNextReply = true;
    m_state = 25;
}

void TTrellLCD::StartScreenUpload()
{
    m_holdElapsed = false;
    m_holdTimer->Stop();
    m_skipNextReply = true;
    m_state = 31;
}

void TTrellLCD::SetWeighingResult(const TWeighingLCD &result)
{
    WeighingResult.Assign(result);
    if (m_state == 20)
        m_state = 21;
}

void TTrellLCD::SetOnCardRead(QObject *owner, TCardReadHandler handler)
{
    m_onCardRead = {owner, std::move(handler)};
}

void TTrellLCD::SetOnActionChoice(QObject *owner, TActionChoiceHandler handler)
{
    m_onActionChoice = {owner, std::move(handler)};
}

void TTrellLCD::SetOnProductNumber(QObject *owner, TProductNumberHandler handler)
{
    m_onProductNumber = {owner, std::move(handler)};
}

void TTrellLCD::SetOnWeighRequest(QObject *owner, TWeighRequestHandler handler)
{
    m_onWeighRequest = {owner, std::move(handler)};
}

void TTrellLCD::ClearHandlers(QObject *owner)
{
    if (m_onCardRead.Owner == owner)
        m_onCardRead = {};
    if (m_onActionChoice.Owner == owner)
        m_onActionChoice = {};
    if (m_onProductNumber.Owner == owner)
        m_onProductNumber = {};
    if (m_onWeighRequest.Owner == owner)
        m_onWeighRequest = {};
}

int TTrellLCD::CallCardRead(const QString &card)
{
    return m_onCardRead.IsSet() ? m_onCardRead.Function(card, CardUser) : 0;
}

int TTrellLCD::CallActionChoice()
{
    return m_onActionChoice.IsSet() ? m_onActionChoice.Function(CardUser) : 0;
}

int TTrellLCD::CallProductNumber(int number)
{
    return m_onProductNumber.IsSet() ? m_onProductNumber.Function(number, Product) : 0;
}

int TTrellLCD::CallWeighRequest()
{
    return m_onWeighRequest.IsSet() ? m_onWeighRequest.Function() : 0;
}

quint8 TTrellLCD::Checksum(const QByteArray &bytes, int count)
{
    quint8 sum = 0;
    for (int i = 0; i < count && i < bytes.size(); ++i)
        sum = quint8(sum + quint8(bytes.at(i)));
    return sum;
}

QByteArray TTrellLCD::WithChecksum(QByteArray frame)
{
    if (!frame.isEmpty())
        frame[frame.size() - 1] = char(Checksum(frame, int(frame.size()) - 1));
    return frame;
}

QByteArray TTrellLCD::HexByte(quint8 value)
{
    static const char digits[] = "0123456789ABCDEF";
    QByteArray hex(2, '0');
    hex[0] = digits[value >> 4];
    hex[1] = digits[value & 0x0F];
    return hex;
}

int TTrellLCD::Unpack(quint8 value)
{
    return (value >> 4) * 10 + (value & 0x0F);
}

quint8 TTrellLCD::Pack(int value)
{
    return quint8(((value / 10) << 4) | (value % 10));
}

QByteArray TTrellLCD::EncodeText(const QString &text, int width)
{
    QByteArray bytes;
    bytes.reserve(width);
    QStringEncoder encoder("windows-1250");
    QStringDecoder decoder("windows-1250");
    for (qsizetype i = 0; i < text.size() && bytes.size() < width; ++i) {
        // One code point at a time; one that does not come back unchanged has no place in the code page.
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString piece = text.mid(i, len);
        i += len - 1;
        const QByteArray encoded = encoder.isValid() ? QByteArray(encoder(piece)) : QByteArray();
        if (encoded.size() == 1 && QString(decoder(encoded)) == piece)
            bytes.append(encoded);
        else
            bytes.append('?');
    }
    bytes.append(width - bytes.size(), ' ');
    return bytes;
}

QByteArray TTrellLCD::DisplayFrame(const QString &line1, const QString &line2, const QString &line3,
                                   const QString &line4)
{
    QByteArray frame(93, ' ');
    const quint8 head[] = {Stx, 0x29, 0x59, 0x00};
    for (int i = 0; i < 4; ++i)
        frame[i] = char(head[i]);
    const QString lines[] = {line1, line2, line3, line4};
    const quint8 positions[] = {0x00, 0x40, 0x80, 0xC0};
    for (int i = 0; i < 4; ++i) {
        const int start = 4 + i * 22;
        if (i > 0)
            frame[start - 1] = char(positions[i]);
        frame.replace(start, 20, EncodeText(THelpFunctions::StripPolishDiacritics(lines[i]), 20));
        frame[start + 20] = char(0xFF);
    }
    frame[91] = char(0xFF);
    return WithChecksum(frame);
}
