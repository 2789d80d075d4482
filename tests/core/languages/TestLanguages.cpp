/*
 * Checks how the program picks its language and what follows from it. A manager reads the
 * workstation's default from a small file, and a language module starts its dispatcher in that
 * language. Each switch then has to change the program's own texts, Qt's standard texts and the
 * default locale together. The manager and the module are reachable globally, so tests free the
 * manager before use to force a new read and clean up afterwards.
 */
#include "TTestDataDir.h"
#include "cManagerLanguages.h"
#include "dmLang.h"
#include "uFrmResource.h"
#include "uHelpFunctions.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The directory name is simply put in front, so it has to end with a separator. The file is closed
// when the function returns, which puts the content on disk before the manager reads it.
void WriteLanguageFile(const QString &dataDir, const QByteArray &content)
{
    QDir().mkpath(dataDir + QStringLiteral("database"));
    QFile file(dataDir + QStringLiteral("database/db_lang.kdx"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A new dialog on each call picks up the translators installed at that moment. Qt's own dialog is
// forced because a native one takes its labels from the system.
QString LookInText()
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    return dialog.labelText(QFileDialog::LookIn);
}

QString CancelText()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

} // namespace

class TestLanguages : public QObject
{
    Q_OBJECT
private slots:
    // Only the first line counts; blanks, line ends and case are ignored. An unknown code or an
    // empty line gives 2, English, even if a valid code follows on the second line.
    void defaultLanguageFromFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("expected");
        QTest::newRow("lower case with blanks") << QByteArray("de   \r\nen\n") << 3;
        QTest::newRow("leading blank") << QByteArray(" pl") << 1;
        QTest::newRow("english") << QByteArray("EN\n") << 2;
        // The literal is split because D and E are hexadecimal digits and would otherwise be read
        // as part of the \xBF escape.
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "DE\r\n")
                                         << 3;
        QTest::newRow("unknown") << QByteArray("FR\n") << 2;
        QTest::newRow("empty first line") << QByteArray("\nDE\n") << 2;
        QTest::newRow("empty file") << QByteArray() << 2;
    }

    void defaultLanguageFromFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, expected);
        TTestDataDir data;
        WriteLanguageFile(data.Path(), content);
        // Drops an instance left from before, so that the next Instance() reads the file just
        // written. The second call keeps this language out of later tests.
        FreeManagerLanguages();
        QCOMPARE(TManagerLanguages::Instance()->DefaultLanguageId, expected);
        FreeManagerLanguages();
    }

    void missingFileGivesEnglish()
    {
        TTestDataDir data;
        FreeManagerLanguages();
        QCOMPARE(TManagerLanguages::Instance()->DefaultLanguageId, 2);
        FreeManagerLanguages();
    }

    void listsTheThreeLanguages()
    {
        TTestDataDir data;
        FreeManagerLanguages();
        const TObjectList<TItemDBBase> &languages = TManagerLanguages::Instance()->Languages;
        QCOMPARE(languages.Count(), 3);
        const QStringList names{"Polski", "English", "Deutsch"};
        for (int i = 0; i < 3; ++i) {
            // Ids start at 1 and follow the position in the list.
            QCOMPARE(languages.At(i)->Id(), i + 1);
            QCOMPARE(languages.At(i)->Name(), names.at(i));
        }
        FreeManagerLanguages();
        QCOMPARE(TManagerLanguages::ReportLanguageFile(3), QStringLiteral("German.frc"));
    }

    void switchingLanguage()
    {
        TTestDataDir data;
        // Has to be written before the module is created, since the dispatcher starts in the
        // language found here.
        WriteLanguageFile(data.Path(), "pl\n");
        FreeManagerLanguages();

        TdmLang module;
        QCOMPARE(dmLang, &module);
        TLangDispatcher *dispatcher = module.siLangDispatcher;
        // The spy is connected after the module is built, so the choice of the first language is
        // not counted.
        QSignalSpy changed(dispatcher, &TLangDispatcher::LanguageChanged);
        QCOMPARE(dispatcher->ActiveLanguage(), 1);
        QCOMPARE(strtxtNoData, QStringLiteral("Brak danych"));
        QCOMPARE(CancelText(), QStringLiteral("Anuluj"));

        // Choosing the active language again announces nothing; the same is checked after a real
        // switch further down.
        dispatcher->SetActiveLanguage(1);
        QCOMPARE(changed.count(), 0);

        dispatcher->SetActiveLanguage(3);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 3);
        QCOMPARE(strtxtNoData, QStringLiteral("Keine Daten"));
        QCOMPARE(strtxtFormAppMesssages004, QStringLiteral("Warnung …"));
        QCOMPARE(CancelText(), QStringLiteral("Abbrechen"));
        // This text belongs to Qt, not to the program, so it shows that Qt's own translation was
        // switched too.
        QCOMPARE(LookInText(), QStringLiteral("Suchen in:"));

        dispatcher->SetActiveLanguage(3);
        QCOMPARE(changed.count(), 1);

        dispatcher->SetActiveLanguage(2);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(strtxtNoData, QStringLiteral("No data"));
        QCOMPARE(CancelText(), QStringLiteral("Cancel"));
        QCOMPARE(LookInText(), QStringLiteral("Look in:"));

        // An id that names no language selects the workstation's default language (Polish here).
        dispatcher->SetActiveLanguage(7);
        QCOMPARE(dispatcher->ActiveLanguage(), 1);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(strtxtNoData, QStringLiteral("Brak danych"));
        FreeManagerLanguages();
        FinalizeMessageCatalogue();
    }

    // Dates and numbers follow the language as the texts do, also for Polish, which the dispatcher starts in and
    // which so announces no change; the module gives back the locale it found.
    void theLanguageSetsTheDefaultLocale_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("longDate");
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QString>("weight");
        QTest::newRow("Polish") << 1 << u"18 grudnia 2026"_qs << u"18.12.2026"_qs << u"1234,50"_qs;
        QTest::newRow("English") << 2 << u"18 December 2026"_qs << u"18/12/2026"_qs << u"1234.50"_qs;
        QTest::newRow("German") << 3 << u"18 Dezember 2026"_qs << u"18.12.26"_qs << u"1234,50"_qs;
    }

    void theLanguageSetsTheDefaultLocale()
    {
        QFETCH(int, language);
        QFETCH(QString, longDate);
        QFETCH(QString, shortDate);
        QFETCH(QString, weight);
        // Sets a known locale first, so that the last comparison can tell whether the module put
        // it back.
        QLocale::setDefault(QLocale::c());
        const QDate day(2026, 12, 18);
        {
            // The inner block destroys the module before the restored locale is checked.
            TdmLang module;
            QSignalSpy changed(module.siLangDispatcher, &TLangDispatcher::LanguageChanged);
            module.siLangDispatcher->SetActiveLanguage(language);
            // Polish is already active, so selecting it sends no signal, yet the formats below
            // must be Polish all the same.
            QCOMPARE(changed.count(), language == 1 ? 0 : 1);
            // Here the format is fixed and only the month name depends on the language; the short
            // date takes its whole layout from the locale, such as the two-digit year in German.
            QCOMPARE(QLocale().toString(day, u"d MMMM yyyy"_qs), longDate);
            QCOMPARE(QLocale().toString(day, QLocale::ShortFormat), shortDate);
            QCOMPARE(THelpFunctions::FloatToText(1234.5, 2), weight);
        }
        QCOMPARE(QLocale(), QLocale::c());
        FinalizeMessageCatalogue();
    }

    // German is chosen because its "Abbrechen" differs from Qt's built-in "Cancel". The return of
    // the English word after the block shows that the translators went with the module, and the
    // global pointer must be null by then.
    void destroyingTheModuleRemovesItsTranslators()
    {
        {
            TdmLang module;
            module.siLangDispatcher->SetActiveLanguage(3);
            QCOMPARE(CancelText(), QStringLiteral("Abbrechen"));
        }
        QCOMPARE(dmLang, nullptr);
        QCOMPARE(CancelText(), QStringLiteral("Cancel"));
        FinalizeMessageCatalogue();
    }
};

QTEST_MAIN(TestLanguages)
#include "TestLanguages.moc"
