// The terminal manager: building the upload lists, assigning cards, validation and the right that guards storing.

#include "TTestSession.h"
#include "cDataSourceTerminals.h"
#include "cItemCustomTerminal.h"
#include "cItemTerminalGroup.h"
#include "cManagerCustomTerminal.h"
#include "cManagerTerminals.h"
#include "uFrmResource.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QTest>

namespace {

// Lists of the given sizes, all active, entries active and numbered from 100 on across the lists.
void Fill(TCustomTerminal &terminal, const QList<int> &sizes)
{
    // The number runs on from list to list: sizes {3, 3} give 100 to 102 and 103 to 105, so no
    // number comes twice unless a test sets one.
    int number = 100;
    for (int size : sizes) {
        auto *group = new TTerminalGroup();
        group->SetIsActive(true);
        for (int i = 0; i < size; ++i) {
            auto *item = new TTerminalGroupItem();
            item->SetIsActiveInTerminal(true);
            item->SetNameInTerminal(QStringLiteral("x"));
            item->SetNumber(number++);
            group->Items.Add(item);
        }
        terminal.Groups.Add(group);
    }
    // A blank port is refused before the lists are looked at, so the tests of the lists need one.
    terminal.SetPortComTerminal(QStringLiteral("/dev/ttyUSB0"));
}

} // namespace

class TestManagerCustomTerminal : public QObject
{
    Q_OBJECT

    TManagerCustomTerminal *Manager() { return TManagerCustomTerminal::Instance(); }

private slots:
    void initTestCase() { TFormResources catalogue; }
    // The tests share one manager instance, which is freed after the last of them.
    void cleanupTestCase() { FreeManagerCustomTerminal(); }

    void uploadGroupsMasks()
    {
        TCustomTerminal terminal;
        Fill(terminal, {1, 1, 1, 1, 1, 1});
        for (int k : {1, 3, 4})
            terminal.Groups.At(k)->SetIsActive(false);
        TResultRec result;
        Manager()->BuildUploadGroups(terminal, result);
        QVERIFY(result.Ok);
        // On success the code is the number of entries to upload, here one from each of the three
        // active lists.
        QCOMPARE(result.Code, 3);
        QCOMPARE(terminal.UploadGroups.Count(), 3);
        QList<int> masks;
        for (const TTerminalGroup *group : terminal.UploadGroups)
            masks << group->Mask();
        // A mask is one bit by position among the active lists, not by index in the terminal:
        // lists 0, 2 and 5 get 1, 2 and 4.
        QCOMPARE(masks, (QList<int>{1, 2, 4}));
        // The mask is written to the terminal's own list as well, which then counts as modified.
        QCOMPARE(terminal.Groups.At(5)->Mask(), quint8(4));
        QVERIFY(terminal.Groups.At(5)->IsModified());
    }

