#include "uSaveFileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The save dialog without types to choose from (a stored file saved again): the name gets the extension of the
// file's own kind unless it ends in it, dots in the name or not. The dialogs with types are tried by the windows that
// use them. Every save dialog opens in the folder last chosen for its kind of file, else in the documents folder.
class TestSaveFileDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

    // Shows the list save dialog of a kind and chooses path in it (cancels for an empty one); the folder the dialog
    // opened in.
    QString OpenedIn(TFileKind kind, const QString &path)
    {
        QString folder;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            folder = dialog->directory().absolutePath();
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        ChooseSaveFileName(nullptr, kind, QStringLiteral("Save list..."), {QStringLiteral("Text file (*.txt)")});
        return folder;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // A user's home with its documents folder.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
        QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("Documents"))));
    }

    void ownKindsExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("bare name") << QStringLiteral("photo") << QStringLiteral("photo.jpg");
        QTest::newRow("dotted name") << QStringLiteral("Foto 18.12.2026") << QStringLiteral("Foto 18.12.2026.jpg");
        QTest::newRow("its extension in capitals") << QStringLiteral("photo.JPG") << QStringLiteral("photo.JPG");
    }
    void ownKindsExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->selectFile(folder.filePath(typed));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QCOMPARE(ChooseSaveFileName(TFileKind::ElementPicture, QStringLiteral("Saving file..."),
                                    QStringLiteral("photo.jpg"), QStringLiteral("jpg")),
                 folder.filePath(chosen));
    }

    // Never the program's working folder: the documents folder first, then the folder of the last file saved of the
    // same kind, while it exists; a cancelled dialog changes nothing, and another kind keeps its own folder.
    void opensInTheFolderLastUsedForItsKind()
    {
        const QString documents = m_home.filePath(QStringLiteral("Documents"));
        const QString exports = m_home.filePath(QStringLiteral("exports"));
        QVERIFY(QDir().mkpath(exports));
        QCOMPARE(OpenedIn(TFileKind::ListExport, exports + QStringLiteral("/list.txt")), documents);
        QCOMPARE(OpenedIn(TFileKind::ListExport, QString()), exports);
        QCOMPARE(OpenedIn(TFileKind::ListExport, QString()), exports);
        QCOMPARE(OpenedIn(TFileKind::ChartPicture, QString()), documents);
        QVERIFY(QDir(exports).removeRecursively());
        QCOMPARE(OpenedIn(TFileKind::ListExport, QString()), documents);
    }
};

QTEST_MAIN(TestSaveFileDialog)
#include "TestSaveFileDialog.moc"
