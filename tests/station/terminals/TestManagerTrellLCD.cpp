// The terminal's upload records and the two uploads against the simulated terminal; the station's hold on the
// shared driver.

#include "TerminalRig.h"
#include "cItemTerminalGroup.h"
#include "cManagerTrellLCD.h"

#include <QSignalSpy>
#include <QTest>

namespace {

struct TEntry
{
    QString Name;
    int Number;
};

// Builds a list ready for upload, with the mask given by hand instead of by BuildUploadGroups. The
// caller gets a raw pointer, which the tests put into a TObjectList.
TTerminalGroup *Group(quint8 mask, const QList<TEntry> &entries)
{
    auto *group = new TTerminalGroup();
    group->SetMask(mask);
    for (const TEntry &entry : entries) {
        auto *item = new TTerminalGroupItem();
        item->SetNameInTerminal(entry.Name);
        item->SetNumber(entry.Number);
        group->Items.Add(item);
    }
    return group;
}

// The clock is set before the driver is fetched, so the rig and the driver it is given work on the
// same clock.
TTrellLCD *ManagerDriver(TClock *clock)
{
    TManagerTrellLCD::Instance()->SetClock(clock);
    return TManagerTrellLCD::Instance()->Driver();
}

// The rig around the manager's driver; the manager goes before the rig's clock does.
struct TManagerRig : TTerminalRig
{
    TManagerRig()
        : TTerminalRig(true, ManagerDriver)
    {}
    // A derived destructor's body runs before the base part is destroyed, so the rig's clock is
    // still alive here.
    ~TManagerRig() { FreeManagerTrellLCD(); }
};

// One line that fits, one with Polish letters, an empty one and one of 25 characters, more than
// the 20 a record holds.
const QStringList Screen{QStringLiteral("Waga samochodowa"), QStringLiteral("Zakład Północ"), QString(),
                         QStringLiteral("0123456789012345678901234")};

} // namespace

class TestManagerTrellLCD : public QObject
{
    Q_OBJECT

private slots:
    void productRecords();
    void productName_data();
    void productName();
    void screenRecords_data();
    void screenRecords();
    void productUpload();
    void screenUpload();
    void uploadWithoutRecordsWaits();
    void uploadRefusals();
    void claimedDriver();
};

// A product record has 38 bytes: a three-byte head, the index in two bytes, 14 bytes of name from
// offset 5, 0xFF, 13 zeros, the number in two bytes at 33, the mask at 35 and a zero at 36.
void TestManagerTrellLCD::productRecords()
{
    TObjectList<TTerminalGroup> groups;
    groups.Add(Group(1, {{QStringLiteral("A"), 100}, {QStringLiteral("B"), 101}, {QStringLiteral("C"), 102}}));
    groups.Add(Group(2, {{QStringLiteral("D"), 123}, {QStringLiteral("E"), 999}}));
    const QList<QByteArray> records = TManagerTrellLCD::ProductRecords(groups.Items());
    QCOMPARE(records.size(), 6);
    for (int k = 0; k < 5; ++k) {
        const QByteArray &record = records.at(k);
        QCOMPARE(record.size(), 38);
        QCOMPARE(record.left(5), QByteArray::fromHex("102622") + char(k) + char(0));
        QCOMPARE(quint8(record.at(19)), quint8(0xFF));
        QCOMPARE(record.mid(20, 13), QByteArray(13, '\0'));
        QCOMPARE(record.at(36), '\0');
    }
    // The number is packed as decimal digits, low pair first: 123 becomes 23 01, with mask 02
    // behind it.
    QCOMPARE(records.at(3).mid(33, 3), QByteArray::fromHex("230102"));
    QCOMPARE(records.at(4).mid(33, 3), QByteArray::fromHex("990902"));
    QCOMPARE(records.at(0).at(35), char(1));
    const QByteArray end = records.last();
    // The end record takes the next index, which equals the number of entries, and is filled up
    // with 0xFF.
    QCOMPARE(end.left(5), QByteArray::fromHex("1026220500"));
    QCOMPARE(end.mid(5), QByteArray(33, char(0xFF)));

    // The running index past 100.
    TObjectList<TTerminalGroup> many;
    QList<TEntry> entries;
    for (int i = 0; i < 151; ++i)
        entries << TEntry{QStringLiteral("x"), 100 + i};
    many.Add(Group(1, entries));
    const QList<QByteArray> long_ = TManagerTrellLCD::ProductRecords(many.Items());
    // The index is split in base 100, low part first: 150 = 1 * 100 + 50 gives 0x32 and 0x01,
    // where a plain binary index would give 0x96 and 0x00.
    QCOMPARE(long_.at(150).mid(3, 2), QByteArray::fromHex("3201"));
    QCOMPARE(long_.last().mid(3, 2), QByteArray::fromHex("3301"));
}

