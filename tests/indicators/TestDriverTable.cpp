/*
 * Checks the driver registry against a table of expected classes, then lets the drivers of that
 * table read. The data function makes a test case of each row, and the test fetches the row again
 * by type and transport. Each case runs twice on a fresh driver, first with the row's fixed
 * frames, then with what the simulator sends. Both runs share one manual clock, which moves only
 * when the test advances it.
 */
#include "DriverRegistry.h"
#include "InMemoryLinks.h"
#include "ModbusCrc.h"
#include "SimIndicator.h"
#include "TManualClock.h"
#include "Transmission.h"

#include <QTest>

#include <algorithm>

namespace {

// One driver class of the factory table with the frames that bring its first reading: each is fed after a poll
// tick (the answer to the driver's request, or a frame of a continuous indicator), the driver set up for 2 decimals
// and address 1.
struct TTableRow
{
    int TypeId;
    TTransport Transport;
    const char *ClassName;
    QList<QByteArray> Frames;
    double Gross;
    double Net;
};

// The digits come last first: 05.210 stands for 012.50, so 12.5. The literal is cut after \x02
// because a hex escape takes all hex digits that follow, and the D of DN is one.
QByteArray CaisunNet(const QByteArray &reversedValue)
{
    return "\x02" + QByteArray("DN") + reversedValue + "\x60\x7F\r";
}

// The byte count 0x10 covers the 16 bytes between it and the CRC. 0x4D2 is 1234 and 0x3E8 is 1000,
// which two decimals make 12.34 and 10.00; fromHex skips the blanks.
QByteArray ModbusAnswer()
{
    // Net shown, stable, division code 10: gross 12.34, net 10.00.
    return WithModbusCrc(QByteArray::fromHex("010310 0C00 000004D2 000003E8 0000000000 0A"));
}

const QList<TTableRow> &Rows()
{
    // Built on the first call and kept until the program ends, so pointers from FindRow stay
    // valid. Values without a point take the two decimals: 001234 of type 33 is 12.34, while 12.50
    // of type 30 has its own. Types 34 and 35 read different fields, after a and after b, so the
    // other one is zero here.
    static const QList<TTableRow> rows = {
        {2, TTransport::Serial, "TSerialRinstrum_R420", {"81050026:-  1.25 kg N\r\n"}, -1.25, -1.25},
        {2, TTransport::TcpIp, "TTcpIp_RinstrumR420", {"81050026:-  1.25 kg N\r\n"}, -1.25, -1.25},
        {15,
         TTransport::Serial,
         "TSerialRinstrum_R320",
         {"20050021:000000000000\r\n", "20050027:   3.00 kg N\r\n"},
         3,
         3},
        {22, TTransport::Serial, "TSerialRinstrum_Auto", {"\x02-  12.50G\x03"}, -12.5, -12.5},
        {25, TTransport::Serial, "TSerial_Caisun_XK315A1", {CaisunNet("05.210")}, 12.5, 12.5},
        {26, TTransport::Serial, "TSerial_Caisun_XK315A1_Auto", {"=0012.50"}, 12.5, 12.5},
        {27, TTransport::Serial, "TSerial_TScale_BWS_M", {"ST,NT-0002.50kg\r\n"}, -2.5, -2.5},
        {28, TTransport::Serial, "TSerial_TScale_BWS_M_Auto", {"ST,NT,-0002.50kg\r\n"}, -2.5, -2.5},
        {29, TTransport::Serial, "TSerial_Satis_STB_7_F1", {"ST,GS,   12.50kg\r\n"}, 12.5, 12.5},
        {30, TTransport::Serial, "TSerial_Satis_STB_7_F2", {"   12.50 kg\n"}, 12.5, 12.5},
        {33, TTransport::Serial, "TSerial_Laumas_WDESK_L_Continuous_1", {"001234\r\n"}, 12.34, 12.34},
        {34, TTransport::Serial, "TSerial_Laumas_WDESK_L_Continuous_2", {"&a000250b000000\\0\r\n"}, 2.5, 2.5},
        {35, TTransport::Serial, "TSerial_Laumas_WDESK_L_Continuous_3", {"&a000000b001234\\0\r\n"}, 12.34, 12.34},
        {36, TTransport::Serial, "TSerial_Laumas_WDESK_L_Continuous_4", {"&a000000b  12.5\\0\r\n"}, 12.5, 12.5},
        {37, TTransport::Serial, "TSerial_Laumas_WDESK_L_CommandMode_1", {ModbusAnswer()}, 12.34, 10},
        {38,
         TTransport::Serial,
         "TSerial_Laumas_WDESK_L_CommandMode_2",
         {"&0120000\r", "&01001234n\\00\r"},
         12.34,
         12.34},
    };
    return rows;
}

// Type and transport together are the key, as type 2 stands in the table for both; null when no
// row matches.
const TTableRow *FindRow(int typeId, TTransport transport)
{
    for (const TTableRow &row : Rows())
        if (row.TypeId == typeId && row.Transport == transport)
            return &row;
    return nullptr;
}

QString TransportName(TTransport transport)
{
    return transport == TTransport::Serial ? QStringLiteral("serial") : QStringLiteral("tcp");
}

} // namespace

