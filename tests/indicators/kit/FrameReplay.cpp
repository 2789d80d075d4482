/*
 * Runs reference frames through new serial drivers and compares a one-line state with the expected
 * text. ReplayAll hands each variant of the reads to Replay, which builds a driver, feeds it and
 * asks for State() once at the end. Construction already connects and moves the clock on by one
 * poll interval, so the bytes fed arrive after the first poll.
 */
#include "FrameReplay.h"

#include "DriverRegistry.h"
#include "InMemoryLinks.h"
#include "TManualClock.h"
#include "Transmission.h"

#include <QRegularExpression>

namespace {
// Bytes that cannot begin a frame of any of the replayed types.
const QByteArray kStray("\r\n\x00#*\n", 6);

// Doubles only the event count: events=3 becomes events=6, while the reading and the written bytes
// stay, so a second pass must end in the same reading and cause no further write. A text without a
// count comes back unchanged.
QString Doubled(const QString &state)
{
    static const QRegularExpression events(QStringLiteral("events=(\\d+)"));
    const QRegularExpressionMatch match = events.match(state);
    if (!match.hasMatch())
        return state;
    QString doubled = state;
    return doubled.replace(match.capturedStart(), match.capturedLength(),
                           QStringLiteral("events=%1").arg(2 * match.captured(1).toInt()));
}
} // namespace

TFrameReplay::TFrameReplay(int typeId)
    : m_clock(std::make_unique<TManualClock>())
{
    const TDriverEntry *entry = TDriverRegistry::Find(typeId, TTransport::Serial);
    Q_ASSERT(entry);
    m_line = std::make_unique<TMemoryDriver>(*entry, m_clock.get());
    // Counting starts before Connect() and is not reset after the first poll, so changes raised by
    // either are part of State().
    QObject::connect(Driver(), &TTransmission::OnChange, [this] { ++m_events; });
    Driver()->Connect();
    m_clock->Advance(TTransmission::kPollIntervalMs);
    m_written = m_line->takeWritten();
}

TFrameReplay::~TFrameReplay()
{
    // Runs while the clock, the line and the event counter still exist, since members are
    // destroyed after this body.
    Driver()->Disconnect();
}

TTransmission *TFrameReplay::Driver() const
{
    return m_line->Driver();
}

void TFrameReplay::Feed(const QByteArray &bytes)
{
    m_line->feed(bytes);
}

QString TFrameReplay::State()
{
    const TTransmission &d = *Driver();
    QString state = QStringLiteral("%1/%2/%3 kind=%4 stable=%5 valid=%6 range=%7 events=%8")
                        .arg(d.GrossValue)
                        .arg(d.NetValue)
                        .arg(d.TareValue)
                        .arg(d.ValueKind)
                        .arg(int(d.IsStable))
                        .arg(int(d.IsWeightValid))
                        .arg(int(d.IsOutOfRange))
                        .arg(m_events);
    // The line hands out its bytes once, so they are gathered in m_written and a second call still
    // shows them all.
    m_written += m_line->takeWritten();
    if (!m_written.isEmpty())
        state += QStringLiteral(" written=") + QString::fromLatin1(m_written.toHex());
    return state;
}

QString TFrameReplay::Replay(int typeId, const QList<QByteArray> &reads)
{
    TFrameReplay replay(typeId);
    for (const QByteArray &read : reads)
        replay.Feed(read);
    return replay.State();
}

bool TFrameReplay::ReplayAll(int typeId, const QList<QByteArray> &reads, const QString &expected, bool variants,
                             bool strays, QString *failure)
{
    auto check = [&](const QString &variant, const QList<QByteArray> &batches, const QString &want) {
        const QString got = Replay(typeId, batches);
        if (got == want)
            return true;
        *failure = QStringLiteral("%1:\n   got      %2\n   expected %3").arg(variant, got, want);
        return false;
    };
    if (!check(QStringLiteral("as given"), reads, expected))
        return false;
    // Without variants the strays flag has no effect.
    if (!variants)
        return true;

    QList<QByteArray> bytes;
    for (const QByteArray &read : reads)
        for (char c : read)
            bytes.append(QByteArray(1, c));
    if (!check(QStringLiteral("byte by byte"), bytes, expected))
        return false;

    for (qsizetype i = 0; i < reads.size(); ++i) {
        // Neither half is empty: a read of 5 bytes is split at 1 to 4, a read of one byte not at
        // all.
        for (qsizetype cut = 1; cut < reads[i].size(); ++cut) {
            QList<QByteArray> split = reads;
            split.replace(i, reads[i].left(cut));
            split.insert(i + 1, reads[i].mid(cut));
            if (!check(QStringLiteral("read %1 split at %2").arg(i).arg(cut), split, expected))
                return false;
        }
    }
    if (!strays)
        return true;

    const QByteArray all = reads.join();
    return check(QStringLiteral("behind stray bytes"), {kStray + all}, expected) &&
           check(QStringLiteral("all in one read, twice"), {all + all}, Doubled(expected));
}
