/*
 * Puts the grid models over a small in-memory set of groups, members, levels and users, and checks
 * what reads, writes and deletes do to cells, modified flags and the objects behind them. The
 * members and rights sources are built on the groups source and show the rows of its current
 * group, so SetCurrentGroupRow has to come before their rows are addressed. The cases table
 * applies one action to a new fixture and reads one cell back, often from another source to catch
 * side effects. The other tests follow a change of the current group and check which columns a
 * view may edit.
 */
#include "TModelCheck.h"
#include "cDataSourceAccessGroups.h"
#include "cDataSourceUsers.h"
#include "cItemAccessGroup.h"
#include "cItemUser.h"

#include <QTableView>
#include <QTest>

#include <memory>

// The access rights window's sources and the card users source in plain Qt views, each under
// QAbstractItemModelTester.
class TestDataSourceAccessGroups : public QObject
{
    Q_OBJECT

    struct TFixture
    {
        // The lists are declared before the sources that point to them, so they are destroyed
        // after them.
        TObjectList<TAccessGroup> Groups;
        TObjectList<TUserSimple> Users;
        TObjectList<TCardUser> CardUsers;
        // Declared before the members and rights sources, which are given its pointer, so it
        // outlives both.
        std::unique_ptr<TDataSourceAccessGroups> GroupsSource;
        std::unique_ptr<TDataSourceUsersGroups> MembersSource;
        std::unique_ptr<TDataSourceAccessTypes> RightsSource;
        std::unique_ptr<TDataSourceSimpleUsers> UsersSource;
        std::unique_ptr<TDataSourceCardUsers> CardUsersSource;
        QTableView GroupsView, MembersView, RightsView, UsersView, CardUsersView;

        // Group 2 (built in: member row 5 of user 1, levels 7 and 8) and group 301 (member row 302 of user 303,
        // levels 9 and 10), all unmodified; a user on offer and a card user.
        TFixture()
        {
            // Fills one group with a single member and one right for each level. The modified
            // flags are cleared after the other setters, so a flag seen later comes from the
            // action under test.
            auto addGroup = [&](int id, int memberId, int userId, const QList<int> &levels) {
                auto *group = new TAccessGroup();
                group->SetId(id);
                group->SetName(QStringLiteral("G%1").arg(id));
                auto *member = new TUserAccessGroup();
                member->SetId(memberId);
                member->SetIdUser(userId);
                member->SetIdGroup(id);
                member->SetName(QStringLiteral("M%1").arg(userId));
                member->SetIsModified(false);
                group->Members.Add(member);
                // Right ids count up from 3: the levels 7 and 8 of group 2 belong to rights 3 and
                // 4, named R3 and R4.
                int right = 3;
                for (int level : levels) {
                    auto *row = new TAccessType();
                    row->SetIdGroup(id);
                    row->SetIdRight(right++);
                    row->SetStatus(level);
                    row->SetName(QStringLiteral("R%1").arg(row->IdRight()));
                    row->SetIsModified(false);
                    group->Rights.Add(row);
                }
                group->SetIsModified(false);
                Groups.Add(group);
            };
            addGroup(2, 5, 1, {7, 8});
            addGroup(301, 302, 303, {9, 10});
            auto *user = new TUserSimple();
            user->SetId(303);
            user->SetName(QStringLiteral("Nowak Jan"));
            user->SetIsEnabled(true);
            Users.Add(user);
            auto *card = new TCardUser();
            card->SetId(304);
            card->SetSurname(QStringLiteral("Lis"));
            card->SetCardNbr(QStringLiteral("0042"));
            card->SetIsModified(false);
            CardUsers.Add(card);

            // The groups source has to exist before the two detail sources that are built from it.
            GroupsSource = std::make_unique<TDataSourceAccessGroups>(&Groups);
            MembersSource = std::make_unique<TDataSourceUsersGroups>(GroupsSource.get());
            RightsSource = std::make_unique<TDataSourceAccessTypes>(GroupsSource.get());
            UsersSource = std::make_unique<TDataSourceSimpleUsers>(&Users);
            CardUsersSource = std::make_unique<TDataSourceCardUsers>(&CardUsers);
            const QList<std::pair<QTableView *, QAbstractItemModel *>> views = {
                {&GroupsView, GroupsSource.get()},
                {&MembersView, MembersSource.get()},
                {&RightsView, RightsSource.get()},
                {&UsersView, UsersSource.get()},
                {&CardUsersView, CardUsersSource.get()}};
            for (const auto &[view, model] : views) {
                // The model checks are attached before the view, so they are in place when the
                // view starts to use the model.
                CheckModels({model});
                view->setModel(model);
            }
        }
        ~TFixture()
        {
            // The views go before the models they show.
            for (QTableView *view : {&GroupsView, &MembersView, &RightsView, &UsersView, &CardUsersView})
                view->setModel(nullptr);
        }

