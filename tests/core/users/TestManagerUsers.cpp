/*
 * Tests the users manager against a Firebird database: login, the cached list, the edit copy
 * behind the users window, rights and saving. Tests put rows straight into USERS, change the edit
 * copy through its grid source or through AddUser and DeleteUser, call Save and then read the
 * table with plain SQL. The manager is one shared instance, so init and cleanup build and drop a
 * session around each test. Many expected numbers depend on the order of insertion: the first user
 * added in a session gets id 301, the next 302.
 */
#include "TModelCheck.h"
#include "TTestSession.h"
#include "cDataSourceUsers.h"
#include "cManagerUsers.h"
#include "cServiceUser.h"
#include "uFormatMessage.h"
#include "uFrmResource.h"
#include "uMessageKeys.h"
#include "uPasswordHash.h"
#include "uTypes.h"

#include <QTest>

#include <memory>

namespace {

// Test users get hashes of few iterations: the count is part of the stored form, so they check as any other.
constexpr int FastIterations = 1000;

TManagerUsers *Users()
{
    return TManagerUsers::Instance();
}

// The parts of an edit row that a failed save must leave as they were. They are copied by value,
// because a pointer to the row would show its later state.
struct TRowState
{
    int Id;
    bool Modified;
    QString Password;
    QString StoredPassword;
};

// Keeps the rows in list order, so comparing two snapshots also notices a row added, lost or
// moved.
QList<TRowState> EditState()
{
    QList<TRowState> state;
    for (const TUser *user : Users()->EditUsers)
        state.append({user->Id(), user->IsModified(), user->Password(), user->StoredPassword()});
    return state;
}

// QList compares its elements with this operator, so a field added to TRowState has to be added
// here as well.
bool operator==(const TRowState &a, const TRowState &b)
{
    return a.Id == b.Id && a.Modified == b.Modified && a.Password == b.Password && a.StoredPassword == b.StoredPassword;
}

} // namespace

class TestManagerUsers : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;

    // A stored user, written straight into the table; the id comes from the sequence unless given.
    int AddStoredUser(const QString &login, const QString &password, bool enabled = true, int author = 1, int id = 0)
    {
        // gen_id moves the sequence on by one, so calls without an id give 301, 302, 303 in turn.
        // A given id leaves the sequence alone, which lets a test insert a low built-in id and
        // still get 301 next.
        if (id == 0)
            id = m_session->Scalar(QStringLiteral("select gen_id(GEN_USERS, 1) from RDB$DATABASE")).toInt();
        // The names carry the id, so user 301 is "First301" and "Last301", and a test can tell
        // from a name which row was read.
        const bool ok = m_session->Exec(
            QStringLiteral("insert into USERS (ID, FIRST_NAME, SURNAME, LOGIN, PASSW, IS_ENABLED, ID_AUTHOR) "
                           "values (?, ?, ?, ?, ?, ?, ?)"),
            {id, QStringLiteral("First%1").arg(id), QStringLiteral("Last%1").arg(id), login,
             TPasswordHash::Make(password, FastIterations), enabled ? 1 : 0, author});
        // Zero means the insert failed, so callers can hand the result straight to QVERIFY.
        return ok ? id : 0;
    }

    // Adds a row to the edit copy with the given fields, as the users window does.
    TUser *AddRow(const QString &surname, const QString &firstName, const QString &login, const QString &password)
    {
        // AddUser returns the index of the new row in result.Code. The fields are then set through
        // the grid source at that index, and the same index fetches the row object. Returns null
        // when adding is refused.
        TResultRec result;
        Users()->AddUser(result);
        if (!result.Ok)
            return nullptr;
        TDataSourceUsers *source = Users()->UsersDataSource;
        source->SetValue(result.Code, TDataSourceUsers::ColSurname, surname);
        source->SetValue(result.Code, TDataSourceUsers::ColFirstName, firstName);
        source->SetValue(result.Code, TDataSourceUsers::ColLogin, login);
        source->SetValue(result.Code, TDataSourceUsers::ColPassword, password);
        return Users()->EditUsers.At(result.Code);
    }

    // The window's steps after a successful save.
    void Reopen()
    {
        // The flag has to be set before the source is asked for, so that the list is read from the
        // table again. Fetch rows anew afterwards and don't keep pointers taken before.
        Users()->NeedsLoad = true;
        Users()->GetUsersDataSource();
    }

    // A NULL password comes back as an empty text, so a test that must tell the two apart reads
    // the column itself.
    QString StoredPasswordOf(int id)
    {
        return m_session->Scalar(QStringLiteral("select PASSW from USERS where ID = ?"), {id}).toString();
    }

