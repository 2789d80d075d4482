// The desktop card reader: framing and the drop timer on an in-memory line and a manual clock, one real port.

#include "InMemoryLinks.h"
#include "PtyPair.h"
#include "TManualClock.h"
#include "kdxCardReader.h"
#include "uTimer.h"

#include <QSignalSpy>
#include <QTest>

class TestCardReader : public QObject
{
    Q_OBJECT

private slots:
    void Frames_data();
    void Frames();
    void SetupAndOpen();
    void RealPort();
};

// A script of steps: "f HEX" feeds the bytes as one chunk, "t MS" lets the clock run.
void TestCardReader::Frames_data()
{
    // The column "left" is what both buffers together still hold when the script is over, so a
    // frame that was read must also have been taken out of its buffer.
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<int>("left");

    const QString frame1 = QStringLiteral("f 414231323334353637380d0a"); // "AB12345678" CR LF
    QTest::newRow("type 1 frame") << 1 << QStringList{frame1} << QStringList{"AB12345678"} << 0;
    QTest::newRow("type 1 in 5 and 7") << 1 << QStringList{"f 4142313233", "f 34353637380d0a"}
                                       << QStringList{"AB12345678"} << 0;
    // One byte too many makes no frame. At 1499 ms the 13 bytes are still there, the next 12 join
    // them and 25 stay behind; the row below waits one millisecond longer and starts with an empty
    // buffer.
    QTest::newRow("13 bytes, timer, next frame")
        << 1 << QStringList{"f 414231323334353637380d0a0a", "t 1499", frame1} << QStringList{} << 25;
    QTest::newRow("13 bytes emptied by the timer")
        << 1 << QStringList{"f 414231323334353637380d0a0a", "t 1500", frame1} << QStringList{"AB12345678"} << 0;
    // Twelve bytes that do not end in CR LF are dropped at once: the script has no clock step
    // before the next frame.
    QTest::newRow("wrong ending dropped")
        << 1 << QStringList{"f 41423132333435363738300a", frame1} << QStringList{"AB12345678"} << 0;
    // The count runs from the first chunk: a second chunk does not push the drop back.
    QTest::newRow("timer keeps its phase")
        << 1 << QStringList{"f 414231", "t 1000", "f 323334", "t 500", frame1} << QStringList{"AB12345678"} << 0;
    // Type 2 has five raw bytes and no ending, reported as ten upper-case hex digits.
    QTest::newRow("type 2 frame") << 2 << QStringList{"f 01ab00ff10"} << QStringList{"01AB00FF10"} << 0;
    QTest::newRow("type 2 in 2 and 3") << 2 << QStringList{"f 01ab", "f 00ff10"} << QStringList{"01AB00FF10"} << 0;
    QTest::newRow("type 2, 6 bytes, timer, next")
        << 2 << QStringList{"f 01ab00ff1011", "t 1500", "f 0a0b0c0d0e"} << QStringList{"0A0B0C0D0E"} << 0;
    // Each frame has its own 1500 ms, counted from its first chunk, however soon it follows the last one.
    QTest::newRow("type 1 frame 1.3 s after the last")
        << 1 << QStringList{"f 3031323334", "f 35363738390d0a", "t 1300", "f 4142434445464748494a", "t 300", "f 0d0a"}
        << QStringList{"0123456789", "ABCDEFGHIJ"} << 0;
    // The second frame starts at 1000 ms and is completed at 1500. A timer still running from the
    // first frame would fire at that moment and throw 060708 away.
    QTest::newRow("type 2 frames do not merge")
        << 2 << QStringList{"f 010203", "t 1000", "f 0405", "f 060708", "t 500", "f 0910"}
        << QStringList{"0102030405", "0607080910"} << 0;
}

