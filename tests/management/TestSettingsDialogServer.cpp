/*
 * Types a remote login into the settings dialog and triggers its connection test, once with the
 * right password and once with a wrong one. init() creates a database on the test server and a
 * separate local session with its own settings file. The test then compares the message shown and
 * checks that the session's connection is still open and local.
 */
#include "TTestDatabase.h"
#include "TTestFiles.h"
#include "TTestSession.h"
#include "cManagerCamera.h"
#include "cManagerSettings.h"
#include "frmAppMessages.h"
#include "frmSettings.h"
#include "uConnectionFb.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QUuid>

#include <memory>

// The settings dialog's connection test against the Firebird server of the test harness, with the values typed into
// the database page; the program's own connection stays as it is.
class TestSettingsDialogServer : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    // The server-side database typed into the dialog; the session's own database is a different
    // one.
    QString m_path;

private slots:
    void init()
    {
        QUARVEL_REQUIRE_SERVER();
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        QString error;
        // The random part of the name keeps test rows and parallel runs on the same server from
        // meeting in one file.
        m_path = TTestServer::CreateDatabase(
            QStringLiteral("settings-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128)), &error);
        QVERIFY2(!m_path.isEmpty(), qPrintable(error));
        const QString file = m_session->Data->Path() + QStringLiteral("settings.kdx");
        WriteTestFile(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION/>\n");
        TManagerSettings::Instance()->SetFileName(file);
        QVERIFY(TManagerSettings::Instance()->Load().Ok);
    }

    void cleanup()
    {
        // Comes first, because the responder set by connectionTest() refers to a list that ended
        // with that function.
        SetAppMessageResponder({});
        FreeManagerCamera();
        m_session.reset();
    }

    // The kind is stored as int, so the column needs no metatype for the enum and QTEST can
    // compare it directly.
    void connectionTest_data()
    {
        QTest::addColumn<bool>("rightPassword");
        QTest::addColumn<int>("kind");
        QTest::newRow("right login") << true << int(TAppMessageKind::Info);
        QTest::newRow("wrong password") << false << int(TAppMessageKind::Error);
    }

    void connectionTest()
    {
        QFETCH(bool, rightPassword);
        QList<QPair<int, QString>> messages;
        SetAppMessageResponder([&messages](TAppMessageKind kind, const QString &text) {
            messages.append({int(kind), text});
            return 1;
        });
        TFormSettings *dialog = TFormSettings::Instance();
        dialog->findChild<QRadioButton *>(QStringLiteral("rbDbRemote"))->click();
        // Server and port are joined as host/port, the form Firebird takes in a connection string.
        const std::pair<const char *, QString> values[] = {
            {"edtDbSerwer", QStringLiteral("%1/%2").arg(TTestServer::Host()).arg(TTestServer::Port())},
            {"edtDbPath", m_path},
            {"edtDbUser", QStringLiteral("SYSDBA")},
            {"edtDbPassword", rightPassword ? TTestServer::Password() : QStringLiteral("wrong")},
        };
        // Sent as key presses, so the dialog gets the values just as it would from a user.
        for (const auto &[name, value] : values)
            QTest::keyClicks(dialog->findChild<QLineEdit *>(QLatin1String(name)), value);
        dialog->actDbTestConnection->trigger();
        QCOMPARE(messages.size(), 1);
        QTEST(messages[0].first, "kind");
        // The catalogue is loaded with the session, after the data rows are made: its texts are read here.
        QCOMPARE(messages[0].second, rightPassword ? strtxtFormSettings002 : strtxtFormSettings003);
        // Even a successful test must not replace the program's connection, which has to remain
        // open on the local database.
        QVERIFY(TConnectionFb::Instance()->IsOpen());
        QVERIFY(TConnectionFb::Instance()->IsLocal());
        // Neither OK nor Cancel was triggered, so the dialog has not closed and freed itself. The
        // fixture keeps no pointer to it, hence the deletion here.
        delete dialog;
    }
};

QTEST_MAIN(TestSettingsDialogServer)
#include "TestSettingsDialogServer.moc"
