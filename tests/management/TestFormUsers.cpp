/*
 * Tests the users window against a live session: users are inserted by SQL, the window is opened
 * on a fresh load of the manager's EditUsers list, and cells and actions are driven as a user
 * would drive them. Results are read back from the manager, the message log, the frame's
 * notifications and the USERS table. Tests share the manager singletons and the session, so the
 * users must be in the table before the window opens.
 */
#include "ManagementTestKit.h"
#include "TModelCheck.h"
#include "TTestSession.h"
#include "cDataSourceUsers.h"
#include "cManagerAccessGroups.h"
#include "cManagerUsers.h"
#include "frmUsers.h"
#include "uFrmResource.h"
#include "uTypes.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <memory>

using C = TDataSourceUsers;

// QtTest runs init and cleanup around each data row as well as each plain test, so guardAndActions
// gets newly inserted users for each of its levels.
class TestFormUsers : public TManagementWindowTest
{
    Q_OBJECT

    TManagerUsers &Manager() { return *TManagerUsers::Instance(); }

    // The login is the lower-cased surname: "Own" signs in as "own". The new id is returned so
    // that it can serve as another user's author; 0 means the insert failed, which makes
    // QVERIFY(Insert(...)) fail.
    int Insert(const QString &surname, const QVariant &author)
    {
        const int id = m_session->Scalar(QStringLiteral("select gen_id(GEN_USERS, 1) from RDB$DATABASE")).toInt();
        const bool ok = m_session->Exec(
            QStringLiteral("insert into USERS (ID, FIRST_NAME, SURNAME, LOGIN, ID_AUTHOR) values (?, 'Jan', ?, ?, ?)"),
            {id, surname, surname.toLower(), author});
        return ok ? id : 0;
    }

    // Gives the position in EditUsers, which is a source row and not a view row, or -1 if the
    // surname is not listed. The first match wins, so test surnames should stay distinct.
    int RowOf(const QString &surname)
    {
        for (int row = 0; row < Manager().EditUsers.Count(); ++row)
            if (Manager().EditUsers.At(row)->Surname() == surname)
                return row;
        return -1;
    }

    // Goes through the manager's own login with a separate TUser, so it tests what was saved and
    // not what the window still holds.
    bool LogsIn(const QString &login, const QString &password)
    {
        TUser user;
        user.SetLogin(login);
        user.SetPassword(password);
        TResultRec result;
        Manager().Login(user, result);
        return result.Ok;
    }

    TFormUsers *Open()
    {
        // The manager outlives a single test and does not see rows inserted by SQL, so it is told
        // to load again.
        Manager().NeedsLoad = true;
        TFormUsers *window = TFormUsers::Instance();
        window->show();
        CheckModels({window->gridUsersTableView->SourceModel()});
        return window;
    }

    // Takes a source row and maps it to the view's row before writing. A refused setData marks the
    // test as failed, but QVERIFY returns only from this helper and the caller runs on.
    void SetCell(TFormUsers *window, int row, int column, const QVariant &value)
    {
        QAbstractItemModel *model = window->gridUsersTableView->model();
        QVERIFY(model->setData(model->index(window->gridUsersTableView->ViewRowOf(row), column), value));
    }

private slots:
    void init()
    {
        QVERIFY2(StartWindows(), qPrintable(m_session->Error()));
        QVERIFY(Insert(QStringLiteral("Own"), 1));
        // A typed null, which stores no author at all.
        QVERIFY(Insert(QStringLiteral("None"), QVariant(QMetaType(QMetaType::Int))));
        // The inner call runs first and its id becomes the author of "Other", so that row belongs
        // to neither user 1 nor nobody.
        QVERIFY(Insert(QStringLiteral("Other"), Insert(QStringLiteral("Author"), 1)));
    }
    void cleanup()
    {
        // Instance is what opens the window, so Exists is asked first; a test that failed early
        // may have none.
        if (TFormUsers::Exists())
            TFormUsers::Instance()->CloseWithoutQuery();
        StopWindows();
    }

