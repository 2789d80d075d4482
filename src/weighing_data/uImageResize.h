#pragma once

#include <QString>

class QIODevice;

// What to make of a picture file: the JPEG is written to TargetFile (when not empty) and to TargetStream (when
// given). With DoResize a picture larger than the box shrinks to fit it, keeping its aspect ratio; a picture is
// never enlarged.
struct TImageResizeInfo
{
    QString SourceFile;
    QString TargetFile;
    bool DoResize = false;
    int BoxWidth = 0;
    int BoxHeight = 0;
    QIODevice *TargetStream = nullptr;
};

// The size of the written picture; Ok false with the reader's or writer's text when the picture could not be
// read or written.
struct TImageResizeResult
{
    int Width = 0;
    int Height = 0;
    bool Ok = false;
    QString ErrorText;
};

// Pictures turned into JPEGs that fit a box, and the thumbnails stored with photos and element pictures.
class THelperImage
{
public:
    static constexpr int ThumbnailWidth = 100;
    static constexpr int ThumbnailHeight = 75;

    // Reads SourceFile (JPEG, PNG, BMP...), shrinks it when asked and writes it as a JPEG of the default quality.
    static TImageResizeResult ResizeImage(const TImageResizeInfo &info);
    // The size a picture of width x height gets in the box: the smaller of the two factors, each side rounded half
    // to even and at least 1; unchanged when it fits.
    static void FitIntoBox(int width, int height, int boxWidth, int boxHeight, int &newWidth, int &newHeight);
    // Writes the 100 x 75 JPEG thumbnail of the file into stream (opened for writing when it is not open) and leaves
    // the stream at position 0. The number of bytes in the stream; 0 for a missing file, with the stream untouched;
    // -1 for a file that cannot be read as a picture, with the reason in error.
    static qint64 MakeThumbnail(const QString &path, QIODevice &stream, QString *error = nullptr);
};
