/*
 * Takes the scales manager through full round trips: rows and a hand-written settings file go in,
 * loading merges them into TScale objects, edit copies are changed, and SaveScales writes both
 * stores back. After a save the tests look at the SCALES table, at the keys in the file and at the
 * changed flags on the copies, which tell what is still due. init gives each test its own session,
 * file and manager, and cleanup frees the manager before the session it works on. A fresh database
 * already holds one scale, with id 2, and many of the expected counts include it.
 */
#include "TTestSession.h"
#include "cManagerScales.h"
#include "cServiceScale.h"
#include "dmLang.h"
#include "frmMainQuarvel.h"
#include "uConnectionFb.h"
#include "uFormatMessage.h"
#include "uFrmResource.h"
#include "uIniXml.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QFile>
#include <QTest>

#include <memory>

namespace {

TManagerScales *Scales()
{
    // Asked for anew on each use, because cleanup frees the manager and a kept pointer would
    // dangle in the next test.
    return TManagerScales::Instance();
}

// What a failed save must leave as it was.
struct TScaleFlags
{
    // The id belongs to the state to restore: a scale inserted before a later one fails must go
    // back to id 0, or the next save would take it for a stored one.
    int Id;
    bool DatabaseChanged;
    bool WorkstationChanged;
    bool Modified;
    bool IsActive;
    bool operator==(const TScaleFlags &) const = default;
};

QList<TScaleFlags> Flags(const TObjectList<TScale> &list)
{
    // Values are copied out instead of keeping pointers, so a later save cannot alter the snapshot
    // it is compared with.
    QList<TScaleFlags> flags;
    for (const TScale *scale : list)
        flags.append({scale->Id(), scale->DatabaseChanged(), scale->WorkstationChanged(), scale->IsModified(),
                      scale->IsActive()});
    return flags;
}

// A scale as the settings dialog adds one: both parts marked changed.
TScale *NewScale(const QString &name)
{
    // The id is left alone and stays 0 until a save has stored the row.
    auto *scale = new TScale();
    scale->SetName(name);
    scale->SetDatabaseChanged(true);
    scale->SetWorkstationChanged(true);
    return scale;
}

} // namespace

