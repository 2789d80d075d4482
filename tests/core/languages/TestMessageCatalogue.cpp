/*
 * Checks the message catalogue from two sides: the built-in JSON file is parsed directly to see
 * that its texts are complete and consistent, and TFormResources is run to see what it puts into
 * the global message variables. Those variables are shared by the test functions, which Qt Test
 * runs in the order of their declaration. That is why the emptiness check stands first, and why a
 * test that builds a TFormResources calls FinalizeMessageCatalogue() once its checks have passed.
 * MessageKeyTable links the two sides, as an entry holds a key and a pointer to its variable.
 */
#include "dmLang.h"
#include "uFrmResource.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened, broken JSON and a root that is no object all give an empty object,
// so callers check the size or emptiness before they rely on a loop over it.
QJsonObject BuiltInCatalogue()
{
    QFile file(TFormResources::BuiltInCatalogueFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Gives the placeholders in the order they appear, so swapped ones count as a difference. An
// escaped "%%" goes first: "100%%d" becomes "100d" and yields nothing.
QStringList Placeholders(QString text)
{
    text.remove(QStringLiteral("%%"));
    QStringList found;
    static const QRegularExpression placeholder(QStringLiteral("%[sd]"));
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found << match.captured();
    return found;
}

bool AllEmpty()
{
    for (const TMessageKeyEntry &entry : MessageKeyTable)
        if (!entry.Text->isEmpty())
            return false;
    return true;
}

} // namespace

class TestMessageCatalogue : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: nothing has loaded the catalogue yet.
    void variablesAreEmptyBeforeLoading() { QVERIFY(AllEmpty()); }

    void everyKeyHasThreeTexts()
    {
        const QJsonObject catalogue = BuiltInCatalogue();
        // A new message key changes both counts, so both numbers must follow it.
        QCOMPARE(catalogue.size(), 389);
        QCOMPARE(MessageKeyCount, 389);
        QStringList missing;
        for (const TMessageKeyEntry &entry : MessageKeyTable) {
            // A key absent from the file turns into an empty object here, and is then reported as
            // missing in all three languages.
            const QJsonObject texts = catalogue.value(QLatin1String(entry.Key)).toObject();
            for (const char *language : {"pl", "en", "de"})
                if (texts.value(QLatin1String(language)).toString().isEmpty())
                    missing << QStringLiteral("%1/%2").arg(QLatin1String(entry.Key), QLatin1String(language));
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
    }

    void placeholdersAgreeAcrossLanguages()
    {
        const QJsonObject catalogue = BuiltInCatalogue();
        QVERIFY(!catalogue.isEmpty());
        QStringList differing;
        for (auto it = catalogue.begin(); it != catalogue.end(); ++it) {
            const QJsonObject texts = it.value().toObject();
            const QStringList polish = Placeholders(texts.value(QLatin1String("pl")).toString());
            if (Placeholders(texts.value(QLatin1String("en")).toString()) != polish ||
                Placeholders(texts.value(QLatin1String("de")).toString()) != polish)
                differing << it.key();
        }
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(u' ')));
    }

    void builtInTextsFollowTheLanguage()
    {
        TLangDispatcher dispatcher;
        TFormResources resources(&dispatcher);
        // No load was asked for: the constructor has already filled the variables, in Polish while
        // the dispatcher was given no other language.
        QCOMPARE(strtxtNoData, QStringLiteral("Brak danych"));
        QCOMPARE(strtxtFormAppMesssages001, QStringLiteral("Błąd..."));
        QCOMPARE(resources.Text(QStringLiteral("strtxtFormAppMesssages001"), LanguageEnglish),
                 QStringLiteral("Error…"));
        QCOMPARE(resources.Text(QStringLiteral("strtxtFormAppMesssages001"), LanguageGerman),
                 QStringLiteral("Fehler …"));
        QCOMPARE(resources.Text(QStringLiteral("strtxtTCPIP_Open_Error"), LanguageGerman),
                 QStringLiteral("Ein Fehler bei der Verbindung mit der Adresse %s:%d ist aufgetreten!"));
        FinalizeMessageCatalogue();
    }

    // A fixture catalogue: one key without German, one without any text, one complete, the rest absent.
    void lookupFallsBackToPolishThenToEmpty()
    {
        QTemporaryDir dir;
        const QString fixture = dir.filePath(QStringLiteral("messages.json"));
        QFile file(fixture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({
  "strtxtFormAutomat_020": {"pl": "Nie można nawiązać połączenia z terminalem!",
                            "en": "Unable to establish connection with the terminal!", "de": ""},
  "strtxtServiceCustomElement002": {"pl": "", "en": "", "de": ""},
  "strtxtNoData": {"pl": "Brak danych", "en": "No data", "de": "Keine Daten"}
})");
        file.close();

        TLangDispatcher dispatcher;
        dispatcher.SetActiveLanguage(LanguageGerman);
        TFormResources resources(&dispatcher);
        QVERIFY(resources.LoadCatalogue(fixture));
        QCOMPARE(strtxtFormAutomat_020, QStringLiteral("Nie można nawiązać połączenia z terminalem!"));
        QCOMPARE(strtxtServiceCustomElement002, QString());
        QCOMPARE(strtxtNoData, QStringLiteral("Keine Daten"));
        // The constructor had loaded the built-in catalogue before; a key the fixture lacks is
        // empty now, so a load replaces the texts and does not merge them.
        QCOMPARE(strtxtFormMain006, QString());

        QString error;
        // A failed load reports its error and leaves the variables as the last good load set them.
        QVERIFY(!resources.LoadCatalogue(dir.filePath(QStringLiteral("missing.json")), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(strtxtNoData, QStringLiteral("Keine Daten"));
        FinalizeMessageCatalogue();
    }

    void finalizeEmptiesEveryVariable()
    {
        TFormResources resources;
        // Without this the final check could pass on variables that were never filled.
        QVERIFY(!AllEmpty());
        QCOMPARE(strtxtBoolAsTextTrue, QStringLiteral("Tak"));
        FinalizeMessageCatalogue();
        QVERIFY(AllEmpty());
    }
};

QTEST_MAIN(TestMessageCatalogue)
#include "TestMessageCatalogue.moc"
