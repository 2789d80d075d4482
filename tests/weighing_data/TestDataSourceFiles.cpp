/*
 * Exercises file and picture records and three grid sources built over lists of them. The first
 * two tests work on bare records: when a setter marks a record modified, and how picture content
 * is read from a device. The other tests put a record into a list, then read, write and delete
 * through the source, checking the record itself to see what got through. A model tester is
 * attached while each source is still empty, so later row changes happen under its watch.
 */
#include "cDataSourceFiles.h"
#include "cItemFile.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QImage>
#include <QListView>
#include <QTest>

namespace {

// Encodes a plain picture in memory, so the tests need no image files. JPEG is lossy, so callers
// compare sizes or raw bytes rather than pixel colours.
QByteArray Jpeg(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// The tester becomes a child of the model it checks, so the model's destructor deletes it and no
// caller keeps the pointer. In QtTest mode a broken model rule is reported as a failure of the
// running test.
template <typename T> void Test(T *model)
{
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
}

} // namespace

// Files and pictures: the stripped comparison of texts, content loading, and the three grid sources under
// QAbstractItemModelTester (every attachment deletable, the content never written, the photo list read only).
class TestDataSourceFiles : public QObject
{
    Q_OBJECT

private slots:
    void textsCompareStrippedAndStoreAsTyped()
    {
        // The first setters only build a baseline and the flag is then cleared. "  Invoice " and
        // "Front " equal the stored texts once stripped, so neither marks the record nor replaces
        // the old text.
        TFile file;
        file.SetDescription(QStringLiteral("Invoice"));
        file.SetCaption(QStringLiteral("Front"));
        file.SetFilePath(QStringLiteral("/tmp/a.pdf"));
        file.SetIsModified(false);
        file.SetDescription(QStringLiteral("  Invoice "));
        file.SetCaption(QStringLiteral("Front "));
        QVERIFY(!file.IsModified());
        QCOMPARE(file.Description(), QStringLiteral("Invoice"));
        // A real change is stored with its blanks, since stripping serves the comparison only.
        file.SetDescription(QStringLiteral(" Receipt "));
        QVERIFY(file.IsModified());
        QCOMPARE(file.Description(), QStringLiteral(" Receipt "));
        file.SetIsModified(false);
        // The path gets no such tolerance: one trailing blank already counts as a change.
        file.SetFilePath(QStringLiteral("/tmp/a.pdf "));
        QVERIFY(file.IsModified());
    }

    void loadingContent()
    {
        TFilePicture picture;
        picture.SetIsModified(false);
        const QByteArray jpeg = Jpeg(QSize(40, 30), Qt::red);
        QBuffer source;
        source.setData(jpeg);
        source.open(QIODevice::ReadOnly);
        // Starting at byte 5 shows that loading takes the whole device rather than the rest of it:
        // the sizes below must equal the full JPEG, and the device ends at position 0.
        source.seek(5);
        picture.LoadContent(source);
        QCOMPARE(picture.PictureBytes.size(), jpeg.size());
        QCOMPARE(picture.PictureStream.size(), qint64(jpeg.size()));
        QCOMPARE(picture.PictureStream.data(), jpeg);
        QCOMPARE(source.pos(), qint64(0));
        QVERIFY(!picture.IsModified());
        QCOMPARE(picture.Image().size(), QSize(40, 30));

        // Loading from an empty device replaces the earlier picture, leaving no bytes and a null
        // image instead of stale content.
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        picture.LoadContent(empty);
        QVERIFY(picture.PictureBytes.isEmpty());
        QCOMPARE(picture.PictureStream.size(), qint64(0));
        QVERIFY(picture.Image().isNull());
    }

