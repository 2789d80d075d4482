#include "DriverRig.h"
#include "uTimer.h"

#include <QTest>

#include <memory>

namespace {

// A 19-character frame: "&", the value field at 3-8 (frame 2) or 10-15 (frames 3 and 4), CR LF.
QByteArray Long(int frameNumber, const QByteArray &value)
{
    QByteArray frame = "&a000000b000000\\0\r\n";
    frame.replace(frameNumber == 2 ? 2 : 9, 6, value.rightJustified(6, ' '));
    return frame;
}

// The driver of a frame number: types 33 to 36.
int TypeOf(int frameNumber)
{
    return 32 + frameNumber;
}

const QString k1234 =
    QStringLiteral("gross=12.34 net=12.34 tare=0 valid=1 stable=0 range=0 kind=2 alibi=0 pending=read");
const QString k1234Range =
    QStringLiteral("gross=12.34 net=12.34 tare=0 valid=1 stable=0 range=1 kind=2 alibi=0 pending=read");
const QString kNothingRange =
    QStringLiteral("gross=0 net=0 tare=0 valid=0 stable=0 range=1 kind=2 alibi=0 pending=read");

} // namespace

// The Laumas WDESK-L continuous frames 1 to 4: framing, scaling, out of range, stability and a validity that outlasts
// a silent line.
class TestLaumasContinuous : public QObject
{
    Q_OBJECT
private slots:
    void frames_data()
    {
        QTest::addColumn<int>("frameNumber");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("1: counts scaled") << 1 << 2 << QByteArray("001234\r\n") << QStringList{k1234};
        QTest::newRow("1: negative")
            << 1 << 2 << QByteArray("-00325\r\n")
            << QStringList{"gross=-3.25 net=-3.25 tare=0 valid=1 stable=0 range=0 kind=2 alibi=0 pending=read"};
        QTest::newRow("1: out of range keeps the values")
            << 1 << 2 << QByteArray("001234\r\n^^^^^^\r\n") << QStringList{k1234, k1234Range};
        QTest::newRow("1: out of range first") << 1 << 2 << QByteArray("^^^^^^\r\n") << QStringList{kNothingRange};
        QTest::newRow("1: next good frame clears the range")
            << 1 << 2 << QByteArray("^^^^^^\r\n001234\r\n") << QStringList{kNothingRange, k1234};
        QTest::newRow("1: another frame's range text is no number")
            << 1 << 2 << QByteArray("001234\r\n   O-L\r\n")
            << QStringList{k1234, "gross=12.34 net=12.34 tare=0 valid=0 stable=0 range=0 kind=2 alibi=0 pending=read"};
        QTest::newRow("1: shorter line dropped") << 1 << 2 << QByteArray("1234\r\n001234\r\n") << QStringList{k1234};
        QTest::newRow("1: CR alone is no end") << 1 << 2 << QByteArray("001234\r") << QStringList{};
        QTest::newRow("1: counts padded with blanks") << 1 << 2 << QByteArray("  1234\r\n") << QStringList{k1234};
        QTest::newRow("1: blanks after the counts") << 1 << 2 << QByteArray("1234  \r\n") << QStringList{k1234};
        QTest::newRow("2: one decimal")
            << 2 << 1 << Long(2, "000250")
            << QStringList{"gross=25 net=25 tare=0 valid=1 stable=0 range=0 kind=2 alibi=0 pending=read"};
        QTest::newRow("2: O-L keeps the values")
            << 2 << 2 << (Long(2, "001234") + Long(2, "O-L")) << QStringList{k1234, k1234Range};
        QTest::newRow("3: positions 10-15") << 3 << 2 << Long(3, "001234") << QStringList{k1234};
        // Only the "&" and the length make a frame: what ends it is not read.
        QTest::newRow("2: any last characters")
            << 2 << 2 << Long(2, "001234").chopped(2) + "\n\r" << QStringList{k1234};
        QTest::newRow("3: any last characters") << 3 << 2 << Long(3, "1234").chopped(2) + "  " << QStringList{k1234};
        QTest::newRow("4: any last characters, two frames")
            << 4 << 2 << (Long(4, "12.34").chopped(2) + "xy" + Long(4, "12.34").chopped(1) + ";")
            << QStringList{k1234, k1234};
        QTest::newRow("3: O-L") << 3 << 2 << Long(3, "O-L") << QStringList{kNothingRange};
        QTest::newRow("4: not scaled")
            << 4 << 3 << Long(4, "12.5")
            << QStringList{"gross=12.5 net=12.5 tare=0 valid=1 stable=0 range=0 kind=2 alibi=0 pending=read"};
        QTest::newRow("4: ###### keeps the values")
            << 4 << 2 << (Long(4, "12.34") + Long(4, "######")) << QStringList{k1234, k1234Range};
        // Damaged on the line. Counts are digits only: a point or a blank among them is no reading. A frame that lost
        // a character is no frame; the one after it is read.
        const QStringList noReading{"gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=2 alibi=0 pending=read"};
        QTest::newRow("1: a point in the counts") << 1 << 2 << QByteArray("-.1234\r\n") << noReading;
        QTest::newRow("1: a digit lost to a blank") << 1 << 2 << QByteArray("001 34\r\n") << noReading;
        QTest::newRow("2: a point in the counts") << 2 << 1 << Long(2, "00.250") << noReading;
        QTest::newRow("3: one character short, then a frame")
            << 3 << 2 << Long(3, "001234").remove(1, 1) + Long(3, "001240")
            << QStringList{"gross=12.4 net=12.4 tare=0 valid=1 stable=0 range=0 kind=2 alibi=0 pending=read"};
        QTest::newRow("4: O-L is no number")
            << 4 << 2 << Long(4, "O-L")
            << QStringList{"gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=2 alibi=0 pending=read"};
    }