private slots:
    void initTestCase() { TFormResources catalogue; }

    void init()
    {
        // The variable sets the administrator's initial password, so a value from the environment
        // of whoever runs the tests would break the logins that expect "admin".
        qunsetenv("QUARVEL_ADMIN_PASSWORD");
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        // The window's grid source is checked as a model through every test.
        CheckModels({Users()->UsersDataSource});
    }

    void cleanup()
    {
        // A failed QVERIFY leaves the test function at once, but cleanup still runs; unsetting the
        // variable here keeps it from reaching the next test.
        m_session.reset();
        qunsetenv("QUARVEL_ADMIN_PASSWORD");
    }

    void login_data()
    {
        // A positive code is the id of the accepted user. Otherwise 0 means no login was typed, -1
        // that no such user exists, -2 that the password is empty or wrong, and -3 that the user
        // is disabled.
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty login") << QStringLiteral(" \t") << QStringLiteral("tajne") << 0 << strtxtFormLogin_001;
        QTest::newRow("empty password") << QStringLiteral("jan") << QStringLiteral("  ") << -2 << strtxtFormLogin_002;
        QTest::newRow("unknown login") << QStringLiteral("nobody") << QStringLiteral("tajne") << -1
                                       << strtxtServiceUser001;
        QTest::newRow("wrong password") << QStringLiteral("jan") << QStringLiteral("tajna") << -2
                                        << strtxtServiceUser002;
        // This row and the next fix the order of the checks: the password comes first, so a
        // disabled user is reported as disabled only when the password is right.
        QTest::newRow("disabled, right password")
            << QStringLiteral("ewa") << QStringLiteral("haslo") << -3 << strtxtServiceUser003;
        QTest::newRow("disabled, wrong password")
            << QStringLiteral("ewa") << QStringLiteral("tajne") << -2 << strtxtServiceUser002;
        // The password is right, yet a deleted user gets the same answer as an unknown login.
        QTest::newRow("deleted user") << QStringLiteral("old") << QStringLiteral("tajne") << -1 << strtxtServiceUser001;
        QTest::newRow("padded") << QStringLiteral("  jan\t") << QStringLiteral(" tajne  ") << 301 << QString();
        QTest::newRow("login in other case") << QStringLiteral("JAN") << QStringLiteral("tajne") << 301 << QString();
    }

    void login()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(int, code);
        QFETCH(QString, message);
        // The order matters: jan becomes 301, ewa 302 and old 303, and both the update below and
        // the expected codes use these ids.
        QVERIFY(AddStoredUser(QStringLiteral("jan"), QStringLiteral("tajne")));
        QVERIFY(AddStoredUser(QStringLiteral("ewa"), QStringLiteral("haslo"), false));
        QVERIFY(AddStoredUser(QStringLiteral("old"), QStringLiteral("tajne")));
        QVERIFY(m_session->Exec(QStringLiteral("update USERS set IS_DELETED = 1 where ID = 303")));

        TUser user;
        user.SetLogin(login);
        user.SetPassword(password);
        TResultRec result;
        Users()->Login(user, result);
        QCOMPARE(result.Code, code);
        QCOMPARE(result.Message, message);
        QCOMPARE(result.Ok, code > 0);
        if (code > 0) {
            // On success Login fills the caller's object from the table; after a refusal its id
            // stays 0.
            QCOMPARE(user.Id(), code);
            QCOMPARE(user.FirstName(), QStringLiteral("First301"));
            QCOMPARE(user.Surname(), QStringLiteral("Last301"));
            QVERIFY(user.IsEnabled());
            QVERIFY(!user.IsModified());
        } else {
            QCOMPARE(user.Id(), 0);
            QVERIFY(!result.Message.isEmpty());
        }
        // The check never changes the logged-in user.
        QCOMPARE(TManagerUsers::CurrentUserId(), 1);
    }

    void firstAdminLoginStoresTheHash()
    {
        // In a new session the administrator has no password yet, which is the state the first
        // login has to deal with.
        QVERIFY(m_session->Scalar(QStringLiteral("select PASSW from USERS where ID = 1")).isNull());
        TUser user;
        user.SetLogin(QStringLiteral("admin"));
        user.SetPassword(QStringLiteral("wrong"));
        TResultRec result;
        Users()->Login(user, result);
        QCOMPARE(result.Code, -2);
        // The first check stored the initial password all the same, and only its one-way form.
        const QString stored = StoredPasswordOf(1);
        QVERIFY(TPasswordHash::IsStoredForm(stored));
        QVERIFY(TPasswordHash::Verify(QStringLiteral("admin"), stored));

        user.SetPassword(QStringLiteral("admin"));
        Users()->Login(user, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(result.Code, 1);
        QCOMPARE(user.Surname(), QStringLiteral("Administrator"));
        QCOMPARE(user.FirstName(), QStringLiteral("System"));
        // The second login must find the stored hash and leave it alone, not make a new one.
        QCOMPARE(StoredPasswordOf(1), stored);

        // The accepted user becomes the current one without any form of password.
        Users()->SetCurrentUser(user);
        QCOMPARE(Users()->CurrentUser->Id(), 1);
        QCOMPARE(Users()->CurrentUser->Name(), QStringLiteral("Administrator System"));
        QCOMPARE(Users()->CurrentUser->Login(), QStringLiteral("admin"));
        QVERIFY(Users()->CurrentUser->Password().isEmpty());
        QVERIFY(Users()->CurrentUser->StoredPassword().isEmpty());
    }

    void clearedAdminPasswordTakesTheVariable()
    {
        // The outer blanks are dropped and the inner ones kept: the login below succeeds with
        // "Nowe Hasło 7". While the variable is set, "admin" is refused, although the column is
        // still empty at that moment.
        qputenv("QUARVEL_ADMIN_PASSWORD", "  Nowe Hasło 7 ");
        TUser user;
        user.SetLogin(QStringLiteral("Admin"));
        user.SetPassword(QStringLiteral("admin"));
        TResultRec result;
        Users()->Login(user, result);
        QCOMPARE(result.Code, -2);
        user.SetPassword(QStringLiteral("Nowe Hasło 7"));
        Users()->Login(user, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // Looks for a piece of the plain text, so the password must not be stored as typed.
        QVERIFY(!StoredPasswordOf(1).contains(QStringLiteral("Nowe")));
    }

    void cacheAndEditCopy()
    {
        QVERIFY(AddStoredUser(QStringLiteral("jan"), QStringLiteral("tajne")));
        // The full list counts user 1 as well as the added one, while the edit copy below holds
        // just one row.
        QCOMPARE(Users()->GetUsers().Count(), 2);
        QCOMPARE(Users()->GetUserNameById(1), QStringLiteral("Administrator System"));
        QCOMPARE(Users()->GetUserNameById(301), QStringLiteral("Last301 First301"));
        // An unknown id gives an empty name, not an error.
        QCOMPARE(Users()->GetUserNameById(999), QString());
        for (const TUser *user : Users()->Users) {
            QVERIFY(!user->IsModified());
            QVERIFY(user->StoredPassword().isEmpty()); // the list hands out no password
        }
        TDataSourceUsers *source = Users()->GetUsersDataSource();
        // Because user 1 is left out, row 0 of the edit copy is the first added user. The row
        // numbers in the other tests rest on this.
        QCOMPARE(source->GetRecordCount(), 1); // user 1 is never edited
        QCOMPARE(Users()->EditUsers.At(0)->Id(), 301);
        QVERIFY(!Users()->IsModified());
        // The source object stays the same and must show the emptied list.
        Users()->ClearEditCopy();
        QCOMPARE(source->GetRecordCount(), 0);
    }

    void saveKeepsOrReplacesTheStoredPassword()
    {
        // Loads an edit copy with no rows, so the user added next is row 0, both now and after
        // each Reopen.
        Users()->GetUsersDataSource();
        TUser *row = AddRow(QStringLiteral(" Nowak "), QStringLiteral("Jan"), QStringLiteral(" jnowak "),
                            QStringLiteral(" pierwsze "));
        QVERIFY(row);
        TResultRec result;
        Users()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // Save writes the new id back into the row object. It also clears the typed password and
        // the modified flag and puts the stored hash in the row.
        const int id = row->Id();
        QVERIFY(id > 300);
        QVERIFY(row->Password().isEmpty());
        QVERIFY(!row->IsModified());
        const QString first = StoredPasswordOf(id);
        QCOMPARE(row->StoredPassword(), first);
        // The password was typed as " pierwsze ", so it is trimmed before it is hashed, just as
        // Login trims what it is given.
        QVERIFY(TPasswordHash::Verify(QStringLiteral("pierwsze"), first));
        // Joins three columns to check them in one query: login and surname reach the table
        // without their outer blanks, and the author is the current user, 1.
        QCOMPARE(m_session
                     ->Scalar(QStringLiteral("select LOGIN || '|' || SURNAME || '|' || ID_AUTHOR from USERS "
                                             "where ID = ?"),
                              {id})
                     .toString(),
                 QStringLiteral("jnowak|Nowak|1"));

        // Saved again from a fresh list without a password: the stored one stays, byte for byte.
        Reopen();
        Users()->UsersDataSource->SetValue(0, TDataSourceUsers::ColFirstName, QStringLiteral("Janusz"));
        // The password column reads as empty for a stored user, so the grid shows no hash. Save
        // takes an empty password as "keep the stored one".
        QCOMPARE(Users()->UsersDataSource->GetValue(0, TDataSourceUsers::ColPassword).toString(), QString());
        Users()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(StoredPasswordOf(id), first);

        // A typed password replaces it.
        Reopen();
        Users()->UsersDataSource->SetValue(0, TDataSourceUsers::ColPassword, QStringLiteral("drugie"));
        Users()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        const QString second = StoredPasswordOf(id);
        QVERIFY(second != first);
        QVERIFY(TPasswordHash::Verify(QStringLiteral("drugie"), second));
        TUser check;
        check.SetLogin(QStringLiteral("jnowak"));
        check.SetPassword(QStringLiteral("drugie"));
        // Goes through Login as well, to show that the replaced password works for a real check
        // and not just for Verify.
        Users()->Login(check, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
    }

    void deletingAnAuthorDisablesInstead()
    {
        QVERIFY(AddStoredUser(QStringLiteral("author"), QStringLiteral("a")));
        // The author argument makes 301 the author of 302, which is what keeps 301 from being
        // deleted below.
        QVERIFY(AddStoredUser(QStringLiteral("written"), QStringLiteral("b"), true, 301));
        QVERIFY(AddStoredUser(QStringLiteral("unused"), QStringLiteral("c")));
        Users()->GetUsersDataSource();
        TResultRec result;
        Users()->DeleteUser(0, result); // 301, author of 302
        QVERIFY(result.Ok);
        // Row 2 is still 303 after row 0 was deleted: rows keep their places until the list is
        // loaded again.
        Users()->DeleteUser(2, result); // 303
        QVERIFY(result.Ok);
        Users()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // The save succeeds, and the notice tells that a user was disabled instead of deleted.
        QCOMPARE(result.Notice, strtxtDeactivationMessage001);
        // Packs two flags into one number: 0 means neither deleted nor enabled, 1 enabled, 10
        // deleted. A user who is an author must end at 0.
        QCOMPARE(
            m_session->Scalar(QStringLiteral("select IS_DELETED * 10 + IS_ENABLED from USERS where ID = 301")).toInt(),
            0);
        // Nobody was written by 303, so it is marked as deleted; its row stays in the table.
        QCOMPARE(m_session->Scalar(QStringLiteral("select IS_DELETED from USERS where ID = 303")).toInt(), 1);
        Reopen();
        // The remaining rows are 301, now disabled, and 302; deleted users are not loaded.
        QCOMPARE(Users()->EditUsers.Count(), 2);
        QVERIFY(!Users()->EditUsers.At(0)->IsEnabled());
    }

    void duplicateLoginRollsBackEverything()
    {
        QVERIFY(AddStoredUser(QStringLiteral("kept"), QStringLiteral("a")));
        Users()->GetUsersDataSource();
        // Row 0 is a valid change to a stored user. It must be undone together with the new rows
        // when row 2 is refused.
        Users()->UsersDataSource->SetValue(0, TDataSourceUsers::ColSurname, QStringLiteral("Changed"));
        QVERIFY(AddRow(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("same"), QStringLiteral("p1")));
        // Logins are compared trimmed and without regard to case, so " SAME " collides with "same"
        // in row 1.
        QVERIFY(AddRow(QStringLiteral("C"), QStringLiteral("D"), QStringLiteral(" SAME "), QStringLiteral("p2")));
        const QList<TRowState> before = EditState();

        TResultRec result;
        Users()->Save(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, FormatMessage(strtxtServiceUser004, QStringLiteral(" SAME ")));
        // The code is the index of the refused row, and the message quotes the login as it was
        // typed, blanks included.
        QCOMPARE(result.Code, 2);
        QCOMPARE(result.Message, FormatMessage(strtxtServiceUser004, QStringLiteral(" SAME ")));
        // Ids, modified flags and typed passwords must be as before the save. A row left with a
        // new id or a cleared flag would not be written properly next time.
        QVERIFY(EditState() == before);
        // Just user 1 and 301 remain, so neither new row was kept.
        QCOMPARE(m_session->Scalar(QStringLiteral("select count(*) from USERS")).toInt(), 2);
        QCOMPARE(m_session->Scalar(QStringLiteral("select SURNAME from USERS where ID = 301")).toString(),
                 QStringLiteral("Last301"));

        // Corrected, the next save writes every row again.
        Users()->UsersDataSource->SetValue(2, TDataSourceUsers::ColLogin, QStringLiteral("other"));
        Users()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // Two rows from before plus the two new ones.
        QCOMPARE(m_session->Scalar(QStringLiteral("select count(*) from USERS")).toInt(), 4);
        QCOMPARE(m_session->Scalar(QStringLiteral("select SURNAME from USERS where ID = 301")).toString(),
                 QStringLiteral("Changed"));
        // The typed password outlived the failed save, otherwise there would be nothing to hash
        // here.
        QVERIFY(TPasswordHash::Verify(QStringLiteral("p2"), StoredPasswordOf(Users()->EditUsers.At(2)->Id())));
    }

    void validation_data()
    {
        // The stored column selects an existing user instead of a new row, and an empty message
        // means that the save must succeed.
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("no surname") << " "
                                    << "B"
                                    << "c"
                                    << "p" << false << strtxtManagerUsers002;
        QTest::newRow("no first name") << "A"
                                       << "\t"
                                       << "c"
                                       << "p" << false << strtxtManagerUsers003;
        QTest::newRow("no login") << "A"
                                  << "B"
                                  << ""
                                  << "p" << false << strtxtManagerUsers004;
        // A password of blanks counts as none, and a new user can't be saved without one.
        QTest::newRow("new without password") << "A"
                                              << "B"
                                              << "c"
                                              << "  " << false << strtxtManagerUsers005;
        // The same lack is accepted for a stored user, whose password in the table stays in force.
        QTest::newRow("stored without password") << "A"
                                                 << "B"
                                                 << "c"
                                                 << "" << true << QString();
    }

    void validation()
    {
        QFETCH(QString, surname);
        QFETCH(QString, firstName);
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(bool, stored);
        QFETCH(QString, message);
        QVERIFY(AddStoredUser(QStringLiteral("first"), QStringLiteral("a")));
        Users()->GetUsersDataSource();
        // A valid modified row first: every modified row is tested, not only the first.
        Users()->UsersDataSource->SetValue(0, TDataSourceUsers::ColFirstName, QStringLiteral("Renamed"));
        // A stored case reuses row 0 and overwrites "Renamed"; a new row gets index 1, behind the
        // valid one.
        TUser *row = stored ? Users()->EditUsers.At(0) : AddRow(QString(), QString(), QString(), QString());
        QVERIFY(row);
        const int index = Users()->EditUsers.IndexOf(row);
        for (auto [column, value] : {std::pair{TDataSourceUsers::ColSurname, surname},
                                     {TDataSourceUsers::ColFirstName, firstName},
                                     {TDataSourceUsers::ColLogin, login},
                                     {TDataSourceUsers::ColPassword, password}})
            Users()->UsersDataSource->SetValue(index, column, value);
        TResultRec result;
        Users()->Save(result);
        QCOMPARE(result.Message, message);
        QCOMPARE(result.Ok, message.isEmpty());
        // For the new rows index is 1, so the code shows that the valid row 0 was passed and the
        // faulty one named.
        if (!result.Ok)
            QCOMPARE(result.Code, index);
    }

    void rightsOfTheUsersWindow()
    {
        // The explicit id 5 makes a built-in row. The edit copy then holds 5, 301, 302 and 303 as
        // rows 0 to 3; only 302 has 301 as its author.
        QVERIFY(AddStoredUser(QStringLiteral("builtin"), QStringLiteral("a"), true, 1, 5));
        QCOMPARE(AddStoredUser(QStringLiteral("me"), QStringLiteral("a")), 301);
        QVERIFY(AddStoredUser(QStringLiteral("mine"), QStringLiteral("a"), true, 301));
        QVERIFY(AddStoredUser(QStringLiteral("theirs"), QStringLiteral("a")));
        // From here on the test acts as user 301. OwnId has to be the same id, as it belongs to
        // the access data used for the rights.
        TTestSession::LogIn(301);
        m_session->Access.OwnId = 301;
        m_session->Access.Levels[RightUsers] = AccessViewLevel;
        Users()->GetUsersDataSource();
        QCOMPARE(Users()->EditUsers.Count(), 4);
        TResultRec result;

        // Built-in rows are refused before the rights are asked.
        Users()->DeleteUser(0, result);
        QCOMPARE(result.Message, strtxtManagerUsers001);
        // Row 7 does not exist; an index past the end is answered with a message.
        Users()->DeleteUser(7, result);
        QCOMPARE(result.Message, strtxtDeleteMessage001);

        // View only: no adding, deleting or saving.
        Users()->AddUser(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtManagerAccessGroup006);
        Users()->DeleteUser(1, result);
        QCOMPARE(result.Message, strtxtManagerAccessGroup004);
        QCOMPARE(result.Code, 1);
        // The grid source takes the change even with view rights; the refusal comes from Save, and
        // the row stays modified.
        Users()->UsersDataSource->SetValue(2, TDataSourceUsers::ColFirstName, QStringLiteral("X"));
        Users()->Save(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtManagerAccessGroup006);

        // Own records: one's own rows only.
        m_session->Access.Levels[RightUsers] = AccessOwnLevel;
        // Row 3 was written by user 1, so the own-records level does not cover it.
        Users()->DeleteUser(3, result);
        QCOMPARE(result.Message, strtxtManagerAccessGroup004);
        // Row 2 is still modified from the refused save. Its author is 301, so the same change now
        // goes through.
        Users()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        Users()->UsersDataSource->SetValue(3, TDataSourceUsers::ColFirstName, QStringLiteral("Y"));
        Users()->Save(result);
        QVERIFY(!result.Ok);
        // The row changed last is 303, written by user 1, so the save is refused and names row 3.
        QCOMPARE(result.Code, 3);
        QCOMPARE(result.Message, strtxtManagerAccessGroup006);
        // The successful save recorded the current user as the editor of 302.
        QCOMPARE(m_session->Scalar(QStringLiteral("select ID_EDITOR from USERS where ID = 302")).toInt(), 301);
    }

    void nothingModifiedWritesNothing()
    {
        // The table holds just user 1, so the edit copy is empty and Save has to succeed with
        // nothing to do.
        Users()->GetUsersDataSource();
        TResultRec result;
        Users()->Save(result);
        QVERIFY(result.Ok);
        // A new row that is deleted again is never written.
        QVERIFY(AddRow(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("c"), QStringLiteral("p")));
        // Deletes through the grid's column and not through DeleteUser. The row has no stored
        // counterpart, so the count must stay at 1.
        Users()->UsersDataSource->SetValue(0, TDataSourceUsers::ColIsDeleted, true);
        Users()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(m_session->Scalar(QStringLiteral("select count(*) from USERS")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestManagerUsers)
#include "TestManagerUsers.moc"
