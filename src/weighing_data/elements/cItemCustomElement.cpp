/*
 * Holds one edited element with its values, files and pictures, and tells whether the element or a
 * row of its lists is flagged as modified. Each grid source is built over a list member of the
 * same object, so the two share the same rows.
 */
#include "cItemCustomElement.h"

#include "cDataSourceFiles.h"

#include <algorithm>

TCustomElement::TCustomElement(QObject *parent)
    : TItemDBBase(parent)
    , FilesDataSource(new TDataSourceFiles(&ListFiles))
    , PicturesDataSource(new TDataSourcePictures(&ListPictures))
{}

TCustomElement::~TCustomElement()
{
    // Each list is emptied while its grid source still exists. The lists are members and outlive
    // this body, so a source never sees its list destroyed first.
    ListAttributeValues.Clear();
    ListFiles.Clear();
    delete FilesDataSource;
    ListPictures.Clear();
    delete PicturesDataSource;
}

void TCustomElement::SetIsActive(bool value)
{
    if (m_isActive == value)
        return;
    m_isActive = value;
    SetIsModified(true);
}

void TCustomElement::SetIdElementType(int value)
{
    if (m_idElementType == value)
        return;
    m_idElementType = value;
    SetIsModified(true);
}

bool TCustomElement::IsElementModified() const
{
    const auto modified = [](const TItemDBBase *row) { return row->IsModified(); };
    return IsModified() || std::any_of(ListAttributeValues.begin(), ListAttributeValues.end(), modified) ||
           std::any_of(ListFiles.begin(), ListFiles.end(), modified) ||
           std::any_of(ListPictures.begin(), ListPictures.end(), modified);
}

TDataSourceFiles *TCustomElement::GetFilesDataSource()
{
    FilesDataSource->SetModified(false);
    return FilesDataSource;
}

TDataSourcePictures *TCustomElement::GetPicturesDataSource()
{
    PicturesDataSource->SetModified(false);
    return PicturesDataSource;
}