        // Turns a name from the cases table into its source. A name not matched above, such as
        // "cards", gives the card users. The fixture keeps ownership.
        TGridModelBase *Source(const QString &name) const
        {
            if (name == QLatin1String("groups"))
                return GroupsSource.get();
            if (name == QLatin1String("members"))
                return MembersSource.get();
            if (name == QLatin1String("rights"))
                return RightsSource.get();
            if (name == QLatin1String("users"))
                return UsersSource.get();
            return CardUsersSource.get();
        }
    };

private slots:
    // A row reads in three parts: the source acted on with the current group row; the action with
    // its row, column and value; then the expected Modified() of that source and the cell to read
    // back with its expected value. For a delete, column and value are not used.
    void cases_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("readSource");
        QTest::addColumn<int>("readRow");
        QTest::addColumn<int>("readColumn");
        QTest::addColumn<QVariant>("expected");

        using G = TDataSourceAccessGroups;
        using M = TDataSourceUsersGroups;
        using R = TDataSourceAccessTypes;
        using C = TDataSourceCardUsers;
        // An invalid value fills the unused place in deletes and, as the expected result, means
        // that the cell gives no value.
        const QVariant none;
        // Group 2 is built in: the delete changes nothing, so the source stays unmodified and its
        // member keeps a false deleted flag.
        QTest::newRow("built-in group delete") << "groups" << 0 << "delete" << 0 << 0 << none << false << "members" << 0
                                               << int(M::ColIsDeleted) << QVariant(false);
        // Deleting group 301 has to reach its member as well, which is why the result is read from
        // the members source.
        QTest::newRow("group delete marks its members") << "groups" << 1 << "delete" << 1 << 0 << none << true
                                                        << "members" << 0 << int(M::ColIsDeleted) << QVariant(true);
        // Unlike the members, the levels are left alone: the first one is still 9.
        QTest::newRow("group delete leaves its levels")
            << "groups" << 1 << "delete" << 1 << 0 << none << true << "rights" << 0 << int(R::ColStatus) << QVariant(9);
        QTest::newRow("built-in member delete") << "members" << 0 << "delete" << 0 << 0 << none << false << "members"
                                                << 0 << int(M::ColIsDeleted) << QVariant(false);
        // The effect must not go upwards: a deleted member leaves its group undeleted.
        QTest::newRow("member delete") << "members" << 1 << "delete" << 0 << 0 << none << true << "groups" << 1
                                       << int(G::ColIsDeleted) << QVariant(false);
        // The fixture has two groups, in rows 0 and 1, so row 2 is the first one outside. The
        // write is ignored and the read gives no value.
        QTest::newRow("group cell outside the list")
            << "groups" << -1 << "set" << 2 << int(G::ColName) << QVariant("X") << false << "groups" << 2 << 1 << none;
        // Group 301 has one member, so row 1 is already outside the list.
        QTest::newRow("member cell outside the list")
            << "members" << 1 << "set" << 1 << int(M::ColName) << QVariant("X") << false << "members" << 1
            << int(M::ColName) << none;
        // Without a current group the rights source has no rows, so even row 0 is outside.
        QTest::newRow("level cell without a current group")
            << "rights" << -1 << "set" << 0 << int(R::ColStatus) << QVariant(10) << false << "rights" << 0
            << int(R::ColStatus) << none;
        // Row 1 of group 2 holds level 8 before the write.
        QTest::newRow("level written") << "rights" << 0 << "set" << 1 << int(R::ColStatus) << QVariant(10) << true
                                       << "rights" << 1 << int(R::ColStatus) << QVariant(10);
        // A null value is stored as level 0 and still counts as a change, so the cell reads 0 and
        // not an invalid value.
        QTest::newRow("Null level") << "rights" << 0 << "set" << 1 << int(R::ColStatus) << QVariant() << true
                                    << "rights" << 1 << int(R::ColStatus) << QVariant(0);
        // The current group is 301, which is not built in, so it is the rights source itself that
        // does not take deletes.
        QTest::newRow("levels are not deleted") << "rights" << 1 << "delete" << 0 << 0 << none << false << "rights" << 0
                                                << int(R::ColStatus) << QVariant(9);
        // The author reads 0 after a write of 9, yet the source becomes modified all the same.
        QTest::newRow("group author not written") << "groups" << -1 << "set" << 1 << int(G::ColIdAuthor) << QVariant(9)
                                                  << true << "groups" << 1 << int(G::ColIdAuthor) << QVariant(0);
        // The id can be written through SetValue, although a view cannot edit that column.
        QTest::newRow("group id written") << "groups" << 1 << "set" << 1 << int(G::ColId) << QVariant(400) << true
                                          << "groups" << 1 << int(G::ColId) << QVariant(400);
        // The flag has a column of its own, so a caller can set it without changing other data.
        QTest::newRow("modified flag written directly")
            << "members" << 1 << "set" << 0 << int(M::ColIsModified) << QVariant(true) << true << "members" << 0
            << int(M::ColIsModified) << QVariant(true);
        QTest::newRow("user on offer") << "users" << -1 << "delete" << 0 << 0 << none << false << "users" << 0
                                       << int(TDataSourceSimpleUsers::ColName) << QVariant("Nowak Jan");
        // The number is text, so its leading zeros must come back unchanged.
        QTest::newRow("card number through its setter")
            << "cards" << -1 << "set" << 0 << int(C::ColCardNbr) << QVariant("0043") << true << "cards" << 0
            << int(C::ColCardNbr) << QVariant("0043");
        QTest::newRow("card users are not deleted") << "cards" << -1 << "delete" << 0 << 0 << none << false << "cards"
                                                    << 0 << int(C::ColSurname) << QVariant("Lis");
        QTest::newRow("card cell outside the list")
            << "cards" << -1 << "set" << 1 << int(C::ColSurname) << QVariant("X") << false << "cards" << 1 << 1 << none;
    }

    void cases()
    {
        QFETCH(QString, source);
        QFETCH(int, current);
        QFETCH(QString, action);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(bool, modified);
        QFETCH(QString, readSource);
        QFETCH(int, readRow);
        QFETCH(int, readColumn);
        QFETCH(QVariant, expected);

        // A new fixture for each row keeps the changes of one case out of the next.
        TFixture fixture;
        fixture.GroupsSource->SetCurrentGroupRow(current);
        // Both detail sources must report the same current row as the groups source, -1 for no
        // group included.
        QCOMPARE(fixture.MembersSource->GetMasterIndex(), current);
        QCOMPARE(fixture.RightsSource->GetFocusedGroupIndex(), current);
        TGridModelBase *model = fixture.Source(source);
        if (action == QLatin1String("delete"))
            model->DeleteRecord(row);
        else
            model->SetValue(row, column, value);
        QCOMPARE(model->Modified(), modified);
        const QVariant read = fixture.Source(readSource)->GetValue(readRow, readColumn);
        // Validity is compared first, so a missing value cannot pass for a 0 or an empty text.
        QCOMPARE(read.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(read, expected);
        // For a row that exists, the path a view takes through index and data must give the same
        // value as GetValue. A row outside the list has no index to ask, so it is left out.
        if (readRow < fixture.Source(readSource)->rowCount())
            QCOMPARE(fixture.Source(readSource)->index(readRow, readColumn).data(Qt::EditRole), read);
    }

    void detailsFollowTheCurrentGroup()
    {
        TFixture fixture;
        // No current group: no rows, and no member can be added.
        QCOMPARE(fixture.MembersView.model()->rowCount(), 0);
        QCOMPARE(fixture.RightsView.model()->rowCount(), 0);
        QCOMPARE(fixture.MembersSource->GetMasterGroup(), nullptr);
        // With no group to add to, AddMember returns -1 and leaves the source unmodified.
        QCOMPARE(fixture.MembersSource->AddMember(303, QStringLiteral("Nowak Jan")), -1);
        QVERIFY(!fixture.MembersSource->Modified());

        // The rights view shows the levels of whichever group is current.
        fixture.GroupsSource->SetCurrentGroupRow(0);
        QCOMPARE(fixture.RightsView.model()->rowCount(), 2);
        // Row 1 of group 2 is its second level, 8.
        QCOMPARE(fixture.RightsView.model()->index(1, TDataSourceAccessTypes::ColStatus).data(), QVariant(8));
        fixture.GroupsSource->SetCurrentGroupRow(1);
        QCOMPARE(fixture.RightsView.model()->index(0, TDataSourceAccessTypes::ColStatus).data(), QVariant(9));
        // The rights of each group are numbered from 3, so row 1 is R4 here too.
        QCOMPARE(fixture.RightsView.model()->index(1, TDataSourceAccessTypes::ColName).data(), QVariant("R4"));
        QCOMPARE(fixture.MembersView.model()->index(0, TDataSourceUsersGroups::ColName).data(), QVariant("M303"));

        // A member of a group not yet stored carries group id 0 until the group gets its id.
        const int row = fixture.GroupsSource->AppendRecord();
        // Two groups exist already, so the appended one gets row 2.
        QCOMPARE(row, 2);
        QVERIFY(fixture.GroupsSource->Modified());
        fixture.GroupsSource->SetCurrentGroupRow(row);
        // A new group starts without rights, so the view has to drop the two rows of the group
        // shown before.
        QCOMPARE(fixture.RightsView.model()->rowCount(), 0);
        // The result is the row of the new member, 0 in a group that had none.
        QCOMPARE(fixture.MembersSource->AddMember(303, QStringLiteral("Nowak Jan")), 0);
        QVERIFY(fixture.MembersSource->Modified());
        QCOMPARE(fixture.MembersView.model()->rowCount(), 1);
        // Taken from the list itself, to check the stored object and not just what the model
        // shows. The same pointer is used again below, after the group has got its id.
        const TUserAccessGroup *member = fixture.Groups.At(row)->Members.At(0);
        QCOMPARE(member->IdGroup(), 0);
        QCOMPARE(member->IdUser(), 303);
        QCOMPARE(member->Name(), QStringLiteral("Nowak Jan"));
        QVERIFY(member->IsModified());
        // Writing the id through the groups source passes it on to the members: 0 becomes 401 in
        // the member added before.
        fixture.GroupsSource->SetValue(row, TDataSourceAccessGroups::ColId, 401);
        QCOMPARE(member->IdGroup(), 401);

        // A reset of the groups list resets the details with it.
        fixture.GroupsSource->ResetWith([&] { fixture.Groups.Delete(row); });
        // The current row was 2, the one just removed, so the test sets it back to no group and
        // expects no details.
        fixture.GroupsSource->SetCurrentGroupRow(-1);
        QCOMPARE(fixture.MembersView.model()->rowCount(), 0);
    }

    void onlyNamesAndLevelsAreEditable()
    {
        TFixture fixture;
        // The check below looks at the cells of row 0. Members and rights have such a row once a
        // group is current; without it they would look read-only just for being empty.
        fixture.GroupsSource->SetCurrentGroupRow(1);
        // Goes by the item flags, which a view asks before it opens an editor, and returns the
        // editable columns in ascending order.
        auto editable = [](QAbstractItemModel *model) {
            QList<int> columns;
            for (int column = 0; column < model->columnCount(); ++column)
                if (model->flags(model->index(0, column)) & Qt::ItemIsEditable)
                    columns << column;
            return columns;
        };
        QCOMPARE(editable(fixture.GroupsSource.get()), QList<int>{TDataSourceAccessGroups::ColName});
        QCOMPARE(editable(fixture.MembersSource.get()), QList<int>{});
        QCOMPARE(editable(fixture.RightsSource.get()), QList<int>{TDataSourceAccessTypes::ColStatus});
        QCOMPARE(editable(fixture.UsersSource.get()), QList<int>{});
        QCOMPARE(editable(fixture.CardUsersSource.get()), QList<int>{});

        // The view writes a level and a name through setData; the users on offer take no writes.
        QVERIFY(fixture.RightsSource->setData(fixture.RightsSource->index(0, TDataSourceAccessTypes::ColStatus), 7));
        // The level was 9 before. Reading it from the object shows that setData reached the data
        // and raised its modified flag.
        QCOMPARE(fixture.Groups.At(1)->Rights.At(0)->Status(), 7);
        QVERIFY(fixture.Groups.At(1)->Rights.At(0)->IsModified());
        QVERIFY(fixture.GroupsSource->setData(fixture.GroupsSource->index(1, TDataSourceAccessGroups::ColName),
                                              QStringLiteral("Packers")));
        QCOMPARE(fixture.Groups.At(1)->Name(), QStringLiteral("Packers"));
        // A refused write has to return false and leave the object as it was.
        QVERIFY(!fixture.UsersSource->setData(fixture.UsersSource->index(0, TDataSourceSimpleUsers::ColName),
                                              QStringLiteral("X")));
        QCOMPARE(fixture.Users.At(0)->Name(), QStringLiteral("Nowak Jan"));
        QCOMPARE(fixture.UsersSource->GetValue(0, TDataSourceSimpleUsers::ColIsEnabled), QVariant(true));
        // Card users cannot be appended through the source either: -1 means that no row was added.
        QCOMPARE(fixture.CardUsersSource->AppendRecord(), -1);
    }
};

// The fixture creates table views, which are widgets, so this test needs the full application
// object and not the one without a GUI.
QTEST_MAIN(TestDataSourceAccessGroups)
#include "TestDataSourceAccessGroups.moc"