    // Every row whole, behind a stray line, doubled in one read, byte by byte and split at every position.
    void frames()
    {
        QFETCH(int, frameNumber);
        QFETCH(int, decimals);
        QFETCH(QByteArray, input);
        QFETCH(QStringList, events);

        const TRigMaker make = [&] {
            return std::make_unique<TDriverRig>(TypeOf(frameNumber), TRigSetup{.Decimals = decimals});
        };
        QCOMPARE(Replay(make, {input}).events, events);
        CheckReplays(make, {input}, "x9\r\n");
    }

    void unframedTextIsDropped()
    {
        TDriverRig one(TypeOf(1));
        one.feed(QByteArray(17, '7'));
        QCOMPARE(one.driver().ReceiveBuffer(), QByteArray(7, '7')); // only a frame's start can stay
        TDriverRig two(TypeOf(2));
        two.feed(QByteArray(40, '7'));
        QVERIFY(two.driver().ReceiveBuffer().isEmpty());
        two.feed(Long(2, "001234").left(10));
        QCOMPARE(two.driver().ReceiveBuffer().size(), 10); // a started frame waits
        QVERIFY(two.events.isEmpty());
    }

    void stableAfterThreeSecondsOfTheSameWeight()
    {
        TDriverRig l(TypeOf(1));
        QCOMPARE(l.driver().ValueKind, 1); // until the first read
        for (int ms = 0; ms <= 3000; ms += 100) {
            l.feed("001234\r\n");
            QVERIFY(!l.driver().IsStable);
            l.clock.Advance(100);
        }
        l.feed("001234\r\n");
        QVERIFY(l.driver().IsStable);
        QCOMPARE(l.driver().ValueKind, 2);
        l.clock.Advance(100);
        l.feed("001235\r\n");
        QVERIFY(!l.driver().IsStable);
        QCOMPARE(l.driver().RetryCount, 0);
        QVERIFY(l.driver().IsCommunicationOk);
    }

    // The reading stays as valid as the last frame left it through silence and a disconnect.
    void validityOutlastsSilenceAndDisconnect()
    {
        TDriverRig l(TypeOf(1));
        l.feed("001234\r\n");
        l.clock.Advance(TTransmission::kPollIntervalMs + 4 * TTransmission::kResponseIntervalMs);
        QVERIFY(!l.driver().IsCommunicationOk);
        QCOMPARE(l.driver().RetryCount, 3);
        QCOMPARE(l.events.last(),
                 QStringLiteral("gross=0 net=0 tare=0 valid=1 stable=0 range=0 kind=2 alibi=0 pending=read"));
        l.feed("001234\r\n");
        QVERIFY(l.driver().IsCommunicationOk);
        l.driver().Disconnect();
        QVERIFY(l.driver().IsWeightValid);
        QVERIFY(!l.driver().IsCommunicationOk);
        // A request on the closed port still arms the timeout, which reopens the port.
        QVERIFY(!l.driver().SendRequest());
        QVERIFY(l.driver().ResponseTimer->Enabled());
        l.clock.Advance(TTransmission::kResponseIntervalMs);
        QCOMPARE(l.line.serial()->openCount(), 2);
        l.driver().Disconnect();

        // A lost port still invalidates the reading.
        QVERIFY(l.driver().Connect());
        l.feed("001234\r\n");
        l.line.dropLine();
        QVERIFY(!l.driver().IsWeightValid);
    }
};

QTEST_GUILESS_MAIN(TestLaumasContinuous)
#include "TestLaumasContinuous.moc"