void TestManagerTrellLCD::productName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("short, padded") << QStringLiteral("Piasek") << QByteArray("Piasek        ");
    QTest::newRow("Polish letters kept") << QStringLiteral("Żwir łąka") << QByteArray("\xAFwir \xB3\xB9ka     ");
    // Names take one byte per letter. "Kruszywo" and its blank use nine of the 14, which leaves
    // room for five letters of the next word.
    QTest::newRow("cut at 14") << QStringLiteral("Kruszywo łamane drobne")
                               << QByteArray("Kruszywo \xB3"
                                             "aman");
}

void TestManagerTrellLCD::productName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    TObjectList<TTerminalGroup> groups;
    groups.Add(Group(1, {{name, 100}}));
    QCOMPARE(TManagerTrellLCD::ProductRecords(groups.Items()).first().mid(5, 14), bytes);
}

void TestManagerTrellLCD::screenRecords_data()
{
    QTest::addColumn<int>("backlight");
    QTest::addColumn<int>("count");
    // The seconds go into one byte, so 300 does not fit and the record is left out; 0 and 255 are
    // the ends of the range that does.
    QTest::newRow("300 s: no backlight record") << 300 << 4;
    QTest::newRow("0 s") << 0 << 5;
    QTest::newRow("255 s") << 255 << 5;
}

void TestManagerTrellLCD::screenRecords()
{
    QFETCH(int, backlight);
    QFETCH(int, count);
    const QList<QByteArray> records = TManagerTrellLCD::ScreenRecords(Screen, backlight);
    QCOMPARE(records.size(), count);
    // A screen line has the same head as a product record but 01 in byte 4, and its text takes 20
    // bytes from offset 5: the 13 characters of this line get 7 blanks.
    QCOMPARE(records.at(1).left(5), QByteArray::fromHex("1026220101"));
    QCOMPARE(records.at(1).mid(5, 20), QByteArray("Zak\xB3"
                                                  "ad P\xF3\xB3noc       "));
    QCOMPARE(records.at(2).mid(5, 20), QByteArray(20, ' '));
    QCOMPARE(records.at(3).mid(5, 20), QByteArray("01234567890123456789"));
    QCOMPARE(quint8(records.at(3).at(25)), quint8(0xFF));
    QCOMPARE(records.at(3).mid(26, 12), QByteArray(12, '\0'));
    if (count == 5)
        QCOMPARE(records.last(), QByteArray::fromHex("1027040000FF") + char(backlight) + char(0));
}

void TestManagerTrellLCD::productUpload()
{
    TManagerRig rig;
    QSignalSpy progress(&rig.lcd, &TTrellLCD::uploadProgress);
    QSignalSpy finished(&rig.lcd, &TTrellLCD::uploadFinished);
    QVERIFY(rig.lcd.Connect());
    rig.clock.Advance(300);
    TObjectList<TTerminalGroup> groups;
    groups.Add(Group(1, {{QStringLiteral("Piasek"), 101}, {QStringLiteral("Żwir"), 102}}));
    groups.Add(Group(2, {{QStringLiteral("Glina"), 201}}));
    TManagerTrellLCD::Instance()->BuildProductUpload(groups.Items());
    QCOMPARE(rig.lcd.State(), 25);
    QVERIFY(rig.RunToState(24, 10000));
    // Three entries and the end record are counted; the dashed lines that follow them are not.
    QCOMPARE(progress.count(), 4);
    QCOMPARE(finished.count(), 0);
    // Reaching state 24 does not yet signal the end: that comes within the next 255 ms.
    rig.clock.Advance(255);
    QCOMPARE(finished.count(), 1);
    const QList<QByteArray> uploads = rig.sim.Uploads();
    // Three entries, the end record and the two dashed lines of the start screen.
    QCOMPARE(uploads.size(), 6);
    QCOMPARE(TTerminalSim::DescribeUpload(uploads.at(1)), QStringLiteral("product 1: Żwir number 102 mask 1"));
    QCOMPARE(TTerminalSim::DescribeUpload(uploads.at(3)), QStringLiteral("end of products: 3 entries"));
    rig.clock.Advance(2000);
    QCOMPARE(rig.lcd.State(), 24);
    // The signal is repeated while state 24 lasts, so a receiver must expect it more than once for
    // one upload.
    QVERIFY(finished.count() > 2);
}