    // The code of a refusal is a zero-based position: that of the list when there are too many
    // lists, otherwise that of the entry within its list, without telling which list. A mendGroup
    // of -1 leaves the filled lists as they are.
    void uploadGroupsRefusals_data()
    {
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<int>("mendGroup");
        QTest::addColumn<int>("mendItem");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("code");
        // Eight lists are the limit, as many as an eight-bit mask can tell apart; the ninth has
        // index 8.
        QTest::newRow("ninth list, even empty") << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 0} << -1 << -1 << 0 << QString()
                                                << strtxtManagerCustomTerminal_007 << 8;
        // The limit of 255 counts over the lists together: 200 + 55 fit, and the entry with index
        // 55 in the second list is the 256th.
        QTest::newRow("256 entries") << QList<int>{200, 56} << -1 << -1 << 0 << QString()
                                     << strtxtManagerCustomTerminal_006 << 55;
        QTest::newRow("number 99") << QList<int>{2} << 0 << 1 << 99 << QStringLiteral("x")
                                   << strtxtManagerCustomTerminal_004 << 1;
        QTest::newRow("number 1000") << QList<int>{2} << 0 << 0 << 1000 << QStringLiteral("x")
                                     << strtxtManagerCustomTerminal_004 << 0;
        QTest::newRow("blank name") << QList<int>{2} << 0 << 1 << 500 << QStringLiteral("  ")
                                    << strtxtManagerCustomTerminal_003 << 1;
        // Entry 2 of the second list had 105 and now gets 101, the number of entry 1 in the first
        // list; the later of the two is reported.
        QTest::newRow("number again in another list")
            << QList<int>{3, 3} << 1 << 2 << 101 << QStringLiteral("x") << strtxtManagerCustomTerminal_005 << 2;
    }

    void uploadGroupsRefusals()
    {
        QFETCH(QList<int>, sizes);
        QFETCH(int, mendGroup);
        QFETCH(int, mendItem);
        QFETCH(int, number);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(int, code);
        TCustomTerminal terminal;
        Fill(terminal, sizes);
        if (mendGroup >= 0) {
            TTerminalGroupItem *item = terminal.Groups.At(mendGroup)->Items.At(mendItem);
            item->SetNumber(number);
            item->SetNameInTerminal(name);
        }
        TResultRec result;
        Manager()->BuildUploadGroups(terminal, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, message);
        QCOMPARE(result.Code, code);
    }

    void uploadGroupsLimitsPass()
    {
        TCustomTerminal terminal;
        // Sits exactly on the limits: eight lists, the last one empty, with 200 + 50 + 5 = 255
        // entries. Number 999 is free because the other entries run from 101 to 354.
        Fill(terminal, {200, 50, 1, 1, 1, 1, 1, 0});
        terminal.Groups.At(0)->Items.At(0)->SetNumber(999);
        TResultRec result;
        Manager()->BuildUploadGroups(terminal, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(result.Code, 255);
        QCOMPARE(terminal.UploadGroups.Count(), 8);

        // No active entry anywhere.
        TCustomTerminal empty;
        Fill(empty, {0, 0});
        Manager()->BuildUploadGroups(empty, result);
        QVERIFY(result.Ok);
        QCOMPARE(result.Code, 0);

        // The port comes before any list.
        TCustomTerminal noPort;
        // Nine lists would be refused as well, so the message shows which check comes first.
        Fill(noPort, {1, 1, 1, 1, 1, 1, 1, 1, 1});
        noPort.SetPortComTerminal(QStringLiteral("   "));
        Manager()->BuildUploadGroups(noPort, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtManagerCustomTerminal_002);
        QVERIFY(noPort.UploadGroups.IsEmpty());
    }

    void assignCardChecks()
    {
        TCustomTerminal terminal;
        TResultRec result;
        // The second argument is checked before the card text: with 0 the first message comes
        // although the text is empty as well. In the next call blanks count as no text.
        Manager()->AssignCard(0, 0, QString(), terminal, result);
        QCOMPARE(result.Message, strtxtTerminalCard_001);
        Manager()->AssignCard(0, 5, QStringLiteral("  "), terminal, result);
        QCOMPARE(result.Message, strtxtTerminalCard_004);
        QVERIFY(!result.Ok);
    }

    void saveTerminalChecks()
    {
        TTestSession session;
        QVERIFY2(session.IsValid(), qPrintable(session.Error()));
        TCustomTerminal terminal;
        terminal.SetName(QStringLiteral("   "));
        TResultRec result;
        Manager()->SaveTerminal(terminal, result);
        QCOMPARE(result.Message, strtxtManagerCustomTerminal_001);

        terminal.SetName(QStringLiteral("Brama"));
        // An entry of 8 for this right blocks saving, and taking the entry out again lets it
        // through. The refused call must leave the table empty and the terminal's id at 0.
        session.Access.Levels.insert(TManagerCustomTerminal::TerminalsRight, 8);
        Manager()->SaveTerminal(terminal, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtManagerAccessGroup006);
        QCOMPARE(session.Scalar(QStringLiteral("select count(*) from TERMINALS")).toInt(), 0);
        QCOMPARE(terminal.Id(), 0);

        session.Access.Levels.remove(TManagerCustomTerminal::TerminalsRight);
        Manager()->SaveTerminal(terminal, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));

        // The card goes to the user through the manager; the list manager reads the stored terminal.
        Manager()->AssignCard(0, 1, QStringLiteral("0102030405"), terminal, result);
        QVERIFY(result.Ok);
        TDataSourceTerminals *terminals = TManagerTerminals::Instance()->GetTerminalsDataSource();
        QCOMPARE(terminals->rowCount(), 1);
        QCOMPARE(terminals->GetValue(0, TermColName), QVariant(QStringLiteral("Brama")));
        // Freed while the session is still there, and after the last use of the data source
        // obtained from it.
        FreeManagerTerminals();
    }
};

QTEST_MAIN(TestManagerCustomTerminal)
#include "TestManagerCustomTerminal.moc"
