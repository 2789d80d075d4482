/*
 * Turns operator commands into the bytes a desktop card reader would write. Command() hands a card
 * number to PresentCard(), which has Frame() check and encode it for the reader type and then
 * emits it on output(). In split mode the second half waits in m_rest until the single-shot timer
 * fires.
 */
#include "CardReaderSim.h"

#include "uTimer.h"

#include <QRegularExpression>

TCardReaderSim::TCardReaderSim(int readerType, TClock *clock, QObject *parent)
    : QObject(parent)
    , m_type(readerType)
    , m_splitTimer(new TTimer(50, clock, this))
{
    m_splitTimer->SetSingleShot(true);
    connect(m_splitTimer, &TTimer::timeout, this, [this] {
        // std::exchange empties m_rest before the signal goes out, so a slot that presents another
        // card from output() does not lose the new second half.
        if (!m_rest.isEmpty())
            emit output(std::exchange(m_rest, {}));
    });
}

void TCardReaderSim::SetSplitMs(int ms)
{
    m_splitTimer->SetInterval(ms);
}

QByteArray TCardReaderSim::Frame(int readerType, const QString &cardNumber)
{
    if (readerType == 1) {
        static const QRegularExpression text(QStringLiteral("^[\\x21-\\x7e]{10}$"));
        if (!text.match(cardNumber).hasMatch())
            return {};
        return cardNumber.toLatin1() + "\r\n";
    }
    if (readerType == 2) {
        static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{10}$"));
        if (!hex.match(cardNumber).hasMatch())
            return {};
        return QByteArray::fromHex(cardNumber.toLatin1());
    }
    return {};
}

bool TCardReaderSim::PresentCard(const QString &cardNumber)
{
    const QByteArray frame = Frame(m_type, cardNumber);
    if (frame.isEmpty())
        return false;
    if (!m_split) {
        emit output(frame);
        return true;
    }
    // Type 1 frames have 12 bytes and split 6 and 6; type 2 frames have 5 and split 2 and 3, the
    // odd byte going with the second half.
    const int half = int(frame.size()) / 2;
    m_rest = frame.mid(half);
    emit output(frame.left(half));
    m_splitTimer->Restart();
    return true;
}

QString TCardReaderSim::Help()
{
    return QStringLiteral("Commands: card NUMBER (type 1: 10 characters, type 2: 10 hex digits), split (toggle "
                          "frames in two writes), q");
}

QString TCardReaderSim::Command(const QString &line, bool *quit)
{
    const QStringList words = line.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    const QString verb = words.at(0).toLower();
    if (verb == QLatin1String("card")) {
        // Without an argument value(1) is an empty string, which Frame() rejects, so a bare "card"
        // gets the usage text.
        if (!PresentCard(words.value(1)))
            return m_type == 1 ? QStringLiteral("card takes 10 characters")
                               : QStringLiteral("card takes 10 hex digits");
        return QStringLiteral("card ") + words.value(1);
    }
    if (verb == QLatin1String("split")) {
        m_split = !m_split;
        return m_split ? QStringLiteral("split frames") : QStringLiteral("whole frames");
    }
    if (verb == QLatin1String("q")) {
        if (quit)
            *quit = true;
        return {};
    }
    return Help();
}
