/*
 * Checks where TFileFolders lets a file or folder dialog start, and what it remembers. The paths
 * lie in a temporary directory that initTestCase makes the home directory, with a Documents folder
 * that the tests rely on. The first test gives the settings manager a file; cleanup takes the name
 * away again, so the other two run without one. The tests use different file kinds, so a folder
 * remembered in one does not alter the start folder of another. The last test answers real modal
 * dialogs from a queued lambda.
 */
#include "cManagerSettings.h"
#include "uFileFolders.h"
#include "uIniXml.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The folder a file dialog of a kind opens in: the one last chosen for the kind while it exists, kept in the
// workstation's settings file across restarts (for the run without one), else the documents folder, else home.
class TestFileFolders : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

    QString Home(const QString &name) const { return m_home.filePath(name); }

    static QString Stored(TFileKind kind)
    {
        // A fresh read-only reader on the file shows what was really written, not what the
        // settings manager holds in memory.
        const QString key = kind == TFileKind::ReportPdf ? QStringLiteral("FILE_FOLDERS/REPORT_PDF")
                                                         : QStringLiteral("FILE_FOLDERS/REPORT_EXPORT");
        return TIniXml(TManagerSettings::Instance()->FileName(), TIniXml::ReadOnly).ReadString(key);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        // On Linux Qt reads the documents folder from a user-dirs file in this directory; with
        // none there it falls back to Documents under HOME.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Home(QStringLiteral(".config"))));
        QVERIFY(QDir().mkpath(Home(QStringLiteral("Documents"))));
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                 Home(QStringLiteral("Documents")));
    }

    void cleanup() { TManagerSettings::Instance()->SetFileName(QString()); }
    void cleanupTestCase() { FreeManagerSettings(); }

    // The folder chosen goes to the settings file, where the next run finds it; a folder the file names that is
    // gone gives the documents folder, and without one home.
    void keptInTheSettingsFile()
    {
        const QString file = Home(QStringLiteral("settings.kdx"));
        {
            TIniXml settings(file);
            // The language entry is there to show later that storing a folder leaves other keys
            // alone.
            QVERIFY(settings.WriteInteger(QStringLiteral("GENERAL/LANGUAGE"), 1));
            // Chosen in an earlier run.
            QVERIFY(
                settings.WriteString(QStringLiteral("FILE_FOLDERS/REPORT_EXPORT"), Home(QStringLiteral("reports"))));
            QVERIFY(settings.Save());
        }
        TManagerSettings::Instance()->SetFileName(file);
        QVERIFY(QDir().mkpath(Home(QStringLiteral("reports"))));
        QCOMPARE(TFileFolders::StartFolder(TFileKind::ReportExport), Home(QStringLiteral("reports")));
        QCOMPARE(TFileFolders::StartFolder(TFileKind::ReportPdf), Home(QStringLiteral("Documents")));

        QVERIFY(QDir().mkpath(Home(QStringLiteral("pdf"))));
        // Takes a file path and keeps its folder; weighings.pdf itself need not exist.
        TFileFolders::Remember(TFileKind::ReportPdf, Home(QStringLiteral("pdf/weighings.pdf")));
        QCOMPARE(Stored(TFileKind::ReportPdf), Home(QStringLiteral("pdf")));
        QCOMPARE(TFileFolders::StartFolder(TFileKind::ReportPdf), Home(QStringLiteral("pdf")));
        // The rest of the file stays.
        QCOMPARE(TIniXml(file, TIniXml::ReadOnly).ReadInteger(QStringLiteral("GENERAL/LANGUAGE"), 0), 1);

        // The stored folder is checked at each request: with reports gone the answer is Documents,
        // and with that gone too, home.
        QVERIFY(QDir(Home(QStringLiteral("reports"))).removeRecursively());
        QCOMPARE(TFileFolders::StartFolder(TFileKind::ReportExport), Home(QStringLiteral("Documents")));
        QVERIFY(QDir(Home(QStringLiteral("Documents"))).removeRecursively());
        QCOMPARE(TFileFolders::StartFolder(TFileKind::ReportExport), QDir::homePath());
        // Put back for the tests that follow.
        QVERIFY(QDir().mkpath(Home(QStringLiteral("Documents"))));
    }

    // Without a settings file the choice holds for the run.
    void keptForTheRunWithoutSettingsFile()
    {
        QVERIFY(QDir().mkpath(Home(QStringLiteral("logos"))));
        QCOMPARE(TFileFolders::StartFolder(TFileKind::ScaleLogo), Home(QStringLiteral("Documents")));
        TFileFolders::Remember(TFileKind::ScaleLogo, Home(QStringLiteral("logos/logo.png")));
        QCOMPARE(TFileFolders::StartFolder(TFileKind::ScaleLogo), Home(QStringLiteral("logos")));
        // An empty path, as a cancelled dialog gives, leaves the remembered folder in place.
        TFileFolders::Remember(TFileKind::ScaleLogo, QString());
        QCOMPARE(TFileFolders::StartFolder(TFileKind::ScaleLogo), Home(QStringLiteral("logos")));
    }

    // The open dialogs: a file in the kind's folder, a folder in the current one while it exists.
    void openDialogsStartThere()
    {
        QVERIFY(QDir().mkpath(Home(QStringLiteral("layouts"))));
        QVERIFY(QDir().mkpath(Home(QStringLiteral("camera"))));
        QFile layout(Home(QStringLiteral("layouts/receipt.fr3")));
        QVERIFY(layout.open(QIODevice::WriteOnly));
        layout.close();
        QStringList openedIn;
        // Queues the answer to the next dialog, so it has to be called just before the blocking
        // call, whose event loop runs it. path is captured by value because choose has returned by
        // then.
        const auto choose = [&](const QString &path) {
            QTimer::singleShot(0, this, [&openedIn, path] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                // Noted before a file is selected, since selecting may change the dialog's
                // directory.
                openedIn << dialog->directory().absolutePath();
                if (path.isEmpty()) {
                    dialog->reject();
                    return;
                }
                dialog->selectFile(path);
                // accept() is protected in QFileDialog, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(dialog, "accept");
            });
        };
        choose(layout.fileName());
        QCOMPARE(TFileFolders::ChooseOpenFile(nullptr, TFileKind::ReceiptLayout, QStringLiteral("Add file..."),
                                              QStringLiteral("Files (*.fr3)")),
                 layout.fileName());
        // Cancelled: the result is empty, and the dialog opens in layouts, remembered from the
        // choice before.
        choose(QString());
        QVERIFY(TFileFolders::ChooseOpenFile(nullptr, TFileKind::ReceiptLayout, QStringLiteral("Add file..."),
                                             QStringLiteral("Files (*.fr3)"))
                    .isEmpty());
        choose(Home(QStringLiteral("camera")));
        QCOMPARE(TFileFolders::ChooseFolder(nullptr, TFileKind::CameraPictures, QStringLiteral("Picture folder")),
                 Home(QStringLiteral("camera")));
        // The folder passed as the current one wins over camera, the one just remembered, and
        // cancelling stores nothing.
        choose(QString());
        TFileFolders::ChooseFolder(nullptr, TFileKind::CameraPictures, QStringLiteral("Picture folder"),
                                   Home(QStringLiteral("layouts")));
        QCOMPARE(openedIn, (QStringList{Home(QStringLiteral("Documents")), Home(QStringLiteral("layouts")),
                                        Home(QStringLiteral("Documents")), Home(QStringLiteral("layouts"))}));
        QCOMPARE(TFileFolders::StartFolder(TFileKind::CameraPictures), Home(QStringLiteral("camera")));
    }
};

QTEST_MAIN(TestFileFolders)
#include "TestFileFolders.moc"
