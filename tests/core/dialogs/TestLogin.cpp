/*
 * Drives the login window with users written straight into the USERS table. initTestCase opens the
 * session, adds two enabled users and a disabled one, points the settings manager at a file in the
 * session's data folder and installs a responder that collects message texts. Each test then
 * builds a TFormLogin in one of its modes, types into the edits, confirms or cancels, and looks at
 * results such as the focus, the current user and the settings file. The session has to exist
 * before a user is added, and init logs in the same user before each test.
 */
#include "TTestSession.h"
#include "cItemUser.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "frmAppMessages.h"
#include "frmLogin.h"
#include "uIniXml.h"
#include "uMessageKeys.h"
#include "uPasswordHash.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <memory>

// The login window over a real database: the check's messages and where the focus goes after a failure, the
// start-up login that makes the current user and stores the last login, and the confirmations of closing and
// minimising.
class TestLogin : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    QString m_settingsFile;
    QStringList m_messages;

    // The names are derived from the id, so 301 becomes First301 Last301, which the start-up test
    // expects. The password is stored as a hash.
    void AddStoredUser(int id, const QString &login, const QString &password, bool enabled)
    {
        // A failing check in a helper returns from the helper alone: the test is marked failed,
        // but the caller goes on.
        QVERIFY2(m_session->Exec(
                     QStringLiteral("insert into USERS (ID, FIRST_NAME, SURNAME, LOGIN, PASSW, IS_ENABLED, ID_AUTHOR) "
                                    "values (?, ?, ?, ?, ?, ?, 1)"),
                     {id, QStringLiteral("First%1").arg(id), QStringLiteral("Last%1").arg(id), login,
                      TPasswordHash::Make(password, 1000), enabled ? 1 : 0}),
                 qPrintable(m_session->Failure()));
    }

    static void Type(QLineEdit *edit, const QString &text)
    {
        // The window presets the login edit, so it is emptied before the keys arrive.
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    QByteArray SettingsBytes() const
    {
        QFile file(m_settingsFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<TTestSession>();
        // If this fails QTest skips the test methods, so none runs without a database.
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        AddStoredUser(301, QStringLiteral("anna"), QStringLiteral("secret"), true);
        AddStoredUser(302, QStringLiteral("piotr"), QStringLiteral("other"), true);
        AddStoredUser(303, QStringLiteral("off"), QStringLiteral("secret"), false);
        m_settingsFile = m_session->Data->Path() + QStringLiteral("settings.kdx");
        QVERIFY(TIniXml(m_settingsFile).IsUsable());
        TManagerSettings::Instance()->SetFileName(m_settingsFile);
        // Returning at once keeps the window's messages from opening a box that would wait for a
        // click.
        SetAppMessageResponder([this](TAppMessageKind, const QString &text) {
            m_messages << text;
            return int(TFormAppMessages::ResultOk);
        });
    }

    void cleanupTestCase()
    {
        SetAppMessageResponder({});
        m_session.reset();
    }

    void init()
    {
        m_messages.clear();
        TTestSession::LogIn(1);
    }

    // A failed login keeps the window with its message; the focus goes to the edit that needs correcting.
    void aFailedLoginKeepsTheWindowWithTheFocusWhereItIsWrong_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("focusInPassword");
        // A login of blanks counts as empty, and is reported although a password is given.
        QTest::newRow("empty login") << QStringLiteral("  ") << QStringLiteral("secret") << strtxtFormLogin_001
                                     << false;
        QTest::newRow("unknown login") << QStringLiteral("nobody") << QStringLiteral("secret") << strtxtServiceUser001
                                       << false;
        // The password is the right one for this user, so the refusal is due to the disabled flag.
        QTest::newRow("disabled user") << QStringLiteral("off") << QStringLiteral("secret") << strtxtServiceUser003
                                       << false;
        QTest::newRow("empty password") << QStringLiteral("anna") << QString() << strtxtFormLogin_002 << true;
        QTest::newRow("blank password") << QStringLiteral("anna") << QStringLiteral("  ") << strtxtFormLogin_002
                                        << true;
        // Differs from the stored password in one capital letter: the check is case-sensitive.
        QTest::newRow("wrong password") << QStringLiteral("anna") << QStringLiteral("Secret") << strtxtServiceUser002
                                        << true;
    }

    void aFailedLoginKeepsTheWindowWithTheFocusWhereItIsWrong()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(bool, focusInPassword);
        // A refused login must leave the current user as it was.
        const int currentBefore = TManagerUsers::CurrentUserId();
        TFormLogin dialog(nullptr, TFormLogin::ModeStartUp);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Type(dialog.edtLogin, login);
        Type(dialog.edtPassword, password);
        // The focus sits elsewhere first, so that the check must put it back.
        (focusInPassword ? dialog.edtLogin : dialog.edtPassword)->setFocus();
        QTest::keyClick(dialog.edtPassword, Qt::Key_Return);
        QCOMPARE(m_messages, QStringList{message});
        QVERIFY(dialog.isVisible());
        // Rejected is 0, which is also the result of a dialog that has not finished, so isVisible
        // above is what shows it is still open.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.focusWidget(), focusInPassword ? dialog.edtPassword : dialog.edtLogin);
        QCOMPARE(TManagerUsers::CurrentUserId(), currentBefore);
    }

    // Mode 0: preset with the last login, focus in the login edit; a login makes the current user without any
    // password and stores the login at once.
    void theStartUpLoginMakesTheCurrentUserAndStoresTheLogin()
    {
        TManagerSettings *settings = TManagerSettings::Instance();
        settings->Settings->SetLastLogin(QStringLiteral("piotr"));
        // Clears the mark left by the preset, so that the check at the end speaks about the login
        // itself.
        settings->Settings->SetLastLoginIsModified(false);
        // Replaces the user from init, so the id 301 found later comes from this dialog.
        TTestSession::LogIn(0);
        TFormLogin dialog(nullptr, TFormLogin::ModeStartUp);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Quarvel login..."));
        QCOMPARE(dialog.edtLogin->text(), QStringLiteral("piotr"));
        QCOMPARE(dialog.edtPassword->echoMode(), QLineEdit::Password);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Focus can arrive a little after the window is exposed, hence the retrying compare.
        QTRY_COMPARE(dialog.focusWidget(), dialog.edtLogin);

        // Enter in the login edit moves on to the password.
        Type(dialog.edtLogin, QStringLiteral("anna"));
        QTest::keyClick(dialog.edtLogin, Qt::Key_Return);
        QCOMPARE(dialog.focusWidget(), dialog.edtPassword);
        QVERIFY(dialog.isVisible());
        Type(dialog.edtPassword, QStringLiteral("secret"));
        // Key_Enter is the keypad key; the step before used Key_Return, so both are covered.
        QTest::keyClick(dialog.edtPassword, Qt::Key_Enter);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(m_messages.isEmpty());

        const TUser *current = TManagerUsers::Instance()->CurrentUser;
        QCOMPARE(current->Id(), 301);
        QCOMPARE(current->Login(), QStringLiteral("anna"));
        QCOMPARE(current->Surname(), QStringLiteral("Last301"));
        QCOMPARE(current->FirstName(), QStringLiteral("First301"));
        QVERIFY(current->IsEnabled());
        // Neither Password nor StoredPassword may stay with the current user, and the dialog's own
        // user has its password emptied too.
        QVERIFY(current->Password().isEmpty());
        QVERIFY(current->StoredPassword().isEmpty());
        QVERIFY(dialog.User()->Password().isEmpty());
        // Stored at once: the file holds it before anything else is saved.
        QCOMPARE(TIniXml(m_settingsFile).ReadString(QStringLiteral("GENERAL/LAST_LOGIN")), QStringLiteral("anna"));
        // Storing has to clear the mark again.
        QVERIFY(!settings->Settings->LastLoginIsModified());
    }

    // Modes 1 and 2: preset with the current user's login, focus in the password edit; any valid login confirms,
    // and neither the current user nor the last login change.
    void aConfirmationAcceptsAnyValidLoginAndChangesNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("before closing") << int(TFormLogin::ModeBeforeClose);
        QTest::newRow("after minimising") << int(TFormLogin::ModeAfterMinimize);
    }

    void aConfirmationAcceptsAnyValidLoginAndChangesNothing()
    {
        QFETCH(int, mode);
        TUser anna;
        anna.SetId(301);
        anna.SetLogin(QStringLiteral("anna"));
        anna.SetSurname(QStringLiteral("Last301"));
        // anna is the current user while piotr confirms below: a different valid login is enough,
        // yet it must not take her place.
        TManagerUsers::Instance()->SetCurrentUser(anna);
        const QByteArray settingsBefore = SettingsBytes();

        TFormLogin dialog(nullptr, mode);
        QCOMPARE(dialog.edtLogin->text(), QStringLiteral("anna"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_COMPARE(dialog.focusWidget(), dialog.edtPassword);
        Type(dialog.edtLogin, QStringLiteral("piotr"));
        Type(dialog.edtPassword, QStringLiteral("other"));
        dialog.actOk->trigger();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(TManagerUsers::Instance()->CurrentUser->Id(), 301);
        QCOMPARE(TManagerUsers::Instance()->CurrentUser->Login(), QStringLiteral("anna"));
        // Compared byte by byte, so a change to an entry other than the last login would show too.
        QCOMPARE(SettingsBytes(), settingsBefore);
    }

    // Esc cancels from either edit; the key goes no further.
    void escCancels_data()
    {
        QTest::addColumn<bool>("inPassword");
        QTest::newRow("login edit") << false;
        QTest::newRow("password edit") << true;
    }

    void escCancels()
    {
        QFETCH(bool, inPassword);
        TFormLogin dialog(nullptr, TFormLogin::ModeBeforeClose);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Type(dialog.edtPassword, QStringLiteral("other"));
        QTest::keyClick(inPassword ? dialog.edtPassword : dialog.edtLogin, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        // Holds from the start as well, so the hidden window is what proves the cancel.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(m_messages.isEmpty());
    }
};

// QTEST_MAIN makes the QApplication before the test object; the moc include has to follow the
// class, which is declared in a .cpp.
QTEST_MAIN(TestLogin)
#include "TestLogin.moc"
