// The terminal services on a fresh embedded database: the card-action check, storing a terminal with its lists and
// entries, failed stores that leave nothing behind, loading by scale, cards and the ports in the settings file.

#include "TTestSession.h"
#include "cItemCustomTerminal.h"
#include "cItemLCD.h"
#include "cItemTerminalGroup.h"
#include "cItemUser.h"
#include "cItemWeighting.h"
#include "cServiceCustomTerminal.h"
#include "cServiceTerminal.h"
#include "uConnectionFb.h"
#include "uFrmResource.h"
#include "uIniXml.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

// Runs the terminal service against a real database that init() builds anew for each test and
// cleanup() drops again. Most tests take one path: NewTerminal fills a terminal in memory,
// SaveTerminal writes it and puts the new ids and cleared marks back into the same object, and the
// test then reads the result through raw SQL or a second object. The failure test takes a snapshot
// of ids and marks as a list of these rows and expects the same list after a refused store. Ports
// go to a settings file whose path init() sets, so the session has to exist first.
struct TRowState
{
    int Id;
    bool Modified;
    // QCOMPARE on two whole snapshots needs an equality operator for the element type.
    bool operator==(const TRowState &) const = default;
};

// Ids and marks of the terminal, its configuration, lists and entries.
QList<TRowState> State(const TCustomTerminal &terminal)
{
    // The terminal and its configuration carry separate marks, so each gets a row of its own, the
    // configuration's taken from ConfigModified.
    QList<TRowState> state{{terminal.Id(), terminal.IsModified()}, {terminal.IdConfig, terminal.ConfigModified}};
    for (const TTerminalGroup *group : terminal.Groups) {
        state.append({group->Id(), group->IsModified()});
        // Packs the entry's id and its list's id into one number: entry 350 of list 305 gives
        // 350305. This stays readable while list ids are below 1000. New entries in new lists give
        // 0.
        for (const TTerminalGroupItem *item : group->Items)
            state.append({item->Id() * 1000 + item->IdTerminalGroup(), item->IsModified()});
    }
    return state;
}

} // namespace

// One object runs all the tests. The session is replaced around each of them, while the service
// stays the same and gets just a new settings path.
class TestServiceCustomTerminal : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    TServiceCustomTerminal m_service;

    // toInt() turns a null or missing value into 0, so a comparison with 0 could not tell an empty
    // table from a query without a result.
    int Count(const QString &sql, const QVariantList &values = {}) { return m_session->Scalar(sql, values).toInt(); }

    // QVERIFY2 returns from this helper only: a failed insert is recorded as a failure, but the
    // calling test still runs on.
    void AddElements(int elementType, const QStringList &names, int firstId)
    {
        // Ids run on from firstId: two names from 401 give 401 and 402. Tests refer to the
        // elements by these numbers, so the order of the names matters.
        for (int i = 0; i < names.size(); ++i)
            QVERIFY2(
                m_session->Exec(QStringLiteral("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (?, ?, ?)"),
                                {firstId + i, names.at(i), elementType}),
                qPrintable(m_session->Failure()));
    }

    // A new terminal on scale 2 and weighing type 1 with both lists loaded; the products list active, numbered.
    std::unique_ptr<TCustomTerminal> NewTerminal(const QString &name)
    {
        auto terminal = std::make_unique<TCustomTerminal>();
        terminal->SetName(name);
        terminal->SetIdScale(2);
        terminal->SetIdWeighingType(1);
        terminal->SetBacklight(30);
        terminal->SetStartText(QStringLiteral("a\nb\nc\nd"));
        // Terminal id 0 asks for the lists of a terminal that is not stored yet; the 1 is the
        // weighing type set above.
        m_service.LoadGroups(0, 1, terminal->Groups);
        for (TTerminalGroup *group : terminal->Groups) {
            // Just the list over attribute type 2, the products, becomes active. The lookup by
            // keyed number depends on that.
            group->SetIsActive(group->IdAttributeType() == 2);
            // The numbering restarts for each list, so both may use the same numbers. Among the
            // products, element 401 gets 100 and 402 gets 101.
            int number = 100;
            for (TTerminalGroupItem *item : group->Items) {
                item->SetIsActiveInTerminal(true);
                item->SetNumber(number++);
                item->SetDefaultNameInTerminal();
            }
        }
        return terminal;
    }

