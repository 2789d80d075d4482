/*
 * Generates pictures in a temporary folder, passes them through the thumbnail and resize helpers,
 * and measures the decoded results. Thumbnails go to a memory buffer and report a byte count,
 * whereas resizing writes a target file and reports a result record. Broken input is covered too,
 * where the return value separates a missing file from an unreadable one.
 */
#include "uImageResize.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// Pictures written in several formats and sizes, made into thumbnails and fitted into boxes.
class TestImageResize : public QObject
{
    Q_OBJECT

private:
    // The folder and its pictures are removed when the test object is destroyed.
    QTemporaryDir m_dir;

    // The file name is made from size and format, so a second call with the same arguments
    // overwrites the first picture. A failed save only warns and still returns the path; the
    // failure then surfaces in the caller's checks.
    QString Picture(int width, int height, const char *format)
    {
        QImage image(width, height, QImage::Format_RGB32);
        // The remainders keep each channel within 0 to 255 for widths and heights beyond 256.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        const QString path = m_dir.filePath(QStringLiteral("%1x%2.%3").arg(width).arg(height).arg(format));
        if (!image.save(path, format))
            qWarning() << "cannot write" << path;
        return path;
    }

private slots:
    // The expected sizes fit a box of 100 by 75 with the proportions kept. For 480 x 640 the
    // height limits: 480 * 75 / 640 = 56.25, giving 56. For 1000 x 1 the height would shrink to
    // 0.1, yet stays 1. A picture already inside the box is not enlarged.
    void thumbnailSizes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("landscape") << 640 << 480 << QByteArray("jpg") << QSize(100, 75);
        QTest::newRow("portrait") << 480 << 640 << QByteArray("jpg") << QSize(56, 75);
        QTest::newRow("smaller than the box") << 80 << 60 << QByteArray("jpg") << QSize(80, 60);
        QTest::newRow("one pixel high") << 1000 << 1 << QByteArray("png") << QSize(100, 1);
        QTest::newRow("png") << 800 << 600 << QByteArray("png") << QSize(100, 75);
        QTest::newRow("bmp") << 300 << 300 << QByteArray("bmp") << QSize(75, 75);
    }

    void thumbnailSizes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QByteArray, format);
        QFETCH(QSize, expected);
        const QString path = Picture(width, height, format.constData());
        QBuffer stream;
        QString error;
        const qint64 bytes = THelperImage::MakeThumbnail(path, stream, &error);
        QVERIFY2(bytes > 0, qPrintable(error));
        QCOMPARE(bytes, stream.size());
        // The stream is left rewound, so a reader can start at once.
        QCOMPARE(stream.pos(), 0);
        QImage thumbnail;
        // The format is forced to JPEG, so a PNG or BMP source must also have been converted.
        QVERIFY(thumbnail.loadFromData(stream.data(), "JPEG"));
        QCOMPARE(thumbnail.size(), expected);
    }

    void missingAndCorruptFiles()
    {
        QBuffer stream;
        QString error;
        // A missing file gives 0 and leaves the buffer unopened; a file that exists but cannot be
        // decoded gives -1 and an error text.
        QCOMPARE(THelperImage::MakeThumbnail(m_dir.filePath(QStringLiteral("none.jpg")), stream, &error), 0);
        QVERIFY(!stream.isOpen());
        QVERIFY(stream.data().isEmpty());

        const QString corrupt = m_dir.filePath(QStringLiteral("corrupt.jpg"));
        QFile file(corrupt);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
        // Closing flushes the text to disk before the helper opens the same path.
        file.close();
        QCOMPARE(THelperImage::MakeThumbnail(corrupt, stream, &error), -1);
        QVERIFY(!error.isEmpty());
    }

    void resizeWritesFileAndKeepsSmallPictures()
    {
        TImageResizeInfo info;
        info.SourceFile = Picture(640, 480, "png");
        info.TargetFile = m_dir.filePath(QStringLiteral("out.jpg"));
        // With resizing off the box is ignored, although its sides are filled in.
        info.DoResize = false;
        info.BoxWidth = 100;
        info.BoxHeight = 75;
        TImageResizeResult result = THelperImage::ResizeImage(info);
        QVERIFY2(result.Ok, qPrintable(result.ErrorText));
        QCOMPARE(QSize(result.Width, result.Height), QSize(640, 480));
        QCOMPARE(QImage(info.TargetFile).size(), QSize(640, 480));

        // The same request is run again with only the switch changed, so the second result
        // replaces the first in the target file.
        info.DoResize = true;
        result = THelperImage::ResizeImage(info);
        QCOMPARE(QSize(result.Width, result.Height), QSize(100, 75));
        QCOMPARE(QImage(info.TargetFile).size(), QSize(100, 75));
    }
};

// Reading and writing images needs no window, so a core application is enough.
QTEST_GUILESS_MAIN(TestImageResize)
#include "TestImageResize.moc"
