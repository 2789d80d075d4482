/*
 * Plays the terminal's side of a framed serial protocol. Feed() collects bytes until a frame with
 * a good checksum is complete, Handle() acts on it and picks the answer, Reply() wraps that answer
 * with the status byte, and Queue() and OnReplyTimer() send it later through output(). Operator
 * commands only change the state that the next frames are answered from, so nothing is sent
 * without a frame to answer. OpenPty() is optional wiring: Feed() and output() work without it.
 */
#include "TerminalSim.h"

#include "PtyPair.h"
#include "uClock.h"
#include "uTimer.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// Adds the first count bytes modulo 256. Callers leave the checksum byte itself out of count.
quint8 Sum(const QByteArray &bytes, qsizetype count)
{
    quint8 sum = 0;
    for (qsizetype i = 0; i < count; ++i)
        sum = quint8(sum + quint8(bytes.at(i)));
    return sum;
}

QString Decode(const QByteArray &bytes)
{
    // Whether Qt knows this code page by name depends on how it was built. The Latin-1 fallback
    // keeps ASCII text readable, though some accented letters differ.
    QStringDecoder decoder("windows-1250");
    return decoder.isValid() ? QString(decoder(bytes)) : QString::fromLatin1(bytes);
}

// Each half of the byte holds one decimal digit: 0x42 gives 4 * 10 + 2 = 42.
int Unpack(quint8 value)
{
    return (value >> 4) * 10 + (value & 0x0F);
}

// The reverse of Unpack() for values 0 to 99, so 42 gives 0x42; callers reduce larger numbers
// first.
quint8 Pack(int value)
{
    return quint8(((value / 10) << 4) | (value % 10));
}

} // namespace

TTerminalSim::TTerminalSim(TClock *clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock ? clock : TClock::Default())
    , m_replyTimer(new TTimer(5, m_clock, this))
    , m_lines(4, QString())
{
    m_replyTimer->SetSingleShot(true);
    connect(m_replyTimer, &TTimer::timeout, this, &TTerminalSim::OnReplyTimer);
}

TTerminalSim::~TTerminalSim() = default;

// On failure the message is written through error, which must not be null, and m_pty stays as it
// was.
bool TTerminalSim::OpenPty(const QString &linkPath, QString *error)
{
    auto *pty = new PtyPair(this);
    if (!pty->isOpen() || (!linkPath.isEmpty() && !pty->linkSlave(linkPath))) {
        *error = pty->errorString();
        delete pty;
        return false;
    }
    m_pty = pty;
    connect(m_pty, &PtyPair::received, this, [this](const QByteArray &bytes) {
        m_pty->takeReceived();
        Feed(bytes);
    });
    connect(this, &TTerminalSim::output, m_pty, [this](const QByteArray &bytes) { m_pty->write(bytes); });
    return true;
}

QString TTerminalSim::SlavePath() const
{
    return m_pty ? m_pty->slavePath() : QString();
}

void TTerminalSim::PutCard(const QByteArray &cardBytes)
{
    m_card = cardBytes.left(5);
}

// Input may arrive in pieces of any size. An incomplete frame stays in m_buffer for the next call,
// and one call can handle several frames.
void TTerminalSim::Feed(const QByteArray &bytes)
{
    m_buffer.append(bytes);
    for (;;) {
        const qsizetype start = m_buffer.indexOf(char(0x10));
        if (start < 0) {
            m_buffer.clear();
            return;
        }
        m_buffer.remove(0, start);
        if (m_buffer.size() < 4)
            return;
        // N counts the payload only; the other 4 bytes are start, command, N and checksum. N 0x59
        // therefore makes a frame of 93 bytes.
        const qsizetype length = quint8(m_buffer.at(2)) + 4;
        if (m_buffer.size() < length)
            return;
        const QByteArray frame = m_buffer.left(length);
        // Only the false start byte is dropped, because a real frame may begin inside the bytes it
        // seemed to cover.
        if (Sum(frame, length - 1) != quint8(frame.at(length - 1))) {
            // Not a frame after all: look for the next start byte.
            m_buffer.remove(0, 1);
            continue;
        }
        // The frame leaves the buffer before Handle() emits signals, so a slot that calls Feed()
        // again does not meet it twice.
        m_buffer.remove(0, length);
        Handle(frame);
    }
}

