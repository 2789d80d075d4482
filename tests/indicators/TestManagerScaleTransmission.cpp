/*
 * Checks how a scale's settings turn into a transmission driver, and what becomes of that driver
 * when its holder goes away. The table-driven test fills a TScale, hands it with a recording
 * registry to a TManagerScaleTransmission, then compares the types noted in g_created and the text
 * from Describe with the row. The other two tests give no registry and open a real port, one on a
 * pseudo terminal pair, the other on a simulated indicator. A driver outlives its holder until
 * posted DeferredDelete events are delivered, so the first two tests flush those themselves.
 */
#include "IndicatorSim.h"
#include "PtyPair.h"
#include "SerialTransmission.h"
#include "TcpIpTransmission.h"
#include "cItemScale.h"
#include "cManagerMeasurers.h"
#include "cManagerScaleTransmission.h"
#include "indSerial_RinstrumR420.h"
#include "indTcpIp_RinstrumR420.h"
#include "uClock.h"

#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// Rows whose creators record the type they were asked for, so the factory is tried on types whose drivers are not
// in the program's registry.
QList<int> g_created;

template <int TypeId> TTransmission *RecordSerial(TLink *, TClock *clock, QObject *parent)
{
    // The template argument is the evidence of which row was used. The serial rows share one
    // driver class, so the class of the result would not tell them apart.
    g_created << TypeId;
    return new TSerialRinstrum_R420(nullptr, clock, parent);
}

template <int TypeId> TTransmission *RecordTcp(TLink *, TClock *clock, QObject *parent)
{
    g_created << TypeId;
    return new TTcpIp_RinstrumR420(nullptr, clock, parent);
}

// Types 2 and 19 have a row for both transports, so there the connection kind has to decide. Type
// 20 has a serial row and no TCP one, which lets a test ask for a transport that is missing.
const TDriverEntry RecordingRows[] = {
    {1, TTransport::Serial, "serial-1", &RecordSerial<1>},    {2, TTransport::Serial, "serial-2", &RecordSerial<2>},
    {2, TTransport::TcpIp, "tcp-2", &RecordTcp<2>},           {6, TTransport::Serial, "serial-6", &RecordSerial<6>},
    {19, TTransport::Serial, "serial-19", &RecordSerial<19>}, {19, TTransport::TcpIp, "tcp-19", &RecordTcp<19>},
    {20, TTransport::Serial, "serial-20", &RecordSerial<20>}, {22, TTransport::Serial, "serial-22", &RecordSerial<22>},
    {41, TTransport::Serial, "serial-41", &RecordSerial<41>},
};

} // namespace