// The scales manager on a fresh embedded database: loading, the active copies, finding, validating, and saving the
// settings dialog's edit copies (rows and settings-file keys in one save).
class TestManagerScales : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    QString m_settings;

    QString Key(int scaleId, const char *key) const
    {
        // Opens the file anew for each read, so the answer comes from what is on disk and not from
        // anything the manager holds.
        TIniXml file(m_settings);
        return file.ReadString(ScaleKeyPath(scaleId, key));
    }
    // Whether the file has any key of the scale, without adding one.
    bool HasKeys(int scaleId) const
    {
        // Searches the raw text. The closing bracket is part of the pattern, so that id 3 does not
        // match the element of id 301.
        QFile file(m_settings);
        return file.open(QIODevice::ReadOnly) &&
               file.readAll().contains(QStringLiteral("<ID_%1>").arg(scaleId).toUtf8());
    }
    int Count(const QString &sql, const QVariantList &values = {}) { return m_session->Scalar(sql, values).toInt(); }
    void WriteSettingsFile(const QByteArray &content)
    {
        // WriteOnly empties the file first, and the local QFile is flushed and closed on leaving,
        // before the manager gets to read it.
        QFile file(m_settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Loads the database's scales and takes the edit copies, as the settings dialog does.
    TObjectList<TScale> &EditCopies()
    {
        // Raising NeedsLoad makes GetScales read both stores again. The list returned is the
        // manager's own, the one SaveScales works on, so tests change the copies in place and pass
        // no list to the save.
        Scales()->NeedsLoad = true;
        Scales()->GetScales();
        return Scales()->GetEditCopies();
    }

private slots:
    void initTestCase()
    {
        TFormResources catalogue;
        new TdmLang; // registers itself as dmLang, for the main window
    }

    void cleanupTestCase() { delete dmLang; }

    void init()
    {
        // The session comes first because it provides the data folder that the settings path is
        // built from.
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        m_settings = m_session->Data->Path() + QStringLiteral("settings.kdx");
        WriteSettingsFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION/>\n");
        Scales()->SetSettingsFile(m_settings);
        QCOMPARE(Scales()->Service->SettingsFile, m_settings);
    }

    void cleanup()
    {
        FreeManagerScales();
        m_session.reset();
    }

    void activeScalesAreCopiesOfTheLoadedOnes()
    {
        QVERIFY(Scales()->GetEditCopies().IsEmpty()); // nothing loaded yet
        QVERIFY(m_session->Exec(QStringLiteral("insert into SCALES (ID, NAME, DESCRIPTION) values (301, 'Wjazd', "
                                               "'Brama 1')")));
        // Scale 2 gets no keys here, so it loads as inactive and 301 is left as the single active
        // scale.
        WriteSettingsFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION><SCALES><ID_301>"
                          "<IS_ACTIVE>1</IS_ACTIVE><ACCURACY>1</ACCURACY><AUTOMAT_WEIGHING>1</AUTOMAT_WEIGHING>"
                          "</ID_301></SCALES></CONFIGURATION>\n");

        const TObjectList<TScale> &active = Scales()->GetActiveScales();
        QVERIFY(!Scales()->NeedsLoad);
        QCOMPARE(Scales()->Scales.Count(), 2);
        QCOMPARE(Scales()->Scales.At(0)->Id(), 2);
        QCOMPARE(Scales()->Scales.At(0)->Name(), QStringLiteral("Waga testowa"));
        QCOMPARE(Scales()->Scales.At(1)->Description(), QStringLiteral("Brama 1"));
        QCOMPARE(active.Count(), 1);
        QCOMPARE(active.At(0)->Id(), 301);
        QCOMPARE(active.At(0)->Accuracy(), 1);
        // The active scale must be an object of its own; the accuracy change further down relies
        // on that.
        QVERIFY(active.At(0) != Scales()->Scales.At(1));
        // Loading has to leave the flags clear. Otherwise a save without any edit would write the
        // scales again.
        for (const TScale *scale : Scales()->Scales)
            QVERIFY(!scale->DatabaseChanged() && !scale->WorkstationChanged() && !scale->IsModified());

        // The copy is the caller's to change.
        active.At(0)->SetAccuracy(3);
        QCOMPARE(Scales()->Scales.At(1)->Accuracy(), 1);

        QCOMPARE(Scales()->FindScale(2), Scales()->Scales.At(0));
        QCOMPARE(Scales()->FindScale(7), nullptr);

        // The main window's scale buttons come from the manager.
        TFormMainQuarvel window;
        const QList<TScaleButtonInfo> buttons = window.ActiveScales();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.at(0).Name, QStringLiteral("Wjazd"));
        QVERIFY(buttons.at(0).AutomatWeighing);
        TScaleButtonInfo info;
        // Scale 2 is inactive and has no button, yet it is found: this lookup covers the loaded
        // scales and not just the active ones.
        QVERIFY(window.FindScale(2, info));
        QCOMPARE(info.Name, QStringLiteral("Waga testowa"));
        QVERIFY(!window.FindScale(7, info));
    }

    // Whoever asks first after NeedsLoad was raised decides whether the active copies follow.
    void reloadOrder()
    {
        // This first call loads scale 2 without keys and builds an empty active list. The file is
        // changed afterwards, so a later difference can come from a reload alone.
        QCOMPARE(Scales()->GetActiveScales().Count(), 0);
        WriteSettingsFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION><SCALES><ID_2>"
                          "<IS_ACTIVE>1</IS_ACTIVE></ID_2></SCALES></CONFIGURATION>\n");

        Scales()->NeedsLoad = true;
        // FindScale honours NeedsLoad: it reloads the scales and lowers the flag, but leaves the
        // active list as it was. GetActiveScales then sees no reason to rebuild it.
        TScale *found = Scales()->FindScale(2);
        QVERIFY(found && found->IsActive());
        QVERIFY(!Scales()->NeedsLoad);
        QCOMPARE(Scales()->GetActiveScales().Count(), 0); // the old list

        // With the flag raised again, GetActiveScales is the one that reloads, and it rebuilds its
        // copies as part of that.
        Scales()->NeedsLoad = true;
        QCOMPARE(Scales()->GetActiveScales().Count(), 1);
        QCOMPARE(Scales()->GetActiveScales().At(0)->Id(), 2);
    }

    void validateSkipsDeletedCopies()
    {
        // The field is used directly and filled by hand, so the positions are known: 0 is nameless
        // but deleted, 1 is valid, 2 has a name of blanks.
        TObjectList<TScale> &copies = Scales()->EditCopies;
        copies.Clear();
        copies.Add(NewScale(QString()));
        copies.At(0)->SetIsDeleted(true);
        copies.Add(NewScale(QStringLiteral("Waga")));
        copies.Add(NewScale(QStringLiteral("   ")));
        TResultRec result;
        Scales()->ValidateScales(result);
        QVERIFY(!result.Ok);
        // The code matches the position of the blank name, counted with the deleted copy at 0. A
        // name of blanks counts as empty.
        QCOMPARE(result.Code, 2);
        QCOMPARE(result.Message, strtxtManagerScales001);

        // The save validates first and writes nothing.
        Scales()->SaveScales(result);
        QCOMPARE(result.Code, 2);
        // The one row is the scale that a fresh database brings along.
        QCOMPARE(Count(QStringLiteral("select count(*) from SCALES")), 1);
    }

    void newScaleTakesItsIdAndItsKeysLandUnderIt()
    {
        TObjectList<TScale> &copies = EditCopies();
        QCOMPARE(copies.Count(), 1);
        // The blanks around the name and the description are there to be trimmed: the row must
        // hold "Wjazd" and "Brama 1".
        TScale *scale = NewScale(QStringLiteral("  Wjazd  "));
        scale->SetDescription(QStringLiteral(" Brama 1 "));
        scale->SetIsActive(true);
        scale->SetIdMeasurer(22);
        // No such file is created, so copying the template has to fail while the rest of the save
        // goes through.
        const QString missing = m_session->Data->Path() + QStringLiteral("gone.fr3");
        scale->SetReceiptCustomNewPath(missing);
        copies.Add(scale);

        TResultRec result;
        Scales()->SaveScales(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // A template that cannot be copied does not stop the save.
        QCOMPARE(result.Notice, FormatMessage(strtxtServiceScale002, missing));
        QCOMPARE(scale->ReceiptCustomNewPath(), missing);
        const int id = scale->Id();
        // The id of the new row is written back into the copy, where the checks below pick it up.
        QVERIFY(id > 300);
        QCOMPARE(m_session->Scalar(QStringLiteral("select NAME from SCALES where ID = ?"), {id}).toString(),
                 QStringLiteral("Wjazd"));
        QCOMPARE(m_session->Scalar(QStringLiteral("select DESCRIPTION from SCALES where ID = ?"), {id}).toString(),
                 QStringLiteral("Brama 1"));
        QCOMPARE(m_session->Scalar(QStringLiteral("select ID_AUTHOR from SCALES where ID = ?"), {id}).toInt(), 1);
        QCOMPARE(Key(id, "ID_MEASURER"), QStringLiteral("22"));
        QCOMPARE(Key(id, "IS_ACTIVE"), QStringLiteral("1"));
        // The row must be stored before its keys are written. In the other order the id would
        // still be 0 and the keys would land under ID_0.
        QVERIFY(!HasKeys(0));
        // Position 0 is the scale that was there before; the new one follows it.
        QCOMPARE(Flags(copies).at(1), (TScaleFlags{id, false, false, false, true}));

        // Reloaded, it is one of the active scales.
        Scales()->NeedsLoad = true;
        QCOMPARE(Scales()->GetActiveScales().Count(), 1);
        QCOMPARE(Scales()->GetActiveScales().At(0)->Name(), QStringLiteral("Wjazd"));
    }

    void duplicateNameRollsBackEverything()
    {
        TObjectList<TScale> &copies = EditCopies();
        copies.At(0)->SetFontValueHeight(80); // keys only
        copies.Add(NewScale(QStringLiteral("Pierwsza")));
        // Trimmed and compared without regard to case, this is the stored name "Waga testowa" of
        // scale 2. It stands last, so the two copies before it are handled before the save fails.
        copies.Add(NewScale(QStringLiteral(" waga TESTOWA ")));
        copies.At(2)->SetIdMeasurer(22);
        const QString logo = m_session->Data->Path() + QStringLiteral("logo.png");
        QFile logoFile(logo);
        QVERIFY(logoFile.open(QIODevice::WriteOnly) && logoFile.write("png") == 3);
        logoFile.close();
        // The logo file exists, so copying it succeeds and the failure at the third copy comes
        // after that step.
        copies.At(1)->SetLogoNewPath(logo);
        // Taken after the last edit, so it holds exactly what the failed save has to restore.
        const QList<TScaleFlags> before = Flags(copies);

        TResultRec result;
        Scales()->SaveScales(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, 2);
        QCOMPARE(result.Message, FormatMessage(strtxtServiceScale001, QStringLiteral(" waga TESTOWA ")));
        // The second copy was handled before the clash. Its id must be 0 again and its flags
        // raised, or the next save would not insert it.
        QCOMPARE(Flags(copies), before);
        QCOMPARE(copies.At(1)->LogoPath(), QString()); // its copy was made, but the scale is as before
        QCOMPARE(copies.At(1)->LogoNewPath(), logo);
        QCOMPARE(Count(QStringLiteral("select count(*) from SCALES")), 1);
        // Keys written before the failure stay in the file.
        QCOMPARE(Key(2, "FONT_VALUE_HEIGHT"), QStringLiteral("80"));

        // Renamed, every scale is written again.
        copies.At(2)->SetName(QStringLiteral("Druga"));
        Scales()->SaveScales(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(QStringLiteral("select count(*) from SCALES")), 3);
        // The ids rise in list order because the copies are saved in that order.
        QVERIFY(copies.At(1)->Id() > 300 && copies.At(2)->Id() > copies.At(1)->Id());
        QCOMPARE(Key(copies.At(2)->Id(), "ID_MEASURER"), QStringLiteral("22"));
        for (const TScaleFlags &flags : Flags(copies))
            QVERIFY(!flags.DatabaseChanged && !flags.WorkstationChanged && !flags.Modified);
    }

    void scaleInUseIsDeactivatedInstead()
    {
        QVERIFY(m_session->Exec(QStringLiteral("insert into SCALES (ID, NAME) values (301, 'Wjazd')")));
        // A foreign key from another table is what makes scale 301 count as in use. The row itself
        // is never removed: a delete sets IS_DELETED, as the last check shows.
        QVERIFY(m_session->Exec(QStringLiteral("create table SCALE_USERS (ID_SCALE integer references SCALES (ID))")));
        QVERIFY(m_session->Exec(QStringLiteral("insert into SCALE_USERS (ID_SCALE) values (301)")));
        WriteSettingsFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION><SCALES><ID_301>"
                          "<IS_ACTIVE>1</IS_ACTIVE></ID_301></SCALES></CONFIGURATION>\n");
        TObjectList<TScale> &copies = EditCopies();
        QVERIFY(copies.At(1)->IsActive());
        copies.At(1)->SetIsDeleted(true);

        TResultRec result;
        Scales()->SaveScales(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // Deactivating instead of deleting is no failure: Ok stays true and the user is told
        // through Notice.
        QCOMPARE(result.Notice, strtxtDeactivationMessage001);
        QCOMPARE(Key(301, "IS_ACTIVE"), QStringLiteral("0"));
        QCOMPARE(Count(QStringLiteral("select count(*) from SCALES where ID = 301 and IS_DELETED = 0")), 1);
        QVERIFY(!copies.At(1)->IsActive());
        QVERIFY(copies.At(1)->DatabaseChanged()); // the row is sent again next time

        // Without the reference it is deleted.
        QVERIFY(m_session->Exec(QStringLiteral("delete from SCALE_USERS")));
        // The copy is still marked deleted from before. The same result object goes in again, so
        // the empty Notice below also shows that a save clears the old one.
        Scales()->SaveScales(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QVERIFY(result.Notice.isEmpty());
        QCOMPARE(Count(QStringLiteral("select count(*) from SCALES where ID = 301 and IS_DELETED = 1")), 1);
    }

    // The settings file is written last; when that fails, the rows stay written and the keys are due again.
    void unwritableSettingsFile()
    {
        // A name so long that no temporary file can be made beside it.
        m_settings = m_session->Data->Path() + QString(250, QLatin1Char('s'));
        // 250 characters fit the usual limit of 255 bytes for a file name, so this direct write
        // works, while a temporary name with more than 5 characters added does not.
        WriteSettingsFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION/>\n");
        Scales()->SetSettingsFile(m_settings);
        // GetEditCopies does not load by itself, so the list is empty here and the new scale
        // stands at position 0.
        TObjectList<TScale> &copies = Scales()->GetEditCopies();
        copies.Add(NewScale(QStringLiteral("Wjazd")));

        TResultRec result;
        Scales()->SaveScales(result);
        QVERIFY(!result.Ok);
        QVERIFY2(result.Message.contains(m_settings), qPrintable(result.Message));
        QVERIFY(result.Message.startsWith(strtxtFormSettings004));
        // No single copy is to blame, so the code is -1 and not a list position.
        QCOMPARE(result.Code, -1);
        QVERIFY(copies.At(0)->Id() > 300);
        QCOMPARE(Count(QStringLiteral("select count(*) from SCALES")), 2);
        // The flags part ways: the row is stored and no longer due, while the keys are, so a
        // repeated save can send them without inserting the scale twice.
        QVERIFY(!copies.At(0)->DatabaseChanged());
        QVERIFY(copies.At(0)->WorkstationChanged());
    }

    // Saves that write nothing at all: no row, no key.
    void nothingWritten_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::newRow("no connection") << "no connection" << true << QString();
        QTest::newRow("own records level") << "level 9" << false << strtxtFormSettings007;
        QTest::newRow("deleted before stored") << "new and deleted" << true << QString();
    }

    void nothingWritten()
    {
        QFETCH(QString, situation);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        TObjectList<TScale> &copies = EditCopies();
        TScale *scale = NewScale(QStringLiteral("Wjazd"));
        copies.Add(scale);
        if (situation == QLatin1String("no connection")) {
            // The right is refused as well, yet the row expects Ok and no message: the missing
            // connection ends the save before the right matters.
            m_session->Access.Levels[RightSettings] = AccessRefusedLevel;
            TConnectionFb::Instance()->Disconnect();
        } else if (situation == QLatin1String("level 9")) {
            m_session->Access.Levels[RightSettings] = AccessOwnLevel;
        } else {
            // The scale has id 0 and no row or keys, so there is nothing to delete and nothing to
            // insert either.
            scale->SetIsDeleted(true);
        }
        const QList<TScaleFlags> before = Flags(copies);
        // The bytes are kept as they are, so even a rewrite of the file with the same keys in
        // another layout would be noticed.
        const QByteArray file = [this] {
            QFile f(m_settings);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        TResultRec result;
        Scales()->SaveScales(result);
        QCOMPARE(result.Ok, ok);
        QCOMPARE(result.Message, message);
        QCOMPARE(scale->Id(), 0);
        QCOMPARE(Flags(copies), before);
        QFile f(m_settings);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), file);
        // The row "no connection" has closed the database, and the count below needs it open
        // again.
        if (!TConnectionFb::Instance()->IsOpen())
            QVERIFY(TConnectionFb::Instance()->Connect(QString(), QString(), QString(), QString(), true));
        QCOMPARE(Count(QStringLiteral("select count(*) from SCALES")), 1);
    }
};

QTEST_MAIN(TestManagerScales)
#include "TestManagerScales.moc"
