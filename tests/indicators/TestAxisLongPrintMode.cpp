/*
 * Feeds a driver of type 39 lines of 16 characters and compares its values, flags and event count.
 * The table cases go through TFrameReplay::ReplayAll, which gets the reads and the state expected
 * at their end as one text. Two more tests look at the receive buffer between reads, and at the
 * flags from Connect to after Disconnect. A line counts by its length and the place of its CR, so
 * the texts must keep their blanks.
 */
#include "FrameReplay.h"
#include "InMemoryLinks.h"
#include "TManualClock.h"
#include "indSerial_AxisLong_PrintMode.h"

#include <QTest>

namespace {
// Sign, a blank, the value in 8 characters, 4 characters of unit, CR LF.
const QByteArray kLine("-   12.345kg  \r\n");
} // namespace

// The Axis LONG printout (type 39): the last 16-character line of the buffer, read when its CR stands at 15.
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
        QTest::newRow("negative line") << QList<QByteArray>{kLine}
                                       << "-12.345/-12.345/0 kind=1 stable=1 valid=1 range=0 events=1" << true;
        // The cuts fall after 5 and 14 characters, so the last read holds just CR LF: one event,
        // not three.
        QTest::newRow("in three reads") << QList<QByteArray>{kLine.left(5), kLine.mid(5, 9), kLine.mid(14)}
                                        << "-12.345/-12.345/0 kind=1 stable=1 valid=1 range=0 events=1" << true;
        QTest::newRow("comma, positive") << QList<QByteArray>{"+     7,50 kg \r\n"}
                                         << "7.5/7.5/0 kind=1 stable=1 valid=1 range=0 events=1" << true;
        // Of two lines in one read only the second counts.
        QTest::newRow("two lines in one read") << QList<QByteArray>{kLine + "     3.000kg  \r\n"}
                                               << "3/3/0 kind=1 stable=1 valid=1 range=0 events=1" << false;
        // The second text has 18 characters: its first two blanks fall away and the value field
        // holds abcdefgh. It still counts as an event, but leaves 0 and valid=0 in place of
        // -12.345.
        QTest::newRow("letters clear the values") << QList<QByteArray>{kLine, "    abcdefghkg  \r\n"}
                                                  << "0/0/0 kind=1 stable=1 valid=0 range=0 events=2" << true;
        QTest::newRow("33 characters without LF")
            << QList<QByteArray>{QByteArray(33, '1')} << "0/0/0 kind=1 stable=0 valid=0 range=0 events=0" << true;
        QTest::newRow("no CR before the LF")
            << QList<QByteArray>{"-   12.345kg   \n"} << "0/0/0 kind=1 stable=0 valid=0 range=0 events=0" << true;
    }

    void lines()
    {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QString, expected);
        QFETCH(bool, variants);
        QString failure;
        QVERIFY2(TFrameReplay::ReplayAll(39, reads, expected, variants, false, &failure), qPrintable(failure));
    }

    void buffersUntilALineComes()
    {
        TFrameReplay replay(39);
        replay.Feed(QByteArray(33, '1'));
        QVERIFY(replay.Driver()->ReceiveBuffer().isEmpty());
        replay.Feed("-   12.345kg   \n"); // not a printout line: it stays
        QCOMPARE(replay.Driver()->ReceiveBuffer().size(), 16);
        // The buffer now gets 16 + 16 = 32 characters; the last 16 are a line, which is read, and
        // the older ones go with it.
        replay.Feed(kLine);
        QVERIFY(replay.Driver()->ReceiveBuffer().isEmpty());
        QCOMPARE(replay.Driver()->GrossValue, -12.345);
    }

    void aliveFromTheOpen()
    {
        TManualClock clock;
        auto *link = new TMemorySerialLink;
        TSerialAxis_Long_PrintMode driver(link);
        driver.PortName = "/dev/ttyTEST";
        QVERIFY(driver.IsPrintMode);
        QVERIFY(driver.Connect());
        QVERIFY(driver.IsCommunicationOk);
        // A print-mode indicator is silent between printouts, so a minute without data is no loss,
        // and no request goes out.
        clock.Advance(60000);
        QVERIFY(driver.IsCommunicationOk);
        QVERIFY(link->takeWritten().isEmpty());
        link->feed(kLine);
        driver.Disconnect();
        QVERIFY(!driver.IsCommunicationOk);
        QVERIFY(driver.IsWeightValid); // the values and their validity stay
        QCOMPARE(driver.GrossValue, -12.345);
    }
};

QTEST_GUILESS_MAIN(TestAxisLongPrintMode)
#include "TestAxisLongPrintMode.moc"
