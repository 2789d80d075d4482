/*
 * Replays indicator bytes on freshly made drivers and compares how each ends, so that one table of
 * frames checks many ways of cutting the same bytes. A maker builds a rig past its first poll,
 * Replay feeds it the reads and collects events, last reading and written bytes, and CheckReplays
 * repeats that per variant. Rigs are not reused, because recorded events, polled bytes and driver
 * state would carry over into the next replay.
 */
#include "DriverRig.h"

#include <QTest>

namespace {

bool Same(const TReplayOutcome &got, const TReplayOutcome &want, const QString &how)
{
    if (got == want)
        return true;
    // The lists are logged apart because Text() holds only the number of events, so outcomes that
    // differ inside an event would print alike.
    qWarning().noquote() << how << "\n  events" << got.events << "\n  wanted" << want.events << "\n  got   "
                         << got.Text() << "\n  wanted" << want.Text();
    return false;
}

} // namespace

QString ReadingText(const TTransmission &d)
{
    // Doubles take Qt's default of six significant digits, so 12345.67 reads as 12345.7 here and
    // in the expected texts.
    return QStringLiteral("gross=%1 net=%2 tare=%3 valid=%4 stable=%5 range=%6 kind=%7 alibi=%8 pending=%9")
        .arg(d.GrossValue)
        .arg(d.NetValue)
        .arg(d.TareValue)
        .arg(int(d.IsWeightValid))
        .arg(int(d.IsStable))
        .arg(int(d.IsOutOfRange))
        .arg(d.ValueKind)
        .arg(d.AlibiNbr)
        .arg(RequestKindName(d.PendingRequest));
}

TDriverRig::TDriverRig(int typeId, const TRigSetup &setup)
    : line(*TDriverRegistry::Find(typeId, setup.Transport), &clock)
{
    driver().Decimals = setup.Decimals;
    driver().Address = setup.Address;
    QObject::connect(&driver(), &TTransmission::OnChange, [this] { events << reading(); });
    if (setup.Connect)
        driver().Connect();
}

QByteArray TDriverRig::poll()
{
    clock.Advance(TTransmission::kPollIntervalMs);
    const QByteArray written = line.takeWritten();
    polled += written;
    return written;
}

TRigMaker AfterFirstPoll(int typeId, const TRigSetup &setup)
{
    return [typeId, setup] {
        auto rig = std::make_unique<TDriverRig>(typeId, setup);
        rig->poll();
        return rig;
    };
}

QString TReplayOutcome::Text() const
{
    QString text = reading + QStringLiteral(" events=%1").arg(events.size());
    if (!written.isEmpty())
        text += QStringLiteral(" written=") + QString::fromLatin1(written.toHex());
    return text;
}

TReplayOutcome Replay(const TRigMaker &make, const QList<QByteArray> &reads)
{
    std::unique_ptr<TDriverRig> rig = make();
    // Events of connecting and polling are dropped while polled is kept, so written covers the
    // whole time since connecting.
    rig->events.clear();
    for (const QByteArray &read : reads)
        rig->feed(read);
    return {rig->events, rig->reading(), rig->polled + rig->line.takeWritten()};
}

void CheckReplays(const TRigMaker &make, const QList<QByteArray> &reads, const QByteArray &stray, bool strayAndDoubled)
{
    const TReplayOutcome asGiven = Replay(make, reads);
    QList<QByteArray> bytes;
    for (const QByteArray &read : reads)
        for (char c : read)
            bytes << QByteArray(1, c);
    QVERIFY(Same(Replay(make, bytes), asGiven, QStringLiteral("byte by byte")));
    for (qsizetype i = 0; i < reads.size(); ++i) {
        for (qsizetype cut = 1; cut < reads[i].size(); ++cut) {
            QList<QByteArray> split = reads;
            split.replace(i, reads[i].left(cut));
            split.insert(i + 1, reads[i].mid(cut));
            const QString how = QStringLiteral("read %1 cut at %2").arg(i).arg(cut);
            QVERIFY2(Same(Replay(make, split), asGiven, how), qPrintable(how));
        }
    }
    if (!strayAndDoubled)
        return;
    const QByteArray all = reads.join();
    QVERIFY(Same(Replay(make, {stray + all}), asGiven, QStringLiteral("behind stray bytes")));
    // Compared with the reads fed twice, as a second pass may add events that asGiven lacks.
    QVERIFY(Same(Replay(make, {all + all}), Replay(make, reads + reads), QStringLiteral("twice in one read")));
}

QByteArray WithNul(const char *text)
{
    // QByteArray stops at the first NUL of a C string, so the NULs are put in afterwards: A~B
    // becomes the bytes 41 00 42.
    return QByteArray(text).replace('~', '\0');
}

void AddFrameColumns()
{
    QTest::addColumn<int>("typeId");
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("variants");
}

void AddFrameRow(const char *name, int typeId, const QList<QByteArray> &reads, const char *expected, bool variants)
{
    QTest::newRow(name) << typeId << reads << QString::fromLatin1(expected) << variants;
}

void CheckFrameRow(const QByteArray &stray, bool strayAndDoubled)
{
    QFETCH(int, typeId);
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QString, expected);
    QFETCH(bool, variants);
    const TRigMaker make = AfterFirstPoll(typeId);
    // Comes first: QCOMPARE returns on a mismatch, and CheckReplays compares only with the reads
    // as given, not with the expected text.
    QCOMPARE(Replay(make, reads).Text(), expected);
    if (variants)
        CheckReplays(make, reads, stray, strayAndDoubled);
}
