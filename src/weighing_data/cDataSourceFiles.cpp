/*
 * Presents three lists to grids: attached files, pictures, and the photos of many weighings. Each
 * model reads and writes through a list it is given and does not free; a null list behaves as an
 * empty one. The base class reaches the items through GetRowItem and their values through ReadCell
 * and WriteCell. Files and pictures can be added, edited and marked deleted, and each such change
 * made here sets the model's modified flag; photos are read only.
 */
#include "cDataSourceFiles.h"

#include "cItemFile.h"
#include "uColumnLengths.h"

namespace {

// The image of a picture for the decoration role of its content column.
QVariant Decoration(const TFilePicture *picture)
{
    // A picture without a usable image yields an empty QVariant, so the view gets no decoration
    // instead of a null image.
    if (!picture || picture->Image().isNull())
        return {};
    return picture->Image();
}

} // namespace

// ---- Files --------------------------------------------------------------------------------------------------------

TDataSourceFiles::TDataSourceFiles(TObjectList<TFile> *files, QObject *parent)
    : TGridModelBase(parent)
    , m_files(files)
{}

// Frees nothing: the list stays with its creator and must outlive the model.
TDataSourceFiles::~TDataSourceFiles() = default;

TFile *TDataSourceFiles::GetItem(int row) const
{
    // Both ends are checked, so -1 or a row equal to the count gives null; DeleteRecord relies on
    // this.
    return m_files && row >= 0 && row < m_files->Count() ? m_files->At(row) : nullptr;
}

int TDataSourceFiles::AddFile(TFile *file)
{
    // On -1 the file was not taken over, and the caller still has to free it.
    if (!m_files || !file)
        return -1;
    // The list grows between the two calls, so views learn of the new row around the moment it
    // appears.
    BeginAppend();
    const int row = m_files->Add(file);
    EndAppend();
    SetModified(true);
    return row;
}

void TDataSourceFiles::Clear()
{
    if (!m_files)
        return;
    // The files are freed inside the reset, so no view goes on using rows whose objects are gone.
    ResetWith([this] { m_files->Clear(); });
    SetModified(true);
}

int TDataSourceFiles::GetRecordCount() const
{
    return m_files ? m_files->Count() : 0;
}

TItemDBBase *TDataSourceFiles::GetRowItem(int row) const
{
    return GetItem(row);
}

// Only marks the file: the object stays in the list, and the row count and the other rows' numbers
// do not change. A row outside the list is ignored and leaves the modified flag alone.
void TDataSourceFiles::DeleteRecord(int row)
{
    TFile *file = GetItem(row);
    if (!file)
        return;
    file->SetIsDeleted(true);
    DataChanged();
    SetModified(true);
}

QVariant TDataSourceFiles::ReadCell(const TItemDBBase &item, int column) const
{
    // The cast holds because GetRowItem hands out only TFile objects from m_files.
    const auto &file = static_cast<const TFile &>(item);
    switch (column) {
    case FileColId:
        return file.Id();
    case FileColName:
        return file.Name();
    case FileColIdAttributeType:
        return file.IdAttributeType();
    case FileColDescription:
        return file.Description();
    case FileColFileSize:
        return file.FileSize();
    case FileColIsModified:
        return file.IsModified();
    case FileColIsDeleted:
        return file.IsDeleted();
    default:
        return {};
    }
}

// Accepts more columns than IsColumnEditable allows, such as the name and size, so the range of
// writable values is wider than what a user may type into. Unknown columns are ignored.
void TDataSourceFiles::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    auto &file = static_cast<TFile &>(item);
    switch (column) {
    case FileColId:
        file.SetId(IntOf(value));
        break;
    case FileColName:
        file.SetName(TextOf(value));
        break;
    case FileColIdAttributeType:
        file.SetIdAttributeType(IntOf(value));
        break;
    case FileColDescription:
        file.SetDescription(TextOf(value));
        break;
    case FileColFileSize:
        file.SetFileSize(IntOf(value));
        break;
    case FileColIsModified:
        file.SetIsModified(BoolOf(value));
        break;
    case FileColIsDeleted:
        file.SetIsDeleted(BoolOf(value));
        break;
    default:
        break;
    }
}

bool TDataSourceFiles::IsColumnEditable(int column) const
{
    return column == FileColIdAttributeType || column == FileColDescription;
}

// Only the description has a limit, the same one for files and pictures; other columns report 0.
int TDataSourceFiles::ColumnMaxLength(int column) const
{
    return column == FileColDescription ? TColumnLength::FileDescription : 0;
}

// ---- Pictures -----------------------------------------------------------------------------------------------------

TDataSourcePictures::TDataSourcePictures(TObjectList<TFilePicture> *pictures, QObject *parent)
    : TGridModelBase(parent)
    , m_pictures(pictures)
{}

TDataSourcePictures::~TDataSourcePictures() = default;

TFilePicture *TDataSourcePictures::GetItem(int row) const
{
    return m_pictures && row >= 0 && row < m_pictures->Count() ? m_pictures->At(row) : nullptr;
}

// Works like AddFile: the list takes the picture over only when a row is returned, and -1 leaves
// it with the caller.
int TDataSourcePictures::AddPicture(TFilePicture *picture)
{
    if (!m_pictures || !picture)
        return -1;
    BeginAppend();
    const int row = m_pictures->Add(picture);
    EndAppend();
    SetModified(true);
    return row;
}