void TestCardReader::Frames()
{
    QFETCH(int, type);
    QFETCH(QStringList, script);
    QFETCH(QStringList, cards);
    QFETCH(int, left);

    TManualClock clock;
    // The clock is declared first so that it outlives the reader, which is given its address.
    TCardReaderTrans reader(&clock);
    TMemorySerialLink *link = nullptr;
    // The lambda keeps hold of the link made for the reader, since the script feeds that very
    // object. The factory has to be set before Open.
    reader.SetLinkFactory([&link](QObject *parent) { return link = new TMemorySerialLink(parent); });
    QVERIFY(reader.SetupReader(type, QStringLiteral("/dev/ttyUSB3")));
    QVERIFY(reader.Open());
    QSignalSpy spy(&reader, &TCardReaderTrans::cardRead);

    for (const QString &step : std::as_const(script)) {
        const QString arg = step.mid(2);
        if (step.startsWith(QLatin1Char('f')))
            link->feed(QByteArray::fromHex(arg.toLatin1()));
        else
            clock.Advance(arg.toInt());
    }
    QStringList read;
    for (const QList<QVariant> &event : std::as_const(spy))
        read << event.at(0).toString();
    QCOMPARE(read, cards);
    QCOMPARE(int(reader.TextBuffer().size() + reader.ByteBuffer().size()), left);
}

void TestCardReader::SetupAndOpen()
{
    TManualClock clock;
    TCardReaderTrans reader(&clock);
    TMemorySerialLink *link = nullptr;
    reader.SetLinkFactory([&link](QObject *parent) { return link = new TMemorySerialLink(parent); });

    QVERIFY(reader.SetupReader(1, QStringLiteral("/dev/ttyS1")));
    QCOMPARE(reader.Settings().BaudRate, TBaudRate::br9600);
    QVERIFY(reader.SetupReader(2, QStringLiteral("/dev/ttyS2")));
    const TSerialSettings s = reader.Settings();
    QCOMPARE(s.BaudRate, TBaudRate::br2400);
    QCOMPARE(s.DataBits, TDataBits::dbEight);
    QCOMPARE(s.Parity, TParity::prNone);
    QCOMPARE(s.StopBits, TStopBits::sbOne);
    QCOMPARE(s.FlowControl, TFlowControl::fcNone);
    // An unknown type is refused without touching the type and port set before.
    QVERIFY(!reader.SetupReader(3, QStringLiteral("/dev/ttyS9")));
    QCOMPARE(reader.ReaderType(), 2);
    QCOMPARE(reader.Settings().PortName, QStringLiteral("/dev/ttyS2"));

    QVERIFY(reader.Open());
    QVERIFY(reader.Open());
    // The second Open succeeded without opening the link again.
    QCOMPARE(link->openAttempts(), 1);
    QCOMPARE(link->lastSettings().PortName, QStringLiteral("/dev/ttyS2"));
    reader.Close();
    QVERIFY(!reader.IsOpen());
    // The failure is set on the link from the first Open, so the reader has to go on using that
    // object after Close; a new one from the factory would know nothing of it.
    link->failOpen();
    QVERIFY(!reader.Open());

    // The real port: a missing device is a false, not an error.
    TCardReaderTrans real(&clock);
    QVERIFY(real.SetupReader(2, QStringLiteral("/dev/quarvel-no-such-reader")));
    QVERIFY(!real.Open());
    QVERIFY(!real.IsOpen());
}

void TestCardReader::RealPort()
{
    PtyPair pty;
    QVERIFY2(pty.isOpen(), qPrintable(pty.errorString()));
    TCardReaderTrans reader;
    QVERIFY(reader.SetupReader(2, pty.slavePath()));
    QVERIFY(reader.Open());
    QSignalSpy spy(&reader, &TCardReaderTrans::cardRead);
    // These bytes hold no line end, so they come through only on a line in raw mode; a terminal in
    // line mode would keep them back.
    pty.write(QByteArray::fromHex("01ab00ff10"));
    // The bytes arrive through the event loop, which this macro keeps running until the count is
    // right or its time is up.
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("01AB00FF10"));
}

QTEST_GUILESS_MAIN(TestCardReader)
#include "TestCardReader.moc"
