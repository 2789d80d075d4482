#pragma once

#include "uGridModelBase.h"
#include "uObjectList.h"

class TFile;
class TFilePicture;
class TFilePictureWeighting;

// The columns of an element's attached files: 0 Id, 1 Name, 2 IdAttributeType (file type), 3 Description,
// 4 FileSize, 5 IsModified (written directly), 6 IsDeleted.
enum TFileColumn : int
{
    FileColId = 0,
    FileColName = 1,
    FileColIdAttributeType = 2,
    FileColDescription = 3,
    FileColFileSize = 4,
    FileColIsModified = 5,
    FileColIsDeleted = 6,
    FileColumnTotal = 7,
};

// The columns of pictures: 0 Id, 1 the content (the image in the decoration role; never written), 2 Name,
// 3 IdAttributeType (picture type), 4 Description, 5 FileSize, 6 IsModified (written directly), 7 IsDeleted.
enum TPictureColumn : int
{
    PictureColId = 0,
    PictureColPicture = 1,
    PictureColName = 2,
    PictureColIdAttributeType = 3,
    PictureColDescription = 4,
    PictureColFileSize = 5,
    PictureColIsModified = 6,
    PictureColIsDeleted = 7,
    PictureColumnTotal = 8,
};

// The columns of the weighings list's photos, all read only: 0 Id, 1 IdWeighting, 2 WeighingNbr, 3 the content (the
// image in the decoration role), 4 Description, 5 Name, 6 IdAttributeType, 7 FileSize, 8 IsModified, 9 IsDeleted.
enum TPhotoListColumn : int
{
    PhotoColId = 0,
    PhotoColIdWeighting = 1,
    PhotoColWeighingNbr = 2,
    PhotoColPicture = 3,
    PhotoColDescription = 4,
    PhotoColName = 5,
    PhotoColIdAttributeType = 6,
    PhotoColFileSize = 7,
    PhotoColIsModified = 8,
    PhotoColIsDeleted = 9,
    PhotoColumnTotal = 10,
};

// An element's attached files. Every attachment can be deleted, whatever its id; views may edit the file type and
// the description.
class TDataSourceFiles : public TGridModelBase
{
    Q_OBJECT
public:
    explicit TDataSourceFiles(TObjectList<TFile> *files, QObject *parent = nullptr);
    ~TDataSourceFiles() override;

    TObjectList<TFile> *Files() const { return m_files; }
    // The file at a row; null outside the list.
    TFile *GetItem(int row) const;
    // Appends the file (the list owns it from then on); its row.
    int AddFile(TFile *file);
    // Empties the list, freeing the files.
    void Clear();

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return FileColumnTotal; }
    void DeleteRecord(int row) override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    bool IsColumnEditable(int column) const override;
    int ColumnMaxLength(int column) const override;

private:
    TObjectList<TFile> *m_files;
};

// An element's pictures, or the stored photos of one weighing. Every picture can be deleted, whatever its id; views
// may edit the picture type and the description.
class TDataSourcePictures : public TGridModelBase
{
    Q_OBJECT
public:
    explicit TDataSourcePictures(TObjectList<TFilePicture> *pictures, QObject *parent = nullptr);
    ~TDataSourcePictures() override;

    TObjectList<TFilePicture> *Pictures() const { return m_pictures; }
    // The picture at a row; null outside the list.
    TFilePicture *GetItem(int row) const;
    // Appends the picture (the list owns it from then on); its row.
    int AddPicture(TFilePicture *picture);
    // Empties the list, freeing the pictures.
    void Clear();

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return PictureColumnTotal; }
    void DeleteRecord(int row) override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &item, int column, const QVariant &value) override;
    bool IsColumnEditable(int column) const override;
    int ColumnMaxLength(int column) const override;

private:
    TObjectList<TFilePicture> *m_pictures;
};

// The photos of many weighings in the weighings list's photo tab; read only.
class TDataSourcePicturesWeighting : public TGridModelBase
{
    Q_OBJECT
public:
    explicit TDataSourcePicturesWeighting(TObjectList<TFilePictureWeighting> *photos, QObject *parent = nullptr);
    ~TDataSourcePicturesWeighting() override;

    TObjectList<TFilePictureWeighting> *Photos() const { return m_photos; }

    int GetRecordCount() const override;
    TItemDBBase *GetRowItem(int row) const override;
    int ColumnCount() const override { return PhotoColumnTotal; }
    // Nothing is deleted here.
    void DeleteRecord(int) override {}

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &, const QVariant &, int = Qt::EditRole) override { return false; }

protected:
    QVariant ReadCell(const TItemDBBase &item, int column) const override;
    void WriteCell(TItemDBBase &, int, const QVariant &) override {}

private:
    TObjectList<TFilePictureWeighting> *m_photos;
};
