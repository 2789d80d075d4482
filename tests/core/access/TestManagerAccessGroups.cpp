/*
 * Tests the access group manager against a database session that is made new for each test.
 * Helpers insert users by SQL, create groups through the manager and write levels through its grid
 * models, always working on the manager's edit copy. A save carries that copy to the database,
 * while permission questions are answered from loaded groups, so a test has to set NeedsLoad or
 * call Reopen() before it can see stored results. Save outcomes come back in a TResultRec, whose
 * Code is a row number, and are cross-checked with direct SQL counts.
 */
#include "TModelCheck.h"
#include "TTestSession.h"
#include "cDataSourceAccessGroups.h"
#include "cDataSourceUsers.h"
#include "cManagerAccessGroups.h"
#include "cManagerDictionaries.h"
#include "cManagerUsers.h"
#include "uConnectionFb.h"
#include "uFormatMessage.h"
#include "uFrmResource.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QTest>

#include <memory>

namespace {

// The helpers and tests all work on this one instance, so its current group, edit copy and
// NeedsLoad flag are shared state: a helper that moves the current group moves it for the test
// that called it.
TManagerAccessGroups *Access()
{
    return TManagerAccessGroups::Instance();
}

// A plain value copy of one row's identity and flags. The defaulted comparison lets QCOMPARE check
// two whole lists, so a changed id, flag, row count or row order shows as a difference.
struct TRowState
{
    int Id;
    int IdGroup;
    bool Modified;
    bool Deleted;
    bool operator==(const TRowState &) const = default;
};

// Every row of the edit copy: groups, their members and their levels.
QList<TRowState> EditState()
{
    QList<TRowState> state;
    for (const TAccessGroup *group : Access()->EditGroups) {
        // A group has no parent, so its IdGroup is recorded as 0. Its members and then its levels
        // follow it directly, which keeps two snapshots comparable position by position.
        state.append({group->Id(), 0, group->IsModified(), group->IsDeleted()});
        for (const TUserAccessGroup *member : group->Members)
            state.append({member->Id(), member->IdGroup(), member->IsModified(), member->IsDeleted()});
        for (const TAccessType *right : group->Rights)
            state.append({right->Id(), right->IdGroup(), right->IsModified(), right->IsDeleted()});
    }
    return state;
}

// Turns a stored id into the row that DeleteGroup and the group grid expect. Gives -1 when the
// edit copy has no such group; SetLevels indexes EditGroups with the row as it is, so the id must
// be present there.
int RowOfGroup(int groupId)
{
    for (int row = 0; row < Access()->EditGroups.Count(); ++row)
        if (Access()->EditGroups.At(row)->Id() == groupId)
            return row;
    return -1;
}

// Row of a right within one group's levels, or -1. A group just added has no levels until the next
// load, so every lookup in it gives -1 before a Reopen().
int RowOfRight(const TAccessGroup &group, int right)
{
    for (int row = 0; row < group.Rights.Count(); ++row)
        if (group.Rights.At(row)->IdRight() == right)
            return row;
    return -1;
}

} // namespace