// The driver factory: which row it picks for a scale and what it copies into the driver.
class TestManagerScaleTransmission : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase() { FreeManagerMeasurers(); }

    // Every row starts from scale 5 on /dev/ttyUSB3 and 10.0.0.5:4001 with 3 decimals, address 7, alibi wanted and
    // the serial ids 0; the row changes what it names.
    void appliedSettings_data()
    {
        // The keys of "changes" are TScale property names, apart from "Id". In "created", -1 means
        // that no creator may run and that both Driver and Entry stay null.
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<int>("created");
        QTest::addColumn<QString>("applied");
        const QString defaults = QStringLiteral("9600 baud, 8 data bits, parity none, 1 stop bits, flow control none");
        // Type 2 over serial has a row and gives scale 5 a driver, so the refusal here comes from
        // the scale's id being 2.
        QTest::newRow("test scale gets none") << QVariantMap{{"Id", 2}, {"IdMeasurer", 2}} << -1 << "no driver";
        QTest::newRow("type 2 tcp") << QVariantMap{{"IdMeasurer", 2}, {"IdMeasurerConnection", 2}} << 2
                                    << "tcp-2 host 10.0.0.5:4001, Decimals 3, Address 7, IsAlibiRequired true";
        // 65536 + 4001 is 69537, and its low 16 bits are 4001 again, so the text must match the
        // plain TCP row.
        QTest::newRow("port cut to 16 bits")
            << QVariantMap{{"IdMeasurer", 2}, {"IdMeasurerConnection", 2}, {"TcpIpPort", 65536 + 4001}} << 2
            << "tcp-2 host 10.0.0.5:4001, Decimals 3, Address 7, IsAlibiRequired true";
        QTest::newRow("type 2 serial without alibi")
            << QVariantMap{{"IdMeasurer", 2}, {"IsAlibiEnabled", false}, {"Accuracy", 0}} << 2
            << "serial-2 port /dev/ttyUSB3, " + defaults + ", Decimals 0, Address 7, IsAlibiRequired false";
        // The scale asks for address 7 and the driver still ends with 1, because this type's own
        // address takes precedence.
        QTest::newRow("fixed address wins")
            << QVariantMap{{"IdMeasurer", 19}} << 19
            << "serial-19 port /dev/ttyUSB3, " + defaults + ", Decimals 3, Address 1, IsAlibiRequired true";
        QTest::newRow("type 19 tcp") << QVariantMap{{"IdMeasurer", 19}, {"IdMeasurerConnection", 2}} << 19
                                     << "tcp-19 host 10.0.0.5:4001, Decimals 3, Address 1, IsAlibiRequired true";
        QTest::newRow("type 20 has no tcp driver")
            << QVariantMap{{"IdMeasurer", 20}, {"IdMeasurerConnection", 2}} << -1 << "no driver";
        // Alibi stays enabled on the scale here. IsAlibiRequired needs both the scale's flag and a
        // type with alibi memory; the row "type 2 serial without alibi" covers the other half.
        QTest::newRow("no alibi memory") << QVariantMap{{"IdMeasurer", 22}} << 22
                                         << "serial-22 port /dev/ttyUSB3, " + defaults +
                                                ", Decimals 3, Address 7, IsAlibiRequired false";
        // Type 6 has a row, so a driver is made and gets its port and decimals, but the scale's
        // address 7 and alibi wish do not reach it.
        QTest::newRow("type not offered keeps the driver's own")
            << QVariantMap{{"IdMeasurer", 6}} << 6
            << "serial-6 port /dev/ttyUSB3, " + defaults + ", Decimals 3, Address 0, IsAlibiRequired false";
        QTest::newRow("virtual connection")
            << QVariantMap{{"IdMeasurer", 2}, {"IdMeasurerConnection", 3}} << -1 << "no driver";
        QTest::newRow("no connection kind")
            << QVariantMap{{"IdMeasurer", 2}, {"IdMeasurerConnection", 0}} << -1 << "no driver";
        // Types 1 and 41 do have rows in RecordingRows, so they are refused for their number and
        // not for a failed lookup. Type 27 is the opposite case: an acceptable number without a
        // row.
        QTest::newRow("type 1 is no type") << QVariantMap{{"IdMeasurer", 1}} << -1 << "no driver";
        QTest::newRow("type beyond 40") << QVariantMap{{"IdMeasurer", 41}} << -1 << "no driver";
        QTest::newRow("type without a row") << QVariantMap{{"IdMeasurer", 27}} << -1 << "no driver";
        // The ids are keys into lists, not values: 10 stands for 19200 baud and stop bits id 3 for
        // 2 stop bits. An id passed on unconverted would show in the text.
        QTest::newRow("serial ids")
            << QVariantMap{{"IdMeasurer", 2},         {"IdMeasurerBaudRate", 10},
                           {"IdMeasurerDataBits", 3}, {"IdMeasurerFlowControl", 1},
                           {"IdMeasurerParity", 3},   {"IdMeasurerStopBits", 3}}
            << 2
            << "serial-2 port /dev/ttyUSB3, 19200 baud, 7 data bits, parity even, 2 stop bits, flow control "
               "hardware, Decimals 3, Address 7, IsAlibiRequired true";
        QTest::newRow("serial ids the port refuses")
            << QVariantMap{{"IdMeasurer", 2},
                           {"IdMeasurerBaudRate", 1},
                           {"IdMeasurerFlowControl", 4},
                           {"IdMeasurerStopBits", 2}}
            << 2
            << "serial-2 port /dev/ttyUSB3, custom baud, 8 data bits, parity none, 1.5 stop bits, flow control "
               "custom, Decimals 3, Address 7, IsAlibiRequired true";
    }

    void appliedSettings()
    {
        QFETCH(QVariantMap, changes);
        QFETCH(int, created);
        QFETCH(QString, applied);
        TScale scale;
        scale.SetId(5);
        scale.SetIdMeasurerConnection(1);
        scale.SetPortCom(QStringLiteral("/dev/ttyUSB3"));
        scale.SetTcpIp(QStringLiteral("10.0.0.5"));
        scale.SetTcpIpPort(4001);
        scale.SetAccuracy(3);
        scale.SetMeasurePortNbr(7);
        scale.SetIsAlibiEnabled(true);
        // The changes go in last so that they override the defaults above. setProperty returns
        // false for a name that is not a declared property, so a misspelt key fails the row
        // instead of quietly testing the defaults.
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            if (it.key() == QLatin1String("Id"))
                scale.SetId(it.value().toInt());
            else
                QVERIFY2(scale.setProperty(qPrintable(it.key()), it.value()), qPrintable(it.key()));
        }
        // The list is global and would otherwise still hold the type recorded by the previous row.
        g_created.clear();
        {
            TManagerScaleTransmission holder(scale, RecordingRows);
            // The whole list is compared, so a second creator call fails the row as well as a
            // wrong type.
            QCOMPARE(g_created, created < 0 ? QList<int>() : QList<int>{created});
            QCOMPARE(holder.Describe(), applied);
            QCOMPARE(holder.Driver == nullptr, created < 0);
            QCOMPARE(holder.Entry == nullptr, created < 0);
        }
        // The holder is gone at this point and its driver waits for deferred deletion; flushing
        // now keeps it from living on into the next row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void destroyingTheHolderStopsTheDriverQuietly()
    {
        PtyPair line;
        QVERIFY2(line.isOpen(), qPrintable(line.errorString()));
        TScale scale;
        scale.SetId(5);
        scale.SetIdMeasurer(22);
        scale.SetIdMeasurerConnection(1);
        scale.SetPortCom(line.slavePath());
        auto holder = std::make_unique<TManagerScaleTransmission>(scale);
        auto *serial = qobject_cast<TSerialTransmission *>(holder->Driver);
        QVERIFY(serial);
        int events = 0;
        QObject::connect(serial, &TTransmission::OnChange, [&events] { ++events; });
        QVERIFY2(serial->Connect(), qPrintable(serial->LastError));
        QVERIFY(serial->ComPort->IsOpen());
        // A QPointer turns null when its object is destroyed, which lets the checks below tell a
        // driver that is stopped but alive from one that is deleted.
        QPointer<TTransmission> driver = serial;
        // Taken after Connect, since connecting may raise OnChange itself; from here on no further
        // event is allowed.
        const int before = events;
        holder.reset();
        QCOMPARE(events, before);
        QVERIFY(driver);
        QVERIFY(!driver->IsCommunicationOk);
        // The raw pointer is still valid because the driver has just been seen alive. After the
        // flush below it would dangle.
        QVERIFY(!serial->ComPort->IsOpen());
        // The bytes of a frame that arrive now reach nobody.
        line.write("S 12.50kg\r\n");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!driver);
        // Runs the event loop for 50 ms, so that a late notification about the bytes written above
        // would have time to arrive and be counted.
        QTest::qWait(50);
        QCOMPARE(events, before);
    }

    void simulatedIndicatorThroughTheRegistry()
    {
        QString error;
        std::unique_ptr<TIndicatorSim> sim = TIndicatorSim::Create(22, false, &error, TClock::System());
        QVERIFY2(sim, qPrintable(error));
        sim->SetRateMs(50);
        // The pseudo terminal must be open before SlavePath is read, because that path becomes the
        // scale's port name.
        QVERIFY2(sim->OpenPty(QString(), &error), qPrintable(error));
        TScale scale;
        scale.SetId(5);
        scale.SetIdMeasurer(22);
        scale.SetIdMeasurerConnection(1);
        scale.SetPortCom(sim->SlavePath());
        scale.SetAccuracy(2);
        TManagerScaleTransmission holder(scale);
        QVERIFY(holder.Driver);
        QCOMPARE(holder.Driver->metaObject()->className(), "TSerialRinstrum_Auto");
        QVERIFY2(holder.Driver->Connect(), qPrintable(holder.Driver->LastError));
        sim->Command(QStringLiteral("w 12.5"));
        // Frames arrive through the event loop, so the condition is polled for up to 5 seconds.
        // The exact comparison is sound because 12.5 has an exact binary form.
        QTRY_VERIFY_WITH_TIMEOUT(holder.Driver->IsWeightValid && holder.Driver->GrossValue == 12.5, 5000);
        QVERIFY(holder.Driver->IsCommunicationOk);
    }
};

QTEST_MAIN(TestManagerScaleTransmission)
#include "TestManagerScaleTransmission.moc"
