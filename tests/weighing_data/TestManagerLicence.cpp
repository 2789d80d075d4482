/*
 * Follows licensee records from database rows through the manager's cache into an edit list and
 * back by saving. Each test gets its own session, inserts rows by SQL, and then either reads the
 * cache or asks for the edit list. The active record is not a property of the row alone: it
 * follows an id in the settings, which also exist as a live and an edited copy. Messages that
 * would open a dialog are collected in two lists, so refusals can be compared as text.
 */
#include "TTestSession.h"
#include "cItemLicence.h"
#include "cManagerLicence.h"
#include "cManagerSettings.h"
#include "frmAppMessages.h"
#include "frmOneLicenceSettings.h"
#include "uFormatMessage.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Fetched anew on each use instead of being stored, so no test holds a manager pointer across
// sessions.
TManagerLicence *Licences()
{
    return TManagerLicence::Instance();
}

} // namespace

// The licensee records: the cache and the active record, the edit copy of the settings dialog with adding, deleting
// and activating, saving in one transaction, and the frame that edits one record.
class TestManagerLicence : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    // Filled by the message responder and emptied before each test, so a comparison sees that
    // test's messages alone.
    QStringList m_warnings;
    QStringList m_errors;

    // Writes behind the manager's back, so rows added after a load stay unseen until the cache is
    // reloaded. A failed check returns from this helper only, and the calling test runs on.
    void Insert(int id, const QString &name)
    {
        QVERIFY2(m_session->Exec(u"insert into LICENCES (ID, NAME, ADDRESS, PHONE, LOCATION) values (?, ?, "
                                 "'Polna 1', '22 100', 'Radom')"_qs,
                                 {id, name}),
                 qPrintable(m_session->Failure()));
    }

    // Forces a reload and then makes a fresh edit copy, so inserted rows appear in the list.
    // Insert rows and set the live licence id before calling this, because the copy is taken from
    // that state. The result is a reference to the manager's own list, not a separate one.
    TObjectList<TLicence> &Edit()
    {
        Licences()->NeedsLoad = true;
        TManagerSettings::Instance()->PrepareEditCopy();
        return Licences()->GetEditList();
    }

    // A null or missing result converts to 0, so a count of 0 does not by itself prove that the
    // query ran.
    int Count(const QString &sql) { return m_session->Scalar(sql).toInt(); }