// Each private slot is a test run by Qt Test, apart from the init and cleanup slots and the _data
// slot that feeds its namesake. The session is held by pointer so that it can be destroyed and
// rebuilt between tests.
class TestManagerAccessGroups : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;

    // Reads any single number, not only a count: tests also use it for ID_STATUS, IS_DELETED and
    // ID_AUTHOR. A null value turns into 0, so an expected 0 cannot tell null from zero.
    int Count(const QString &sql, const QVariantList &values = {}) { return m_session->Scalar(sql, values).toInt(); }

    // A stored user that is nobody's member yet.
    int AddUser(const QString &surname)
    {
        // The id is drawn first because the insert needs it and the caller gets it back.
        // RDB$DATABASE holds exactly one row, so the generator advances once.
        const int id = m_session->Scalar(QStringLiteral("select gen_id(GEN_USERS, 1) from RDB$DATABASE")).toInt();
        const bool ok =
            m_session->Exec(QStringLiteral("insert into USERS (ID, FIRST_NAME, SURNAME, LOGIN, ID_AUTHOR) values (?, "
                                           "'Jan', ?, ?, 1)"),
                            {id, surname, surname.toLower()});
        // The insert bypasses the users manager, so its cached list has to be marked stale or the
        // new user would be missing from it.
        TManagerUsers::Instance()->NeedsLoad = true;
        // 0 stands for a failed insert.
        return ok ? id : 0;
    }

    // Opens the edit copy afresh, as the access rights window does after a save.
    void Reopen()
    {
        // The flag must be set before the call: it is what makes the request for the data source
        // load again instead of handing back the present copy.
        Access()->NeedsLoad = true;
        Access()->GetGroupsDataSource();
    }

    void Save(TResultRec &result)
    {
        // After a refusal the edit copy is left as it was, so a test can inspect or correct the
        // failing row. Only a successful save is followed by a reload.
        Access()->Save(result);
        if (result.Ok)
            Reopen();
    }

    // Levels of the group at a row of the edit copy, written through the rights grid.
    void SetLevels(int row, const QHash<int, int> &levels)
    {
        // The rights grid takes no group argument and works on the current group, so that is
        // chosen first. It stays chosen after the return.
        Access()->GroupsDataSource->SetCurrentGroupRow(row);
        const TAccessGroup *group = Access()->EditGroups.At(row);
        // QHash has no fixed order, so the levels in one call may be written in any sequence and
        // must not depend on each other.
        for (auto it = levels.cbegin(); it != levels.cend(); ++it)
            Access()->RightsDataSource->SetValue(RowOfRight(*group, it.key()), TDataSourceAccessTypes::ColStatus,
                                                 it.value());
    }

    // A group stored through the manager, with members and levels; its id.
    int AddGroup(const QString &name, const QList<int> &members, const QHash<int, int> &levels = {})
    {
        // Starting from a fresh copy keeps unsaved edits of the caller from being stored along
        // with the new group.
        Reopen();
        TResultRec result;
        Access()->AddGroup(result);
        if (!result.Ok)
            return 0;
        // On success Code is the row of the added group. It must be read now, because the same
        // result is reused by the calls below.
        const int row = result.Code;
        Access()->GroupsDataSource->SetValue(row, TDataSourceAccessGroups::ColName, name);
        Access()->GroupsDataSource->SetCurrentGroupRow(row);
        for (int user : members) {
            Access()->AddUserToGroup(user, QStringLiteral("User %1").arg(user), result);
            if (!result.Ok)
                return 0;
        }
        // The group and its members go first, without levels, since the new group has no level
        // rows to write to yet.
        Save(result);
        if (!result.Ok)
            return 0;
        // Relies on the reload listing the newest group last. The id is read here because it
        // exists only once the group is stored.
        const int id = Access()->EditGroups.Last()->Id();
        // The reload inside Save() has given the group its default levels, so they can now be
        // changed and stored by a second save. For {{RightReports, 9}} that means one save for the
        // group and one for the level.
        if (!levels.isEmpty()) {
            SetLevels(RowOfGroup(id), levels);
            Save(result);
            if (!result.Ok)
                return 0;
        }
        return id;
    }