    void filesSource()
    {
        TObjectList<TFile> files;
        TDataSourceFiles source(&files);
        Test(&source);
        auto *builtIn = new TFile();
        builtIn->SetId(5);
        builtIn->SetName(QStringLiteral("a.pdf"));
        QCOMPARE(source.AddFile(builtIn), 0);
        QVERIFY(source.Modified());
        // With one row, -1 and 1 are the nearest indexes outside the list; both give null.
        QVERIFY(!source.GetItem(-1) && !source.GetItem(1));
        // Every attachment can be deleted, whatever its id.
        source.DeleteRecord(0);
        QVERIFY(builtIn->IsDeleted());
        source.SetValue(0, FileColDescription, QStringLiteral("Invoice"));
        QCOMPARE(builtIn->Description(), QStringLiteral("Invoice"));
        // An invalid variant clears the attribute type, which then reads back as 0.
        source.SetValue(0, FileColIdAttributeType, QVariant());
        QCOMPARE(source.GetValue(0, FileColIdAttributeType).toInt(), 0);
        QVERIFY(source.flags(source.index(0, FileColDescription)) & Qt::ItemIsEditable);
        QVERIFY(!(source.flags(source.index(0, FileColName)) & Qt::ItemIsEditable));
        source.Clear();
        QCOMPARE(source.rowCount(), 0);
    }

    void picturesSourceShowsTheImage()
    {
        TObjectList<TFilePicture> pictures;
        TDataSourcePictures source(&pictures);
        Test(&source);
        auto *picture = new TFilePicture();
        QBuffer content;
        content.setData(Jpeg(QSize(20, 10), Qt::blue));
        picture->LoadContent(content);
        picture->SetId(7);
        source.AddPicture(picture);
        // Adding and loading may leave the flag set, so it is cleared here; the check after the
        // write below then speaks for that write alone.
        picture->SetIsModified(false);
        const QImage image = source.data(source.index(0, PictureColPicture), Qt::DecorationRole).value<QImage>();
        QCOMPARE(image.size(), QSize(20, 10));
        // Writing the content column changes nothing of the picture.
        const QByteArray before = picture->PictureBytes;
        source.SetValue(0, PictureColPicture, QByteArray("x"));
        QCOMPARE(picture->PictureBytes, before);
        QVERIFY(!picture->IsModified());
        source.DeleteRecord(0);
        QVERIFY(picture->IsDeleted());

        // A plain view shows the picture row.
        QListView view;
        // The view is declared after the source, so it is destroyed first and does not outlive its
        // model.
        view.setModel(&source);
        view.setModelColumn(PictureColPicture);
        view.resize(100, 100);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(!view.grab().isNull());
    }

    void photoListIsReadOnly()
    {
        TObjectList<TFilePictureWeighting> photos;
        TDataSourcePicturesWeighting source(&photos);
        Test(&source);
        auto *photo = new TFilePictureWeighting();
        photo->SetIdWeighting(31);
        photo->SetWeighingNbr(QStringLiteral("31/2026"));
        QBuffer content;
        content.setData(Jpeg(QSize(8, 8), Qt::green));
        photo->LoadContent(content);
        // The row is added inside the callback, because a list changed behind an attached model
        // without notice would break the rules the tester checks.
        source.ResetWith([&] { photos.Add(photo); });
        QCOMPARE(source.columnCount(), 10);
        QCOMPARE(source.GetValue(0, PhotoColWeighingNbr).toString(), QStringLiteral("31/2026"));
        QCOMPARE(source.GetValue(0, PhotoColIdWeighting).toInt(), 31);
        // The content column serves two readers: the value is the encoded bytes, while the
        // decoration role gives a decoded image.
        QVERIFY(!QImage::fromData(source.GetValue(0, PhotoColPicture).toByteArray()).isNull());
        QVERIFY(!source.data(source.index(0, PhotoColPicture), Qt::DecorationRole).value<QImage>().isNull());
        QVERIFY(!source.setData(source.index(0, PhotoColWeighingNbr), QStringLiteral("x")));
        // Deleting through this source is accepted silently but leaves the photo unmarked, unlike
        // in the two sources above.
        source.DeleteRecord(0);
        QVERIFY(!photo->IsDeleted());
        QVERIFY(!(source.flags(source.index(0, PhotoColWeighingNbr)) & Qt::ItemIsEditable));
    }
};

// The list view needs a full widget application, which this macro creates when widgets are in use.
QTEST_MAIN(TestDataSourceFiles)
#include "TestDataSourceFiles.moc"
