/*
 * Keeps the fields of stored files and pictures, with setters that leave the modified flag alone
 * when the value brings no change. Picture content takes its own path: LoadContent copies a device
 * into the raw bytes and the stream and drops the decoded image, and Image decodes the bytes when
 * first asked afterwards.
 */
#include "cItemFile.h"

#include "uHelpFunctions.h"

#include <QIODevice>

namespace {

// Stores a text unless it equals the current one once blanks around it are removed; true when stored.
bool StoreStripped(QString &field, const QString &value)
{
    // Both sides are stripped: "Truck " over "Truck" is no change and the old text stays, while
    // "Lorry " is stored with its blank.
    if (THelpFunctions::StripBlanks(value) == THelpFunctions::StripBlanks(field))
        return false;
    field = value;
    return true;
}

} // namespace

// ---- Files --------------------------------------------------------------------------------------------------------

TFile::TFile(QObject *parent)
    : TItemDBBase(parent)
{}

TFile::~TFile() = default;

void TFile::SetIdAttributeType(int value)
{
    if (m_idAttributeType == value)
        return;
    m_idAttributeType = value;
    SetIsModified(true);
}

void TFile::SetDescription(const QString &value)
{
    if (StoreStripped(m_description, value))
        SetIsModified(true);
}

void TFile::SetCaption(const QString &value)
{
    if (StoreStripped(m_caption, value))
        SetIsModified(true);
}

void TFile::SetFileSize(int value)
{
    if (m_fileSize == value)
        return;
    m_fileSize = value;
    SetIsModified(true);
}

void TFile::SetFilePath(const QString &value)
{
    if (m_filePath == value)
        return;
    m_filePath = value;
    SetIsModified(true);
}

// ---- Pictures -----------------------------------------------------------------------------------------------------

TFilePicture::TFilePicture(QObject *parent)
    : TFile(parent)
{}

TFilePicture::~TFilePicture() = default;

void TFilePicture::SetThumbnailSize(int value)
{
    if (m_thumbnailSize == value)
        return;
    m_thumbnailSize = value;
    SetIsModified(true);
}

void TFilePicture::SetPhotoType(int value)
{
    if (m_photoType == value)
        return;
    m_photoType = value;
    SetIsModified(true);
}

void TFilePicture::LoadContent(QIODevice &device)
{
    // QBuffer refuses new data while it is open, so the close has to come before setData.
    PictureStream.close();
    PictureStream.setData(QByteArray());
    PictureBytes.clear();
    // Without dropping the cached image and its flag, Image would go on returning the previous
    // picture.
    m_image = QImage();
    m_imageDecoded = false;
    // A device the caller left closed is opened for the read and closed again.
    const bool opened = !device.isOpen();
    // When the device cannot be opened, the old content is already gone and PictureStream stays
    // closed.
    if (opened && !device.open(QIODevice::ReadOnly))
        return;
    if (device.size() > 0) {
        // readAll starts at the current position, so a device the caller has partly read must be
        // rewound first.
        device.seek(0);
        PictureBytes = device.readAll();
        device.seek(0);
        PictureStream.setData(PictureBytes);
    }
    // Runs for an empty device too, so the stream is then open with nothing in it.
    PictureStream.open(QIODevice::ReadWrite);
    if (opened)
        device.close();
}

const QImage &TFilePicture::Image() const
{
    if (!m_imageDecoded) {
        // Set before decoding, so bytes that are no image are tried only once. After that, bytes
        // assigned directly to PictureBytes do not show here until LoadContent runs again.
        m_imageDecoded = true;
        if (!PictureBytes.isEmpty())
            m_image = QImage::fromData(PictureBytes);
    }
    return m_image;
}

// ---- Weighing photos of the list ----------------------------------------------------------------------------------

TFilePictureWeighting::TFilePictureWeighting(QObject *parent)
    : TFilePicture(parent)
{}

TFilePictureWeighting::~TFilePictureWeighting() = default;

void TFilePictureWeighting::SetIdWeighting(int value)
{
    if (m_idWeighting == value)
        return;
    m_idWeighting = value;
    SetIsModified(true);
}

void TFilePictureWeighting::SetWeighingNbr(const QString &value)
{
    // Compared exactly, unlike the description and caption: a difference in blanks alone counts as
    // a change.
    if (m_weighingNbr == value)
        return;
    m_weighingNbr = value;
    SetIsModified(true);
}
