/*
 * Feeds bytes to the four continuous-mode Laumas drivers through an in-memory line and checks the
 * readings they report. A rig joins a driver to that line and to a hand-moved clock, and keeps
 * each change event as text. Tests push input into the link, the driver parses it and signals, and
 * the recorded texts are compared with the expected ones. Time passes only when a test advances
 * the clock, so the stability and silence checks run without real waiting.
 */
#include "SerialDriverRig.h"
#include "indSerial_Laumas_WDESK_L_Cont_1.h"
#include "indSerial_Laumas_WDESK_L_Cont_2.h"
#include "indSerial_Laumas_WDESK_L_Cont_3.h"
#include "indSerial_Laumas_WDESK_L_Cont_4.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

// A 19-character frame: "&", the value field at 3-8 (frame 2) or 10-15 (frames 3 and 4), CR LF.
QByteArray Long(int frameNumber, const QByteArray &value)
{
    // The other value field stays 000000, so a driver that read the wrong field would report 0
    // instead of the value under test.
    QByteArray frame = "&a000000b000000\\0\r\n";
    // Indexes count from 0, so 2 and 9 are the positions 3 and 10 named above. Long(3, "O-L") puts
    // three blanks and O-L at 9 to 14. A value longer than six characters is not cut and would
    // lengthen the frame.
    frame.replace(frameNumber == 2 ? 2 : 9, 6, value.rightJustified(6, ' '));
    return frame;
}

// The driver of a frame number as its base, with its line and clock.
struct Laumas
{
    // Declared before the driver, so the clock exists when the driver is built and is destroyed
    // after it.
    TManualClock clock;
    TMemorySerialLink *link = new TMemorySerialLink;
    std::unique_ptr<TSerial_Laumas_WDESK_L_Continuous> driver;
    QStringList events;

    // The recorder is attached before Connect, so an event raised while opening would be kept too.
    // Its lambda holds this, so a rig must stay where it was built.
    explicit Laumas(int frameNumber, int decimals = 2)
    {
        switch (frameNumber) {
        case 1:
            driver = std::make_unique<TSerial_Laumas_WDESK_L_Continuous_1>(link);
            break;
        case 2:
            driver = std::make_unique<TSerial_Laumas_WDESK_L_Continuous_2>(link);
            break;
        case 3:
            driver = std::make_unique<TSerial_Laumas_WDESK_L_Continuous_3>(link);
            break;
        // Any number other than 1, 2 or 3 selects frame 4.
        default:
            driver = std::make_unique<TSerial_Laumas_WDESK_L_Continuous_4>(link);
            break;
        }
        driver->PortName = QStringLiteral("/dev/ttyTEST");
        driver->Decimals = decimals;
        QObject::connect(driver.get(), &TTransmission::OnChange, [this] { events << ReadingText(*driver); });
        driver->Connect();
    }
};

// The two 12.34 texts differ only in r, which is 1 after an out-of-range frame; the values
// themselves stay.
const QString k1234 = QStringLiteral("g=12.34 n=12.34 t=0 v=1 s=0 r=0 k=2");
const QString k1234Range = QStringLiteral("g=12.34 n=12.34 t=0 v=1 s=0 r=1 k=2");
const QString kNothingRange = QStringLiteral("g=0 n=0 t=0 v=0 s=0 r=1 k=2");

} // namespace

