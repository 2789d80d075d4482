/*
 * Checks the access rights window against a real database session: what each right level lets the
 * user edit, which buttons are enabled, and how members and new users reach the lists. Every test
 * starts from three groups that differ only in name and author. The groups are prepared through
 * the shared manager and by direct SQL, so cached data must be marked for reloading before a
 * window shows it. Most tests set the level in the session's access stub, while the last one lets
 * the manager itself decide.
 */
#include "ManagementTestKit.h"
#include "TModelCheck.h"
#include "TTestSession.h"
#include "cDataSourceAccessGroups.h"
#include "cDataSourceUsers.h"
#include "cManagerAccessGroups.h"
#include "cManagerDictionaries.h"
#include "cManagerUsers.h"
#include "frmAccessRights.h"
#include "frmUsers.h"
#include "uFrmResource.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QAction>
#include <QTest>

#include <memory>

using G = TDataSourceAccessGroups;

// The groups manager is a singleton that outlives a single window, so the helpers set NeedsLoad
// around their work instead of trusting what it holds.
class TestFormAccessRights : public TManagementWindowTest
{
    Q_OBJECT

    int m_other = 0;

    TManagerAccessGroups &Manager() { return *TManagerAccessGroups::Instance(); }

    // A group saved through the manager, its author then set as the case needs; its id.
    int AddGroup(const QString &name, const QVariant &author)
    {
        Manager().NeedsLoad = true;
        Manager().GetGroupsDataSource();
        TResultRec result;
        Manager().AddGroup(result);
        // AddGroup() hands back the new group's row in result.Code, and the name is written to
        // that row.
        Manager().GroupsDataSource->SetValue(result.Code, G::ColName, name);
        Manager().Save(result);
        if (!result.Ok)
            return 0;
        // The id is looked up by name, so each test must give its groups distinct names. The
        // callers' QVERIFY takes the 0 of a failed save as a failure.
        const int id =
            m_session->Scalar(QStringLiteral("select ID from DICTIONARY_ITEMS where NAME = ?"), {name}).toInt();
        // The author is changed behind the managers' backs, so both the dictionaries and the
        // groups are told to load again; otherwise the old author would still decide who may edit.
        m_session->Exec(QStringLiteral("update DICTIONARY_ITEMS set ID_AUTHOR = ? where ID = ?"), {author, id});
        TManagerDictionaries::Instance()->NeedsLoad = true;
        Manager().NeedsLoad = true;
        return id;
    }

    // Sets one level of a stored group through the manager (as user 1).
    bool SetLevel(int groupId, int right, int level)
    {
        Manager().NeedsLoad = true;
        Manager().GetGroupsDataSource();
        // The group must exist: RowOf() returns -1 for an unknown id, and the row is used
        // unchecked.
        const int row = RowOf(groupId);
        Manager().GroupsDataSource->SetCurrentGroupRow(row);
        const TAccessGroup *group = Manager().EditGroups.At(row);
        // The index in the group's rights doubles as the row in RightsDataSource, which shows the
        // rights of the current group; that is why the current row is set first.
        for (int i = 0; i < group->Rights.Count(); ++i)
            if (group->Rights.At(i)->IdRight() == right)
                Manager().RightsDataSource->SetValue(i, TDataSourceAccessTypes::ColStatus, level);
        TResultRec result;
        Manager().Save(result);
        Manager().NeedsLoad = true;
        return result.Ok;
    }

    // Searches the groups as loaded at the moment, so a row is good only until the next reload.
    // Gives -1 when the id is not there.
    int RowOf(int groupId)
    {
        for (int row = 0; row < Manager().EditGroups.Count(); ++row)
            if (Manager().EditGroups.At(row)->Id() == groupId)
                return row;
        return -1;
    }

