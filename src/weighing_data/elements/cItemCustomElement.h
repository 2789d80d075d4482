#pragma once

#include "cItemElementType.h"
#include "cItemFile.h"
#include "uItemDbBase.h"
#include "uObjectList.h"

class TDataSourceFiles;
class TDataSourcePictures;

// One element opened for editing: its row, one value per attribute of its element type (in the type's order), and
// its attached files and pictures with the two grid sources over them. A stored file's or picture's content is
// never held here (a picture holds only its thumbnail); it is fetched when the user opens or saves it.
class TCustomElement : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)
    Q_PROPERTY(int IdElementType READ IdElementType WRITE SetIdElementType)
public:
    explicit TCustomElement(QObject *parent = nullptr);
    ~TCustomElement() override;

    // Both setters mark modified only on a change.
    bool IsActive() const { return m_isActive; }
    void SetIsActive(bool value);
    // Set before the element is loaded or saved.
    int IdElementType() const { return m_idElementType; }
    void SetIdElementType(int value);

    // The element's own flag, or any value's, file's or picture's (deleted rows included).
    bool IsElementModified() const;
    // The sources, their Modified flags cleared.
    TDataSourceFiles *GetFilesDataSource();
    TDataSourcePictures *GetPicturesDataSource();

    TObjectList<TElemAttribTypeValue> ListAttributeValues;
    TObjectList<TFile> ListFiles;
    TDataSourceFiles *FilesDataSource;
    TObjectList<TFilePicture> ListPictures;
    TDataSourcePictures *PicturesDataSource;

private:
    bool m_isActive = true;
    int m_idElementType = 0;
};
