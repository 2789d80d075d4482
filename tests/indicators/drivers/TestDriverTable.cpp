/*
 * Holds a table of sample frames with the gross and net each must give, and checks the driver
 * registry against it in both directions. The first test walks the registry and looks up a row for
 * each entry; the second runs once per row and asks the registry for that row's driver. In the
 * second test a driver goes through two independent rigs: one fed the row's literal frames, one
 * fed by the simulated indicator of the same type id. A new driver therefore needs a registry
 * entry, a row here and a simulator model, or one of the tests fails.
 */
#include "DriverRegistry.h"
#include "DriverRig.h"
#include "ModbusCrc.h"
#include "SimIndicator.h"
#include "Transmission.h"

#include <QTest>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// One driver class of the factory table with the frames that bring its first reading: each is fed after a poll
// tick (the answer to the driver's request, or a frame of a continuous indicator), the driver set up for 2 decimals
// and address 1.
struct TTableRow
{
    // Not unique by itself: 2, 17, 18 and 19 each stand in the table once per transport, so a row
    // is identified by TypeId and Transport together.
    int TypeId;
    TTransport Transport;
    const char *ClassName;
    // Each frame must raise exactly one event, since the test compares the event count with the
    // length of this list. Types 15 and 38 need two frames before their weight is complete.
    QList<QByteArray> Frames;
    // The gross and net expected after the last frame, not after each one.
    double Gross;
    double Net;
};

// The value goes in last character first: "05.210" is read as 012.50. The STX stands in a literal
// of its own because "\x02DN" would take the D as a further hex digit. The status byte 0x60 leaves
// bit 4 clear, which would otherwise mark the reading as out of range and keep the old values.
QByteArray CaisunNet(const QByteArray &reversedValue)
{
    return "\x02" + QByteArray("DN") + reversedValue + "\x60\x7F\r";
}

QByteArray ModbusAnswer()
{
    // Net shown, stable, division code 10: gross 12.34, net 10.00.
    return WithModbusCrc(QByteArray::fromHex("010310 0C00 000004D2 000003E8 0000000000 0A"));
}

// Text fields put at their 1-based positions into a blank frame of the length.
QByteArray Blanks(int length, std::initializer_list<std::pair<int, QByteArray>> fields)
{
    // A field overwrites as many blanks as it has characters, so the frame keeps its length as
    // long as the field ends inside it: "1250.5" at position 24 fills indexes 23 to 28. Where a
    // row puts a prefix before the result, positions count from after the prefix; behind the "G"
    // of type 31, position 5 is the sixth character of the frame.
    QByteArray frame(length, ' ');
    for (const auto &[position, text] : fields)
        frame.replace(position - 1, text.size(), text);
    return frame;
}

// At rest, alibi number 12: gross 10.00, tare 2.00, net 8.00.
QByteArray It3000Answer()
{
    // The parts add up to 4 + 14 + 4 + 1 + 3 * 8 + 2 = 49 characters. The last 0 of "<000" is the
    // motion character, which makes this a reading at rest.
    return "<000" + QByteArray(14, '0') + "  12" + ' ' + QByteArray("10.00").rightJustified(8) +
           QByteArray("2.00").rightJustified(8) + QByteArray("8.00").rightJustified(8) + "\r\n";
}