private slots:
    // The object is destroyed at the closing brace, so it is built only for the effect its
    // construction has on the tests that follow.
    void initTestCase() { TFormResources catalogue; }

    void init()
    {
        // Relies on cleanup() having reset the pointer: the assignment builds the new session
        // before it destroys an old one, so two would otherwise exist at once. Qt Test calls this
        // before each test and each data row.
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        CheckModels({Access()->GroupsDataSource, Access()->MembersDataSource, Access()->RightsDataSource,
                     Access()->UsersDataSource});
    }

    // Runs after a failed test too, so a check that returns early does not leave its session to
    // the next test.
    void cleanup() { m_session.reset(); }

    void rightLevels()
    {
        // The highest level among a user's groups wins, whatever their order. Users a and b are in
        // both groups, so each of them can show either order.
        const int a = AddUser(QStringLiteral("Adamski"));
        const int b = AddUser(QStringLiteral("Bednarz"));
        const int nobody = AddUser(QStringLiteral("Cichy"));
        // Right 4: 8 then 10 in list order; right 6: 10 then 8.
        const int g8 = AddGroup(QStringLiteral("Eight"), {a, b}, {{RightDictionaries, 8}, {RightUsers, 10}});
        const int g10 = AddGroup(QStringLiteral("Ten"), {a, b}, {{RightDictionaries, 10}, {RightUsers, 8}});
        // AddGroup gives 0 on failure, so the lower bound also catches a failed setup. The second
        // comparison confirms the creation order that the cases below are named after.
        QVERIFY(g8 > 300 && g10 > g8);

        struct TCase
        {
            const char *Name;
            int User;
            int Right;
            int Level;
        };
        // Two opposite orders are needed. For 8 then 10, taking the first group's level would give
        // 8; for 10 then 8, taking the last one's would. Only the maximum gives 10 in both. Where
        // no group sets a level the answer is 7, except for terminals and for user 1, who get 10.
        const QList<TCase> cases = {
            {"in no group", nobody, RightDictionaries, 7},
            {"in no group, terminals", nobody, RightTerminals, 10},
            {"8 then 10", a, RightDictionaries, 10},
            {"10 then 8", b, RightUsers, 10},
            {"a right both groups leave at the default", a, RightWeighings, 7},
            {"user 1, a right no group lists", 1, 999, 10},
            {"terminals for a member", a, RightTerminals, 10},
        };
        Access()->NeedsLoad = true;
        for (const TCase &c : cases) {
            // Only the login changes between cases. The groups are not marked stale again, so the
            // level is worked out for the current user from groups already loaded.
            TTestSession::LogIn(c.User);
            QVERIFY2(Access()->GetRightLevel(c.Right) == c.Level, c.Name);
        }

        // A level changed in the edit copy counts only once it is saved and the cache reloaded.
        TTestSession::LogIn(1);
        SetLevels(RowOfGroup(g8), {{RightWeighings, 9}});
        TTestSession::LogIn(a);
        QCOMPARE(Access()->GetRightLevel(RightWeighings), 7);
        TTestSession::LogIn(1);
        TResultRec result;
        // Calls the manager directly, because the Save() helper would reload and hide the stage
        // checked next: stored, but still answered with the old 7 until NeedsLoad is set.
        Access()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        TTestSession::LogIn(a);
        QCOMPARE(Access()->GetRightLevel(RightWeighings), 7);
        Access()->NeedsLoad = true;
        QCOMPARE(Access()->GetRightLevel(RightWeighings), 9);

        // Without a connection nothing is loaded.
        TConnectionFb::Instance()->Disconnect();
        // Both managers are marked stale, since groups are stored as dictionary items and a cached
        // list could otherwise still answer. Earlier RightDictionaries gave 10 for this user; with
        // nothing loaded it falls back to 7.
        Access()->NeedsLoad = true;
        TManagerDictionaries::Instance()->NeedsLoad = true;
        QCOMPARE(Access()->GetRightLevel(RightDictionaries), 7);
        QCOMPARE(Access()->GetRightLevel(RightTerminals), 10);
        // User 1 keeps 10 although no group is loaded, so his level does not depend on membership.
        TTestSession::LogIn(1);
        QCOMPARE(Access()->GetRightLevel(RightDictionaries), 10);
    }

    void canModify()
    {
        const int user = AddUser(QStringLiteral("Dudek"));
        const int other = AddUser(QStringLiteral("Evert"));
        // One group with three different levels lets a single user go through every rule below.
        QVERIFY(AddGroup(QStringLiteral("Mixed"), {user},
                         {{RightWeighings, 8}, {RightReports, 9}, {RightElements, 10}}) > 300);
        Access()->NeedsLoad = true;
        TTestSession::LogIn(user);
        struct TCase
        {
            int Right;
            int Author;
            bool Allowed;
        };
        // Level 8 refuses even the user's own rows. Level 9 allows his own rows and those with
        // author 0 or -1, but not another user's. Level 10 allows any author. For example,
        // RightReports is 9, so author user passes and author other does not.
        const QList<TCase> cases = {
            {RightWeighings, 0, false},   {RightWeighings, user, false}, {RightWeighings, other, false},
            {RightReports, 0, true},      {RightReports, -1, true},      {RightReports, user, true},
            {RightReports, other, false}, {RightElements, 0, true},      {RightElements, user, true},
            {RightElements, other, true},
        };
        for (const TCase &c : cases)
            QVERIFY2(Access()->CanModify(c.Author, c.Right) == c.Allowed,
                     qPrintable(QStringLiteral("right %1, author %2").arg(c.Right).arg(c.Author)));
    }

    void loadingFillsTheDefaults()
    {
        // A stored level of a right that is no right type is ignored.
        QVERIFY2(m_session->Exec(QStringLiteral("insert into ACCESS_GR_RIGHTS (ID, ID_GROUP, ID_RIGHT, ID_STATUS) "
                                                "values (301, 2, 23, 10)")),
                 qPrintable(m_session->Failure()));
        // The row inserted above belongs to group 2. Were it taken over, that group would have a
        // thirteenth level.
        const TObjectList<TAccessGroup> &groups = Access()->GetGroups();
        QCOMPARE(groups.Count(), 2);
        QCOMPARE(groups.At(0)->Name(), QStringLiteral("Administrators"));
        for (const TAccessGroup *group : groups) {
            QCOMPARE(group->Rights.Count(), 12);
            QVERIFY(!group->IsModified());
            for (const TAccessType *right : group->Rights) {
                // Group 1 defaults to 10 and the other group to 7. An Id of 0 marks a level that
                // has no stored row, and it is not flagged as modified, so merely opening the
                // groups leaves nothing to save.
                QCOMPARE(right->Status(), group->Id() == 1 ? 10 : 7);
                QCOMPARE(right->Id(), 0);
                QCOMPARE(right->IdGroup(), group->Id());
                QVERIFY(!right->IsModified());
            }
        }
        QCOMPARE(groups.At(0)->Rights.At(0)->Name(), QStringLiteral("Settings"));
        QCOMPARE(groups.At(0)->Members.Count(), 1);
        const TUserAccessGroup *admin = groups.At(0)->Members.At(0);
        QCOMPARE(admin->Id(), 1);
        QCOMPARE(admin->IdUser(), 1);
        QCOMPARE(admin->IdGroup(), 1);
        QCOMPARE(admin->Name(), QStringLiteral("Administrator System"));
        QVERIFY(!admin->IsModified());
        QCOMPARE(Access()->FindGroupById(2), groups.At(1));
        // An unknown id yields a null pointer, which callers have to check for.
        QCOMPARE(Access()->FindGroupById(3), nullptr);

        // A new group has no levels until the next load; then every one is the default.
        const int user = AddUser(QStringLiteral("Fik"));
        // AddGroup works on the edit copy, so that is opened first. This also brings in the user
        // inserted just before.
        Access()->GetGroupsDataSource();
        TResultRec result;
        Access()->AddGroup(result);
        QVERIFY(result.Ok);
        Access()->GroupsDataSource->SetValue(result.Code, TDataSourceAccessGroups::ColName, QStringLiteral("New"));
        Access()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // Checked before the reload on purpose: the save by itself does not fill in the levels.
        QCOMPARE(Access()->EditGroups.Last()->Rights.Count(), 0);
        Reopen();
        QCOMPARE(Access()->EditGroups.Count(), 3);
        const TAccessGroup *added = Access()->EditGroups.Last();
        QCOMPARE(added->Rights.Count(), 12);
        QCOMPARE(added->Rights.At(0)->Status(), 7);
        QCOMPARE(added->IdAuthor(), 1);

        // The users on offer: all but user 1, also after the edit copy is cleared.
        QCOMPARE(Access()->SimpleUsers.Count(), 1);
        QCOMPARE(Access()->SimpleUsers.At(0)->Id(), user);
        Access()->ClearEditCopy();
        QCOMPARE(Access()->EditGroups.Count(), 0);
        // Clearing empties the groups, yet asking for the users' data source still offers the one
        // user. The name shown is the surname followed by the first name.
        QCOMPARE(Access()->GetSimpleUsersDataSource()->rowCount(), 1);
        QCOMPARE(Access()->GetSimpleUsersDataSource()->GetValue(0, TDataSourceSimpleUsers::ColName),
                 QVariant(QStringLiteral("Fik Jan")));
    }

    void newGroupAndMembersInOneSave()
    {
        const int a = AddUser(QStringLiteral("Gajda"));
        const int b = AddUser(QStringLiteral("Hanke"));
        Reopen();
        TResultRec result;
        Access()->AddGroup(result);
        const int row = result.Code;
        // The two built-in groups take rows 0 and 1, so the first added group is row 2.
        QCOMPARE(row, 2);
        // The blanks around the name are deliberate: the stored name checked below has been
        // trimmed.
        Access()->GroupsDataSource->SetValue(row, TDataSourceAccessGroups::ColName, QStringLiteral(" Weighers "));
        Access()->GroupsDataSource->SetCurrentGroupRow(row);
        Access()->AddUserToGroup(a, QStringLiteral("Gajda Jan"), result);
        QVERIFY(result.Ok);
        // For AddUserToGroup, Code is the row within the current group's members, so it counts 0,
        // 1 from the start of that group.
        QCOMPARE(result.Code, 0);
        Access()->AddUserToGroup(b, QStringLiteral("Hanke Jan"), result);
        QCOMPARE(result.Code, 1);
        QVERIFY(Access()->IsModified());
        // Cleared first, so that the true found after the save can only have been set by the save.
        TManagerDictionaries::Instance()->NeedsLoad = false;

        Access()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QVERIFY(TManagerDictionaries::Instance()->NeedsLoad);
        // There is no reload before these checks. The save itself has written the new ids back
        // into the copy and given the members the id of a group that had none when they were
        // added.
        const TAccessGroup *group = Access()->EditGroups.At(row);
        QVERIFY(group->Id() > 300);
        for (const TUserAccessGroup *member : group->Members) {
            QCOMPARE(member->IdGroup(), group->Id());
            QVERIFY(member->Id() > 300);
            QVERIFY(!member->IsModified());
        }
        QCOMPARE(m_session->Scalar(QStringLiteral("select NAME from DICTIONARY_ITEMS where ID = ?"), {group->Id()}),
                 QVariant(QStringLiteral("Weighers")));
        QCOMPARE(Count(QStringLiteral("select count(*) from ACCESS_GR_USERS where ID_GROUP = ? and ID_AUTHOR = 1"),
                       {group->Id()}),
                 2);
        // After the reload the member's name and position come from the database and no longer
        // from the text passed to AddUserToGroup.
        Reopen();
        QCOMPARE(Access()->EditGroups.At(row)->Members.At(1)->Name(), QStringLiteral("Hanke Jan"));
    }

    void failedSaveRollsBackAndKeepsTheEditCopy()
    {
        const int user = AddUser(QStringLiteral("Iwan"));
        QVERIFY(AddGroup(QStringLiteral("Weighers"), {}) > 300);
        Reopen();
        // A level of group 2, written before the failing group, and a new group under a name in use.
        SetLevels(1, {{RightSettings, 9}});
        TResultRec result;
        Access()->AddGroup(result);
        const int row = result.Code;
        // Differs from the stored name only in case, so the test also shows that names are
        // compared without regard to it.
        Access()->GroupsDataSource->SetValue(row, TDataSourceAccessGroups::ColName, QStringLiteral("WEIGHERS"));
        Access()->GroupsDataSource->SetCurrentGroupRow(row);
        Access()->AddUserToGroup(user, QStringLiteral("Iwan Jan"), result);
        // Taken after all edits, right before the save, so it holds the pending flags that must
        // survive the failure.
        const QList<TRowState> before = EditState();

        Access()->Save(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, FormatMessage(strtxtServiceAccessGroup001, QStringLiteral("WEIGHERS")));
        QCOMPARE(result.Code, row);
        // Equal snapshots mean that no id was left assigned and no modified flag cleared, even for
        // the level written before the error. Without that the second attempt below would skip
        // rows that the rollback had removed.
        QCOMPARE(EditState(), before);
        // 0 shows that the level of group 2 was rolled back. The one member left is the built-in
        // administrator, and the three items are the two built-in groups plus Weighers.
        QCOMPARE(Count(QStringLiteral("select count(*) from ACCESS_GR_RIGHTS")), 0);
        QCOMPARE(Count(QStringLiteral("select count(*) from ACCESS_GR_USERS")), 1);
        QCOMPARE(Count(QStringLiteral("select count(*) from DICTIONARY_ITEMS where ID_DICTIONARY = 1")), 3);

        // Renamed, the same copy saves: the level, the group and its member.
        Access()->GroupsDataSource->SetValue(row, TDataSourceAccessGroups::ColName, QStringLiteral("Packers"));
        Access()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        const int id = Access()->EditGroups.At(row)->Id();
        QCOMPARE(Count(QStringLiteral("select count(*) from ACCESS_GR_USERS where ID_GROUP = ? and ID_USER = ?"),
                       {id, user}),
                 1);
        QCOMPARE(Count(QStringLiteral("select ID_STATUS from ACCESS_GR_RIGHTS where ID_GROUP = 2 and ID_RIGHT = 3")),
                 9);
        // A second save of the stored level updates its row.
        Reopen();
        // The reload above gives the level its stored row. Changing 9 to 10 must leave one row in
        // the table; an insert would make it two.
        SetLevels(1, {{RightSettings, 10}});
        Access()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(QStringLiteral("select count(*) from ACCESS_GR_RIGHTS where ID_STATUS = 10")), 1);
        QCOMPARE(Count(QStringLiteral("select count(*) from ACCESS_GR_RIGHTS")), 1);
    }

    void validationAndNothingToSave()
    {
        Reopen();
        TResultRec result;
        // Saving an unchanged copy counts as success, not as an error.
        Access()->Save(result);
        QVERIFY(result.Ok);
        Access()->AddGroup(result);
        // A name of blanks only is refused like an empty one, and Code points to the offending
        // row, again 2 after the built-in groups.
        Access()->GroupsDataSource->SetValue(result.Code, TDataSourceAccessGroups::ColName, QStringLiteral("  "));
        Access()->Save(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, QString(strtxtManagerAccessGroup001));
        QCOMPARE(result.Code, 2);
    }

    void deletingAGroupRemovesItsMembers()
    {
        const int user = AddUser(QStringLiteral("Jasny"));
        const int id = AddGroup(QStringLiteral("Temp"), {user}, {{RightReports, 9}});
        QVERIFY(id > 300);
        const int row = RowOfGroup(id);
        TResultRec result;
        // Only marks rows in the edit copy: the group and its members become deleted, while its
        // levels are left untouched. The database changes with the save.
        Access()->DeleteGroup(row, result);
        QVERIFY(result.Ok);
        const TAccessGroup *group = Access()->EditGroups.At(row);
        QVERIFY(group->IsDeleted());
        QVERIFY(group->Members.At(0)->IsDeleted());
        for (const TAccessType *right : group->Rights)
            QVERIFY(!right->IsDeleted() && !right->IsModified());

        Access()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QVERIFY(result.Notice.isEmpty());
        // Deletion is a flag, so the rows remain in both tables with IS_DELETED set. The next load
        // leaves the group out, which is why its row is -1 after the reload.
        QCOMPARE(Count(QStringLiteral("select IS_DELETED from DICTIONARY_ITEMS where ID = ?"), {id}), 1);
        QCOMPARE(
            Count(QStringLiteral("select count(*) from ACCESS_GR_USERS where ID_GROUP = ? and IS_DELETED = 0"), {id}),
            0);
        Reopen();
        QCOMPARE(RowOfGroup(id), -1);
    }

    void refusalsOfTheWindowRules()
    {
        Reopen();
        TResultRec result;
        // Row 1 is a built-in group, which cannot be deleted. Row 5 lies beyond the two groups and
        // gets a different message.
        Access()->DeleteGroup(1, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, QString(strtxtManagerAccessGroup002));
        Access()->DeleteGroup(5, result);
        QCOMPARE(result.Message, QString(strtxtDeleteMessage001));

        Access()->RemoveUserFromGroup(0, result);
        QCOMPARE(result.Message, QString(strtxtManagerAccessGroup010)); // no current group
        Access()->AddUserToGroup(1, QStringLiteral("x"), result);
        QCOMPARE(result.Message, QString(strtxtManagerAccessGroup009));
        // Group 1 has user 1 as its sole member, and he cannot be removed from it. Row -1 is
        // answered like a missing group, and row 1, just past the end, is refused without a
        // message.
        Access()->GroupsDataSource->SetCurrentGroupRow(0);
        Access()->RemoveUserFromGroup(0, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, QString(strtxtManagerAccessGroup003));
        Access()->RemoveUserFromGroup(-1, result);
        QCOMPARE(result.Message, QString(strtxtManagerAccessGroup010));
        Access()->RemoveUserFromGroup(1, result);
        QVERIFY(!result.Ok);
        QVERIFY(result.Message.isEmpty());
        // None of the refused calls may leave a pending change behind.
        QVERIFY(!Access()->IsModified());
    }

    void membersAreKeyedByGroupAndUser()
    {
        const int a = AddUser(QStringLiteral("Kowal"));
        const int b = AddUser(QStringLiteral("Lis"));
        const int id = AddGroup(QStringLiteral("Crew"), {a});
        QVERIFY(id > 300);
        // The first query counts every stored row, deleted ones included, and the second only live
        // ones. The difference matters for b, who must never have been stored at all.
        const QString rows = QStringLiteral("select count(*) from ACCESS_GR_USERS where ID_GROUP = ? and ID_USER = ?");
        const QString live = rows + QStringLiteral(" and IS_DELETED = 0");
        const int row = RowOfGroup(id);
        TResultRec result;

        // A duplicate fails at the save, nothing stored.
        Access()->GroupsDataSource->SetCurrentGroupRow(row);
        // Adding the same user twice is accepted in the edit copy; the check comes with the save.
        Access()->AddUserToGroup(a, QStringLiteral("Kowal Jan"), result);
        QCOMPARE(result.Code, 1);
        Access()->Save(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, QStringLiteral("Error! IdUser = %1").arg(a));
        // This is the duplicate's row among the members, not the row of the group, which is 2
        // here.
        QCOMPARE(result.Code, 1);
        QCOMPARE(Count(rows, {id, a}), 1);

        // The same duplicate removed again, and a new member added and removed: neither reaches the database.
        Access()->RemoveUserFromGroup(1, result);
        QVERIFY(result.Ok);
        Access()->AddUserToGroup(b, QStringLiteral("Lis Jan"), result);
        // Code still holds the row reported by the add, so exactly the new member is removed
        // again.
        Access()->RemoveUserFromGroup(result.Code, result);
        QVERIFY(result.Ok);
        Access()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(live, {id, a}), 1);
        QCOMPARE(Count(rows, {id, b}), 0);

        // An existing member removed and added again stays a member.
        Access()->GroupsDataSource->SetCurrentGroupRow(row);
        Access()->RemoveUserFromGroup(0, result);
        QVERIFY(result.Ok);
        Access()->AddUserToGroup(a, QStringLiteral("Kowal Jan"), result);
        Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(live, {id, a}), 1);
        // Removal and re-adding leave a single member after the reload, not a deleted row next to
        // a new one.
        QCOMPARE(Access()->EditGroups.At(row)->Members.Count(), 1);
        QCOMPARE(Access()->FindGroupById(id)->Members.At(0)->IdUser(), a);
    }

    void installedManagerRefusesWhatTheWindowRefuses()
    {
        const int viewer = AddUser(QStringLiteral("Mak"));
        const int editor = AddUser(QStringLiteral("Nowak"));
        QVERIFY(AddGroup(QStringLiteral("Viewers"), {viewer}, {{RightAccessRights, 8}, {RightUsers, 8}}) > 300);
        QVERIFY(AddGroup(QStringLiteral("Editors"), {editor}, {{RightAccessRights, 9}}) > 300);
        const int others = AddGroup(QStringLiteral("Others"), {});
        QVERIFY(others > 300);
        // Installed only after the setup, so the groups above are created without this check being
        // asked.
        TAccessCheck::Install(Access());

        // Level 8: nothing changes, here or in the users manager.
        TTestSession::LogIn(viewer);
        Reopen();
        TResultRec result;
        Access()->AddGroup(result);
        QCOMPARE(result.Message, QString(strtxtManagerAccessGroup005));
        Access()->DeleteGroup(RowOfGroup(others), result);
        QCOMPARE(result.Message, QString(strtxtManagerAccessGroup004));
        // The grid reports no refusal for the rename. It is the save that turns it down, and the
        // stored name must still be Others.
        Access()->GroupsDataSource->SetValue(RowOfGroup(others), TDataSourceAccessGroups::ColName, QStringLiteral("X"));
        Access()->Save(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, QString(strtxtManagerAccessGroup005));
        QCOMPARE(m_session->Scalar(QStringLiteral("select NAME from DICTIONARY_ITEMS where ID = ?"), {others}),
                 QVariant(QStringLiteral("Others")));
        // The viewer has level 8 for users as well, so the users manager, asking the same
        // installed check, refuses with the same message.
        TManagerUsers::Instance()->GetUsersDataSource();
        TManagerUsers::Instance()->DeleteUser(0, result);
        QCOMPARE(result.Message, QString(strtxtManagerAccessGroup004));

        // Level 9: another author's group is refused at the save, a level in an own new group saves.
        TTestSession::LogIn(editor);
        Reopen();
        const int row = RowOfGroup(others);
        // Others was not created by the editor, and level 9 covers only own or authorless rows, so
        // the save stops at this row.
        Access()->GroupsDataSource->SetValue(row, TDataSourceAccessGroups::ColName, QStringLiteral("Renamed"));
        Access()->Save(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, row);
        QCOMPARE(result.Message, QString(strtxtManagerAccessGroup005));

        // Drops the refused rename, so that the next refusal is due to the level change alone.
        Reopen();
        SetLevels(row, {{RightReports, 10}});
        Access()->Save(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, row);

        // Created while the editor is logged in, which makes him its author and lets level 9
        // change it.
        const int own = AddGroup(QStringLiteral("Mine"), {});
        QVERIFY(own > 300);
        QCOMPARE(Count(QStringLiteral("select ID_AUTHOR from DICTIONARY_ITEMS where ID = ?"), {own}), editor);
        SetLevels(RowOfGroup(own), {{RightAccessRights, 9}});
        Access()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(QStringLiteral("select ID_STATUS from ACCESS_GR_RIGHTS where ID_GROUP = ?"), {own}), 9);
    }

    // No save grants more than the saving user holds: no level above his own, no new member of a group holding
    // one, no level of the built-in groups at all. User 1 passes every case.
    void groupsGrantNoMoreThanTheSaverHolds_data()
    {
        QTest::addColumn<int>("saver"); // 0 the level-9 editor, 1 user 1, 2 a level-10 administrator
        // The test branches on this text: two exact level names, then the prefix member with its
        // ending, and anything else as a built-in group by its last digit. A new row has to follow
        // these patterns.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("saved");
        QTest::newRow("9, own level") << 0 << "level 9" << true;
        // The editor holds 9 only for access rights. This change sets RightReports to 10 while he
        // has the default 7 there, so it grants more than he holds.
        QTest::newRow("9, above own") << 0 << "level 10" << false;
        QTest::newRow("9, member of own group") << 0 << "member" << true;
        QTest::newRow("9, joins a group above own") << 0 << "member of high" << false;
        QTest::newRow("9, joins group 1") << 0 << "member of 1" << false;
        QTest::newRow("10, level of group 1") << 2 << "group 1" << false;
        QTest::newRow("10, level of group 2") << 2 << "group 2" << false;
        QTest::newRow("user 1, above anyone") << 1 << "level 10" << true;
        QTest::newRow("user 1, joins group 1") << 1 << "member of 1" << true;
        QTest::newRow("user 1, level of group 2") << 1 << "group 2" << true;
    }
    void groupsGrantNoMoreThanTheSaverHolds()
    {
        QFETCH(int, saver);
        QFETCH(QString, change);
        QFETCH(bool, saved);
        const int editor = AddUser(QStringLiteral("Nowak"));
        const int admin = AddUser(QStringLiteral("Rak"));
        const int joiner = AddUser(QStringLiteral("Sowa"));
        QVERIFY(AddGroup(QStringLiteral("Editors"), {editor}, {{RightAccessRights, 9}}) > 300);
        QVERIFY(AddGroup(QStringLiteral("Admins"), {admin}, {{RightAccessRights, 10}, {RightReports, 10}}) > 300);
        // An authorless group of level 10, as a built-in script might leave it.
        const int high = AddGroup(QStringLiteral("High"), {}, {{RightReports, 10}});
        // AddGroup stores an author, and level 9 would refuse another author's group for that
        // reason alone. Without an author, the levels the group holds are left as the ground for
        // refusal.
        QVERIFY(m_session->Exec(QStringLiteral("update DICTIONARY_ITEMS set ID_AUTHOR = null where ID = ?"), {high}));
        const int own = AddGroup(QStringLiteral("Own"), {});
        QVERIFY(own > 300);
        // User 1's setup created this group, so it is handed to the editor, who could not change
        // it otherwise.
        QVERIFY(
            m_session->Exec(QStringLiteral("update DICTIONARY_ITEMS set ID_AUTHOR = ? where ID = ?"), {editor, own}));
        // Both updates went straight to the table, so the cached dictionary items still carry the
        // old authors and must be loaded again.
        TManagerDictionaries::Instance()->NeedsLoad = true;
        TAccessCheck::Install(Access());
        TTestSession::LogIn(saver == 0 ? editor : saver == 1 ? 1 : admin);
        Access()->NeedsLoad = true;
        Reopen();

        int row = RowOfGroup(own);
        if (change == QLatin1String("level 9")) {
            SetLevels(row, {{RightAccessRights, 9}});
        } else if (change == QLatin1String("level 10")) {
            SetLevels(row, {{RightReports, 10}});
        } else if (change.startsWith(QLatin1String("member"))) {
            // Picks High, group 1 or, for plain member, the editor's own group. The expected Code
            // below uses the same row.
            row = change.endsWith(QLatin1String("high")) ? RowOfGroup(high)
                  : change.endsWith(QLatin1String("1"))  ? RowOfGroup(1)
                                                         : row;
            Access()->GroupsDataSource->SetCurrentGroupRow(row);
            TResultRec added;
            Access()->AddUserToGroup(joiner, QStringLiteral("Sowa"), added);
            if (!added.Ok) {
                // A group the saver may not touch at all is refused before the save.
                QVERIFY(!saved);
                QCOMPARE(added.Message, QString(strtxtManagerAccessGroup005));
                // Returning here skips the login at the end of the test, so user 1 is logged in
                // again first.
                TTestSession::LogIn(1);
                return;
            }
        } else {
            row = RowOfGroup(change.endsWith(QLatin1String("1")) ? 1 : 2);
            // 8 differs from the defaults of both built-in groups, 10 for group 1 and 7 for group
            // 2, so the level really changes and there is something to save.
            SetLevels(row, {{RightSettings, 8}});
        }
        const QList<TRowState> before = EditState();
        // Levels and members are added into one number, so a refused change of either kind is
        // noticed if it leaves a row behind.
        const int rows = Count(QStringLiteral("select count(*) from ACCESS_GR_RIGHTS")) +
                         Count(QStringLiteral("select count(*) from ACCESS_GR_USERS"));
        TResultRec result;
        Access()->Save(result);
        QVERIFY2(result.Ok == saved, qPrintable(result.Message));
        if (!saved) {
            // Code is the row of the group here, even when the refused change is a new member.
            QCOMPARE(result.Code, row);
            QCOMPARE(result.Message, QString(strtxtManagerAccessGroup005));
            QCOMPARE(EditState(), before);
            QCOMPARE(Count(QStringLiteral("select count(*) from ACCESS_GR_RIGHTS")) +
                         Count(QStringLiteral("select count(*) from ACCESS_GR_USERS")),
                     rows);
        }
        TTestSession::LogIn(1);
    }
};

// Provides main() with an application object and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in a source file; without it the program would not link.
QTEST_MAIN(TestManagerAccessGroups)
#include "TestManagerAccessGroups.moc"