// Unknown commands are recorded and acknowledged too: answer stays empty unless a case fills it.
void TTerminalSim::Handle(const QByteArray &frame)
{
    const quint8 command = quint8(frame.at(1));
    const int n = quint8(frame.at(2));
    const QByteArray payload = frame.mid(3, n);
    m_commands.append(char(command));
    QByteArray answer;
    switch (command) {
    case 0x25:
        answer = m_card;
        break;
    case 0x21:
        if (m_key != 0) {
            answer.append(char(quint8(m_key)));
            m_key = 0;
        }
        break;
    case 0x20:
        // A keyed number is handed out once. -1 marks none, since 0 is a valid number. 1234 goes
        // out as 00 00 34 12, the low two digits first.
        if (n == 0 && m_number >= 0) {
            answer = QByteArray(4, '\0');
            answer[2] = char(Pack(m_number % 100));
            answer[3] = char(Pack(m_number / 100 % 100));
            m_number = -1;
        }
        break;
    case 0x29:
        // The payload of 89 bytes is one leading byte and four fields of 22. Each line is the
        // first 20 bytes of its field, at frame offsets 4, 26, 48 and 70.
        if (n == 0x59) {
            QStringList lines;
            for (int i = 0; i < 4; ++i)
                lines << Decode(frame.mid(4 + i * 22, 20)).trimmed();
            // A repeated frame with the same text emits nothing.
            if (lines != m_lines) {
                m_lines = lines;
                emit displayChanged(m_lines);
            }
        }
        break;
    case 0x26:
        // A payload of 34 bytes makes a 38-byte frame, the size DescribeUpload() reads as a
        // product or screen record.
        if (n == 0x22) {
            m_uploads << frame;
            emit uploadReceived(frame);
        }
        break;
    case 0x27:
        m_uploads << frame;
        emit uploadReceived(frame);
        break;
    default:
        break;
    }
    Queue(Reply(command, answer));
}

// The status is taken when the reply is built, not when it is sent. With a card and a pending
// reset it is 0x22; an empty reply with neither is 10 00 00 10.
QByteArray TTerminalSim::Reply(quint8, const QByteArray &payload)
{
    quint8 status = 0;
    if (!m_card.isEmpty())
        status |= 0x20;
    if (m_resetPending) {
        status |= 0x02;
        m_resetPending = false;
    }
    QByteArray reply;
    reply.append(char(0x10));
    reply.append(char(status));
    reply.append(char(quint8(payload.size())));
    reply.append(payload);
    reply.append(char(Sum(reply, reply.size())));
    return reply;
}

void TTerminalSim::Queue(const QByteArray &bytes)
{
    // Returning before the garble test keeps a requested garble waiting until a reply is really
    // queued.
    if (m_silent)
        return;
    QByteArray reply = bytes;
    if (m_garbleNext) {
        m_garbleNext = false;
        // XOR with a nonzero value changes the checksum whatever it was: 0x10 becomes 0x4A.
        reply[reply.size() - 1] = char(quint8(reply.back()) ^ 0x5A);
    }
    if (m_split && reply.size() > 1) {
        m_queue << reply.left(reply.size() / 2) << reply.mid(reply.size() / 2);
    } else {
        m_queue << reply;
    }
    // A running timer is left alone, so a new frame does not postpone replies already waiting;
    // OnReplyTimer() reaches the new one in turn.
    if (!m_replyTimer->Enabled()) {
        m_replyTimer->SetInterval(m_replyDelayMs);
        m_replyTimer->Start();
    }
}

// Sends one piece per tick. In split mode the split pause also separates one reply from the next:
// two replies queued together go out in four pieces, due at 5, 55, 105 and 155 ms with the default
// times.
void TTerminalSim::OnReplyTimer()
{
    m_replyTimer->Stop();
    if (m_queue.isEmpty())
        return;
    const QByteArray piece = m_queue.takeFirst();
    // Silence may have been switched on after the piece was queued; the piece is then dropped.
    if (!m_silent)
        emit output(piece);
    if (!m_queue.isEmpty()) {
        m_replyTimer->SetInterval(m_split ? m_splitMs : m_replyDelayMs);
        m_replyTimer->Start();
    }
}

