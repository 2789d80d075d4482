/*
 * Runs lupdate on temporary copies, so the translation files in the source tree stay as they are,
 * then reads the copies as XML. lupdate adds a text it does not find in a file as an unfinished
 * entry, so one pass over the entries finds new texts as well as untranslated ones. Problems are
 * gathered over all the copies and reported in one failure.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// Every window text of the program must be translated into all three languages: lupdate over src/ into copies of
// the translation files must leave no entry unfinished or empty.
class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void everyWindowTextIsTranslated()
    {
        const QString root = QStringLiteral(QUARVEL_SOURCE_ROOT);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Dropping obsolete entries keeps texts that are gone from the sources out of the check.
        // The names after -ts are the files to update, so the copies have to be appended last.
        QStringList arguments{QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none"),
                              root + QStringLiteral("/src"), QStringLiteral("-ts")};
        QStringList copies;
        for (const char *language : {"pl", "en", "de"}) {
            const QString name = QStringLiteral("quarvel_%1.ts").arg(QLatin1String(language));
            const QString copy = dir.filePath(name);
            QVERIFY(QFile::copy(root + QStringLiteral("/resources/translations/") + name, copy));
            // A copy takes over the permissions of its original, and lupdate could not write to it
            // if the source tree is read-only.
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
            copies << copy;
        }
        arguments << copies;

        QProcess lupdate;
        lupdate.start(QStringLiteral(QUARVEL_LUPDATE), arguments);
        // This also fails when lupdate could not be started, and errorString then tells why.
        QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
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
            while (!xml.atEnd()) {
                xml.readNext();
                if (!xml.isStartElement())
                    continue;
                // The context name comes before its messages, and each source before its
                // translation, so the two remembered strings identify the entry being judged.
                if (xml.name() == QLatin1String("name")) {
                    context = xml.readElementText();
                } else if (xml.name() == QLatin1String("source")) {
                    source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    ++messages;
                    const bool unfinished =
                        xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
                    // Plural translations sit in child elements, which readElementText would
                    // otherwise treat as an error.
                    const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    if (unfinished || text.trimmed().isEmpty())
                        problems << QStringLiteral("%1: %2 \"%3\"").arg(QFileInfo(copy).fileName(), context, source);
                }
            }
            // The loop also ends at a parse error, so without this check a broken file would pass
            // with its remaining entries unread.
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        }
        // Files without entries would give no problems either, so an empty run must not count as
        // success.
        QVERIFY(messages > 0);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "TestTranslations.moc"