const QList<TTableRow> &Rows()
{
    // Built on the first call and never changed afterwards, so references and pointers to its rows
    // stay valid for the whole run. Values without a decimal point rely on the rig's two decimals:
    // "001234" gives 12.34. For type 21 the expected figures are 1234 * 10 = 12340 net and (1234 +
    // 100) * 10 = 13340 gross. Its frame is split into two literals so that the 4 is not read as
    // part of the hex escape before it.
    static const QList<TTableRow> rows = {
        {2, TTransport::Serial, "TSerialRinstrum_R420", {"81050026:-  1.25 kg N\r\n"}, -1.25, -1.25},
        {2, TTransport::TcpIp, "TTcpIp_RinstrumR420", {"81050026:-  1.25 kg N\r\n"}, -1.25, -1.25},
        {4, TTransport::Serial, "TSerialRVK_Cont", {"ST,GS,+0001.23kg\r\n"}, 1.23, 1.23},
        {5, TTransport::Serial, "TSerialRVK_VX_8_PrintMode", {"US,NT,-0000.50kg\r"}, -0.5, -0.5},
        {6, TTransport::Serial, "TSerialRVK_VX_9_2_Cont", {"US,NT,-0000.50kg\r"}, -0.5, -0.5},
        {7, TTransport::Serial, "TSerialRVK_VX_9_2_Cont_Gross", {"ST,GS,+0001.23kg\r\n"}, 1.23, 1.23},
        {8, TTransport::Serial, "TSerialRVK_VX_9_2_Cont_Net", {"ST,TR,+0002.00kg\r"}, 2, 2},
        {9, TTransport::Serial, "TSerialRVK_VX_9_2_PrintMode", {"ST,GS,+0001.23kg\r\n"}, 1.23, 1.23},
        {10, TTransport::Serial, "TSerialRVK_VX_9_2_CommandMode", {"ST,GS,+0001.23kg\r\n"}, 1.23, 1.23},
        {11, TTransport::Serial, "TSerialRVK_VX_9_1_Cont", {"ST,GS,+   1.5 kg\r"}, 1.5, 1.5},
        {12, TTransport::Serial, "TSerialRVK_VX_9_1_Cont_Gross", {"xyST,GS,+0001.23kg\r\n"}, 1.23, 1.23},
        {13, TTransport::Serial, "TSerialRVK_VX_9_1_Cont_Net", {"US,NT,-0000.50kg\r"}, -0.5, -0.5},
        {14, TTransport::Serial, "TSerialRVK_VX_9_1_CommandMode", {"ST,GS,+0001.23kg\r\n"}, 1.23, 1.23},
        {15,
         TTransport::Serial,
         "TSerialRinstrum_R320",
         {"20050021:000000000000\r\n", "20050027:   3.00 kg N\r\n"},
         3,
         3},
        {16,
         TTransport::Serial,
         "TSerialRVK_VX_8_PrintMode2",
         {Blanks(69, {{24, "1250.5"}, {42, "250,5"}, {58, "1000.0"}})},
         1250.5,
         1000},
        {17, TTransport::Serial, "TSerialSarvo_KM7", {"   12.50<GB>"}, 12.5, 12.5},
        {17, TTransport::TcpIp, "TTcpIpSarvo_KM7", {"   12.50<GB>"}, 12.5, 12.5},
        {18, TTransport::Serial, "TSerialSarvo_Display", {"\x02  5.00 kg  &    0 \r\n\x04"}, 5, 5},
        {18, TTransport::TcpIp, "TTcpIpSarvo_Display", {"\x02  5.00 kg  &    0 \r\n\x04"}, 5, 5},
        {19, TTransport::Serial, "TSerial_IT3000", {It3000Answer()}, 10, 8},
        {19, TTransport::TcpIp, "TTcpIP_IT3000", {It3000Answer()}, 10, 8},
        {20, TTransport::Serial, "TSerial_IT3000_Auto", {"SD     -3,25 kg\r\n"}, -3.25, -3.25},
        {21,
         TTransport::Serial,
         "TSerial_IT3000_Toledo_Auto",
         {"\x02"
          "4\x01 001234000100\r\x11"},
         13340,
         12340},
        {22, TTransport::Serial, "TSerialRinstrum_Auto", {"\x02-  12.50G\x03"}, -12.5, -12.5},
        {23, TTransport::Serial, "TSerial_IHG_TMI_LP7510_Auto", {"ST,NT,-0000.50kg\r\n"}, -0.5, -0.5},
        {24, TTransport::Serial, "TSerial_IHG_TMI_LP7510", {"US,GS,+0012.00kg\r\n"}, 12, 12},
        {25, TTransport::Serial, "TSerial_Caisun_XK315A1", {CaisunNet("05.210")}, 12.5, 12.5},
        {26, TTransport::Serial, "TSerial_Caisun_XK315A1_Auto", {"=0012.50"}, 12.5, 12.5},
        {27, TTransport::Serial, "TSerial_TScale_BWS_M", {"ST,NT-0002.50kg\r\n"}, -2.5, -2.5},
        {28, TTransport::Serial, "TSerial_TScale_BWS_M_Auto", {"ST,NT,-0002.50kg\r\n"}, -2.5, -2.5},
        {29, TTransport::Serial, "TSerial_Satis_STB_7_F1", {"ST,GS,   12.50kg\r\n"}, 12.5, 12.5},
        {30, TTransport::Serial, "TSerial_Satis_STB_7_F2", {"   12.50 kg\n"}, 12.5, 12.5},
        {31,
         TTransport::Serial,
         "TSerialRVK_VZ_Continuous",
         {"G" + Blanks(101, {{5, "  12.5"}, {56, "  10.0"}})},
         12.5,
         10},
        {32,
         TTransport::Serial,
         "TSerialRVK_VZ_PrintMode",
         {"NO.0001" + Blanks(113, {{11, "  25.0"}, {62, "  20.0"}})},
         25,
         20},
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
        {39, TTransport::Serial, "TSerialAxis_Long_PrintMode", {"-   12.345kg  \r\n"}, -12.345, -12.345},
        {40, TTransport::Serial, "TSerialRVK_VY_Cont", {"ST,GS,+  12.50 kg\r\n"}, 12.5, 12.5},
    };
    return rows;
}