void TestManagerTrellLCD::screenUpload()
{
    TManagerRig rig;
    QSignalSpy progress(&rig.lcd, &TTrellLCD::uploadProgress);
    rig.lcd.Connect();
    QVERIFY(rig.RunToState(4));
    TManagerTrellLCD::Instance()->BuildScreenUpload(Screen, 30);
    QVERIFY(rig.RunToState(24, 10000));
    // Four lines and a backlight record, as 30 fits in one byte.
    QCOMPARE(progress.count(), 5);
    QCOMPARE(rig.sim.Uploads().size(), 5);
    QCOMPARE(TTerminalSim::DescribeUpload(rig.sim.Uploads().last()), QStringLiteral("backlight 30 s"));
}

void TestManagerTrellLCD::uploadWithoutRecordsWaits()
{
    TTerminalRig rig;
    rig.lcd.Connect();
    rig.clock.Advance(300);
    // Starts the driver directly, with no records given to it: it gets to state 26 and is still
    // there 3 seconds later, with the waiting text on the display.
    rig.lcd.StartProductUpload();
    QVERIFY(rig.RunToState(26));
    rig.clock.Advance(3000);
    QCOMPARE(rig.lcd.State(), 26);
    QCOMPARE(rig.sim.DisplayLines().at(1), QStringLiteral("Prosze czekac..."));
}

void TestManagerTrellLCD::uploadRefusals()
{
    TManagerRig rig;
    TManagerTrellLCD *manager = TManagerTrellLCD::Instance();
    TObjectList<TTerminalGroup> groups;
    groups.Add(Group(1, {{QStringLiteral("Piasek"), 101}}));
    // Port closed.
    manager->BuildScreenUpload(Screen, 30);
    manager->BuildProductUpload(groups.Items());
    QVERIFY(rig.lcd.ScreenRecords.isEmpty());
    QVERIFY(rig.lcd.ProductRecords.isEmpty());
    rig.lcd.Connect();
    // One line short of the four a screen has, then an empty product list: neither moves the
    // driver out of state 2.
    manager->BuildScreenUpload(Screen.mid(0, 3), 30);
    manager->BuildProductUpload({});
    QCOMPARE(rig.lcd.State(), 2);
    QVERIFY(rig.lcd.ScreenRecords.isEmpty());
}

void TestManagerTrellLCD::claimedDriver()
{
    TManagerRig rig;
    TManagerTrellLCD *manager = TManagerTrellLCD::Instance();
    // On the heap so that it can be deleted halfway through. The other claimer lives to the end of
    // the test and still goes before the rig, which was declared earlier.
    auto *station = new QObject;
    QObject other;
    QVERIFY(manager->ClaimDriver(station));
    // The holder may claim again without harm; a different object is refused.
    QVERIFY(manager->ClaimDriver(station));
    QVERIFY(!manager->ClaimDriver(&other));
    rig.lcd.Connect();
    QVERIFY(rig.RunToState(4));
    // A configuration window neither uploads over a claimed driver nor moves it to its port.
    manager->BuildScreenUpload(Screen, 30);
    QCOMPARE(rig.lcd.State(), 4);
    QVERIFY(!manager->PrepareDriver(QStringLiteral("/dev/ttyUSB1")));
    QVERIFY(rig.lcd.IsConnected());
    QCOMPARE(rig.lcd.PortName, QStringLiteral("/dev/ttyUSB0"));
    // A station that goes away lets go.
    delete station;
    // No release is called: the claim ends with the object that made it, after which the driver
    // can be moved to another port and claimed anew.
    QVERIFY(!manager->IsDriverClaimed());
    QVERIFY(manager->PrepareDriver(QStringLiteral("/dev/ttyUSB1")));
    QCOMPARE(rig.link->lastSettings().PortName, QStringLiteral("/dev/ttyUSB1"));
    QVERIFY(manager->ClaimDriver(&other));
}

QTEST_MAIN(TestManagerTrellLCD)
#include "TestManagerTrellLCD.moc"
