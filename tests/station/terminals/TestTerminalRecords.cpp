// The terminal records: change marks, copies, the default display text, and the three grid sources.

#include "TModelCheck.h"
#include "cDataSourceTerminalGroups.h"
#include "cDataSourceTerminals.h"
#include "cItemCustomTerminal.h"
#include "cItemLCD.h"
#include "cItemTerminalGroup.h"

#include <QTest>

// Checks the terminal records and their grid sources purely in memory, with no database or
// settings file. The record tests set values through the setters and look at which mark goes up,
// what a copy takes along and which display text results. The source tests edit the same records
// through rows and columns, as a grid would, and then read the records directly. The entries
// source depends on the lists source: it needs a master row before it accepts a record.
class TestTerminalRecords : public QObject
{
    Q_OBJECT

private slots:
    void terminalMarks();
    void groupAssign();
    void defaultNameInTerminal_data();
    void defaultNameInTerminal();
    void itemLcdClear();
    void groupSources();
    void terminalSource();
};

void TestTerminalRecords::terminalMarks()
{
    TCustomTerminal terminal;
    QVERIFY(terminal.IsActive());
    QVERIFY(terminal.CardUsersStale);
    terminal.SetIsModified(false);

    // The scale belongs to the configuration, so it raises that mark alone. The three marks let a
    // store write just the part that changed.
    terminal.SetIdScale(3);
    QVERIFY(terminal.ConfigModified);
    QVERIFY(!terminal.IsModified());
    QVERIFY(!terminal.PortsModified);

    // Marks stay up until someone clears them, so each step resets the one it is about to test.
    terminal.ConfigModified = false;
    terminal.SetName(QStringLiteral("Brama 1"));
    QVERIFY(terminal.IsModified());
    QVERIFY(!terminal.ConfigModified);

    terminal.SetPortComTerminal(QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(terminal.PortsModified);
    terminal.PortsModified = false;
    // Setting the same value again is no change and leaves the mark down.
    terminal.SetPortComTerminal(QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(!terminal.PortsModified);
    // Ports are compared with case, because device paths that differ in case name different
    // devices.
    terminal.SetPortComTerminal(QStringLiteral("/dev/TTYUSB0"));
    QVERIFY(terminal.PortsModified);

    terminal.ConfigModified = false;
    terminal.SetStartText(QStringLiteral("a\nb"));
    QVERIFY(terminal.ConfigModified);
    terminal.ConfigModified = false;
    // Differs from the stored text in the case of one letter, which has to count as a change.
    terminal.SetStartText(QStringLiteral("A\nb"));
    QVERIFY(terminal.ConfigModified);
}

void TestTerminalRecords::groupAssign()
{
    TTerminalGroup source;
    source.SetIsActive(true);
    source.SetIsList(true);
    source.SetIdAttributeType(2);
    source.SetMask(4);
    auto *item = new TTerminalGroupItem();
    item->SetNumber(123);
    item->SetNameInTerminal(QStringLiteral("Piasek"));
    source.Items.Add(item);

    TTerminalGroup target;
    target.Items.Add(new TTerminalGroupItem());
    // Without the entries the copy still empties the target's own list, so no entries of the old
    // list remain under the new settings.
    target.Assign(source, false);
    QVERIFY(target.Items.IsEmpty());
    QVERIFY(target.IsActive() && target.IsList());
    QCOMPARE(target.IdAttributeType(), 2);
    // QCOMPARE wants both sides of one type, hence the cast.
    QCOMPARE(target.Mask(), quint8(4));

    target.Assign(source, true);
    QCOMPARE(target.Items.Count(), 1);
    // The entries are copied as new objects. A shared pointer would let a change in one list show
    // up in the other.
    QVERIFY(target.Items.At(0) != item);
    QCOMPARE(target.Items.At(0)->Number(), 123);
    QCOMPARE(target.Items.At(0)->NameInTerminal(), QStringLiteral("Piasek"));
}

void TestTerminalRecords::defaultNameInTerminal_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("inTerminal");
    QTest::addColumn<QString>("expected");
    // Plain letters and a cut at 14 characters: "Zwir plukany d".
    QTest::newRow("empty") << QStringLiteral("Żwir płukany drobny") << QString() << QStringLiteral("Zwir plukany d");
    // A text of blanks counts as empty and is replaced, while a text that was set stays as it is.
    QTest::newRow("blanks") << QStringLiteral("Żwir") << QStringLiteral("   ") << QStringLiteral("Zwir");
    QTest::newRow("set") << QStringLiteral("Żwir") << QStringLiteral("Moje") << QStringLiteral("Moje");
}

void TestTerminalRecords::defaultNameInTerminal()
{
    QFETCH(QString, name);
    QFETCH(QString, inTerminal);
    QFETCH(QString, expected);
    TTerminalGroupItem item;
    item.SetName(name);
    item.SetNameInTerminal(inTerminal);
    item.SetDefaultNameInTerminal();
    QCOMPARE(item.NameInTerminal(), expected);
}

void TestTerminalRecords::itemLcdClear()
{
    TItemLCD item;
    item.SetId(5);
    item.SetName(QStringLiteral("Piasek"));
    item.IsActive = true;
    item.Number = 123;
    item.DataType = 21;
    item.IdAttributeType = 2;
    item.Clear();
    QCOMPARE(item.Id(), 0);
    QVERIFY(item.Name().isEmpty());
    QVERIFY(!item.IsActive);
    // The sum is 146 before Clear() and 0 only when the three numbers are reset.
    QCOMPARE(item.Number + item.DataType + item.IdAttributeType, 0);
}

void TestTerminalRecords::groupSources()
{
    TCustomTerminal terminal;
    TDataSourceTerminalGroups *groups = terminal.GetGroupsDataSource();
    TDataSourceTerminalGroupItems *items = terminal.GetGroupItemsDataSource();
    CheckModels({groups, items});

    // No master list: nothing to append to.
    QCOMPARE(items->AppendRecord(), -1);
    // AppendRecord returns the index of the new row, or -1 when it is refused.
    QCOMPARE(groups->AppendRecord(), 0);
    TTerminalGroup *group = terminal.Groups.At(0);
    // Set before the entries are appended, because an entry takes over its list's id at that
    // moment.
    group->SetId(350);
    items->SetMasterRow(0);
    QCOMPARE(items->AppendRecord(), 0);
    QCOMPARE(items->AppendRecord(), 1);
    QCOMPARE(group->Items.At(0)->IdTerminalGroup(), 350);

    // Cells.
    items->SetValue(0, TermItemColNumber, 456);
    QCOMPARE(group->Items.At(0)->Number(), 456);
    // An emptied cell gives 100, the lowest number allowed, and not 0.
    items->SetValue(0, TermItemColNumber, QVariant());
    QCOMPARE(group->Items.At(0)->Number(), 100);
    // A typed text is only cut to 14 characters and keeps its ł; plain letters come with the
    // default text alone.
    items->SetValue(0, TermItemColNameInTerminal, QStringLiteral("Kruszywo łamane"));
    QCOMPARE(group->Items.At(0)->NameInTerminal(), QStringLiteral("Kruszywo łaman"));
    // Row 5 does not exist: writing to it is ignored and reading it gives an invalid value.
    items->SetValue(5, TermItemColNumber, 200);
    QVERIFY(!items->GetValue(5, TermItemColNumber).isValid());
    groups->SetValue(0, TermGroupColIsList, true);
    QVERIFY(group->IsList());
    QCOMPARE(groups->GetValue(0, TermGroupColIsList), QVariant(true));

    // Deleting a list marks its entries; a new list counts as user-defined.
    group->SetId(0);
    groups->DeleteRecord(0);
    QVERIFY(group->IsDeleted());
    QVERIFY(group->Items.At(0)->IsDeleted() && group->Items.At(1)->IsDeleted());
    // A deleted list is only marked and stays in the collection with its entries.
    QCOMPARE(terminal.Groups.Count(), 1);

    // A built-in row stays.
    groups->AppendRecord();
    terminal.Groups.At(1)->SetId(7);
    groups->DeleteRecord(1);
    QVERIFY(!terminal.Groups.At(1)->IsDeleted());
}

void TestTerminalRecords::terminalSource()
{
    TObjectList<TItemTerminal> terminals;
    TDataSourceTerminals source(&terminals);
    CheckModels({&source});
    // The record is added inside the reset, so the model announces the change; added directly, it
    // would leave attached views with the old row count.
    source.ResetWith([&] {
        auto *terminal = new TItemTerminal();
        terminal->SetId(301);
        terminal->SetName(QStringLiteral("Brama"));
        terminals.Add(terminal);
    });
    QCOMPARE(source.rowCount(), 1);
    QCOMPARE(source.GetValue(0, TermColName), QVariant(QStringLiteral("Brama")));
    QCOMPARE(source.GetValue(0, TermColIsActive), QVariant(true));
    // This source is read-only: it refuses new rows, and its cells lack the editable flag.
    QCOMPARE(source.AppendRecord(), -1);
    QVERIFY(!(source.flags(source.index(0, TermColName)) & Qt::ItemIsEditable));
}

QTEST_MAIN(TestTerminalRecords)
#include "TestTerminalRecords.moc"
