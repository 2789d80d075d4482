#include "uSaveFileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The save dialog without types to choose from (a stored file saved again): the name gets the extension of the
// file's own kind unless it ends in it, dots in the name or not. The dialogs with types are tried by the windows that
// use them.
class TestSaveFileDialog : public QObject
{
    Q_OBJECT

private slots:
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
        QCOMPARE(
            ChooseSaveFileName(QStringLiteral("Saving file..."), QStringLiteral("photo.jpg"), QStringLiteral("jpg")),
            folder.filePath(chosen));
    }
};

QTEST_MAIN(TestSaveFileDialog)
#include "TestSaveFileDialog.moc"
