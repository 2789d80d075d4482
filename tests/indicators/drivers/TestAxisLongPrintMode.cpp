#include "DriverRig.h"

#include <QTest>

namespace {
// Sign, a blank, the value in 8 characters, 4 characters of unit, CR LF.
const QByteArray kLine("-   12.345kg  \r\n");
} // namespace

// The Axis LONG printout (type 39): every 16-character line of the buffer, read when its CR stands at 15.
class TestAxisLongPrintMode : public QObject
{
    Q_OBJECT
private slots:
    void lines_data()
    {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("variants");
        QCOMPARE(kLine.size(), 16);
        QTest::newRow("negative line")
            << QList<QByteArray>{kLine}
            << "gross=-12.345 net=-12.345 tare=0 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read events=1" << true;
        QTest::newRow("in three reads")
            << QList<QByteArray>{kLine.left(5), kLine.mid(5, 9), kLine.mid(14)}
            << "gross=-12.345 net=-12.345 tare=0 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read events=1" << true;
        QTest::newRow("comma, positive")
            << QList<QByteArray>{"+     7,50 kg \r\n"}
            << "gross=7.5 net=7.5 tare=0 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read events=1" << true;
        // Each line of a read counts; what precedes a line goes with it, the start of the next one waits.
        QTest::newRow("two lines in one read")
            << QList<QByteArray>{kLine + "     3.000kg  \r\n"}
            << "gross=3 net=3 tare=0 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read events=2" << true;
        QTest::newRow("noise, a line and the start of the next")
            << QList<QByteArray>{"#\r\n" + kLine + "     3.0", "00kg  \r\n"}
            << "gross=3 net=3 tare=0 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read events=2" << true;
        QTest::newRow("letters clear the values")
            << QList<QByteArray>{kLine, "    abcdefghkg  \r\n"}
            << "gross=0 net=0 tare=0 valid=0 stable=1 range=0 kind=1 alibi=0 pending=read events=2" << true;
        // A printout is stored at once: one damaged on the line is no reading.
        const char *cleared = "gross=0 net=0 tare=0 valid=0 stable=1 range=0 kind=1 alibi=0 pending=read events=2";
        QTest::newRow("sign damaged to a digit") << QList<QByteArray>{kLine, "1   12.345kg  \r\n"} << cleared << true;
        QTest::newRow("a second sign in the value")
            << QList<QByteArray>{kLine, "-   -2.345kg  \r\n"} << cleared << true;
        QTest::newRow("NUL for the first digit")
            << QList<QByteArray>{kLine, WithNul("-   ~2.345kg  \r\n")} << cleared << true;
        QTest::newRow("33 characters without LF")
            << QList<QByteArray>{QByteArray(33, '1')}
            << "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read events=0" << true;
        QTest::newRow("no CR before the LF")
            << QList<QByteArray>{"-   12.345kg   \n"}
            << "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read events=0" << true;
    }

    void lines()
    {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QString, expected);
        QFETCH(bool, variants);
        const TRigMaker make = AfterFirstPoll(39);
        QCOMPARE(Replay(make, reads).Text(), expected);
        if (variants)
            CheckReplays(make, reads, "\r\n", true);
    }

    // Lines that came together are read in their order, each with its own value, a refused one among them too.
    void linesOfOneRead()
    {
        const TReplayOutcome outcome =
            Replay(AfterFirstPoll(39), {kLine + "    abcdefghkg  \r\n" + "+   20.000kg  \r\n"});
        QCOMPARE(
            outcome.events,
            (QStringList{u"gross=-12.345 net=-12.345 tare=0 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read"_qs,
                         u"gross=0 net=0 tare=0 valid=0 stable=1 range=0 kind=1 alibi=0 pending=read"_qs,
                         u"gross=20 net=20 tare=0 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read"_qs}));
    }

    void buffersUntilALineComes()
    {
        TDriverRig rig(39);
        rig.feed(QByteArray(33, '1'));
        QVERIFY(rig.driver().ReceiveBuffer().isEmpty());
        rig.feed("-   12.345kg   \n"); // not a printout line: it stays
        QCOMPARE(rig.driver().ReceiveBuffer().size(), 16);
        rig.feed(kLine);
        QVERIFY(rig.driver().ReceiveBuffer().isEmpty());
        QCOMPARE(rig.driver().GrossValue, -12.345);
    }

    void aliveFromTheOpen()
    {
        TDriverRig rig(39, {.Connect = false});
        TTransmission &driver = rig.driver();
        QVERIFY(driver.IsPrintMode);
        QVERIFY(driver.Connect());
        QVERIFY(driver.IsCommunicationOk);
        rig.clock.Advance(60000);
        QVERIFY(driver.IsCommunicationOk);
        QVERIFY(rig.line.takeWritten().isEmpty());
        rig.feed(kLine);
        driver.Disconnect();
        QVERIFY(!driver.IsCommunicationOk);
        QVERIFY(driver.IsWeightValid); // the values and their validity stay
        QCOMPARE(driver.GrossValue, -12.345);
    }
};

QTEST_GUILESS_MAIN(TestAxisLongPrintMode)
#include "TestAxisLongPrintMode.moc"