// Returns a pointer into the static list, or nullptr when no row has both the id and the
// transport. The registry test depends on the nullptr to report an entry that has no row.
const TTableRow *FindRow(int typeId, TTransport transport)
{
    for (const TTableRow &row : Rows())
        if (row.TypeId == typeId && row.Transport == transport)
            return &row;
    return nullptr;
}

// Used for the names of the data rows, where it keeps the two rows of a shared type id apart.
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
        // Catches a row whose driver has gone from the registry, which the loop below cannot see
        // because it starts from the entries.
        QCOMPARE(qsizetype(entries.size()), Rows().size());
        for (const TDriverEntry &entry : entries) {
            const TTableRow *row = FindRow(entry.TypeId, entry.Transport);
            QVERIFY2(row, entry.ClassName);
            QCOMPARE(QByteArray(entry.ClassName), QByteArray(row->ClassName));
        }
        // Ids on both sides of the table and the gap at 3 must find nothing under either
        // transport. An id taken for a new driver has to leave this list.
        for (int typeId : {0, 1, 3, 41, 42, 127}) {
            QVERIFY(!TDriverRegistry::Find(typeId, TTransport::Serial));
            QVERIFY(!TDriverRegistry::Find(typeId, TTransport::TcpIp));
        }
    }

    void everyDriverReads_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<int>("transport");
        // The transport travels as an int and is cast back in the test.
        for (const TTableRow &row : Rows())
            QTest::addRow("%d %s %s", row.TypeId, qPrintable(TransportName(row.Transport)), row.ClassName)
                << row.TypeId << int(row.Transport);
    }

    void everyDriverReads()
    {
        QFETCH(int, typeId);
        QFETCH(int, transport);
        // The id and transport were taken from Rows() themselves, so the lookup always finds a row
        // and the pointer can be dereferenced unchecked.
        const TTableRow &row = *FindRow(typeId, TTransport(transport));
        QVERIFY(TDriverRegistry::Find(typeId, row.Transport));

        // A reference frame of the protocol.
        {
            // The inner block ends this rig before the simulator part starts, so no value read
            // from the literal frames can make the second check pass.
            TDriverRig rig(typeId, {row.Transport});
            const TTransmission &d = rig.driver();
            for (const QByteArray &frame : row.Frames) {
                rig.poll();
                rig.feed(frame);
            }
            // Counts the first frame of a two-frame driver as well: it must raise an event
            // although the weight is not complete yet.
            QCOMPARE(rig.events.size(), row.Frames.size());
            QVERIFY(d.IsWeightValid && d.IsCommunicationOk);
            QCOMPARE(d.GrossValue, row.Gross);
            QCOMPARE(d.NetValue, row.Net);
        }

        // The simulated indicator of the type at a set weight.
        const TSimModelRow *simRow = FindSimModel(typeId);
        // A driver without a simulator model fails here, before the pointer is used; the next
        // check requires the model to offer this row's transport too.
        QVERIFY(simRow);
        QVERIFY(row.Transport == TTransport::Serial ? simRow->Serial : simRow->Tcp);
        std::unique_ptr<TSimIndicator> model = simRow->Create();
        // Only the load is set and no tare, which is why gross and net must both come out as 12.34
        // and the tare as 0.
        model->Scale().Load = 12.34;
        TDriverRig rig(typeId, {row.Transport});
        const TTransmission &d = rig.driver();
        // Some drivers need several exchanges, such as type 15 or 38 with two frames, so up to
        // four polls are allowed and the loop stops at the first full reading. The exact
        // comparison only decides when to stop: a gross off by a rounding error uses up the four
        // polls, and the tolerant QCOMPARE below still accepts it.
        for (int poll = 0; poll < 4 && !(d.IsWeightValid && d.GrossValue == 12.34); ++poll) {
            // The tick is made for continuous and print-mode types too, though their request is
            // not used.
            const QByteArray request = rig.poll();
            // A continuous indicator streams its frame, a print-mode one prints it; the others answer the request.
            if (model->IsContinuous() || model->IsPrintMode()) {
                rig.feed(model->StreamFrame());
            } else {
                // One request may bring several answers; each is fed as a read of its own.
                for (const QByteArray &answer : model->Receive(request))
                    rig.feed(answer);
            }
        }
        // On failure the message shows the whole last reading, which tells a missing answer from a
        // refused one.
        QVERIFY2(d.IsWeightValid && d.IsCommunicationOk, qPrintable(rig.reading()));
        QCOMPARE(d.GrossValue, 12.34);
        QCOMPARE(d.NetValue, 12.34);
        QCOMPARE(d.TareValue, 0.0);
    }
};

// Runs without a GUI application. The moc file is included below because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TestDriverTable)
#include "TestDriverTable.moc"
