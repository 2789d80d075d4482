/*
 * Tests TManagerSettings, a singleton that keeps two sets of values: Settings, which is in force,
 * and EditSettings, the copy a settings window changes. The usual path is Manager() to write a
 * file and name it, Load() to fill Settings, PrepareEditCopy(), setters that raise a flag for
 * their group, and Save(), which writes the flagged groups and passes the values on to Settings.
 * The colour scheme and the last login go from Settings to the file through writers of their own.
 * init() and cleanup() give each test a new data folder and new singletons, and a test frees the
 * manager itself where it plays a restart.
 */
#include "TFakeAccessCheck.h"
#include "TTestDataDir.h"
#include "TTestFiles.h"
#include "cManagerLanguages.h"
#include "cManagerSettings.h"
#include "dmLang.h"
#include "uConnectionFb.h"
#include "uEncryptStr.h"
#include "uFrmResource.h"
#include "uHelpFunctions.h"
#include "uIniXml.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTest>

#include <memory>

namespace {

// The text between <KEY> and </KEY> of the first element of that name.
QByteArray ElementText(const QByteArray &xml, const QByteArray &name)
{
    // Looks for the bare tag, so an element with attributes or one written as <NAME/> gives an
    // empty result.
    const qsizetype start = xml.indexOf("<" + name + ">");
    if (start < 0)
        return {};
    // Two more for the angle brackets: in "<A>5</A>" the text starts at 0 + 1 + 2 = 3 and ends
    // before the closing tag at 4.
    const qsizetype from = start + name.size() + 2;
    return xml.mid(from, xml.indexOf("</" + name + ">", from) - from);
}

// The body goes in as it stands, so it may hold several groups or, when empty, none.
QByteArray Settings(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION>\n" + body + "</CONFIGURATION>\n";
}

// The key for logins in prepared files. Where the environment holds an invalid one,
// CommonStartKey() leaves the variable untouched and the default remains.
quint16 StartKey()
{
    quint16 key = TEncryptStr::DefaultStartKey;
    TEncryptStr::CommonStartKey(key);
    return key;
}

} // namespace

class TestManagerSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestDataDir> m_data;
    // Set anew by init(), as each test has another data folder.
    QString m_file;

    // Prepares the file and leaves Load() to the caller, since some tests look at a failing load.
    // The pointer belongs to the singleton and is dead after FreeManagerSettings(), so a test that
    // frees the manager must fetch it again.
    TManagerSettings *Manager(const QByteArray &content)
    {
        WriteTestFile(m_file, content);
        TManagerSettings *manager = TManagerSettings::Instance();
        manager->SetFileName(m_file);
        return manager;
    }