private slots:
    void initTestCase()
    {
        // The responder answers in place of a dialog, which would otherwise wait for a user. Kinds
        // other than warnings and errors are answered with 1 but not recorded.
        SetAppMessageResponder([this](TAppMessageKind kind, const QString &text) {
            if (kind == TAppMessageKind::Warning)
                m_warnings << text;
            if (kind == TAppMessageKind::Error)
                m_errors << text;
            return 1;
        });
    }

    // The responder captures this object, so it is removed before the object goes away.
    void cleanupTestCase() { SetAppMessageResponder({}); }

    void init()
    {
        m_warnings.clear();
        m_errors.clear();
        // A new session for each test keeps rows and ids from leaking between them; cleanup
        // releases the old one first.
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
    }

    void cleanup() { m_session.reset(); }

    // The cache marks the workstation's record active and hands it to receipts and reports.
    void activeRecordFromTheSettings()
    {
        Insert(301, u"Firm A"_qs);
        Insert(302, u"Firm B"_qs);
        // The id is set before the cache is first read, since the active flag is derived from it
        // during loading. That derived flag must not mark the record modified.
        TManagerSettings::Instance()->Settings->SetIdLicence(302);
        const TObjectList<TLicence> &cached = Licences()->GetLicences();
        QCOMPARE(cached.Count(), 2);
        QVERIFY(!cached.At(0)->IsActive() && cached.At(1)->IsActive());
        QVERIFY(!cached.At(1)->IsModified());
        QCOMPARE(cached.At(1)->Location(), u"Radom"_qs);
        QCOMPARE(Licences()->GetActiveLicence(), cached.At(1));
        // The active record is looked up from the current setting, so 0 gives null at once without
        // a reload.
        TManagerSettings::Instance()->Settings->SetIdLicence(0);
        QCOMPARE(Licences()->GetActiveLicence(), nullptr);
    }

    // New records are titled by the edit copy's count at the time.
    void newRecordsAreNumbered()
    {
        Edit();
        // The list is empty at first, so the titles carry 1 and then 2: the count includes the
        // record being added.
        QCOMPARE(Licences()->AddLicence()->LicenceName(), FormatMessage(strtxtManagerLicence001, 1));
        TLicence *second = Licences()->AddLicence();
        QCOMPARE(second->LicenceName(), FormatMessage(strtxtManagerLicence001, 2));
        QVERIFY(second->IsModified());
        // The id stays 0 until a save has stored the record.
        QCOMPARE(second->Id(), 0);
    }

    // A built-in record is not deleted; deleting the active one clears the edited setting.
    void deleting()
    {
        Insert(5, u"Default"_qs);
        Insert(301, u"Firm A"_qs);
        TManagerSettings::Instance()->Settings->SetIdLicence(301);
        TObjectList<TLicence> &edit = Edit();
        TResultRec result;
        // Record 5 is refused with a message, and neither its flag nor the edited setting moves.
        // Record 301 takes the same call and is accepted.
        Licences()->DeleteLicence(edit.At(0), result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, QString(strtxtManagerLicence002));
        QVERIFY(!edit.At(0)->IsDeleted());
        QCOMPARE(TManagerSettings::Instance()->EditSettings->IdLicence(), 301);
        Licences()->DeleteLicence(edit.At(1), result);
        QVERIFY(result.Ok);
        QVERIFY(edit.At(1)->IsDeleted());
        QCOMPARE(TManagerSettings::Instance()->EditSettings->IdLicence(), 0);
        // Only the edited copy loses the id; the live setting still names 301 at this point.
        QCOMPARE(TManagerSettings::Instance()->Settings->IdLicence(), 301);
        Licences()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // Deleting keeps the row in the table and sets its flag to 1.
        QCOMPARE(Count(u"select IS_DELETED from LICENCES where ID = 301"_qs), 1);
    }

    // Activating marks the records whose flag changed; a deleted record is refused with the warning.
    void activating()
    {
        Insert(301, u"Firm A"_qs);
        Insert(302, u"Firm B"_qs);
        Insert(303, u"Firm C"_qs);
        TManagerSettings::Instance()->Settings->SetIdLicence(301);
        TObjectList<TLicence> &edit = Edit();
        QVERIFY(Licences()->SetActiveLicence(edit.At(1)));
        QVERIFY(!edit.At(0)->IsActive() && edit.At(1)->IsActive());
        QVERIFY(edit.At(0)->IsModified() && edit.At(1)->IsModified());
        // The third record was inactive before and after the switch, so it has nothing to save.
        QVERIFY(!edit.At(2)->IsModified());
        edit.At(2)->SetIsDeleted(true);
        // The refusal comes before any flag is moved, so the second record remains the active one.
        QVERIFY(!Licences()->SetActiveLicence(edit.At(2)));
        QCOMPARE(m_warnings, QStringList{strtxtManagerLicence003});
        QVERIFY(edit.At(1)->IsActive());
    }

    // A record the database refuses fails the whole list: nothing stored, ids and flags as before; texts are stored
    // trimmed while the records keep their blanks.
    void savingTheList()
    {
        Edit();
        TLicence *first = Licences()->AddLicence();
        first->SetName(u"  Firm A  "_qs);
        first->SetAddress(u" Polna 1 "_qs);
        TLicence *second = Licences()->AddLicence();
        // The first record is valid and this one, with 101 characters, is not. Had each record
        // been committed separately, the first would be left behind in the table.
        second->SetName(QString(101, QLatin1Char('x')));
        TResultRec result;
        Licences()->Save(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, 1);
        QVERIFY(!result.Message.isEmpty());
        QCOMPARE(Count(u"select count(*) from LICENCES"_qs), 0);
        // Ids and flags must be as before the failed save, or a second attempt would treat unsaved
        // records as stored.
        QVERIFY(first->Id() == 0 && first->IsModified());
        QVERIFY(second->Id() == 0 && second->IsModified());
        // The same two objects are saved again after only the name is shortened, proving that a
        // failed save can be repeated.
        second->SetName(u"Firm B"_qs);
        Licences()->Save(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // New records get ids above 300, apart from the low id used for the built-in record in
        // other tests.
        QVERIFY(first->Id() > 300 && !first->IsModified());
        QCOMPARE(m_session->Scalar(u"select NAME from LICENCES where ID = ?"_qs, {first->Id()}).toString(),
                 u"Firm A"_qs);
        QCOMPARE(m_session->Scalar(u"select ADDRESS from LICENCES where ID = ?"_qs, {first->Id()}).toString(),
                 u"Polna 1"_qs);
        QCOMPARE(first->Name(), u"  Firm A  "_qs);
    }

    // Below full access to settings the save is refused while connected.
    void savingNeedsFullAccessToSettings()
    {
        Edit();
        Licences()->AddLicence()->SetName(u"Firm"_qs);
        // The level is lowered only after the edit list is ready, so the refusal belongs to the
        // save itself.
        m_session->Access.Levels[RightSettings] = AccessOwnLevel;
        TResultRec result;
        Licences()->Save(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, QString(strtxtFormSettings007));
        QCOMPARE(Count(u"select count(*) from LICENCES"_qs), 0);
    }

    // The frame writes typing into its record and reports deleting and activating.
    void frameEditsItsRecord()
    {
        Insert(5, u"Default"_qs);
        TObjectList<TLicence> &edit = Edit();
        TLicence *added = Licences()->AddLicence();
        // The frame edits the given record in place; no save is needed before the typed text shows
        // up in it.
        TFormOneLicenceSettings frame(nullptr, added);
        frame.show();
        QCOMPARE(frame.gbLicence->title(), added->LicenceName());
        QTest::keyClicks(frame.edtName, u"Firm"_qs);
        QTest::keyClicks(frame.edtPhone, u"22 100"_qs);
        QCOMPARE(added->Name(), u"Firm"_qs);
        QCOMPARE(added->Phone(), u"22 100"_qs);
        // The spy starts after the typing, so it counts the two button clicks alone. Its count
        // adds up: 1 after activating, 2 after deleting.
        QSignalSpy changed(&frame, &TFormOneLicenceSettings::OnLicenceChanged);
        QTest::mouseClick(frame.btnLicenceActivate, Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QVERIFY(added->IsActive());
        QTest::mouseClick(frame.btnLicenceDel, Qt::LeftButton);
        QCOMPARE(changed.count(), 2);
        QVERIFY(added->IsDeleted());

        TFormOneLicenceSettings builtIn(nullptr, edit.At(0));
        QSignalSpy refused(&builtIn, &TFormOneLicenceSettings::OnLicenceChanged);
        // This frame is not shown, so the action is triggered directly instead of clicking its
        // button.
        builtIn.actLicenceDel->trigger();
        // A refused deletion sends no change signal; the reason arrives as an error message and
        // the frame keeps its text.
        QCOMPARE(refused.count(), 0);
        QCOMPARE(m_errors, QStringList{strtxtManagerLicence002});
        QCOMPARE(builtIn.edtName->text(), u"Default"_qs);
    }
};

QTEST_MAIN(TestManagerLicence)
#include "TestManagerLicence.moc"
