/*
 * Checks what writing a scale's settings does to the TScale object, to the settings file and to
 * the copied template and logo files. A test sets paths or texts on a scale, calls Write(), and
 * then compares the scale's own paths, the stored key read through Key() and the bytes of the
 * copy. init() gives each test a new data folder, so keys and copies from one test cannot satisfy
 * another. A failed copy and a failed save are kept apart: the first leaves the result Ok with a
 * notice, the second does not.
 */
#include "TTestDataDir.h"
#include "cServiceScale.h"
#include "dmLang.h"
#include "uFrmResource.h"
#include "uHelpFunctions.h"
#include "uIniXml.h"
#include "uTypes.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// A short write counts as failure. An existing file is truncated, which lets the tests swap the
// content behind an unchanged path, and the destructor closes the file before the code under test
// opens it.
bool WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file that cannot be opened gives the same empty array as an empty one, so compare the result
// with non-empty content.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Writing a scale's keys with the copies of its chosen receipt template and logo in the data folder.
class TestServiceScale : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_lang = new TdmLang(this);
        // The notice and error texts are compared word for word in English, so the language must
        // be set before the first test.
        m_lang->siLangDispatcher->SetActiveLanguage(LanguageEnglish);
    }

    void cleanupTestCase()
    {
        delete m_lang;
        FinalizeMessageCatalogue();
    }

    void init()
    {
        m_dataDir = std::make_unique<TTestDataDir>();
        // The names are appended without a separator, so Path() has to end with one.
        m_settings = m_dataDir->Path() + QStringLiteral("settings.kdx");
        m_chosen = m_dataDir->Path() + QStringLiteral("chosen/");
        QVERIFY(QDir().mkpath(m_chosen));
    }

    // QtTest calls this after a failed test as well, so the folder object does not outlive its
    // test.
    void cleanup() { m_dataDir.reset(); }

    void receiptTemplateCopiedOnce()
    {
        TScale scale;
        scale.SetId(5);
        QVERIFY(WriteFile(m_chosen + QStringLiteral("My Receipt.FR3"), "template 1"));
        scale.SetReceiptCustomNewPath(m_chosen + QStringLiteral("My Receipt.FR3"));
        // The copy is named after the scale's id and not after the chosen file; the extension
        // keeps its case. "My Receipt.FR3" for scale 5 becomes "receipt_5.FR3".
        const QString copy = THelpFunctions::GetCustomReceiptFolder() + QStringLiteral("receipt_5.FR3");

        QVERIFY(Write(scale).Ok);
        QCOMPARE(scale.ReceiptCustomPath(), copy);
        // After the copy both paths point to it. A later write then finds no new choice, which is
        // why the changed source below does not reach the copy.
        QCOMPARE(scale.ReceiptCustomNewPath(), copy);
        QCOMPARE(ReadFile(copy), QByteArray("template 1"));
        QCOMPARE(Key(5, "RECEIPT_CUSTOM_PATH"), copy);

        // The same choice is not copied again.
        QVERIFY(WriteFile(m_chosen + QStringLiteral("My Receipt.FR3"), "template 2"));
        QVERIFY(Write(scale).Ok);
        QCOMPARE(ReadFile(copy), QByteArray("template 1"));

        // A reload and a change of another key keep the stored template.
        TScale reloaded;
        reloaded.SetId(5);
        {
            TIniXml file(m_settings);
            TServiceScale::ReadScaleKeys(reloaded, file);
        }
        // Loading sets the new path to the stored one as well. Were it left empty, the next write
        // would look like a cleared choice and empty the key.
        QCOMPARE(reloaded.ReceiptCustomNewPath(), copy);
        reloaded.SetFontValueHeight(70);
        QVERIFY(Write(reloaded).Ok);
        QCOMPARE(Key(5, "RECEIPT_CUSTOM_PATH"), copy);
        QCOMPARE(Key(5, "FONT_VALUE_HEIGHT"), QStringLiteral("70"));
        QVERIFY(QFileInfo::exists(copy));

        // Clearing the choice empties the key.
        reloaded.SetReceiptCustomNewPath(QString());
        QVERIFY(Write(reloaded).Ok);
        QCOMPARE(reloaded.ReceiptCustomPath(), QString());
        QCOMPARE(Key(5, "RECEIPT_CUSTOM_PATH"), QString());
    }

    void logoCopiedAtEveryWrite()
    {
        TScale scale;
        scale.SetId(5);
        QVERIFY(WriteFile(m_chosen + QStringLiteral("logo.png"), "logo 1"));
        scale.SetLogoNewPath(m_chosen + QStringLiteral("logo.png"));
        const QString copy = THelpFunctions::GetLogosFolder() + QStringLiteral("logo_5.png");
        QVERIFY(Write(scale).Ok);
        QCOMPARE(scale.LogoPath(), copy);
        QCOMPARE(Key(5, "LOGO_FILE_PATH"), copy);
        // Only the source's content changes here, not the scale. The second write still renews the
        // logo, unlike the receipt template.
        QVERIFY(WriteFile(m_chosen + QStringLiteral("logo.png"), "logo 2"));
        QVERIFY(Write(scale).Ok);
        QCOMPARE(ReadFile(copy), QByteArray("logo 2"));

        // Choosing the copy itself keeps the file.
        scale.SetLogoNewPath(copy);
        const TResultRec result = Write(scale);
        QVERIFY(result.Ok);
        QVERIFY(result.Notice.isEmpty());
        QCOMPARE(ReadFile(copy), QByteArray("logo 2"));
        QCOMPARE(scale.LogoPath(), copy);
    }

    void failedCopyKeepsThePathWithANotice()
    {
        TScale scale;
        scale.SetId(5);
        scale.SetReceiptCustomPath(QStringLiteral("/old/receipt_5.fr3"));
        const QString missing = m_chosen + QStringLiteral("gone.fr3");
        scale.SetReceiptCustomNewPath(missing);
        TResultRec result = Write(scale);
        QVERIFY(result.Ok);
        QCOMPARE(result.Notice, QStringLiteral("File %1 could not be copied.").arg(missing));
        QCOMPARE(scale.ReceiptCustomPath(), QStringLiteral("/old/receipt_5.fr3"));
        QCOMPARE(scale.ReceiptCustomNewPath(), missing);
        QCOMPARE(Key(5, "RECEIPT_CUSTOM_PATH"), QStringLiteral("/old/receipt_5.fr3"));
        // The settings themselves were saved, so the change flag is cleared even though the chosen
        // template was not taken over.
        QVERIFY(!scale.WorkstationChanged());

        // A logo whose copy cannot replace what stands in its place.
        scale.SetReceiptCustomNewPath(scale.ReceiptCustomPath());
        // Making both template paths equal again removes the first failure, so the notice below
        // can only concern the logo.
        scale.SetLogoPath(QStringLiteral("/old/logo_5.png"));
        QVERIFY(WriteFile(m_chosen + QStringLiteral("logo.png"), "logo"));
        scale.SetLogoNewPath(m_chosen + QStringLiteral("logo.png"));
        // A directory with the name of the copy blocks it: a file copy cannot replace a directory.
        QVERIFY(QDir().mkpath(THelpFunctions::GetLogosFolder() + QStringLiteral("logo_5.png")));
        result = Write(scale);
        QVERIFY(result.Ok);
        QCOMPARE(result.Notice, QStringLiteral("File %1 could not be copied.").arg(scale.LogoNewPath()));
        QCOMPARE(scale.LogoPath(), QStringLiteral("/old/logo_5.png"));
    }

    void unwritableKeyFails()
    {
        TScale scale;
        scale.SetId(5);
        // The bell character (code 7) is not allowed in XML 1.0, so this footer makes the save
        // fail. The change flag stays set, because the settings are still unsaved.
        scale.SetReceiptFooter1(QStringLiteral("bell \a"));
        const TResultRec result = Write(scale);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, QStringLiteral("An error has occured while save settings to file!"));
        QVERIFY(scale.WorkstationChanged());
    }

private:
    TResultRec Write(TScale &scale)
    {
        TResultRec result;
        TServiceScale service;
        // The file object ends with this call, so a following Key() opens the settings anew and
        // sees what was stored, not what this object held in memory.
        TIniXml file(m_settings);
        service.WriteWorkstationSettings(scale, file, result);
        return result;
    }

    QString Key(int scaleId, const char *key)
    {
        TIniXml file(m_settings);
        return file.ReadString(ScaleKeyPath(scaleId, key));
    }

    TdmLang *m_lang = nullptr;
    std::unique_ptr<TTestDataDir> m_dataDir;
    QString m_settings;
    QString m_chosen;
};

QTEST_MAIN(TestServiceScale)
#include "TestServiceScale.moc"
