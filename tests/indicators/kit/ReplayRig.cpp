/*
 * Replays the same input to freshly made drivers in different read patterns and compares what each
 * one reported. A run yields the logged change events and the final reading, both as text, so a
 * mismatch can be printed as it stands. Since driver state carries over between reads, no rig is
 * used for two runs.
 */
#include "ReplayRig.h"

#include "Transmission.h"

#include <QTest>

namespace {

QString RequestName(TRequestKind kind)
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

struct Outcome
{
    QStringList events;
    QString reading;
};

Outcome Run(const std::function<std::unique_ptr<TReplayRig>()> &make, const QList<QByteArray> &reads)
{
    std::unique_ptr<TReplayRig> rig = make();
    // Events logged while make() connected and prepared the rig do not count towards the outcome.
    rig->events.clear();
    for (const QByteArray &read : reads)
        rig->feed(read);
    return {rig->events, ReadingText(rig->driver())};
}

bool Same(const Outcome &got, const Outcome &want, const QString &how)
{
    // The events are compared as well as the final reading, because a lost or extra frame can
    // still end in the same reading.
    if (got.events == want.events && got.reading == want.reading)
        return true;
    qWarning().noquote() << how << "\n  events" << got.events << "\n  wanted" << want.events << "\n  reading"
                         << got.reading << "\n  wanted" << want.reading;
    return false;
}

} // namespace

QString ReadingText(const TTransmission &d)
{
    return QStringLiteral("gross=%1 net=%2 tare=%3 valid=%4 stable=%5 range=%6 kind=%7 alibi=%8 pending=%9")
        .arg(d.GrossValue)
        .arg(d.NetValue)
        .arg(d.TareValue)
        .arg(int(d.IsWeightValid))
        .arg(int(d.IsStable))
        .arg(int(d.IsOutOfRange))
        .arg(d.ValueKind)
        .arg(d.AlibiNbr)
        .arg(RequestName(d.PendingRequest));
}

TReplayRig::TReplayRig(int typeId, TTransport transport)
    : line(*TDriverRegistry::Find(typeId, transport), &clock)
{
    // Hooked up before Connect(), so a change reported during connecting is logged too.
    QObject::connect(&driver(), &TTransmission::OnChange, [this] { events << ReadingText(driver()); });
    driver().Connect();
}

TTransmission &TReplayRig::driver() const
{
    return *line.Driver();
}

QByteArray TReplayRig::poll()
{
    // Advancing by exactly one poll interval makes the tick due without waiting in real time.
    clock.Advance(TTransmission::kPollIntervalMs);
    return line.takeWritten();
}

void CheckReplays(const std::function<std::unique_ptr<TReplayRig>()> &make, const QByteArray &input,
                  const QByteArray &stray, bool strayAndDoubled)
{
    const Outcome whole = Run(make, {input});
    QList<QByteArray> bytes;
    for (char c : input)
        bytes << QByteArray(1, c);
    QVERIFY(Same(Run(make, bytes), whole, QStringLiteral("byte by byte")));
    // Both parts are never empty: an input of 3 bytes is cut at 1 and at 2.
    for (qsizetype cut = 1; cut < input.size(); ++cut)
        QVERIFY2(Same(Run(make, {input.left(cut), input.mid(cut)}), whole, QStringLiteral("cut at %1").arg(cut)),
                 qPrintable(QStringLiteral("cut at %1").arg(cut)));
    if (!strayAndDoubled)
        return;
    QVERIFY(Same(Run(make, {stray + input}), whole, QStringLiteral("behind stray bytes")));
    // The yardstick here is the input fed in two separate reads, because two frames are expected
    // to log more than one.
    QVERIFY(Same(Run(make, {input + input}), Run(make, {input, input}), QStringLiteral("twice in one read")));
}