    TFormAccessRights *Open()
    {
        // Set before the window is created, so it shows groups and levels changed by SQL since the
        // last load.
        Manager().NeedsLoad = true;
        TFormAccessRights *window = TFormAccessRights::Instance();
        window->show();
        CheckModels({window->gridGroupsTableView->SourceModel(), window->gridGroupsUsersViewTable->SourceModel(),
                     window->gridAccessRightsTableView->SourceModel(), window->gridUsersTableView->SourceModel()});
        return window;
    }

private slots:
    void init()
    {
        // The session object exists even when StartWindows() returns false, so its error can be
        // read for the message.
        QVERIFY2(StartWindows(), qPrintable(m_session->Error()));
        // Passes each broadcast on to the window. Exists() is asked first so that a broadcast does
        // not create one through Instance().
        m_frame->OnNotify = [](const QString &name) {
            if (TFormAccessRights::Exists())
                TFormAccessRights::Instance()->RefreshData(name);
        };
        // The generator supplies the id, so it cannot clash with ids handed out later for users.
        m_other = m_session->Scalar(QStringLiteral("select gen_id(GEN_USERS, 1) from RDB$DATABASE")).toInt();
        QVERIFY(m_session->Exec(QStringLiteral("insert into USERS (ID, SURNAME, FIRST_NAME, LOGIN) values (?, "
                                               "'Other', 'Olga', 'other')"),
                                {m_other}));
        QVERIFY(AddGroup(QStringLiteral("Own"), 1));
        QVERIFY(AddGroup(QStringLiteral("Another"), m_other));
        // A null integer is bound as SQL NULL, which makes a group without an author.
        QVERIFY(AddGroup(QStringLiteral("None"), QVariant(QMetaType(QMetaType::Int))));
    }
    void cleanup()
    {
        // Exists() guards each Instance() call, so cleanup does not open a window a test never
        // used. The windows close before StopWindows() runs the deferred deletes and drops the
        // session.
        for (TFormAncestorForMDIChild *window :
             {static_cast<TFormAncestorForMDIChild *>(TFormAccessRights::Exists() ? TFormAccessRights::Instance()
                                                                                  : nullptr),
              static_cast<TFormAncestorForMDIChild *>(TFormUsers::Exists() ? TFormUsers::Instance() : nullptr)})
            if (window)
                window->CloseWithoutQuery();
        StopWindows();
    }

