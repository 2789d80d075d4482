#pragma once

#include "uItemDbBase.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

class QIODevice;

// One stored file: an element's attachment, or (as TFilePicture) a picture or a weighing photo. Its Id is the
// stored row's (0 until saved); Name is the file name without its folder.
class TFile : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(int IdAttributeType READ IdAttributeType WRITE SetIdAttributeType)
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int FileSize READ FileSize WRITE SetFileSize)
    Q_PROPERTY(QString FilePath READ FilePath WRITE SetFilePath)
public:
    explicit TFile(QObject *parent = nullptr);
    ~TFile() override;

    // The file or picture type (an attribute type of data type 20 or 22); 0 for weighing photos.
    int IdAttributeType() const { return m_idAttributeType; }
    void SetIdAttributeType(int value);
    // A text that differs from the current one only by blanks around it is no change; otherwise it is stored as
    // typed.
    QString Description() const { return m_description; }
    void SetDescription(const QString &value);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    int FileSize() const { return m_fileSize; }
    void SetFileSize(int value);
    // The source file of an attachment not yet saved, or the photo file kept on disk; compared exactly.
    QString FilePath() const { return m_filePath; }
    void SetFilePath(const QString &value);

private:
    int m_idAttributeType = 0;
    QString m_description;
    QString m_caption;
    int m_fileSize = 0;
    QString m_filePath;
};

// A picture or photo with its displayable content (an element picture's content is its thumbnail; a weighing
// photo's the whole JPEG).
class TFilePicture : public TFile
{
    Q_OBJECT
    Q_PROPERTY(int ThumbnailSize READ ThumbnailSize WRITE SetThumbnailSize)
    Q_PROPERTY(int PhotoType READ PhotoType WRITE SetPhotoType)
public:
    explicit TFilePicture(QObject *parent = nullptr);
    ~TFilePicture() override;

    int ThumbnailSize() const { return m_thumbnailSize; }
    void SetThumbnailSize(int value);
    // Weighing photos: 0 taken at the scale window, 1 at taring, 2 at weighing; 0 for element pictures.
    int PhotoType() const { return m_photoType; }
    void SetPhotoType(int value);

    // Fills both content holders with the whole device (an empty device empties them); the device is read from its
    // start and left at its start. The modified flag stays.
    void LoadContent(QIODevice &device);
    // The content decoded as an image (once); null when there is none or it is no image.
    const QImage &Image() const;

    // The content as raw bytes, and the same as a stream for saving or opening.
    QByteArray PictureBytes;
    QBuffer PictureStream;

private:
    int m_thumbnailSize = 0;
    int m_photoType = 0;
    mutable QImage m_image;
    mutable bool m_imageDecoded = false;
};

// One photo of the weighings list's photo tab.
class TFilePictureWeighting : public TFilePicture
{
    Q_OBJECT
    Q_PROPERTY(int IdWeighting READ IdWeighting WRITE SetIdWeighting)
    Q_PROPERTY(QString WeighingNbr READ WeighingNbr WRITE SetWeighingNbr)
public:
    explicit TFilePictureWeighting(QObject *parent = nullptr);
    ~TFilePictureWeighting() override;

    int IdWeighting() const { return m_idWeighting; }
    void SetIdWeighting(int value);
    QString WeighingNbr() const { return m_weighingNbr; }
    void SetWeighingNbr(const QString &value);

private:
    int m_idWeighting = 0;
    QString m_weighingNbr;
};
