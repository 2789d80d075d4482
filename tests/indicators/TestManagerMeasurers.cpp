/*
 * Checks the shared indicator catalogue: the types on offer, what each supports, the choice lists
 * for serial settings, and the help texts and recommended settings per type. The tests use one
 * manager instance, which builds its list of types on first request. The test of the type list
 * therefore has to run first, since it expects the list to be still empty. The language is set to
 * English before the manager is used, because names and texts are compared literally. At the end
 * the manager is freed before the language module.
 */
#include "cManagerMeasurers.h"
#include "dmLang.h"
#include "uFrmResource.h"

#include <QTest>

// The indicator types, the serial choice lists with their maps, help texts and recommended settings.
class TestManagerMeasurers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Parented to the test object but deleted by hand in cleanupTestCase. Deleting a QObject
        // removes it from its parent, so it is not deleted a second time.
        m_lang = new TdmLang(this);
        m_lang->siLangDispatcher->SetActiveLanguage(LanguageEnglish);
    }

    // The order is manager, language module, message catalogue: the reverse of how they came into
    // use.
    void cleanupTestCase()
    {
        FreeManagerMeasurers();
        FreeManagerMeasurers(); // freeing twice does nothing
        delete m_lang;
        FinalizeMessageCatalogue();
    }

    void typeListInDisplayOrder()
    {
        TManagerMeasurers *manager = TManagerMeasurers::Instance();
        // Holds only while no earlier test has asked for the types. Qt Test runs slots in the
        // order they are declared, so a test that loads the list must not be placed above this
        // one.
        QVERIFY(manager->MeasurersNeedLoad);
        QCOMPARE(manager->Measurers.Count(), 0);
        const TObjectList<TMeasurer> &list = manager->GetMeasurers();
        QVERIFY(!manager->MeasurersNeedLoad);
        // The list is returned by reference and is the manager's own, not a copy.
        QCOMPARE(&list, &manager->Measurers);
        QCOMPARE(list.Count(), 22);
        QList<int> ids;
        for (const TMeasurer *measurer : list)
            ids << measurer->Id();
        // Display order is not numeric order: 24 comes before 23, and 39 before 37 and 38. A new
        // type needs its place here and a higher count above.
        QCOMPARE(ids,
                 (QList<int>{15, 2, 22, 17, 18, 19, 20, 24, 23, 25, 26, 27, 28, 29, 30, 39, 37, 38, 33, 34, 35, 36}));
        // Index 16 is the type with id 37. The two blanks in the name are part of the expected
        // text.
        QCOMPARE(list[16]->Name(), QStringLiteral("Laumas WDESK-L  command mode v1"));
        // Built once: the same objects on every request.
        TMeasurer *first = list.First();
        QCOMPARE(manager->GetMeasurers().First(), first);

        const TObjectList<TMeasurerConnection> &connections = manager->GetConnections();
        QCOMPARE(connections.Count(), 3);
        QCOMPARE(connections[0]->Name(), QStringLiteral("Port COM"));
        QCOMPARE(connections[1]->Name(), QStringLiteral("TCP/IP"));
        // The id of a connection is checked only here; for the first two, the position and name
        // are enough.
        QCOMPARE(connections[2]->Id(), 3);
        QCOMPARE(connections[2]->Name(), QStringLiteral("Virtual"));
    }

    // An empty name means that FindMeasurer must return null. The address in such a row is not
    // compared.
    void findAndSupports_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("alibi");
        QTest::addColumn<bool>("tare");
        QTest::addColumn<bool>("zero");
        QTest::addColumn<int>("fixedAddress");
        QTest::newRow("2 R420") << 2 << "Rinstrum R420" << true << true << true << -1;
        // Ids that are not on offer support nothing, the same as an id that does not exist.
        QTest::newRow("4 driver but not offered") << 4 << QString() << false << false << false << 0;
        QTest::newRow("27 zero only") << 27 << "T-Scale BWS-M" << false << false << true << -1;
        QTest::newRow("19 fixed address") << 19 << "IT 3000" << true << true << true << 1;
        QTest::newRow("99 unknown") << 99 << QString() << false << false << false << 0;
    }

    void findAndSupports()
    {
        QFETCH(int, typeId);
        QFETCH(QString, name);
        QFETCH(bool, alibi);
        QFETCH(bool, tare);
        QFETCH(bool, zero);
        QFETCH(int, fixedAddress);
        TManagerMeasurers *manager = TManagerMeasurers::Instance();
        const TMeasurer *measurer = manager->FindMeasurer(typeId);
        QCOMPARE(measurer != nullptr, !name.isEmpty());
        if (measurer) {
            QCOMPARE(measurer->Name(), name);
            QCOMPARE(measurer->FixedAddress, fixedAddress);
        }
        // Asked even when no measurer was found, so an unknown id has to give false here and not
        // fail.
        QCOMPARE(manager->SupportsAlibi(typeId), alibi);
        QCOMPARE(manager->SupportsTare(typeId), tare);
        QCOMPARE(manager->SupportsZero(typeId), zero);
    }

    void choiceListsAndMaps()
    {
        TManagerMeasurers *manager = TManagerMeasurers::Instance();
        // Ids must be the position plus one. At the first mismatch the lambda returns a single
        // text such as "id 5 at 3" in place of the names, so the failed comparison shows where the
        // list went wrong.
        const auto names = [](const TObjectList<TItemDBBase> &list) {
            QStringList result;
            for (int i = 0; i < list.Count(); ++i) {
                if (list[i]->Id() != i + 1)
                    return QStringList{QStringLiteral("id %1 at %2").arg(list[i]->Id()).arg(i)};
                result << list[i]->Name();
            }
            return result;
        };
        QCOMPARE(names(manager->BaudRates).join(u','),
                 QStringLiteral("Custom,110,300,600,1200,2400,4800,9600,14400,19200,38400,56000,57600,115200,"
                                "128000,256000"));
        QCOMPARE(names(manager->DataBits).join(u','), QStringLiteral("5,6,7,8"));
        QCOMPARE(names(manager->FlowControls).join(u','), QStringLiteral("Hardware,Software,None,Custom"));
        QCOMPARE(names(manager->Parities).join(u','), QStringLiteral("None,Odd,Even,Mark,Space"));
        QCOMPARE(names(manager->StopBits).join(u','), QStringLiteral("1,1.5,2"));

        // Every listed id maps to the setting of the same name; 0, 17 and the ids beyond a list to the default.
        QCOMPARE(TManagerMeasurers::BaudRateFromId(1), TBaudRate::brCustom);
        // Id 1 is checked above, since Custom has no number to compare. For the others the rate
        // printed as text must equal the listed name: id 8 is at index 7, "9600".
        for (int id = 2; id <= 16; ++id)
            QCOMPARE(QString::number(TSerialSettings::BaudRateValue(TManagerMeasurers::BaudRateFromId(id))),
                     manager->BaudRates[id - 1]->Name());
        const QList<int> DataBitsOf = {5, 6, 7, 8};
        const QList<TDataBits> dataBits = {TDataBits::dbFive, TDataBits::dbSix, TDataBits::dbSeven, TDataBits::dbEight};
        const QList<TFlowControl> flow = {TFlowControl::fcHardware, TFlowControl::fcSoftware, TFlowControl::fcNone,
                                          TFlowControl::fcCustom};
        const QList<TParity> parity = {TParity::prNone, TParity::prOdd, TParity::prEven, TParity::prMark,
                                       TParity::prSpace};
        const QList<TStopBits> stopBits = {TStopBits::sbOne, TStopBits::sbOneAndHalf, TStopBits::sbTwo};
        // Five is the length of the longest of these lists, the parities; the inner conditions
        // keep the shorter ones within their range.
        for (int id = 1; id <= 5; ++id) {
            if (id <= 4) {
                QCOMPARE(TManagerMeasurers::DataBitsFromId(id), dataBits[id - 1]);
                QCOMPARE(TManagerMeasurers::FlowControlFromId(id), flow[id - 1]);
            }
            QCOMPARE(TManagerMeasurers::ParityFromId(id), parity[id - 1]);
            if (id <= 3)
                QCOMPARE(TManagerMeasurers::StopBitsFromId(id), stopBits[id - 1]);
        }
        // These ids lie outside all five lists: 0 and -1 below them, 17 just past the sixteen baud
        // rates, 99 far beyond.
        for (int id : {0, -1, 17, 99}) {
            QCOMPARE(TManagerMeasurers::BaudRateFromId(id), TBaudRate::br9600);
            QCOMPARE(TManagerMeasurers::DataBitsFromId(id), TDataBits::dbEight);
            QCOMPARE(TManagerMeasurers::FlowControlFromId(id), TFlowControl::fcNone);
            QCOMPARE(TManagerMeasurers::ParityFromId(id), TParity::prNone);
            QCOMPARE(TManagerMeasurers::StopBitsFromId(id), TStopBits::sbOne);
        }
        // The first id past the end of each shorter list, which the ids above would miss.
        QCOMPARE(TManagerMeasurers::DataBitsFromId(5), TDataBits::dbEight);
        QCOMPARE(TManagerMeasurers::FlowControlFromId(5), TFlowControl::fcNone);
        QCOMPARE(TManagerMeasurers::ParityFromId(6), TParity::prNone);
        QCOMPARE(TManagerMeasurers::StopBitsFromId(4), TStopBits::sbOne);
        // The ids whose settings no port takes are refused when the port opens.
        TSerialSettings refused;
        // Ids 1, 4 and 2 give the custom rate, custom flow control and 1.5 stop bits. The settings
        // are reset in between, so each refusal has a single cause.
        refused.BaudRate = TManagerMeasurers::BaudRateFromId(1);
        QVERIFY(!refused.Refusal().isEmpty());
        refused = TSerialSettings();
        refused.FlowControl = TManagerMeasurers::FlowControlFromId(4);
        QVERIFY(!refused.Refusal().isEmpty());
        refused = TSerialSettings();
        refused.StopBits = TManagerMeasurers::StopBitsFromId(2);
        QVERIFY(!refused.Refusal().isEmpty());
    }

    // Kind 1 is serial and kind 2 is TCP/IP. Types 5, 14 and 40 are not in the list on offer but
    // still have a help text, so the lookup must not depend on that list.
    void helpTexts_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("5 serial") << 5 << 1 << "Data transmission in line format by press \"PRINT\" button";
        // The text belongs to the serial connection only; the same type over TCP/IP gives an empty
        // string.
        QTest::newRow("5 tcp") << 5 << 2 << QString();
        QTest::newRow("2 serial") << 2 << 1 << QString();
        QTest::newRow("40 serial") << 40 << 1 << "Constant input data in line format - GROSS value only.";
        QTest::newRow("14 serial") << 14 << 1
                                   << "Data transmission in line format in question/answer mode (command mode)";
    }

    void helpTexts()
    {
        QFETCH(int, typeId);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QCOMPARE(TManagerMeasurers::Instance()->GetHelpText(typeId, kind), text);
    }

    // Each expected row is a setting's name and value joined by "=". The rows are compared in
    // order, with the general ones first and the indicator's own menu entries after them.
    void recommendedSettings_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("rows");
        const QStringList allYes = {"Port nbr=1", "Alibi (DSD)=Yes", "Tarring=Yes", "Zeroing=Yes", "TCP/IP=Yes"};
        const QStringList laumas = {"Port nbr=1", "Alibi (DSD)=No", "Tarring=No", "Zeroing=Yes", "TCP/IP=No"};
        QTest::newRow("19 serial") << 19 << 1 << allYes;
        QTest::newRow("37 tcp") << 37 << 2 << laumas;
        // The same type gives the five general rows for TCP/IP and three menu rows more for
        // serial.
        QTest::newRow("37 serial") << 37 << 1
                                   << laumas + QStringList{"SErIAL/RS232=MOdbuS", "SErIAL/RS232/MOdbuS/ADR=1",
                                                           "SErIAL/RS232/MOdbuS/Delay=0"};
        QTest::newRow("33 serial") << 33 << 1
                                   << QStringList{"Port nbr=1",
                                                  "Alibi (DSD)=No",
                                                  "Tarring=No",
                                                  "Zeroing=No",
                                                  "TCP/IP=No",
                                                  "SErIAL/RS232/ContIn=nod t",
                                                  "SErIAL/RS232/ContIn/HErtZ=10"};
        QTest::newRow("24 serial") << 24 << 1
                                   << QStringList{"Port nbr=default", "Alibi (DSD)=No", "Tarring=Yes",
                                                  "Zeroing=Yes",      "TCP/IP=No",      "Communication=C18=3"};
        // Types that are not offered get nothing, menu rows included.
        QTest::newRow("4 serial") << 4 << 1 << QStringList();
        QTest::newRow("31 serial") << 31 << 1 << QStringList();
    }

    void recommendedSettings()
    {
        QFETCH(int, typeId);
        QFETCH(int, kind);
        QFETCH(QStringList, rows);
        TObjectList<TItemMeasurerSetting> list;
        // A row from an earlier call must not survive. This also shows that the list is emptied
        // for types that get no rows at all.
        list.Add(new TItemMeasurerSetting(QStringLiteral("stale"), QStringLiteral("row")));
        TManagerMeasurers::Instance()->GetRecommendedSettings(typeId, kind, list);
        QStringList got;
        for (const TItemMeasurerSetting *row : list)
            got << row->Name + u'=' + row->Value;
        QCOMPARE(got, rows);
    }

private:
    // Created in initTestCase and needed until the manager has been freed.
    TdmLang *m_lang = nullptr;
};

// QTEST_MAIN chooses the application class by the Qt modules the test is built with, while the
// guiless variant uses the core application only.
QTEST_MAIN(TestManagerMeasurers)
#include "TestManagerMeasurers.moc"