    // Levels 8, 9 and 10 against own, another's, authorless and built-in groups: the group's name, its levels and
    // the actions.
    void guardAndActions_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("editable");
        QTest::newRow("8 own") << 8 << "Own" << false;
        QTest::newRow("9 own") << 9 << "Own" << true;
        QTest::newRow("9 another") << 9 << "Another" << false;
        QTest::newRow("9 none") << 9 << "None" << true;
        QTest::newRow("10 another") << 10 << "Another" << true;
        // A numeric name stands for a group id: these two rows pick the built-in groups 1 and 2.
        QTest::newRow("10 built-in 1") << 10 << "1" << false;
        QTest::newRow("10 built-in 2") << 10 << "2" << false;
    }
    void guardAndActions()
    {
        QFETCH(int, level);
        QFETCH(QString, group);
        QFETCH(bool, editable);
        m_session->Access.Levels.insert(RightAccessRights, level);
        TFormAccessRights *window = Open();
        bool numeric = false;
        // "Own" does not convert, so its id is looked up by name; "2" converts and is used as the
        // id directly.
        const int id = group.toInt(&numeric);
        const int row = RowOf(
            numeric
                ? id
                : m_session->Scalar(QStringLiteral("select ID from DICTIONARY_ITEMS where NAME = ?"), {group}).toInt());
        QVERIFY(row >= 0);
        Pick(window->gridGroupsTableView, row);
        QCOMPARE(Editable(window->gridGroupsTableView, row, G::ColName), editable);
        QVERIFY(window->gridAccessRightsTableView->model()->rowCount() > 0);
        // The group's name and its levels follow the same rule, so one expected value serves both;
        // the name of a right stays read-only at every level.
        QCOMPARE(Editable(window->gridAccessRightsTableView, 0, TDataSourceAccessTypes::ColStatus), editable);
        QVERIFY(!Editable(window->gridAccessRightsTableView, 0, TDataSourceAccessTypes::ColName));
        // These buttons depend on the level alone: at 9 they are enabled even on another user's
        // group, whose cells are read-only.
        for (QAction *action :
             {window->actAccessAddItem, window->actAccessDelItem, window->actAccessSave, window->actUserDel})
            QCOMPARE(action->isEnabled(), level > 8);
        // Members join where the manager would take them: the group is the user's to change (user 1 is logged in,
        // who may join the built-in groups).
        QCOMPARE(window->actUserAdd->isEnabled(), level > 8 && (editable || numeric));
        QVERIFY(window->AccessKinds.size() >= 4);
    }

    // The member buttons: nothing picked, a group row instead of a member, then a member added and saved.
    void members()
    {
        TFormAccessRights *window = Open();
        // No group or user has been picked yet, so the add must end in a warning and change
        // nothing.
        window->actUserAdd->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Warning, strtxtFormAccessRights001)});
        const int own =
            RowOf(m_session->Scalar(QStringLiteral("select ID from DICTIONARY_ITEMS where NAME = 'Own'")).toInt());
        Pick(window->gridGroupsTableView, own);
        // The current row is a group and not one of its members, so there is nobody to remove.
        window->actUserDel->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Warning, strtxtManagerAccessGroup010)});

        int userRow = -1;
        for (int row = 0; row < Manager().SimpleUsers.Count(); ++row)
            if (Manager().SimpleUsers.At(row)->Id() == m_other)
                userRow = row;
        Pick(window->gridUsersTableView, userRow);
        window->actUserAdd->trigger();
        QVERIFY(m_log->Take().isEmpty());
        // The new member is the first in the group and must become the current row.
        QCOMPARE(window->gridGroupsUsersViewTable->CurrentSourceRow(), 0);
        window->actAccessSave->trigger();
        QVERIFY(!Manager().IsModified());
        // Counted in the table itself, which shows that the save reached the database and not just
        // the manager's lists.
        QCOMPARE(m_session->Scalar(QStringLiteral("select count(*) from ACCESS_GR_USERS where ID_USER = ?"), {m_other})
                     .toInt(),
                 1);
    }

    // A user saved in the users window shows in an open access rights window's users list at once.
    void savedUserAppears()
    {
        TFormAccessRights *rights = Open();
        const int before = rights->gridUsersTableView->model()->rowCount();
        TManagerUsers::Instance()->NeedsLoad = true;
        TFormUsers *users = TFormUsers::Instance();
        users->show();
        users->actUserAdd->trigger();
        QAbstractItemModel *source = users->gridUsersTableView->SourceModel();
        // Adding makes the new row current, so its index is read after the trigger.
        const int row = users->gridUsersTableView->CurrentSourceRow();
        source->setData(source->index(row, TDataSourceUsers::ColSurname), QStringLiteral("Zając"));
        source->setData(source->index(row, TDataSourceUsers::ColFirstName), QStringLiteral("Zofia"));
        source->setData(source->index(row, TDataSourceUsers::ColLogin), QStringLiteral("zofia"));
        source->setData(source->index(row, TDataSourceUsers::ColPassword), QStringLiteral("secret"));
        users->actUserSave->trigger();
        // A refused save leaves the manager modified; the logged message boxes then give the
        // reason.
        QVERIFY2(!TManagerUsers::Instance()->IsModified(), qPrintable(m_log->Messages.join(u'\n')));
        // The test neither reopens nor reloads the rights window, so the extra row has to come
        // from the save.
        QCOMPARE(rights->gridUsersTableView->model()->rowCount(), before + 1);
    }

    // Under the real access check a level-9 user may add members only to groups whose levels stay within his own.
    void memberButtonFollowsTheManager()
    {
        const int editor = m_session->Scalar(QStringLiteral("select gen_id(GEN_USERS, 1) from RDB$DATABASE")).toInt();
        QVERIFY(
            m_session->Exec(QStringLiteral("insert into USERS (ID, SURNAME, LOGIN) values (?, 'Ed', 'ed')"), {editor}));
        const int editors = AddGroup(QStringLiteral("Editors"), 1);
        // High has no author, so authorship cannot be the reason it is refused: a level 9 user may
        // edit such a group.
        const int high = AddGroup(QStringLiteral("High"), QVariant(QMetaType(QMetaType::Int)));
        QVERIFY(m_session->Exec(QStringLiteral("insert into ACCESS_GR_USERS (ID, ID_GROUP, ID_USER) values "
                                               "(gen_id(GEN_ACCESS_GR_USERS, 1), ?, ?)"),
                                {editors, editor}));
        // The levels are stored while user 1 and the session's access stub are still in force,
        // before the manager takes over the checking.
        QVERIFY(SetLevel(editors, RightAccessRights, 9));
        // Level 10 for reports is above anything the editor is given here, which puts High out of
        // reach.
        QVERIFY(SetLevel(high, RightReports, 10));
        TAccessCheck::Install(&Manager());
        TTestSession::LogIn(editor);
        TFormAccessRights *window = Open();
        // The 9 comes from membership in Editors and shows that the real check is answering.
        QCOMPARE(TAccessCheck::RightLevel(RightAccessRights), 9);
        Pick(window->gridGroupsTableView, RowOf(high));
        QVERIFY(!window->actUserAdd->isEnabled());
        // None is also without an author but had no level raised, so the same user may add members
        // and edit its levels.
        Pick(window->gridGroupsTableView,
             RowOf(m_session->Scalar(QStringLiteral("select ID from DICTIONARY_ITEMS where NAME = 'None'")).toInt()));
        QVERIFY(window->actUserAdd->isEnabled());
        QVERIFY(Editable(window->gridAccessRightsTableView, 0, TDataSourceAccessTypes::ColStatus));
        // Puts user 1 and the session's access stub back for whatever runs next.
        TTestSession::LogIn(1);
        TAccessCheck::Install(&m_session->Access);
    }
};

QTEST_MAIN(TestFormAccessRights)
#include "TestFormAccessRights.moc"