QString TTerminalSim::Help()
{
    return QStringLiteral("Commands: card HEX10 (a card on the reader, 10 hex digits), remove (take the card away), "
                          "yes, no, num N (key in a number 0..9999), reset (status bit 1 once), silent (toggle "
                          "answering), garble (the next reply with a wrong checksum), split (toggle replies in two "
                          "writes), show, q");
}

QString TTerminalSim::StateText() const
{
    QStringList text;
    for (int i = 0; i < 4; ++i)
        text << QStringLiteral("|%1|").arg(m_lines.value(i), -20);
    text << QStringLiteral("card %1%2%3")
                .arg(m_card.isEmpty() ? QStringLiteral("none") : QString::fromLatin1(m_card.toHex().toUpper()),
                     m_silent ? QStringLiteral(", silent") : QString(),
                     m_split ? QStringLiteral(", split") : QString());
    return text.join(QLatin1Char('\n'));
}

QString TTerminalSim::Command(const QString &line, bool *quit)
{
    const QStringList words = line.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    const QString verb = words.at(0).toLower();
    const QString arg = words.value(1);
    if (verb == QLatin1String("card")) {
        static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{10}$"));
        if (!hex.match(arg).hasMatch())
            return QStringLiteral("card takes 10 hex digits");
        PutCard(QByteArray::fromHex(arg.toLatin1()));
        return QStringLiteral("card ") + arg.toUpper();
    }
    if (verb == QLatin1String("remove")) {
        RemoveCard();
        return QStringLiteral("card removed");
    }
    if (verb == QLatin1String("yes") || verb == QLatin1String("no")) {
        PressKey(verb == QLatin1String("yes") ? 6 : 24);
        return QStringLiteral("key ") + verb;
    }
    if (verb == QLatin1String("num")) {
        bool ok = false;
        const int number = arg.toInt(&ok);
        // The reply has room for four packed digits, hence the limit of 9999. A missing argument
        // fails the conversion and gets the same message.
        if (!ok || number < 0 || number > 9999)
            return QStringLiteral("num takes 0 to 9999");
        KeyNumber(number);
        return QStringLiteral("number %1").arg(number);
    }
    if (verb == QLatin1String("reset")) {
        Reset();
        return QStringLiteral("reset");
    }
    if (verb == QLatin1String("silent")) {
        SetSilent(!m_silent);
        return m_silent ? QStringLiteral("silent") : QStringLiteral("answering");
    }
    if (verb == QLatin1String("garble")) {
        GarbleNextReply();
        return QStringLiteral("next reply garbled");
    }
    if (verb == QLatin1String("split")) {
        SetSplit(!m_split);
        return m_split ? QStringLiteral("split replies") : QStringLiteral("whole replies");
    }
    if (verb == QLatin1String("show"))
        return StateText();
    if (verb == QLatin1String("q")) {
        if (quit)
            *quit = true;
        return {};
    }
    return Help();
}

// Takes the whole frame as Handle() stored it, so the payload starts at offset 3 and the last byte
// is the checksum.
QString TTerminalSim::DescribeUpload(const QByteArray &record)
{
    if (record.size() == 8 && quint8(record.at(1)) == 0x27)
        return QStringLiteral("backlight %1 s").arg(quint8(record.at(6)));
    if (record.size() != 38)
        return QStringLiteral("record of %1 bytes").arg(record.size());
    const int b3 = quint8(record.at(3));
    const int b4 = quint8(record.at(4));
    // The order of the tests matters: product and end records are recognised by their 0xFF bytes,
    // and what is left counts as a screen line. In a product, bytes 4 and 3 holding 12 and 34 give
    // entry 1234, while bytes 34 and 33 are packed, so 0x12 and 0x34 give number 1234.
    if (quint8(record.at(19)) == 0xFF && quint8(record.at(5)) != 0xFF)
        return QStringLiteral("product %1: %2 number %3 mask %4")
            .arg(b4 * 100 + b3)
            .arg(Decode(record.mid(5, 14)).trimmed())
            .arg(Unpack(quint8(record.at(34))) * 100 + Unpack(quint8(record.at(33))))
            .arg(quint8(record.at(35)));
    if (quint8(record.at(5)) == 0xFF)
        return QStringLiteral("end of products: %1 entries").arg(b4 * 100 + b3);
    return QStringLiteral("screen line %1 (%2): %3").arg(b3).arg(b4).arg(Decode(record.mid(5, 20)));
}