class TestLaumasContinuous : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs frames() once per row. The decimals column shifts the count: 001234 with 2
    // decimals is 12.34.
    void frames_data()
    {
        QTest::addColumn<int>("frameNumber");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("1: counts scaled") << 1 << 2 << QByteArray("001234\r\n") << QStringList{k1234};
        QTest::newRow("1: negative") << 1 << 2 << QByteArray("-00325\r\n")
                                     << QStringList{"g=-3.25 n=-3.25 t=0 v=1 s=0 r=0 k=2"};
        QTest::newRow("1: out of range keeps the values")
            << 1 << 2 << QByteArray("001234\r\n^^^^^^\r\n") << QStringList{k1234, k1234Range};
        QTest::newRow("1: out of range first") << 1 << 2 << QByteArray("^^^^^^\r\n") << QStringList{kNothingRange};
        QTest::newRow("1: next good frame clears the range")
            << 1 << 2 << QByteArray("^^^^^^\r\n001234\r\n") << QStringList{kNothingRange, k1234};
        // Text that is neither a number nor this frame's own range mark sets v to 0 and leaves r
        // at 0, while 12.34 stays.
        QTest::newRow("1: another frame's range text is no number")
            << 1 << 2 << QByteArray("001234\r\n   O-L\r\n")
            << QStringList{k1234, "g=12.34 n=12.34 t=0 v=0 s=0 r=0 k=2"};
        QTest::newRow("1: shorter line dropped") << 1 << 2 << QByteArray("1234\r\n001234\r\n") << QStringList{k1234};
        QTest::newRow("1: CR alone is no end") << 1 << 2 << QByteArray("001234\r") << QStringList{};
        // The count 250 with one decimal is 25.
        QTest::newRow("2: one decimal") << 2 << 1 << Long(2, "000250") << QStringList{"g=25 n=25 t=0 v=1 s=0 r=0 k=2"};
        QTest::newRow("2: O-L keeps the values")
            << 2 << 2 << (Long(2, "001234") + Long(2, "O-L")) << QStringList{k1234, k1234Range};
        QTest::newRow("3: positions 10-15") << 3 << 2 << Long(3, "001234") << QStringList{k1234};
        QTest::newRow("3: O-L") << 3 << 2 << Long(3, "O-L") << QStringList{kNothingRange};
        // This frame carries its own decimal point, so Decimals = 3 must not matter; scaling would
        // have made 12.5 into 0.0125.
        QTest::newRow("4: not scaled") << 4 << 3 << Long(4, "12.5") << QStringList{"g=12.5 n=12.5 t=0 v=1 s=0 r=0 k=2"};
        QTest::newRow("4: ###### keeps the values")
            << 4 << 2 << (Long(4, "12.34") + Long(4, "######")) << QStringList{k1234, k1234Range};
        // O-L is the range mark of frames 2 and 3; frame 4 uses ###### instead, so here it only
        // fails as a number.
        QTest::newRow("4: O-L is no number") << 4 << 2 << Long(4, "O-L") << QStringList{"g=0 n=0 t=0 v=0 s=0 r=0 k=2"};
    }

    // Every row whole, behind a stray line, doubled in one read, byte by byte and split at every position.
    void frames()
    {
        QFETCH(int, frameNumber);
        QFETCH(int, decimals);
        QFETCH(QByteArray, input);
        QFETCH(QStringList, events);

        // A new rig for each feed keeps buffered bytes and earlier values from reaching the next
        // comparison.
        auto run = [&](const std::function<void(Laumas &)> &feed) {
            Laumas l(frameNumber, decimals);
            feed(l);
            return l.events;
        };
        QCOMPARE(run([&](Laumas &l) { l.link->feed(input); }), events);
        QCOMPARE(run([&](Laumas &l) { l.link->feed("x9\r\n" + input); }), events);
        // The expected list comes from two separate feeds, not from events doubled, because the
        // second pass starts from the first one's values. With ^^^^^^ then 001234, the second
        // ^^^^^^ reports 12.34 with r=1 where the first reported 0.
        QCOMPARE(run([&](Laumas &l) { l.link->feed(input + input); }), run([&](Laumas &l) {
                     l.link->feed(input);
                     l.link->feed(input);
                 }));
        QCOMPARE(run([&](Laumas &l) {
                     for (char c : input)
                         l.link->feed(QByteArray(1, c));
                 }),
                 events);
        // Both parts are non-empty. For an 8-byte frame the cuts run from 1 to 7, and the last one
        // falls between CR and LF.
        for (qsizetype cut = 1; cut < input.size(); ++cut) {
            const QStringList split = run([&](Laumas &l) {
                l.link->feed(input.left(cut));
                l.link->feed(input.mid(cut));
            });
            QVERIFY2(split == events, qPrintable(QStringLiteral("cut at %1").arg(cut)));
        }
    }

    void unframedTextIsDropped()
    {
        // A frame of number 1 has no start mark and is 8 bytes long, so the last 7 bytes might
        // still begin one. Frame 2 has to start with "&", so a run of sevens leaves nothing
        // behind.
        Laumas one(1);
        one.link->feed(QByteArray(17, '7'));
        QCOMPARE(one.driver->ReceiveBuffer(), QByteArray(7, '7')); // only a frame's start can stay
        Laumas two(2);
        two.link->feed(QByteArray(40, '7'));
        QVERIFY(two.driver->ReceiveBuffer().isEmpty());
        two.link->feed(Long(2, "001234").left(10));
        QCOMPARE(two.driver->ReceiveBuffer().size(), 10); // a started frame waits
        QVERIFY(two.events.isEmpty());
    }

    void stableAfterThreeSecondsOfTheSameWeight()
    {
        Laumas l(1);
        QCOMPARE(l.driver->ValueKind, 1); // until the first read
        // Feeds run from 0 to 3000 ms, and at exactly 3000 ms the weight is not yet stable. The
        // last pass moves the clock to 3100 ms, where the next equal frame makes it stable.
        for (int ms = 0; ms <= 3000; ms += 100) {
            l.link->feed("001234\r\n");
            QVERIFY(!l.driver->IsStable);
            l.clock.Advance(100);
        }
        l.link->feed("001234\r\n");
        QVERIFY(l.driver->IsStable);
        QCOMPARE(l.driver->ValueKind, 2);
        l.clock.Advance(100);
        // One count of difference, 12.34 to 12.35, is enough to end stability.
        l.link->feed("001235\r\n");
        QVERIFY(!l.driver->IsStable);
        QCOMPARE(l.driver->RetryCount, 0);
        QVERIFY(l.driver->IsCommunicationOk);
    }

    // The reading stays as valid as the last frame left it through silence and a disconnect.
    void validityOutlastsSilenceAndDisconnect()
    {
        Laumas l(1);
        l.link->feed("001234\r\n");
        // One poll interval and four response intervals without a frame use up the three retries.
        l.clock.Advance(TTransmission::kPollIntervalMs + 4 * TTransmission::kResponseIntervalMs);
        QVERIFY(!l.driver->IsCommunicationOk);
        QCOMPARE(l.driver->RetryCount, 3);
        // Losing communication sets the values to 0 but leaves v at 1.
        QCOMPARE(l.events.last(), QStringLiteral("g=0 n=0 t=0 v=1 s=0 r=0 k=2"));
        l.link->feed("001234\r\n");
        QVERIFY(l.driver->IsCommunicationOk);
        l.driver->Disconnect();
        QVERIFY(l.driver->IsWeightValid);
        QVERIFY(!l.driver->IsCommunicationOk);

        // A lost port still invalidates the reading.
        QVERIFY(l.driver->Connect());
        l.link->feed("001234\r\n");
        l.link->dropLine();
        QVERIFY(!l.driver->IsWeightValid);
    }
};

// The moc file is included at the end because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLaumasContinuous)
#include "TestLaumasContinuous.moc"
