/*
 * Feeds fixed-length printouts of gross, tare and net to the type 16 driver and checks the values,
 * flags and event count it ends with. Printout() builds the bytes, and the rows of
 * printouts_data() go to TFrameReplay::ReplayAll() as a list of reads with one expected string.
 * The flush test sets up its own driver, link and manual clock, since it must stop on either side
 * of the 3000 ms limit and look into the receive buffer between reads.
 */
#include "FrameReplay.h"
#include "InMemoryLinks.h"
#include "TManualClock.h"
#include "indSerial_RVK_VX_8_PrintMode2.h"
#include "uTimer.h"

#include <QTest>

namespace {
// 69 characters: gross at 18-29, tare at 35-46, net at 52-63, blanks elsewhere.
QByteArray Printout(const char *gross, const char *tare, const char *net)
{
    QByteArray printout(69, ' ');
    // Offsets count from zero, so position 18 is index 17. Padding to 12 keeps the total at 69:
    // "1250.5" gets six blanks and lands on positions 24-29. A text over 12 characters would not
    // be cut and would lengthen the printout.
    printout.replace(17, 12, QByteArray(gross).rightJustified(12));
    printout.replace(34, 12, QByteArray(tare).rightJustified(12));
    printout.replace(51, 12, QByteArray(net).rightJustified(12));
    return printout;
}
} // namespace

// The three-value printout of the RVK VX 8 (type 16): exactly 69 characters; a partial one goes after 3000 ms.
class TestRvkThreeValues : public QObject
{
    Q_OBJECT
private slots:
    void printouts_data()
    {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("variants");
        const QByteArray printout = Printout("1250.5", "250,5", "1000.0");
        QCOMPARE(printout.size(), 69);
        // The expected string gives gross/net/tare, whereas Printout() takes gross, tare, net;
        // "250,5" therefore comes last, as 250.5.
        QTest::newRow("three values") << QList<QByteArray>{printout}
                                      << "1250.5/1000/250.5 kind=1 stable=1 valid=1 range=0 events=1" << true;
        // Values are taken as printed: none is derived from the others.
        QTest::newRow("negative values as printed") << QList<QByteArray>{Printout("-12.5", "0", "-7")}
                                                    << "-12.5/-7/0 kind=1 stable=1 valid=1 range=0 events=1" << true;
        QTest::newRow("unreadable tare keeps the previous one")
            << QList<QByteArray>{printout, Printout("1300.0", "ab.c", "1049.5")}
            << "1300/1049.5/250.5 kind=1 stable=1 valid=1 range=0 events=2" << true;
        QTest::newRow("70 characters in one read discarded")
            << QList<QByteArray>{printout + "\n"} << "0/0/0 kind=1 stable=0 valid=0 range=0 events=0" << false;
        // 68 + 2 = 70 steps over 69, so the first two reads give no reading; the single event
        // comes from the whole printout after them.
        QTest::newRow("a character too many drops the next one too")
            << QList<QByteArray>{printout.left(68), printout.right(2), printout}
            << "1250.5/1000/250.5 kind=1 stable=1 valid=1 range=0 events=1" << false;
    }

    void printouts()
    {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QString, expected);
        QFETCH(bool, variants);
        QString failure;
        QVERIFY2(TFrameReplay::ReplayAll(16, reads, expected, variants, false, &failure), qPrintable(failure));
    }

    void partialPrintoutIsFlushedAfterSilence()
    {
        TManualClock clock;
        auto *link = new TMemorySerialLink;
        TSerialRVK_VX_8_PrintMode2 driver(link);
        driver.PortName = "/dev/ttyTEST";
        int events = 0;
        connect(&driver, &TTransmission::OnChange, this, [&] { ++events; });
        QVERIFY(driver.Connect());
        const QByteArray printout = Printout("20.0", "5.0", "15.0");

        // Each character restarts the 3000 ms.
        link->feed(printout.left(30));
        clock.Advance(2999);
        link->feed(printout.mid(30));
        QCOMPARE(events, 1);

        link->feed(printout.left(68));
        clock.Advance(2999);
        QCOMPARE(driver.ReceiveBuffer().size(), 68);
        clock.Advance(1);
        QVERIFY(driver.ReceiveBuffer().isEmpty());
        // The flush also stops the timer. The next printout must meet an empty buffer: behind the
        // 68 old characters it would make 137, not 69.
        QVERIFY(!driver.FlushTimer->Enabled());
        link->feed(Printout("21.0", "5.0", "16.0"));
        QCOMPARE(events, 2);
        QCOMPARE(driver.GrossValue, 21.0);
        QCOMPARE(driver.NetValue, 16.0);

        driver.Disconnect();
        QVERIFY(!driver.FlushTimer->Enabled());
        QVERIFY(!driver.IsCommunicationOk);
    }
};

QTEST_GUILESS_MAIN(TestRvkThreeValues)
#include "TestRvkThreeValues.moc"
