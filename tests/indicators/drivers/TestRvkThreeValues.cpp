#include "DriverRig.h"
#include "indSerial_RVK_VX_8_PrintMode2.h"
#include "uTimer.h"

#include <QTest>

namespace {
// 69 characters: gross at 18-29, tare at 35-46, net at 52-63, blanks elsewhere.
QByteArray Printout(const QByteArray &gross, const char *tare, const char *net)
{
    QByteArray printout(69, ' ');
    printout.replace(17, 12, gross.rightJustified(12));
    printout.replace(34, 12, QByteArray(tare).rightJustified(12));
    printout.replace(51, 12, QByteArray(net).rightJustified(12));
    return printout;
}
} // namespace

// The three-value printout of the RVK VX 8 (type 16): exactly 69 characters, and printouts that arrive together
// each a reading; a partial one goes after 3000 ms.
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
        QTest::newRow("three values")
            << QList<QByteArray>{printout}
            << "gross=1250.5 net=1000 tare=250.5 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read events=1" << true;
        // Values are taken as printed: none is derived from the others.
        QTest::newRow("negative values as printed")
            << QList<QByteArray>{Printout("-12.5", "0", "-7")}
            << "gross=-12.5 net=-7 tare=0 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read events=1" << true;
        // A printout is stored at once: with any of its values unreadable it is no reading, and no value of it is
        // taken.
        const char *kept =
            "gross=1250.5 net=1000 tare=250.5 valid=0 stable=1 range=0 kind=1 alibi=0 pending=read events=2";
        QTest::newRow("unreadable tare") << QList<QByteArray>{printout, Printout("1300.0", "ab.c", "1049.5")} << kept
                                         << true;
        QTest::newRow("a blank among the gross digits")
            << QList<QByteArray>{printout, Printout("13 00.0", "250.5", "1049.5")} << kept << true;
        QTest::newRow("a second point in the net")
            << QList<QByteArray>{printout, Printout("1300.0", "250.5", "10.9.5")} << kept << true;
        QTest::newRow("NUL for the first gross digit")
            << QList<QByteArray>{printout, Printout(WithNul("~300.0"), "250.5", "1049.5")} << kept << true;
        QTest::newRow("70 characters in one read discarded")
            << QList<QByteArray>{printout + "\n"}
            << "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read events=0" << false;
        // Without a start or end mark only whole printouts can be told apart: cut anywhere else, the read is dropped.
        QTest::newRow("two printouts in one read")
            << QList<QByteArray>{printout + Printout("1300.0", "250.5", "1049.5")}
            << "gross=1300 net=1049.5 tare=250.5 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read events=2"
            << false;
        QTest::newRow("a printout and a half in one read discarded")
            << QList<QByteArray>{printout + printout.left(30)}
            << "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read events=0" << false;
        QTest::newRow("a character too many drops the next one too")
            << QList<QByteArray>{printout.left(68), printout.right(2), printout}
            << "gross=1250.5 net=1000 tare=250.5 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read events=1"
            << false;
    }

    void printouts()
    {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QString, expected);
        QFETCH(bool, variants);
        const TRigMaker make = AfterFirstPoll(16);
        QCOMPARE(Replay(make, reads).Text(), expected);
        // No stray byte: it would shift every printout behind it.
        if (variants)
            CheckReplays(make, reads, {}, true);
    }

    // Printouts that came together are read in their order, each with its own values, a refused one among them too.
    void printoutsOfOneRead()
    {
        const TReplayOutcome outcome =
            Replay(AfterFirstPoll(16), {Printout("100.0", "10.0", "90.0") + Printout("1 00.0", "10.0", "90.0") +
                                        Printout("200.0", "20.0", "180.0")});
        QCOMPARE(outcome.events,
                 (QStringList{u"gross=100 net=90 tare=10 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read"_qs,
                              u"gross=100 net=90 tare=10 valid=0 stable=1 range=0 kind=1 alibi=0 pending=read"_qs,
                              u"gross=200 net=180 tare=20 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read"_qs}));
    }

    void partialPrintoutIsFlushedAfterSilence()
    {
        TDriverRig rig(16);
        auto &driver = rig.driverAs<TSerialRVK_VX_8_PrintMode2>();
        const QByteArray printout = Printout("20.0", "5.0", "15.0");

        // Each character restarts the 3000 ms.
        rig.feed(printout.left(30));
        rig.clock.Advance(2999);
        rig.feed(printout.mid(30));
        QCOMPARE(rig.events.size(), 1);

        rig.feed(printout.left(68));
        rig.clock.Advance(2999);
        QCOMPARE(driver.ReceiveBuffer().size(), 68);
        rig.clock.Advance(1);
        QVERIFY(driver.ReceiveBuffer().isEmpty());
        QVERIFY(!driver.FlushTimer->Enabled());
        rig.feed(Printout("21.0", "5.0", "16.0"));
        QCOMPARE(rig.events.size(), 2);
        QCOMPARE(driver.GrossValue, 21.0);
        QCOMPARE(driver.NetValue, 16.0);

        driver.Disconnect();
        QVERIFY(!driver.FlushTimer->Enabled());
        QVERIFY(!driver.IsCommunicationOk);
    }
};

QTEST_GUILESS_MAIN(TestRvkThreeValues)
#include "TestRvkThreeValues.moc"