private slots:
    // The data folder has to exist before the first Instance() call, because the manager derives
    // its default file name from it. The path ends with a separator, so the name is simply
    // appended.
    void init()
    {
        m_data = std::make_unique<TTestDataDir>();
        m_file = m_data->Path() + QStringLiteral("settings.kdx");
    }

    // The folder goes last, after the connection and the managers that work with files in it.
    void cleanup()
    {
        FreeConnectionFb();
        FreeManagerSettings();
        FreeManagerLanguages();
        m_data.reset();
    }

    // Nothing is loaded here: these are the values in force until Load() succeeds.
    void constructionValues()
    {
        const TItemSettings *s = TManagerSettings::Instance()->Settings;
        QCOMPARE(s->DbIsLocal(), true);
        QCOMPARE(s->DbIsRemote(), false);
        QCOMPARE(s->ColorSchemaName(), QStringLiteral("Blue"));
        QCOMPARE(s->IdExportSeparator(), 1);
        QCOMPARE(s->IdLanguage(), TManagerLanguages::Instance()->DefaultLanguageId);
        QCOMPARE(s->DbLocalUser(), QStringLiteral("SYSDBA"));
        QCOMPARE(s->DbLocalPassword(), QStringLiteral("masterkey"));
        QVERIFY(!s->AnySaveGroupModified());
        QCOMPARE(TManagerSettings::DefaultFileName(), m_data->Path() + QStringLiteral("settings.kdx"));
    }

    void settersRaiseTheirGroupOnlyOnAChange()
    {
        TItemSettings s;
        // The three setters get the values the new object already has, so no flag may go up.
        s.SetDbPath(QString());
        s.SetIsFullScreen(false);
        s.SetCameraWindowModeSymetric(false);
        QVERIFY(!s.DbIsModified() && !s.GeneralIsModified() && !s.CameraIsModified());
        s.SetDbIsRemote(false); // the one setter that marks its group whatever it gets
        QVERIFY(s.DbIsModified());
        s.SetCameraWindowModeVertically(true);
        // The window mode is one number behind several yes/no views. Turning on the vertical view
        // makes it 2, and the symmetric view is false as a result.
        QCOMPARE(s.CameraWindowMode(), 2);
        QVERIFY(s.CameraIsModified() && s.CameraWindowModeVertically() && !s.CameraWindowModeSymetric());
        s.SetDbPath(QStringLiteral(" x"));
        TItemSettings copy;
        copy.SetDbCharSet(QStringLiteral("UTF8"));
        // Assign() takes over the other object's values, so the path " x" gives way to an empty
        // one, and it lowers the flags raised above: values just copied are not changes to save.
        s.Assign(copy);
        QCOMPARE(s.DbPath(), QString());
        QCOMPARE(s.DbCharSet(), QStringLiteral("UTF8"));
        QVERIFY(!s.DbIsModified() && !s.CameraIsModified());
    }

    void loadLanguage_data()
    {
        QTest::addColumn<QByteArray>("general");
        QTest::addColumn<int>("expected");
        // Worked out by the same function the manager of languages offers, so the rows hold
        // whatever the default is.
        const int byDefault = TManagerLanguages::ReadDefaultLanguageId(QString());
        QTest::newRow("missing") << QByteArray() << byDefault;
        QTest::newRow("zero") << QByteArray("<LANGUAGE>0</LANGUAGE>") << byDefault;
        QTest::newRow("negative") << QByteArray("<LANGUAGE>-1</LANGUAGE>") << byDefault;
        QTest::newRow("german stays") << QByteArray("<LANGUAGE>3</LANGUAGE>") << 3;
    }

    void loadLanguage()
    {
        QFETCH(QByteArray, general);
        QFETCH(int, expected);
        TManagerSettings *manager = Manager(Settings("<GENERAL>" + general + "</GENERAL>\n"));
        QVERIFY(manager->Load().Ok);
        QCOMPARE(manager->Settings->IdLanguage(), expected);
        // Load() itself writes the corrected language into the file: with 0 or -1 the default
        // stands there afterwards.
        QCOMPARE(ElementText(ReadTestFile(m_file), "LANGUAGE"), QByteArray::number(expected));
        // The correction is already stored, so it must not look like an unsaved change.
        QVERIFY(!manager->Settings->GeneralIsModified());
    }

    // The workstation's identity is made at the first start and kept: a save of the settings window and the next
    // start leave it; a file made on another machine gets one of its own, also when that machine has the same host
    // name (a clone of one image).
    void workstationIdentityIsMadeOnceAndKept_data()
    {
        QTest::addColumn<QByteArray>("general");
        QTest::addColumn<bool>("kept");
        const QByteArray made = "<WORKSTATION_ID>ws-1</WORKSTATION_ID>";
        const QByteArray host = "<WORKSTATION_HOST>" + QSysInfo::machineHostName().toUtf8() + "</WORKSTATION_HOST>";
        // The real host name and machine id of this computer, so that the "made here" row matches
        // wherever the test runs.
        const QByteArray machine = "<WORKSTATION_MACHINE>" + QSysInfo::machineUniqueId() + "</WORKSTATION_MACHINE>";
        QTest::newRow("first start") << QByteArray() << false;
        QTest::newRow("made here") << made + host + machine << true;
        QTest::newRow("made on another machine")
            << made + "<WORKSTATION_HOST>elsewhere</WORKSTATION_HOST>" + machine << false;
        QTest::newRow("copied to a machine of the same name")
            << made + host + "<WORKSTATION_MACHINE>0123456789abcdef0123456789abcdef</WORKSTATION_MACHINE>" << false;
        // An identity without a machine id cannot be matched to this computer, so it is replaced
        // although the host name fits.
        QTest::newRow("made before the machine was kept") << made + host << false;
    }

    void workstationIdentityIsMadeOnceAndKept()
    {
        QFETCH(QByteArray, general);
        QFETCH(bool, kept);
        TManagerSettings *manager = Manager(Settings("<GENERAL>" + general + "</GENERAL>\n"));
        QVERIFY(manager->Load().Ok);
        const QString identity = manager->Settings->WorkstationId();
        QVERIFY(!identity.isEmpty());
        // Compares two truths: the identity is "ws-1" exactly when the row says it is kept.
        QCOMPARE(identity == u"ws-1"_qs, kept);
        // A new identity is in the file as soon as Load() returns, before any Save().
        QCOMPARE(ElementText(ReadTestFile(m_file), "WORKSTATION_ID"), identity.toUtf8());

        manager->PrepareEditCopy();
        // Changes the group the identity is stored in, so Save() rewrites that group around it.
        manager->EditSettings->SetIsFullScreen(true);
        QVERIFY(manager->Save().Ok);
        QCOMPARE(manager->Settings->WorkstationId(), identity);
        // Plays the next program start: the new manager knows nothing but the file.
        FreeManagerSettings();
        manager = TManagerSettings::Instance();
        manager->SetFileName(m_file);
        QVERIFY(manager->Load().Ok);
        QCOMPARE(manager->Settings->WorkstationId(), identity);
    }

    void exportSeparator_data()
    {
        QTest::addColumn<QByteArray>("general");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2 comma") << QByteArray("<EXPORT_SEPARATOR>2</EXPORT_SEPARATOR>") << QStringLiteral(",");
        QTest::newRow("1") << QByteArray("<EXPORT_SEPARATOR>1</EXPORT_SEPARATOR>") << QStringLiteral(";");
        // An id that is not in the list, below or above it, falls back to the semicolon, just as a
        // missing key does.
        QTest::newRow("0") << QByteArray("<EXPORT_SEPARATOR>0</EXPORT_SEPARATOR>") << QStringLiteral(";");
        QTest::newRow("5") << QByteArray("<EXPORT_SEPARATOR>5</EXPORT_SEPARATOR>") << QStringLiteral(";");
        QTest::newRow("missing") << QByteArray() << QStringLiteral(";");
    }

    void exportSeparator()
    {
        QFETCH(QByteArray, general);
        QFETCH(QString, expected);
        TManagerSettings *manager = Manager(Settings("<GENERAL>" + general + "</GENERAL>\n"));
        QVERIFY(manager->Load().Ok);
        QCOMPARE(manager->GetExportSeparator(), expected);
    }

    void loginsSurviveTheScrambler()
    {
        const quint16 key = StartKey();
        const QString user = QStringLiteral("Zażółć");
        const QString password = QStringLiteral("gęślą jaźń");
        // The logins are scrambled here with the shared start key, as the manager expects them in
        // the file. Their Polish letters take two bytes each, so a mix-up of bytes and characters
        // would show.
        TManagerSettings *manager = Manager(
            Settings("<DATABASE><IS_LOCAL>0</IS_LOCAL><SERVER>db.example/3051</SERVER><PATH>/srv/q.fdb</PATH><USER>" +
                     TEncryptStr::EncryptText(user, key).toUtf8() + "</USER><PASSWORD>" +
                     TEncryptStr::EncryptText(password, key).toUtf8() + "</PASSWORD></DATABASE>\n"));
        QVERIFY(manager->Load().Ok);
        const TItemSettings *s = manager->Settings;
        QCOMPARE(s->DbUser(), user);
        QCOMPARE(s->DbPassword(), password);
        // The file stores the opposite question: IS_LOCAL 0 means a remote database.
        QCOMPARE(s->DbIsRemote(), true);
        QCOMPARE(s->DbServer(), QStringLiteral("db.example/3051"));
        // Missing local login keys give the defaults.
        QCOMPARE(s->DbLocalUser(), QStringLiteral("SYSDBA"));
        QCOMPARE(s->DbLocalPassword(), QStringLiteral("masterkey"));
        // Filling in the default local login is no change by the user, so the flag stays down.
        QVERIFY(!s->DbIsModified());

        // Written back, nothing is in the clear, and it reads the same.
        manager->PrepareEditCopy();
        // One changed value rewrites the whole database group. The default local user, absent from
        // the file until now, is therefore written as well, and must be scrambled too.
        manager->EditSettings->SetDbLocalPassword(QStringLiteral("łódź-hasło"));
        QVERIFY(manager->Save().Ok);
        const QByteArray file = ReadTestFile(m_file);
        QVERIFY(!file.contains("masterkey") && !file.contains(password.toUtf8()) && !file.contains("SYSDBA"));
        FreeManagerSettings();
        manager = TManagerSettings::Instance();
        manager->SetFileName(m_file);
        QVERIFY(manager->Load().Ok);
        QCOMPARE(manager->Settings->DbLocalPassword(), QStringLiteral("łódź-hasło"));
        // The password that was not edited went through the edit copy and back to the file
        // unchanged.
        QCOMPARE(manager->Settings->DbPassword(), password);
    }

    void brokenFileFailsAndStays()
    {
        // Cut off inside a closing tag, after a language value that could still be made out.
        const QByteArray broken = "<?xml version=\"1.0\"?>\n<CONFIGURATION><GENERAL><LANGUAGE>3</LANG";
        TManagerSettings *manager = Manager(broken);
        const TResultRec result = manager->Load();
        QVERIFY(!result.Ok);
        QVERIFY(result.Message.contains(strtxtNoSettingsFile));
        QVERIFY(result.Message.contains(m_file));
        // Nothing is taken from the readable part: the language is the default and not the 3 in
        // the file.
        QCOMPARE(manager->Settings->IdLanguage(), TManagerLanguages::Instance()->DefaultLanguageId);
        QCOMPARE(ReadTestFile(m_file), broken);
    }

    void saveWritesOnlyTheChangedGroups()
    {
        const quint16 key = StartKey();
        TManagerSettings *manager =
            Manager(Settings("<DATABASE><IS_LOCAL>1</IS_LOCAL><USER>" +
                             TEncryptStr::EncryptText(QStringLiteral("ala"), key).toUtf8() + "</USER></DATABASE>\n"));
        QVERIFY(manager->Load().Ok);
        // Taken after Load(), which may add to the file by itself, so the comparison below sees
        // the effect of Save() alone.
        const QByteArray before = ReadTestFile(m_file);
        const QByteArray database = ElementText(before, "DATABASE");
        QVERIFY(!database.isEmpty());

        manager->PrepareEditCopy();
        manager->EditSettings->SetIsFullScreen(true);
        QVERIFY(manager->Save().Ok);
        const QByteArray after = ReadTestFile(m_file);
        // The raised flag belongs to the general group, so the database group keeps its exact
        // bytes, including the missing keys.
        QCOMPARE(ElementText(after, "DATABASE"), database);
        QCOMPARE(ElementText(after, "FULL_SCREEN"), QByteArray("1"));
        QVERIFY(manager->Settings->IsFullScreen());
        // A successful save lowers the flag on the edit copy, and Settings takes the values over
        // without raising its own.
        QVERIFY(!manager->EditSettings->GeneralIsModified() && !manager->Settings->GeneralIsModified());
        // With the owner's rights masked out nothing may remain: no access for others and no
        // execute bit. Qt reports the rights of the current user separately from those of the
        // owner, so both pairs are masked.
        QCOMPARE(QFile::permissions(m_file) &
                     ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 QFile::Permissions());

        // The same value through DbIsRemote still rewrites the database group.
        WriteTestFile(m_file, after);
        QVERIFY(manager->Load().Ok);
        manager->PrepareEditCopy();
        // The database is local already, so the value does not change, but this setter raises its
        // flag regardless.
        manager->EditSettings->SetDbIsRemote(false);
        QVERIFY(manager->Save().Ok);
        const QByteArray rewritten = ReadTestFile(m_file);
        // The group held just two keys before. Now the missing ones are written too, LOCAL_USER
        // with its scrambled default among them.
        QVERIFY(ElementText(rewritten, "DATABASE") != database);
        QCOMPARE(ElementText(rewritten, "LOCAL_USER").isEmpty(), false);
    }

    void saveWithoutFlagsTouchesNothing()
    {
        TManagerSettings *manager = Manager(Settings("<GENERAL><FULL_SCREEN>0</FULL_SCREEN></GENERAL>\n"));
        QVERIFY(manager->Load().Ok);
        const QByteArray before = ReadTestFile(m_file);
        manager->PrepareEditCopy();
        manager->EditSettings->SetColorSchemaName(QStringLiteral("Black")); // written by its own writer only
        QVERIFY(manager->Save().Ok);
        QCOMPARE(ReadTestFile(m_file), before);
        // Load() found no name in the file and left it empty. As no group was flagged, Save() did
        // not pass the edit copy on either, so "Black" stays in the copy.
        QCOMPARE(manager->Settings->ColorSchemaName(), QString());
    }

    void failedSaveKeepsFlagsAndSettings()
    {
        TManagerSettings *manager = Manager(Settings(""));
        QVERIFY(manager->Load().Ok);
        manager->PrepareEditCopy();
        manager->EditSettings->SetIdLicence(7);
        // Set on Settings and not on the copy, as SaveColorSchema() writes from there.
        manager->Settings->SetColorSchemaName(QStringLiteral("Silver"));
        // The data folder goes away after the path was taken.
        QVERIFY(QDir(m_data->Path()).removeRecursively());
        const TResultRec result = manager->Save();
        QVERIFY(!result.Ok);
        QVERIFY(result.Message.startsWith(strtxtFormSettings004));
        // The flag and the edited value stay in the copy, so the user can try again; Settings
        // still holds 0, as the file does not have the new licence.
        QVERIFY(manager->EditSettings->LicenceIsModified());
        QCOMPARE(manager->Settings->IdLicence(), 0);
        QVERIFY(!manager->SaveColorSchema().Ok);
        QVERIFY(manager->Settings->ColorIsModified());
        QVERIFY(!QFile::exists(m_file));
    }

    void colourSchemeAndLastLoginHaveTheirOwnWriters()
    {
        TManagerSettings *manager = Manager(Settings(""));
        QVERIFY(manager->Load().Ok);
        const QByteArray before = ReadTestFile(m_file);
        // Without a raised flag both writers report success and leave the file alone.
        QVERIFY(manager->SaveColorSchema().Ok && manager->SaveLastLogin().Ok);
        QCOMPARE(ReadTestFile(m_file), before);
        manager->Settings->SetColorSchemaName(QStringLiteral("Black"));
        manager->Settings->SetLastLogin(QStringLiteral("kierownik"));
        QVERIFY(manager->SaveColorSchema().Ok);
        QCOMPARE(ElementText(ReadTestFile(m_file), "COLOR_SCHEMA_NAME"), QByteArray("Black"));
        // Both values are changed by now, but each writer stores its own: the login is still
        // missing until SaveLastLogin() runs.
        QCOMPARE(ElementText(ReadTestFile(m_file), "LAST_LOGIN"), QByteArray());
        QVERIFY(manager->SaveLastLogin().Ok);
        QCOMPARE(ElementText(ReadTestFile(m_file), "LAST_LOGIN"), QByteArray("kierownik"));
        QVERIFY(!manager->Settings->ColorIsModified() && !manager->Settings->LastLoginIsModified());
    }

    void saveRefusedWhileConnectedWithoutFullAccess()
    {
        QString error;
        // The access check counts only while a database is connected, so this test needs a real
        // one.
        QVERIFY2(m_data->InstallDatabase(&error), qPrintable(error));
        TManagerSettings *manager = Manager(Settings(""));
        QVERIFY(manager->Load().Ok);
        QVERIFY(TConnectionFb::Instance()->Connect({}, {}, {}, {}, true));
        manager->PrepareEditCopy();
        // Raised once for both attempts: the refused Save() keeps the flag, and the second one
        // writes the same change.
        manager->EditSettings->SetIsFullScreen(true);
        const QByteArray before = ReadTestFile(m_file);
        {
            // Installed for the length of this block; after it the manager finds no access check.
            TFakeAccessCheck access;
            access.Levels[RightSettings] = AccessOwnLevel;
            const TResultRec refused = manager->Save();
            QVERIFY(!refused.Ok);
            QCOMPARE(refused.Message, strtxtFormSettings007);
            QCOMPARE(ReadTestFile(m_file), before);
            access.Levels[RightSettings] = AccessFullLevel;
            QVERIFY(manager->Save().Ok);
        }
        // With no access check installed nothing may be changed while connected; without a connection the
        // settings stay editable, so the database location can be put right.
        manager->PrepareEditCopy();
        manager->EditSettings->SetIsFullScreen(false);
        QVERIFY(!manager->Save().Ok);
        // Closing the connection is the sole difference between the refused Save() above and the
        // one below, which stores the same pending change.
        TConnectionFb::Instance()->Disconnect();
        QVERIFY(manager->Save().Ok);
    }

    void lookupListsRefillOnce()
    {
        // Has to exist, with its language set, before the first Instance() call, as the lists take
        // names from the message variables.
        TdmLang lang;
        lang.siLangDispatcher->SetActiveLanguage(LanguageEnglish);
        TManagerSettings *manager = TManagerSettings::Instance();
        lang.siLangDispatcher->SetActiveLanguage(LanguageGerman);
        manager->RefreshLookupLists();
        lang.siLangDispatcher->SetActiveLanguage(LanguagePolish);
        // The second refresh in another language. The counts below equal those of a single fill,
        // so a refresh replaces the entries and does not append them.
        manager->RefreshLookupLists();
        QCOMPARE(manager->VideoSizes.Count(), 58);
        QCOMPARE(manager->ComponentSizes.Count(), 3);
        QCOMPARE(manager->ExportSeparators.Count(), 2);
        QCOMPARE(manager->ReceiptFormats.Count(), 3);
        QCOMPARE(manager->CountingRoundings.Count(), 3);
        QCOMPARE(manager->EscPrinterTypes.Count(), 4);
        QCOMPARE(manager->SeriesNumberFormats.Count(), 1);
        // Positions count from 0 and ids from 1, so the comma with id 2 stands at position 1.
        QCOMPARE(manager->ExportSeparators.At(1)->Id(), 2);
        // After the switch to Polish the name must equal the current message variable, and not the
        // English or German text of an earlier fill.
        QCOMPARE(manager->ExportSeparators.At(1)->Name(), strtxtExportComma);
        QCOMPARE(manager->ExportSeparators.At(1)->Name(),
                 lang.FormResources->Text(QStringLiteral("strtxtExportComma"), 1));
        QCOMPARE(manager->EscPrinterTypes.At(0)->Name(), QStringLiteral("None"));
        QVERIFY(manager->GetVideoSize(-1) == nullptr);
        // The list has 58 sizes, so 57 is the last valid index; beyond either end the result is
        // null, which a caller has to check.
        QVERIFY(manager->GetVideoSize(58) == nullptr);
        QCOMPARE(manager->GetVideoSize(17)->Name(), QStringLiteral("255x160"));
        QCOMPARE(manager->GetVideoSize(57)->Name(), QStringLiteral("768x576"));
    }
};

QTEST_MAIN(TestManagerSettings)
#include "TestManagerSettings.moc"