void TDataSourcePictures::Clear()
{
    if (!m_pictures)
        return;
    // Pointers obtained earlier from GetItem dangle after this, since the pictures are freed.
    ResetWith([this] { m_pictures->Clear(); });
    SetModified(true);
}

int TDataSourcePictures::GetRecordCount() const
{
    return m_pictures ? m_pictures->Count() : 0;
}

TItemDBBase *TDataSourcePictures::GetRowItem(int row) const
{
    return GetItem(row);
}

// A soft delete as for files: the picture keeps its row and its image, and ReadCell then reports
// it as deleted in the last column.
void TDataSourcePictures::DeleteRecord(int row)
{
    TFilePicture *picture = GetItem(row);
    if (!picture)
        return;
    picture->SetIsDeleted(true);
    DataChanged();
    SetModified(true);
}

QVariant TDataSourcePictures::data(const QModelIndex &index, int role) const
{
    // Only the content column answers the decoration role here; every other role and column goes
    // to the base class. The index is checked before its row is used.
    if (role == Qt::DecorationRole && index.isValid() && index.column() == PictureColPicture &&
        checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Decoration(GetItem(index.row()));
    return TGridModelBase::data(index, role);
}

QVariant TDataSourcePictures::ReadCell(const TItemDBBase &item, int column) const
{
    const auto &picture = static_cast<const TFilePicture &>(item);
    switch (column) {
    case PictureColId:
        return picture.Id();
    case PictureColPicture:
        // The cell value is the raw content, while the image to draw comes from data() under the
        // decoration role.
        return picture.PictureBytes;
    case PictureColName:
        return picture.Name();
    case PictureColIdAttributeType:
        return picture.IdAttributeType();
    case PictureColDescription:
        return picture.Description();
    case PictureColFileSize:
        return picture.FileSize();
    case PictureColIsModified:
        return picture.IsModified();
    case PictureColIsDeleted:
        return picture.IsDeleted();
    default:
        return {};
    }
}

// Like the file version, it also takes columns the user cannot edit; the content column falls to
// the default branch.
void TDataSourcePictures::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    auto &picture = static_cast<TFilePicture &>(item);
    switch (column) {
    case PictureColId:
        picture.SetId(IntOf(value));
        break;
    case PictureColName:
        picture.SetName(TextOf(value));
        break;
    case PictureColIdAttributeType:
        picture.SetIdAttributeType(IntOf(value));
        break;
    case PictureColDescription:
        picture.SetDescription(TextOf(value));
        break;
    case PictureColFileSize:
        picture.SetFileSize(IntOf(value));
        break;
    case PictureColIsModified:
        picture.SetIsModified(BoolOf(value));
        break;
    case PictureColIsDeleted:
        picture.SetIsDeleted(BoolOf(value));
        break;
    default:
        // The content is never written through the grid.
        break;
    }
}

// Limits user editing to the picture type and the description, although WriteCell handles more.
bool TDataSourcePictures::IsColumnEditable(int column) const
{
    return column == PictureColIdAttributeType || column == PictureColDescription;
}

int TDataSourcePictures::ColumnMaxLength(int column) const
{
    return column == PictureColDescription ? TColumnLength::FileDescription : 0;
}

// ---- Photos of the weighings list ---------------------------------------------------------------------------------

TDataSourcePicturesWeighting::TDataSourcePicturesWeighting(TObjectList<TFilePictureWeighting> *photos, QObject *parent)
    : TGridModelBase(parent)
    , m_photos(photos)
{}

TDataSourcePicturesWeighting::~TDataSourcePicturesWeighting() = default;

int TDataSourcePicturesWeighting::GetRecordCount() const
{
    return m_photos ? m_photos->Count() : 0;
}

TItemDBBase *TDataSourcePicturesWeighting::GetRowItem(int row) const
{
    // Does the bounds check itself, as this class has no GetItem; data() and the base class both
    // get null for a row outside the list.
    return m_photos && row >= 0 && row < m_photos->Count() ? m_photos->At(row) : nullptr;
}

QVariant TDataSourcePicturesWeighting::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DecorationRole && index.isValid() && index.column() == PhotoColPicture &&
        checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Decoration(static_cast<const TFilePicture *>(GetRowItem(index.row())));
    return TGridModelBase::data(index, role);
}

QVariant TDataSourcePicturesWeighting::ReadCell(const TItemDBBase &item, int column) const
{
    // Needs the full photo type, not just TFilePicture, because the weighing id and number exist
    // only for photos in this list. The column numbers also differ from those of pictures: the
    // content is 3 here and 1 there, so the two enums must not be mixed.
    const auto &photo = static_cast<const TFilePictureWeighting &>(item);
    switch (column) {
    case PhotoColId:
        return photo.Id();
    case PhotoColIdWeighting:
        return photo.IdWeighting();
    case PhotoColWeighingNbr:
        return photo.WeighingNbr();
    case PhotoColPicture:
        return photo.PictureBytes;
    case PhotoColDescription:
        return photo.Description();
    case PhotoColName:
        return photo.Name();
    case PhotoColIdAttributeType:
        return photo.IdAttributeType();
    case PhotoColFileSize:
        return photo.FileSize();
    case PhotoColIsModified:
        return photo.IsModified();
    case PhotoColIsDeleted:
        return photo.IsDeleted();
    default:
        return {};
    }
}