private slots:
    void initTestCase() { TFormResources catalogue; }

    void init()
    {
        // QVERIFY2 on the next line ends init() when the database could not be made, and Qt Test
        // then skips the test function instead of running it without a session.
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        // The second name has Polish letters and is longer than the 14 characters of a display
        // text, so it exercises both the replacing of letters and the cut.
        AddElements(2, {QStringLiteral("Piasek"), QStringLiteral("Żwir płukany drobny")}, 401);
        m_service.SettingsFile = m_session->Data->Path() + QStringLiteral("settings.kdx");
        // The local QFile closes at the end of init(), which flushes the empty configuration to
        // disk before a test opens it by name.
        QFile file(m_service.SettingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\n<CONFIGURATION/>\n");
    }

    // Without this the assignment in init() would build the next session while the old one still
    // exists, because the right-hand side is evaluated first.
    void cleanup() { m_session.reset(); }

    void checkAction_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QVariant>("net");
        QTest::addColumn<QVariant>("gross");
        QTest::addColumn<int>("actionType");
        // 2 means that the open weighing was found and loaded, 1 that the user is known but no
        // weighing is open, 0 that the user is unknown.
        QTest::addColumn<int>("expected");
        // A typed null is bound as SQL NULL, which the check treats differently from a stored 0.0.
        const QVariant null = QVariant(QMetaType::fromType<double>());
        // The one open case: net is null, gross is 0 and the action type is 2. The rows below
        // change one or two of these values, or the user, and lose the match.
        QTest::newRow("open first pass") << 1 << null << QVariant(0.0) << 2 << 2;
        QTest::newRow("net 0, gross 12.5") << 1 << QVariant(0.0) << QVariant(12.5) << 2 << 1;
        QTest::newRow("both null") << 1 << null << null << 2 << 1;
        QTest::newRow("taken at a scale window") << 1 << null << QVariant(0.0) << 0 << 1;
        QTest::newRow("unknown user") << 999 << null << QVariant(0.0) << 2 << 0;
    }

    void checkAction()
    {
        QFETCH(int, user);
        QFETCH(QVariant, net);
        QFETCH(QVariant, gross);
        QFETCH(int, actionType);
        QFETCH(int, expected);
        // Author 1 is fixed while the asking user varies, and the tare of 640.5 is a value that
        // can reach the weighing only from this row.
        QVERIFY2(m_session->Exec(QStringLiteral("insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_WEIGHTING_TYPE, VALUE_NET, "
                                                "VALUE_GROSS, VALUE_TARE, ACTION_TYPE, ID_AUTHOR) "
                                                "values (501, '1/2026', 1, ?, ?, 640.5, ?, 1)"),
                                 {net, gross, actionType}),
                 qPrintable(m_session->Failure()));
        // The weighing goes in with its type alone; CheckAction fills in the rest when it finds an
        // open row.
        TWeighting weighing;
        weighing.SetIdWeightingType(1);
        TCardUser cardUser;
        cardUser.SetId(user);
        QCOMPARE(m_service.CheckAction(weighing, cardUser), expected);
        // For the outcomes 0 and 1 the weighing has to stay untouched, with id 0 and tare 0.
        QCOMPARE(weighing.Id(), expected == 2 ? 501 : 0);
        QCOMPARE(weighing.ValueTare(), expected == 2 ? 640.5 : 0.0);
    }

    void storesTerminalWithListsAndEntries()
    {
        auto terminal = NewTerminal(QStringLiteral("Brama 1"));
        QCOMPARE(terminal->Groups.Count(), 2);
        QCOMPARE(terminal->Groups.At(1)->Name(), QStringLiteral("Product"));
        QCOMPARE(terminal->Groups.At(1)->Items.Count(), 2);
        // Ż, ł and the other Polish letters become plain ones and the text is cut to 14
        // characters, which leaves one letter of the last word.
        QCOMPARE(terminal->Groups.At(1)->Items.At(1)->NameInTerminal(), QStringLiteral("Zwir plukany d"));
        TResultRec result;
        m_service.SaveTerminal(*terminal, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QVERIFY(terminal->Id() > 300);
        QVERIFY(terminal->IdConfig > 300);
        for (const TRowState &row : State(*terminal))
            QVERIFY(!row.Modified);
        const TTerminalGroup *products = terminal->Groups.At(1);
        // The list had no id while its entries were being filled, so the store has to write the
        // list first and pass its new id down to them.
        QCOMPARE(products->Items.At(0)->IdTerminalGroup(), products->Id());
        QCOMPARE(
            Count(QStringLiteral("select count(*) from TERMINAL_ITEMS where ID_TERMINAL_GROUP = ?"), {products->Id()}),
            2);

        // Read back.
        TCustomTerminal loaded;
        // The id alone selects the terminal here; loadsTheTerminalOfAScale covers the search by
        // scale.
        loaded.SetId(terminal->Id());
        m_service.LoadTerminal(loaded, result);
        QVERIFY(result.Ok);
        QCOMPARE(loaded.Name(), QStringLiteral("Brama 1"));
        QCOMPARE(loaded.IdScale(), 2);
        QCOMPARE(loaded.StartText(), QStringLiteral("a\nb\nc\nd"));
        QCOMPARE(loaded.Backlight(), 30);
        QVERIFY(!loaded.ConfigModified && !loaded.IsModified());
        m_service.LoadGroups(loaded.Id(), 1, loaded.Groups);
        QVERIFY(loaded.Groups.At(1)->IsActive());
        QCOMPARE(loaded.Groups.At(1)->Items.At(1)->Number(), 101);
        QVERIFY(loaded.Groups.At(1)->Items.At(1)->IsActiveInTerminal());

        // The keyed number finds the entry of the active list.
        TItemLCD item;
        // The lookup returns the element, not the stored row: the id is 402 from ELEMENTS and the
        // name is the full one, not the 14-character display text.
        m_service.LoadTerminalItem(loaded.Id(), 101, item);
        QCOMPARE(item.Id(), 402);
        QCOMPARE(item.Name(), QStringLiteral("Żwir płukany drobny"));
        QCOMPARE(item.DataType, 21);
        QCOMPARE(item.IdAttributeType, 2);
        TItemLCD none;
        // An unknown number is no error; the id left at 0 is the sign that nothing was found.
        m_service.LoadTerminalItem(loaded.Id(), 555, none);
        QCOMPARE(none.Id(), 0);

        // Unchanged: nothing but the lists and entries that changed is written.
        m_session->Exec(QStringLiteral("update TERMINALS set NAME = 'outside'"));
        loaded.Groups.At(0)->SetIsList(true);
        m_service.SaveTerminal(loaded, result);
        QVERIFY(result.Ok);
        QCOMPARE(m_session->Scalar(QStringLiteral("select NAME from TERMINALS")).toString(), QStringLiteral("outside"));
    }

    void numbersOutsideTheRange()
    {
        auto terminal = NewTerminal(QStringLiteral("Brama"));
        TResultRec result;
        m_service.SaveTerminal(*terminal, result);
        QVERIFY(result.Ok);
        const int group = terminal->Groups.At(1)->Id();
        // In order of the elements 401 to 404. The first two values are written by the updates
        // below, the last two are picked by index in the loop.
        const QList<int> stored{1000, 99, 100, 999};
        AddElements(2, {QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")}, 403);
        m_session->Exec(QStringLiteral("update TERMINAL_ITEMS set NUMBER = 1000 where ID_ITEM = 401"));
        m_session->Exec(QStringLiteral("update TERMINAL_ITEMS set NUMBER = 99 where ID_ITEM = 402"));
        // Adds row 900 for element 403 with number 100 and row 901 for element 404 with 999, the
        // two ends of the allowed range.
        for (int i = 0; i < 2; ++i)
            m_session->Exec(QStringLiteral("insert into TERMINAL_ITEMS (ID, ID_TERMINAL_GROUP, ID_ITEM, NUMBER) "
                                           "values (?, ?, ?, ?)"),
                            {900 + i, group, 403 + i, stored.at(2 + i)});
        TTerminalGroup loaded;
        loaded.SetId(group);
        loaded.SetIdAttributeType(2);
        m_service.LoadGroupItems(loaded);
        // A number outside 100 to 999 is replaced by 100 and not moved to the nearer end: 1000
        // reads as 100, not 999, and so does 99.
        QList<int> numbers;
        for (const TTerminalGroupItem *item : loaded.Items)
            numbers << item->Number();
        // 405 was never stored: its number reads as null.
        QCOMPARE(numbers, (QList<int>{100, 100, 100, 999, 100}));
    }

    void nullScale()
    {
        auto terminal = NewTerminal(QStringLiteral("Brama"));
        // Scale 0 means no scale and has to reach the column as NULL, not as the number 0.
        terminal->SetIdScale(0);
        TResultRec result;
        m_service.SaveTerminal(*terminal, result);
        QVERIFY(result.Ok);
        QVERIFY(m_session->Scalar(QStringLiteral("select ID_SCALE from TERMINAL_CONFIGS")).isNull());
    }

    void failedStoreLeavesNothing_data()
    {
        // The number picks the fault that the test builds in; the message is the text the refusal
        // has to begin with.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("duplicate name") << 0 << strtxtServiceTerminal001;
        QTest::newRow("scale of another terminal") << 1 << strtxtServiceTerminal002;
        QTest::newRow("entry gone") << 2 << strtxtRecordNoLongerExists;
    }

    void failedStoreLeavesNothing()
    {
        QFETCH(int, fault);
        QFETCH(QString, message);
        auto other = NewTerminal(QStringLiteral("Brama 2"));
        TResultRec result;
        m_service.SaveTerminal(*other, result);
        QVERIFY(result.Ok);
        const int terminals = Count(QStringLiteral("select count(*) from TERMINALS"));
        const int items = Count(QStringLiteral("select count(*) from TERMINAL_ITEMS"));

        // Differs from "Brama 2" in case and outer blanks, and still counts as the same name.
        auto terminal = NewTerminal(fault == 0 ? QStringLiteral(" brama 2 ") : QStringLiteral("Brama 1"));
        // The stored terminal holds scale 2. Clearing the scale for the other faults keeps that
        // clash from hiding the one under test.
        if (fault != 1)
            terminal->SetIdScale(0);
        // An id other than 0 makes the entry look stored, but no row has 88888, so the store fails
        // at an entry and has to undo what it wrote before.
        if (fault == 2)
            terminal->Groups.At(1)->Items.At(1)->SetId(88888);
        // Taken after the fault is built in, so the snapshot includes the id 88888.
        const QList<TRowState> before = State(*terminal);
        m_service.SaveTerminal(*terminal, result);
        QVERIFY(!result.Ok);
        // Compares the text up to its first placeholder, since the rest is filled in at run time.
        // Without a placeholder indexOf gives -1, and left(-1) returns the whole text.
        QVERIFY2(result.Message.startsWith(message.left(message.indexOf(QLatin1Char('%')))),
                 qPrintable(result.Message));
        if (fault == 1)
            QCOMPARE(result.Code, 0);
        if (fault == 2)
            QCOMPARE(result.Code, 1);
        // If new ids or cleared marks stayed in the object after the rollback, the next store
        // would take rows as written that are not there.
        QCOMPARE(State(*terminal), before);
        QCOMPARE(Count(QStringLiteral("select count(*) from TERMINALS")), terminals);
        QCOMPARE(Count(QStringLiteral("select count(*) from TERMINAL_CONFIGS")), 1);
        QCOMPARE(Count(QStringLiteral("select count(*) from TERMINAL_ITEMS")), items);

        // Mended, the next store writes everything.
        terminal->SetName(QStringLiteral("Brama 3"));
        terminal->SetIdScale(0);
        if (fault == 2)
            terminal->Groups.At(1)->Items.At(1)->SetId(0);
        m_service.SaveTerminal(*terminal, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(QStringLiteral("select count(*) from TERMINALS")), terminals + 1);
        // Both terminals have the same lists, so a complete second store doubles the count; an
        // entry skipped as unchanged would show here.
        QCOMPARE(Count(QStringLiteral("select count(*) from TERMINAL_ITEMS")), items * 2);
    }

    void loadsTheTerminalOfAScale()
    {
        m_session->Exec(QStringLiteral("insert into SCALES (ID, NAME) values (301, 'Druga')"));
        auto first = NewTerminal(QStringLiteral("Brama 1"));
        auto second = NewTerminal(QStringLiteral("Brama 2"));
        second->SetIdScale(301);
        TResultRec result;
        m_service.SaveTerminal(*first, result);
        m_service.SaveTerminal(*second, result);
        QVERIFY(result.Ok);

        TCustomTerminal byScale;
        // With the id at 0 the terminal is looked up by its scale, and the load fills in the id.
        byScale.SetIdScale(301);
        m_service.LoadTerminal(byScale, result);
        QVERIFY(result.Ok);
        QCOMPARE(byScale.Id(), second->Id());
        QCOMPARE(byScale.Name(), QStringLiteral("Brama 2"));

        TCustomTerminal noTerminal;
        noTerminal.SetIdScale(777);
        m_service.LoadTerminal(noTerminal, result);
        QVERIFY(!result.Ok);
        QCOMPARE(noTerminal.Id(), 0);
    }

    void cards()
    {
        auto terminal = NewTerminal(QStringLiteral("Brama"));
        TResultRec result;
        m_service.SaveTerminal(*terminal, result);
        // Row id 0 asks for a new card row; the 1 is the user who gets the card.
        m_service.SaveCard(0, 1, QStringLiteral("01AB00FF10"), *terminal, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(result.Code, 1);

        TCardUser user;
        m_service.LoadCardUser(terminal->Id(), QStringLiteral("01AB00FF10"), user);
        QCOMPARE(user.Id(), 1);
        QCOMPARE(user.CardNbr(), QStringLiteral("01AB00FF10"));
        // IdCardUser is the id of the card's row, while Id is the user's. The last check compares
        // it to prove that the refused store left this row alone.
        const int cardRow = user.IdCardUser();
        QVERIFY(cardRow > 300);

        // The same number on a new row is refused without a text.
        m_service.SaveCard(0, 1, QStringLiteral("01AB00FF10"), *terminal, result);
        QVERIFY(!result.Ok);
        QVERIFY(result.Message.isEmpty());

        TServiceTerminal reader;
        TObjectList<TCardUser> users;
        reader.LoadCardUsers(terminal->Id(), users);
        QCOMPARE(users.Count(), 1);
        QCOMPARE(users.At(0)->CardNbr(), QStringLiteral("01AB00FF10"));
        QCOMPARE(users.At(0)->IdCardUser(), cardRow);
    }

    void portsInTheSettingsFile()
    {
        auto terminal = NewTerminal(QStringLiteral("Brama"));
        terminal->SetPortComTerminal(QStringLiteral("/dev/ttyUSB0"));
        terminal->SetPortComReader(QStringLiteral("/dev/ttyUSB1"));
        TResultRec result;
        m_service.SaveTerminal(*terminal, result);
        QVERIFY(result.Ok);
        QVERIFY(!terminal->PortsModified);
        // The key contains the terminal's id, so it can be built only after the store has given
        // one.
        const QString terminalKey =
            TServiceCustomTerminal::PortKey(terminal->Id(), QStringLiteral("PORT_COM_TERMINAL"));
        const QString readerKey = TServiceCustomTerminal::PortKey(terminal->Id(), QStringLiteral("PORT_COM_READER"));
        QCOMPARE(terminalKey, QStringLiteral("TERMINALS/ID_%1/PORT_COM_TERMINAL").arg(terminal->Id()));
        // Each check opens the file anew, so it sees what was written to disk. SaveTerminal writes
        // the terminal's port and leaves the reader's out, although both are set.
        QCOMPARE(TIniXml(m_service.SettingsFile).ReadString(terminalKey), QStringLiteral("/dev/ttyUSB0"));
        QVERIFY(TIniXml(m_service.SettingsFile).ReadString(readerKey).isEmpty());

        // SaveTerminal has cleared the mark, so it is set by hand as if the reader's port had just
        // been changed.
        terminal->PortsModified = true;
        m_service.SaveReaderPort(*terminal, result);
        QVERIFY(result.Ok);
        QCOMPARE(TIniXml(m_service.SettingsFile).ReadString(readerKey), QStringLiteral("/dev/ttyUSB1"));

        TCustomTerminal loaded;
        loaded.SetId(terminal->Id());
        m_service.LoadTerminal(loaded, result);
        QVERIFY(result.Ok);
        QCOMPARE(loaded.PortComTerminal(), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(loaded.PortComReader(), QStringLiteral("/dev/ttyUSB1"));
        // Filling in the ports from the file while loading must not count as a change.
        QVERIFY(!loaded.PortsModified);
    }

    // A list over an element attribute with 20,000 elements: a benchmark that reports its time; the target is under
    // a second in an optimised build.
    void loadGroupsOfManyElements()
    {
        // Run unprepared, in a transaction of its own: the block's variables are no placeholders of ours.
        QSqlDatabase db = TConnectionFb::Instance()->Connection();
        QVERIFY(db.transaction());
        QSqlQuery fill(db);
        QVERIFY2(fill.exec(QStringLiteral("execute block as declare i integer = 0; begin "
                                          "while (i < 20000) do begin "
                                          "insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) "
                                          "values (1000 + :i, 'Element ' || :i, 2); i = i + 1; end end")),
                 qPrintable(fill.lastError().text()));
        // Releases the statement before the transaction it ran in is committed.
        fill.finish();
        QVERIFY(db.commit());
        // The block adds ids 1000 to 20999, clear of 401 and 402 from init(), so 20,000 and 2 make
        // 20,002.
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEMENTS")), 20002);
        TObjectList<TTerminalGroup> groups;
        qint64 ms = 0;
        // The body runs exactly once. Its own timer supplies the figure for the message below; no
        // limit is checked, so a slow run does not fail.
        QBENCHMARK_ONCE
        {
            QElapsedTimer timer;
            timer.start();
            m_service.LoadGroups(0, 1, groups);
            ms = timer.elapsed();
        }
        QCOMPARE(groups.At(1)->Items.Count(), 20002);
        qInfo("LoadGroups over 20,002 elements: %lld ms", ms);
    }
};

QTEST_MAIN(TestServiceCustomTerminal)
#include "TestServiceCustomTerminal.moc"