// Every driver of the factory table reads a frame of its protocol and the simulator's frame of its indicator.
class TestDriverTable : public QObject
{
    Q_OBJECT
private slots:
    void registryHoldsTheTable()
    {
        const auto entries = TDriverRegistry::Entries();
        QCOMPARE(qsizetype(entries.size()), Rows().size());
        for (const TDriverEntry &entry : entries) {
            const TTableRow *row = FindRow(entry.TypeId, entry.Transport);
            QVERIFY2(row, entry.ClassName);
            QCOMPARE(QByteArray(entry.ClassName), QByteArray(row->ClassName));
        }
        for (int typeId : {0, 1, 3, 41, 42, 127}) {
            QVERIFY(!TDriverRegistry::Find(typeId, TTransport::Serial));
            QVERIFY(!TDriverRegistry::Find(typeId, TTransport::TcpIp));
        }
    }

    void everyDriverReads_data()
    {
        QTest::addColumn<int>("typeId");
        // The enum travels as an int and is cast back in the test.
        QTest::addColumn<int>("transport");
        for (const TTableRow &row : Rows())
            QTest::addRow("%d %s %s", row.TypeId, qPrintable(TransportName(row.Transport)), row.ClassName)
                << row.TypeId << int(row.Transport);
    }

    void everyDriverReads()
    {
        QFETCH(int, typeId);
        QFETCH(int, transport);
        // The key came from Rows(), so there is a row to point to.
        const TTableRow &row = *FindRow(typeId, TTransport(transport));
        const TDriverEntry *entry = TDriverRegistry::Find(typeId, row.Transport);
        QVERIFY(entry);
        TManualClock clock;

        // A reference frame of the protocol.
        {
            TMemoryDriver line(*entry, &clock);
            TTransmission *d = line.Driver();
            QVERIFY(d);
            QVERIFY(d->Connect());
            int events = 0;
            QObject::connect(d, &TTransmission::OnChange, [&events] { ++events; });
            for (const QByteArray &frame : row.Frames) {
                clock.Advance(TTransmission::kPollIntervalMs);
                line.takeWritten();
                line.feed(frame);
            }
            // Each frame must raise one event, so types 15 and 38 with their two frames need two.
            QCOMPARE(events, row.Frames.size());
            QVERIFY(d->IsWeightValid && d->IsCommunicationOk);
            QCOMPARE(d->GrossValue, row.Gross);
            QCOMPARE(d->NetValue, row.Net);
            d->Disconnect();
        }

        // The simulated indicator of the type at a set weight.
        const TSimModelRow *simRow = FindSimModel(typeId);
        QVERIFY(simRow);
        QVERIFY(row.Transport == TTransport::Serial ? simRow->Serial : simRow->Tcp);
        std::unique_ptr<TSimIndicator> model = simRow->Create();
        model->Scale().Load = 123.45;
        TMemoryDriver line(*entry, &clock);
        TTransmission *d = line.Driver();
        QVERIFY(d->Connect());
        // A driver may need more than one exchange before it has a weight, as the two frames of
        // types 15 and 38 show. After four polls the loop gives up and the checks below fail.
        for (int poll = 0; poll < 4 && !(d->IsWeightValid && d->GrossValue == 123.45); ++poll) {
            clock.Advance(TTransmission::kPollIntervalMs);
            const QByteArray request = line.takeWritten();
            if (model->IsContinuous()) {
                line.feed(model->StreamFrame());
            } else {
                // One request can bring several frames; an empty list just uses up a poll.
                for (const QByteArray &answer : model->Receive(request))
                    line.feed(answer);
            }
        }
        QVERIFY(d->IsWeightValid && d->IsCommunicationOk);
        QCOMPARE(d->GrossValue, 123.45);
        QCOMPARE(d->NetValue, 123.45);
        QCOMPARE(d->TareValue, 0.0);
        d->Disconnect();
    }
};

QTEST_GUILESS_MAIN(TestDriverTable)
#include "TestDriverTable.moc"
