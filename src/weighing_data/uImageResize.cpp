/*
 * Turns a picture file into a JPEG, optionally shrunk to a box, and writes it to a file, a stream
 * or both. The reader is first asked for the picture's size, FitIntoBox turns that into the target
 * size, and only then are the pixels decoded, scaled if still needed and encoded. The thumbnail
 * path is the same pipeline with a fixed box and a stream target. Nothing is kept between calls.
 */
#include "uImageResize.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <cmath>

namespace {

const QByteArray JpegFormat = QByteArrayLiteral("jpeg");

// A tie goes to the even neighbour under the default rounding mode: 36.5 gives 36 and 37.5 gives
// 38.
int RoundHalfEven(float value)
{
    return static_cast<int>(std::nearbyint(value));
}

bool WriteJpeg(const QImage &image, QIODevice *device, const QString &fileName, QString &error)
{
    QImageWriter writer;
    // The format is set explicitly, so the extension of the target file does not decide it, and a
    // stream, which has no name, works as well.
    writer.setFormat(JpegFormat);
    if (device)
        writer.setDevice(device);
    else
        writer.setFileName(fileName);
    if (writer.write(image))
        return true;
    error = writer.errorString();
    return false;
}

} // namespace

void THelperImage::FitIntoBox(int width, int height, int boxWidth, int boxHeight, int &newWidth, int &newHeight)
{
    newWidth = width;
    newHeight = height;
    if (width <= 0 || height <= 0 || (boxWidth >= width && boxHeight >= height))
        return;
    // The smaller factor makes both sides fit: 400 x 150 in 100 x 75 gives min(0.25, 0.5) = 0.25,
    // so 100 x 38 (37.5 rounded).
    const float factor = std::min(static_cast<float>(boxWidth) / static_cast<float>(width),
                                  static_cast<float>(boxHeight) / static_cast<float>(height));
    // A very flat picture would otherwise lose a side: 2000 x 8 in a width of 100 gives a height
    // of 0.4, which rounds to 0 and is raised to 1.
    newWidth = std::max(1, RoundHalfEven(static_cast<float>(width) * factor));
    newHeight = std::max(1, RoundHalfEven(static_cast<float>(height) * factor));
}

TImageResizeResult THelperImage::ResizeImage(const TImageResizeInfo &info)
{
    // Ok starts out false, so each early return below reports a failure.
    TImageResizeResult result;
    QImageReader reader(info.SourceFile);
    QSize size = reader.size();
    QImage image;
    if (!size.isValid()) {
        // Some formats tell their size only once read.
        image = reader.read();
        if (image.isNull()) {
            result.ErrorText = reader.errorString();
            return result;
        }
        size = image.size();
    }
    int width = size.width();
    int height = size.height();
    if (info.DoResize)
        FitIntoBox(size.width(), size.height(), info.BoxWidth, info.BoxHeight, width, height);
    if (image.isNull()) {
        // A JPEG decodes at a reduced scale when that is enough; the rest is smooth-scaled.
        if (QSize(width, height) != size)
            reader.setScaledSize(QSize(width, height));
        image = reader.read();
        if (image.isNull()) {
            result.ErrorText = reader.errorString();
            return result;
        }
    }
    // Still needed when the picture was already read to learn its size, or when the reader did not
    // deliver the size asked for.
    if (image.size() != QSize(width, height))
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!info.TargetFile.isEmpty() && !WriteJpeg(image, nullptr, info.TargetFile, result.ErrorText))
        return result;
    if (info.TargetStream && !WriteJpeg(image, info.TargetStream, {}, result.ErrorText))
        return result;
    result.Width = image.width();
    result.Height = image.height();
    result.Ok = true;
    result.ErrorText.clear();
    return result;
}

qint64 THelperImage::MakeThumbnail(const QString &path, QIODevice &stream, QString *error)
{
    if (!QFileInfo(path).isFile())
        return 0;
    if (!stream.isOpen() && !stream.open(QIODevice::ReadWrite)) {
        if (error)
            *error = stream.errorString();
        return -1;
    }
    TImageResizeInfo info;
    info.SourceFile = path;
    info.DoResize = true;
    info.BoxWidth = ThumbnailWidth;
    info.BoxHeight = ThumbnailHeight;
    info.TargetStream = &stream;
    const TImageResizeResult result = ResizeImage(info);
    if (!result.Ok) {
        if (error)
            *error = result.ErrorText;
        return -1;
    }
    // Writing left the position at the end; the caller can now read the JPEG from the start.
    stream.seek(0);
    return stream.size();
}