    // Level 8 edits nothing, 9 edits rows that are one's own or have no author, 10 edits any of
    // these rows. The actions depend on the level alone: at "9 other" the cells are locked yet
    // add, delete and save stay enabled.
    void guardAndActions_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("editable");
        QTest::newRow("8 own") << 8 << "Own" << false;
        QTest::newRow("9 own") << 9 << "Own" << true;
        QTest::newRow("9 none") << 9 << "None" << true;
        QTest::newRow("9 other") << 9 << "Other" << false;
        QTest::newRow("10 other") << 10 << "Other" << true;
    }
    void guardAndActions()
    {
        QFETCH(int, level);
        QFETCH(QString, user);
        QFETCH(bool, editable);
        m_session->Access.Levels.insert(RightUsers, level);
        TFormUsers *window = Open();
        const int row = RowOf(user);
        QVERIFY(row >= 0);
        for (int column : {C::ColSurname, C::ColFirstName, C::ColIsEnabled, C::ColLogin, C::ColPassword})
            QCOMPARE(Editable(window->gridUsersTableView, row, column), editable);
        for (QAction *action : {window->actUserAdd, window->actUserDel, window->actUserSave})
            QCOMPARE(action->isEnabled(), level > 8);
        QVERIFY(RowOf(QStringLiteral("Administrator")) < 0);
    }

    // The password never shows: the cell reads empty before and after typing, its editor opens empty and masked.
    // A typed password is stored (the old one stops working); a save without typing keeps it.
    void password()
    {
        TFormUsers *window = Open();
        int row = RowOf(QStringLiteral("Own"));
        QAbstractItemModel *model = window->gridUsersTableView->model();
        const QModelIndex cell = model->index(window->gridUsersTableView->ViewRowOf(row), C::ColPassword);
        SetCell(window, row, C::ColPassword, QStringLiteral("first-secret"));
        QCOMPARE(cell.data(Qt::DisplayRole).toString(), QString());
        QCOMPARE(cell.data(Qt::EditRole).toString(), QString());
        QCOMPARE(cell.data(Qt::ToolTipRole), QVariant());
        QStyleOptionViewItem option;
        // Created without a parent, so the unique_ptr has to free it.
        std::unique_ptr<QWidget> editor(
            window->gridUsersTableView->itemDelegateForColumn(C::ColPassword)->createEditor(nullptr, option, cell));
        auto *edit = qobject_cast<QLineEdit *>(editor.get());
        QVERIFY(edit);
        window->gridUsersTableView->itemDelegateForColumn(C::ColPassword)->setEditorData(edit, cell);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QCOMPARE(edit->maxLength(), 20);
        QCOMPARE(edit->text(), QString());
        window->actUserSave->trigger();
        QVERIFY(!Manager().IsModified());
        QVERIFY(LogsIn(QStringLiteral("own"), QStringLiteral("first-secret")));

        // The row is looked up again after a save, so the test does not rely on its position
        // staying the same.
        row = RowOf(QStringLiteral("Own"));
        SetCell(window, row, C::ColPassword, QStringLiteral("second-secret"));
        window->actUserSave->trigger();
        QVERIFY(LogsIn(QStringLiteral("own"), QStringLiteral("second-secret")));
        QVERIFY(!LogsIn(QStringLiteral("own"), QStringLiteral("first-secret")));

        // Comparing the column itself shows that saving another field leaves it untouched; a
        // successful login alone would not prove that.
        const QString stored =
            m_session->Scalar(QStringLiteral("select PASSW from USERS where SURNAME = 'Own'")).toString();
        row = RowOf(QStringLiteral("Own"));
        SetCell(window, row, C::ColFirstName, QStringLiteral("Anna"));
        window->actUserSave->trigger();
        QVERIFY(!Manager().IsModified());
        QCOMPARE(m_session->Scalar(QStringLiteral("select PASSW from USERS where SURNAME = 'Own'")).toString(), stored);
        QVERIFY(LogsIn(QStringLiteral("own"), QStringLiteral("second-secret")));
    }

    // A failed save shows the manager's message, focuses the row and keeps every edit; a success tells an open
    // access rights window.
    void saveFailureAndBroadcast()
    {
        TFormUsers *window = Open();
        window->actUserAdd->trigger();
        const int row = window->gridUsersTableView->CurrentSourceRow();
        QVERIFY(row >= 0);
        SetCell(window, row, C::ColSurname, QStringLiteral("New"));
        SetCell(window, row, C::ColFirstName, QStringLiteral("Ewa"));
        SetCell(window, row, C::ColPassword, QStringLiteral("pass"));
        // Moves the current row away from the new one, which still has no login, so that the
        // failed save has to bring it back.
        Pick(window->gridUsersTableView, RowOf(QStringLiteral("Own")));
        window->actUserSave->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Warning, strtxtManagerUsers004)});
        QCOMPARE(window->gridUsersTableView->CurrentSourceRow(), row);
        QVERIFY(Manager().IsModified());
        QVERIFY(m_frame->Notified.isEmpty());

        SetCell(window, row, C::ColLogin, QStringLiteral("ewa"));
        // Cleared first, so that finding it set afterwards can be credited to the successful save.
        TManagerAccessGroups::Instance()->NeedsLoad = false;
        window->actUserSave->trigger();
        QVERIFY(!Manager().IsModified());
        QCOMPARE(m_frame->Notified, QStringList{QStringLiteral("TFormAccessRights")});
        QVERIFY(TManagerAccessGroups::Instance()->NeedsLoad);
        QVERIFY(LogsIn(QStringLiteral("ewa"), QStringLiteral("pass")));
    }

    // Deleting rows the user may not change is refused with the manager's message.
    void deleteRefused()
    {
        m_session->Access.Levels.insert(RightUsers, AccessOwnLevel);
        TFormUsers *window = Open();
        const int row = RowOf(QStringLiteral("Other"));
        Pick(window->gridUsersTableView, row);
        // Triggering a disabled QAction does nothing, so the logged message also shows that the
        // action is enabled and the refusal comes from the row's author.
        window->actUserDel->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Error, strtxtManagerAccessGroup004)});
        QVERIFY(!Manager().EditUsers.At(row)->IsDeleted());
    }
};

// The class has Q_OBJECT inside a .cpp, so its moc file must be included after it.
QTEST_MAIN(TestFormUsers)
#include "TestFormUsers.moc"
