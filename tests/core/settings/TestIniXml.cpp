/*
 * Tests TIniXml on real files. A key is a path of element names below the CONFIGURATION root, and
 * a value is the text of the last element. Many tests open an object inside a block, let its
 * destructor save at the closing brace, and then compare the file's bytes or read them through a
 * second object, so those braces are part of the test. init() runs before each test and each data
 * row and removes the shared settings file. TFailingWrites makes a folder refuse writes for as
 * long as it lives.
 */
#include "TTestDataDir.h"
#include "TTestFiles.h"
#include "uHelpFunctions.h"
#include "uIniXml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The marker keeps a file that cannot be read apart from an empty one; a test that expects an
// empty file would otherwise pass without any file.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The exact bytes of a new file: header, opening and closing tag, each with its line break, hence
// the count of three below.
const QByteArray Fresh = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION>\n</CONFIGURATION>\n";

} // namespace

class TestIniXml : public QObject
{
    Q_OBJECT
private slots:
    // The temporary folder outlives the single test, so subfolders stay from one test to the next;
    // only the settings file is removed here.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath("settings.kdx");
        QFile::remove(m_path);
    }

    void aFreshFileHasThreeLinesAndAnIdleOpenKeepsIt()
    {
        {
            // Blanks around the path are dropped, as the comparison with FileName() shows.
            TIniXml ini("  " + m_path + " ");
            QVERIFY(ini.IsUsable());
            QCOMPARE(ini.FileName(), m_path);
        }
        QCOMPARE(ReadAll(m_path), Fresh);
        QCOMPARE(ReadAll(m_path).count('\n'), 3);
        // Masking leaves just the two read bits of group and others; zero means neither may read
        // the settings.
        QCOMPARE(QFileInfo(m_path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        {
            TIniXml ini(m_path);
            QVERIFY(!ini.IsModified());
        }
        QCOMPARE(ReadAll(m_path), Fresh);
    }

    void readingAMissingKeyPersistsItsEmptyChain()
    {
        {
            TIniXml ini(m_path);
            // Nothing is written in this block. The read alone creates GENERAL and FULL_SCREEN,
            // and the destructor saves them.
            QVERIFY(!ini.ReadBool("GENERAL/FULL_SCREEN"));
        }
        TIniXml again(m_path);
        QDomDocument document;
        QVERIFY(document.setContent(ReadAll(m_path)));
        const QDomElement general = document.documentElement().firstChildElement("GENERAL");
        QVERIFY(!general.isNull());
        const QDomElement fullScreen = general.firstChildElement("FULL_SCREEN");
        QVERIFY(!fullScreen.isNull());
        // The element exists but has no text node, so the key still reads as empty.
        QVERIFY(!fullScreen.hasChildNodes());
        QVERIFY(ReadAll(m_path).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
    }

    void aReadOnlyOpenNeverWritesTheFile()
    {
        {
            TIniXml missing(m_path, TIniXml::ReadOnly);
            // With a missing file a read-only object is unusable instead of creating one.
            QVERIFY(!missing.IsUsable());
        }
        QVERIFY(!QFile::exists(m_path));
        {
            TIniXml ini(m_path);
            QVERIFY(ini.WriteString("GENERAL/LANGUAGE", "en"));
        }
        const QByteArray before = ReadAll(m_path);
        {
            TIniXml ini(m_path, TIniXml::ReadOnly);
            QVERIFY(ini.IsUsable());
            QCOMPARE(ini.ReadString("GENERAL/LANGUAGE"), QStringLiteral("en"));
            // The key is missing, yet unlike in a writable object the read adds no element: the
            // modified flag stays down and the bytes stay equal.
            QCOMPARE(ini.ReadString("GENERAL/FULL_SCREEN"), QString());
            QVERIFY(!ini.WriteString("GENERAL/LANGUAGE", "de"));
            QVERIFY(!ini.IsModified());
            QVERIFY(!ini.Save());
        }
        QCOMPARE(ReadAll(m_path), before);
    }

    void keyVariantsNameOneElement()
    {
        {
            TIniXml ini(m_path);
            QVERIFY(ini.WriteString("GENERAL/LANGUAGE", "2"));
            // Blanks around a name, doubled slashes and slashes at the ends are ignored, so these
            // spell one path.
            for (const char *key : {" GENERAL / LANGUAGE ", "GENERAL//LANGUAGE", "/GENERAL/LANGUAGE/"})
                QCOMPARE(ini.ReadString(key), QStringLiteral("2"));
            QVERIFY(ini.WriteString("/ GENERAL//LANGUAGE /", "3"));
        }
        QDomDocument document;
        QVERIFY(document.setContent(ReadAll(m_path)));
        // A count of one shows that the odd spelling made no second GENERAL. QDomDocument drops
        // text that is only whitespace, so the line breaks do not count.
        QCOMPARE(document.documentElement().childNodes().count(), 1);
        QCOMPARE(document.documentElement().firstChildElement("GENERAL").childNodes().count(), 1);
        TIniXml ini(m_path);
        QCOMPARE(ini.ReadInteger("GENERAL/LANGUAGE", 0), 3);
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("boolValue");
        QTest::addColumn<int>("intValue"); // with the default -99
        QTest::addColumn<double>("floatValue");
        QTest::addColumn<QString>("stringValue");

        // ReadBool() is true for a whole number above zero: "2" gives true, "-1" and "yes" give
        // false. ReadString() trims, so " 7 " comes back as "7".
        QTest::newRow("1") << "1" << true << 1 << 1.0 << "1";
        QTest::newRow("2") << "2" << true << 2 << 2.0 << "2";
        QTest::newRow("7 with blanks") << " 7 " << true << 7 << 7.0 << "7";
        QTest::newRow("12 with a tab") << "\t12 " << true << 12 << 12.0 << "12";
        QTest::newRow("0") << "0" << false << 0 << 0.0 << "0";
        QTest::newRow("-1") << "-1" << false << -1 << -1.0 << "-1";
        QTest::newRow("empty") << "" << false << -99 << 0.0 << "";
        QTest::newRow("a word") << "yes" << false << -99 << 0.0 << "yes";
        QTest::newRow("letter first") << "a12" << false << -99 << 0.0 << "a12";
        // Both decimal signs give 1.5 as a float. As no whole number, the same text gives the
        // integer default and false.
        QTest::newRow("comma decimal") << "1,5" << false << -99 << 1.5 << "1,5";
        QTest::newRow("point decimal") << "1.5" << false << -99 << 1.5 << "1.5";
    }

    void conversions()
    {
        QFETCH(QString, text);
        QFETCH(bool, boolValue);
        QFETCH(int, intValue);
        QFETCH(double, floatValue);
        QFETCH(QString, stringValue);
        // Written by hand, as the blanks and tabs of some rows must reach the reader untouched by
        // TIniXml's own writer.
        WriteTestFile(m_path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION>\n<A><B>" + text.toUtf8() +
                                  "</B></A>\n</CONFIGURATION>\n");
        TIniXml ini(m_path);
        QCOMPARE(ini.ReadBool("A/B"), boolValue);
        QCOMPARE(ini.ReadInteger("A/B", -99), intValue);
        QCOMPARE(ini.ReadFloat("A/B"), floatValue);
        QCOMPARE(ini.ReadString("A/B"), stringValue);
    }

    void writesReadBackThroughANewObject()
    {
        // Backslashes, Polish letters and XML's special characters in one value, to show that
        // escaping and encoding undo each other.
        const QString path = QStringLiteral("C:\\Data\\Quarvel.fdb ąę <&>");
        {
            TIniXml ini(m_path);
            QVERIFY(ini.WriteString("DATABASE/PATH", path));
            QVERIFY(ini.WriteBool("GENERAL/FULL_SCREEN", true));
            QVERIFY(ini.WriteBool("GENERAL/PASSW", false));
            QVERIFY(ini.WriteInteger("GENERAL/LANGUAGE", -3));
            // A third has no finite decimal form, and 2.5e20 is beyond 64-bit integers, so the two
            // need many digits and a large exponent. QCOMPARE allows doubles a tiny relative
            // difference.
            QVERIFY(ini.WriteFloat("CAMERA/RATIO", 1.0 / 3.0));
            QVERIFY(ini.WriteFloat("CAMERA/BIG", 2.5e20));
        }
        QVERIFY(ReadAll(m_path).contains("<FULL_SCREEN>1</FULL_SCREEN>"));
        QVERIFY(ReadAll(m_path).contains("<PASSW>0</PASSW>"));
        QCOMPARE(QFileInfo(m_path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        QLocale::setDefault(QLocale(QLocale::German)); // the file's format does not follow the locale
        TIniXml ini(m_path);
        QLocale::setDefault(QLocale::system());
        QCOMPARE(ini.ReadString("DATABASE/PATH"), path);
        QVERIFY(ini.ReadBool("GENERAL/FULL_SCREEN"));
        QVERIFY(!ini.ReadBool("GENERAL/PASSW"));
        QCOMPARE(ini.ReadInteger("GENERAL/LANGUAGE", 0), -3);
        QCOMPARE(ini.ReadFloat("CAMERA/RATIO"), 1.0 / 3.0);
        QCOMPARE(ini.ReadFloat("CAMERA/BIG"), 2.5e20);
        // The keys read above exist, so reading them added nothing to save.
        QVERIFY(!ini.IsModified());
    }

    void theFirstOfTwoSiblingsIsUsed()
    {
        WriteTestFile(m_path,
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION>\n<A>first</A>\n<A>second</A>\n"
                      "</CONFIGURATION>\n");
        {
            TIniXml ini(m_path);
            QCOMPARE(ini.ReadString("A"), QStringLiteral("first"));
            // The write goes to the element the read found; the second one keeps its text.
            QVERIFY(ini.WriteString("A", "changed"));
        }
        const QByteArray content = ReadAll(m_path);
        QVERIFY(content.contains("<A>changed</A>"));
        QVERIFY(content.contains("<A>second</A>"));
    }

    void aWriteToAParentElementIsRefused()
    {
        {
            TIniXml ini(m_path);
            QVERIFY(ini.WriteString("SCALES/ID_5/NAME", "Scale"));
            // ID_5 already holds the element NAME, and a text value would have to take its place,
            // so the write is refused. The same holds for SCALES one level up.
            QVERIFY(!ini.WriteString("SCALES/ID_5", "flat"));
            QVERIFY(!ini.WriteInteger("SCALES", 1));
            QCOMPARE(ini.ReadString("SCALES/ID_5"), QString()); // no value: it holds elements
            QVERIFY(!ini.WriteString("GENERAL/9LIVES", "x"));   // no element name
            // XML 1.0 does not allow the character U+0001, so with it the file could not be parsed
            // at the next start.
            QVERIFY(!ini.WriteString("GENERAL/TEXT", QString(QChar(1))));
        }
        // The refused writes must not have spoilt the document: it parses again and NAME is
        // intact.
        TIniXml ini(m_path);
        QCOMPARE(ini.ReadString("SCALES/ID_5/NAME"), QStringLiteral("Scale"));
    }

    void anUnparsableFileStaysAsItWas_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("broken") << QByteArray("<?xml version=\"1.0\"?>\n<CONFIGURATION>\n<GENERAL>\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not xml") << QByteArray("[GENERAL]\nLANGUAGE=2\n");
    }

    // An unusable object still answers: reads give an empty text or the caller's default, while
    // writes and Save() fail. Its destructor must not save either, or the user's damaged file
    // would be lost. The "empty" row shows that a file of no bytes counts as damaged and not as
    // new.
    void anUnparsableFileStaysAsItWas()
    {
        QFETCH(QByteArray, content);
        WriteTestFile(m_path, content);
        {
            TIniXml ini(m_path);
            QVERIFY(!ini.IsUsable());
            QVERIFY(!ini.ErrorText().isEmpty());
            QCOMPARE(ini.ReadString("GENERAL/LANGUAGE"), QString());
            QCOMPARE(ini.ReadInteger("GENERAL/LANGUAGE", 4), 4);
            QVERIFY(!ini.WriteString("GENERAL/LANGUAGE", "2"));
            QString error;
            QVERIFY(!ini.Save(&error));
            QVERIFY(!error.isEmpty());
        }
        QCOMPARE(ReadAll(m_path), content);
    }

    void aFileThatCannotBeCreatedLeavesTheObjectUnusable()
    {
        // Missing parent folders are not created.
        TIniXml ini(m_dir.filePath("no/such/folder/settings.kdx"));
        QVERIFY(!ini.IsUsable());
        QVERIFY(!ini.WriteBool("GENERAL/FULL_SCREEN", true));
        QVERIFY(!ini.ReadBool("GENERAL/FULL_SCREEN"));
    }

    void aFailedSaveIsReportedAndKeepsTheOldFile()
    {
        // A folder of its own, because its permissions are changed while the shared one must stay
        // writable.
        const QString folder = m_dir.filePath("readonly");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/settings.kdx";
        {
            TIniXml ini(path);
            QVERIFY(ini.WriteString("GENERAL/LANGUAGE", "1"));
        }
        const QByteArray before = ReadAll(path);

        TTestDataDir data; // the destructor's failure goes to this log
        // Empties the log, so the entries looked for at the end come from this test.
        WriteTestFile(THelpFunctions::GetExceptionLogFile(), QByteArray());
        auto ini = std::make_unique<TIniXml>(path);
        QVERIFY(ini->WriteString("GENERAL/LANGUAGE", "a much longer value than the old one"));
        QString error;
        {
            TFailingWrites failing(folder);
            QVERIFY(!ini->Save(&error));
        }
        QVERIFY2(error.contains(path), qPrintable(error));
        QCOMPARE(ReadAll(path), before);
        // The flag has to survive the failure, or the destructor would see nothing to save and the
        // change would be lost.
        QVERIFY(ini->IsModified());
        ini.reset(); // saves now
        QVERIFY(ReadAll(path).contains("a much longer value"));

        // A save that fails in the destructor goes to the exception log.
        const QString gone = m_dir.filePath("gone");
        QVERIFY(QDir().mkpath(gone));
        ini = std::make_unique<TIniXml>(gone + "/settings.kdx");
        QVERIFY(ini->WriteBool("GENERAL/FULL_SCREEN", true));
        // The object holds an unsaved change, and its folder disappears before it is destroyed. A
        // destructor has no result to return, so the log is where the failure shows.
        QVERIFY(QDir(gone).removeRecursively());
        ini.reset();
        const QByteArray log = ReadAll(THelpFunctions::GetExceptionLogFile());
        QVERIFY(log.contains("E.ClassName: EIniXmlSave"));
        QVERIFY(log.contains("Sender.ClassName: TIniXml"));
        // Hidden files are listed too, so a leftover temporary file with a leading dot would be
        // counted.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary file left
    }

private:
    // Makes writes into a folder fail: a read-only folder, and for root, whom permissions do not stop, a file size
    // limit below the settings file's size.
    class TFailingWrites
    {
    public:
        explicit TFailingWrites(const QString &folder)
            : m_folder(folder)
        {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            // The size limit applies to the whole process and not just to the folder, so an object
            // of this class should live for a few lines only.
            if (geteuid() == 0) {
                getrlimit(RLIMIT_FSIZE, &m_old);
                // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored,
                // it lets the write return an error that Save() can report.
                m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
                rlimit limit = m_old;
                // The XML header alone has 38 characters, so no settings file fits into 16 bytes.
                // Only the soft limit is lowered, so the destructor can raise it again.
                limit.rlim_cur = 16;
                setrlimit(RLIMIT_FSIZE, &limit);
            }
        }
        ~TFailingWrites()
        {
            if (geteuid() == 0) {
                // The limit goes back before the handler does, so the signal's default action
                // never meets the low limit.
                setrlimit(RLIMIT_FSIZE, &m_old);
                std::signal(SIGXFSZ, m_oldHandler);
            }
            QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }

    private:
        QString m_folder;
        // This and the handler are filled and used for root only.
        rlimit m_old{};
        void (*m_oldHandler)(int) = nullptr;
    };

    // Removes itself with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestIniXml)
#include "TestIniXml.moc"
