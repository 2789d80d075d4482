/*
 * Guards the translation files in two ways. One test runs lupdate over the sources into temporary
 * copies of the .ts files and reads those copies as XML, looking for texts without a finished
 * translation; the other searches the German texts for retired terms. The _data functions supply
 * the rows, and Qt Test runs the matching test once for each row. The originals are only read, as
 * lupdate is given the copies. QUARVEL_SOURCE_ROOT and QUARVEL_LUPDATE must be defined as string
 * literals by the build.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// Every window text must be translated into all three languages: lupdate over the sources into copies of the
// translation files must leave no entry unfinished or empty. The program's texts live in resources/translations;
// the SQL console library has files of its own.
class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void everyWindowTextIsTranslated_data()
    {
        const QString root = QStringLiteral(QUARVEL_SOURCE_ROOT);
        QTest::addColumn<QString>("sources");
        QTest::addColumn<bool>("withoutConsole");
        QTest::addColumn<QString>("pattern");
        // The console's folder lies below /src, so the program's row asks for it to be left out;
        // otherwise its texts would land in the program's files as untranslated. The %1 stays in
        // the pattern until the test puts in the language.
        QTest::newRow("program") << root + QStringLiteral("/src") << true
                                 << root + QStringLiteral("/resources/translations/quarvel_%1.ts");
        QTest::newRow("console") << root + QStringLiteral("/src/pelkconsole") << false
                                 << root + QStringLiteral("/src/pelkconsole/translations/PelkConsole_%1.ts");
    }
    void everyWindowTextIsTranslated()
    {
        QFETCH(QString, sources);
        QFETCH(bool, withoutConsole);
        QFETCH(QString, pattern);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString input = sources;
        if (withoutConsole) {
            // The list of the program's sources, the console library's folder left out.
            input = dir.filePath(QStringLiteral("sources.lst"));
            // Declared inside this block so that its destructor closes the list, and thereby
            // flushes it, before lupdate reads it.
            QFile list(input);
            QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Text));
            QDirIterator it(sources, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                // The slashes on both sides make this match the folder and not a file whose name
                // merely begins the same way.
                if (!file.contains(QLatin1String("/src/pelkconsole/")))
                    list.write(file.toUtf8() + '\n');
            }
            // The leading @ makes lupdate read the file as a list of inputs instead of as a
            // source.
            input = QLatin1Char('@') + input;
        }
        // -no-obsolete drops entries whose text is gone from the sources, so an old entry without
        // a translation raises no alarm. -ts has to come last here: the copies appended below are
        // its arguments.
        QStringList arguments{QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none"),
                              input, QStringLiteral("-ts")};
        QStringList copies;
        for (const char *language : {"pl", "en", "de"}) {
            const QString original = pattern.arg(QLatin1String(language));
            const QString copy = dir.filePath(QFileInfo(original).fileName());
            QVERIFY(QFile::copy(original, copy));
            // QFile::copy() takes the permissions along, so from a read-only source tree lupdate
            // would get copies it cannot write.
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
            copies << copy;
        }
        arguments << copies;

        QProcess lupdate;
        lupdate.start(QStringLiteral(QUARVEL_LUPDATE), arguments);
        // False both when lupdate could not be started and when it runs longer than two minutes.
        QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
        // The exit code means something only after a normal exit, so that is tested first.
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 lupdate.readAllStandardError().constData());

        QStringList problems;
        int messages = 0;
        for (const QString &copy : copies) {
            QFile file(copy);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QXmlStreamReader xml(&file);
            QString context;
            QString source;
            // In a .ts file a context's name comes before its messages and a message's source
            // before its translation. The two strings therefore hold the right place when a
            // translation is reached.
            while (!xml.atEnd()) {
                xml.readNext();
                if (!xml.isStartElement())
                    continue;
                if (xml.name() == QLatin1String("name")) {
                    context = xml.readElementText();
                } else if (xml.name() == QLatin1String("source")) {
                    source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    ++messages;
                    const bool unfinished =
                        xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
                    // Plural forms are child elements of a translation; without this option they
                    // would raise a reading error.
                    const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    if (unfinished || text.trimmed().isEmpty())
                        problems << QStringLiteral("%1: %2 \"%3\"").arg(QFileInfo(copy).fileName(), context, source);
                }
            }
            // atEnd() is also true after a parse error, so a truncated file would otherwise pass
            // with the part read so far.
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        }
        // If lupdate left no messages at all, the empty problem list would prove nothing.
        QVERIFY(messages > 0);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // One German word for one thing, in the windows and in the messages alike: the weighing type is a
    // "Wägungstyp", a receipt a "Beleg" (a weighing receipt a "Wiegebeleg"), a series of weighings a "Wägeserie" and
    // a series of measurements a "Messserie".
    void oneGermanTermPerThing_data()
    {
        QTest::addColumn<QString>("retired");
        QTest::newRow("weighing type") << QStringLiteral("Wägungsart");
        QTest::newRow("weighing type, short") << QStringLiteral("Wägetyp");
        QTest::newRow("receipt") << QStringLiteral("Wiegeschein");
        QTest::newRow("series of weighings") << QStringLiteral("Wägungsserie");
        QTest::newRow("series of measurements") << QStringLiteral("Messreihe");
    }
    void oneGermanTermPerThing()
    {
        QFETCH(QString, retired);
        const QString root = QStringLiteral(QUARVEL_SOURCE_ROOT);
        QStringList found;

        QFile windows(root + QStringLiteral("/resources/translations/quarvel_de.ts"));
        QVERIFY(windows.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&windows);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("translation")) {
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // A search for a part of the text, regardless of case, also finds plurals and
                // compounds: "Wiegeschein" is found in "Wiegescheine".
                if (text.contains(retired, Qt::CaseInsensitive))
                    found << text;
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));

        QFile messages(root + QStringLiteral("/resources/lang/messages.json"));
        QVERIFY(messages.open(QIODevice::ReadOnly));
        const QJsonObject catalogue = QJsonDocument::fromJson(messages.readAll()).object();
        // An unreadable catalogue would give an empty object, and the loop below would find
        // nothing to object to.
        QVERIFY(!catalogue.isEmpty());
        for (auto it = catalogue.begin(); it != catalogue.end(); ++it) {
            const QString text = it.value().toObject().value(QLatin1String("de")).toString();
            if (text.contains(retired, Qt::CaseInsensitive))
                found << it.key() + QStringLiteral(": ") + text;
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "TestTranslations.moc"
