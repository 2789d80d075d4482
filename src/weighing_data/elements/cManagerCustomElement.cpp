/*
 * Stands between the element editor and the service, and reports refusals through the TResultRec
 * the caller hands in. Adding a file or picture creates a row in the element's list through its
 * grid source; the database gets it with the next SaveElement, which checks the access right, then
 * validates, then writes. Rows with an id above 0 are stored and their content comes through the
 * service, while the others still refer to a local file. The element belongs to the caller, and
 * the manager remembers only its id after a save.
 */
#include "cManagerCustomElement.h"

#include "cDataSourceFiles.h"
#include "cManagerElemAttribTypes.h"
#include "cServiceCustomElement.h"
#include "uAccessCheck.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uImageResize.h"
#include "uMessageKeys.h"
#include "uSaveFileDialog.h"
#include "uTypes.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPointer>

#include <utility>

namespace {

TManagerCustomElement *g_instance = nullptr;

constexpr double BytesPerMB = 1048576.0;

// The file at path as a new row, or null with the reason when it is missing or above the limit.
template <typename T> T *NewAttachment(const QString &path, double limitMB, const QString &tooLarge, TResultRec &result)
{
    const QFileInfo info(path);
    // isFile is false for a folder as well as for a missing path, so a folder is turned away with
    // the same message.
    if (path.isEmpty() || !info.isFile()) {
        result.Ok = false;
        result.Message = strtxtManagerCustomElement002;
        return nullptr;
    }
    const qint64 size = info.size();
    // The division is done in double and the limit itself still passes: with 10 MiB, 10485760
    // bytes give exactly 10.0 and are accepted, 10485761 are refused. Sizes within these limits
    // also fit the int cast below.
    if (size / BytesPerMB > limitMB) {
        result.Ok = false;
        result.Message = tooLarge;
        return nullptr;
    }
    // The caller owns the new row until it goes to a grid source; AddPicture deletes it when no
    // thumbnail can be made.
    auto *file = new T();
    file->SetFilePath(path);
    file->SetName(info.fileName());
    file->SetFileSize(static_cast<int>(size));
    return file;
}

bool IsBuiltIn(const TItemDBBase &item)
{
    return !THelpFunctions::IsUserDefinedId(item.Id());
}

} // namespace

TManagerCustomElement *TManagerCustomElement::Instance()
{
    if (!g_instance)
        g_instance = new TManagerCustomElement();
    return g_instance;
}

void FreeManagerCustomElement()
{
    // The pointer is already null when the destructor runs, so a later Instance call builds a new
    // manager instead of returning the freed one.
    delete std::exchange(g_instance, nullptr);
}

TManagerCustomElement::TManagerCustomElement()
    : Service(new TServiceCustomElement())
{}

TManagerCustomElement::~TManagerCustomElement()
{
    delete Service;
}

void TManagerCustomElement::SetSaveFileChooser(TSaveFileChooser chooser)
{
    m_chooser = std::move(chooser);
}

void TManagerCustomElement::AddFile(TCustomElement &element, const QString &path, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    result.Ok = true;
    TFile *file = NewAttachment<TFile>(path, FileSizeLimitMB, strtxtManagerCustomElement001, result);
    if (!file)
        return;
    result.Code = element.GetFilesDataSource()->AddFile(file);
}

void TManagerCustomElement::AddPicture(TCustomElement &element, const QString &path, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    result.Ok = true;
    TFilePicture *picture =
        NewAttachment<TFilePicture>(path, PictureSizeLimitMB, strtxtManagerCustomElement003, result);
    if (!picture)
        return;
    // The thumbnail is made once, now: the grid shows it and the save stores it.
    QBuffer thumbnail;
    QString error;
    const qint64 size = THelperImage::MakeThumbnail(path, thumbnail, &error);
    // A negative size signals failure. The picture is not in the element's list yet, so deleting
    // it here undoes the whole call.
    if (size < 0) {
        delete picture;
        result.Ok = false;
        result.Message = FormatMessage(strtxtManagerCustomElement013, error);
        return;
    }
    picture->SetThumbnailSize(static_cast<int>(size));
    picture->LoadContent(thumbnail);
    result.Code = element.GetPicturesDataSource()->AddPicture(picture);
}

void TManagerCustomElement::ClearFiles(TCustomElement &element)
{
    element.FilesDataSource->Clear();
}

void TManagerCustomElement::ClearPictures(TCustomElement &element)
{
    element.PicturesDataSource->Clear();
}

void TManagerCustomElement::DeleteFile(TCustomElement &element, int row, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (row >= 0)
        element.FilesDataSource->DeleteRecord(row);
}

void TManagerCustomElement::DeletePicture(TCustomElement &element, int row, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (row >= 0)
        element.PicturesDataSource->DeleteRecord(row);
}

// Deletion is a save with the deleted flag set: the stored rows are marked modified so that the
// service writes them too, and the flags are put back when that save fails. Both refusals come
// before the first flag changes.
void TManagerCustomElement::DeleteElement(TCustomElement &element, TResultRec &result)
{
    if (IsBuiltIn(element)) {
        result.Ok = false;
        result.Message = strtxtManagerCustomElement004;
        return;
    }
    if (!TAccessCheck::CanModifyRecord(element.IdAuthor(), RightElements)) {
        result.Ok = false;
        result.Message = strtxtManagerAccessGroup004;
        return;
    }
    // How the element and its rows stand now, for a save that fails.
    struct TKept
    {
        // Becomes null when the row is destroyed, so the restore below skips a row that no longer
        // exists.
        QPointer<TItemDBBase> Row;
        bool Modified;
    };
    QList<TKept> kept;
    const bool deleted = element.IsDeleted();
    const bool modified = element.IsModified();
    // The stored rows go out with the element: deleted while it is, or with their own flags when the database keeps
    // it. Rows never stored have nothing to delete (new files and pictures are modified already).
    const auto mark = [&kept](TItemDBBase *row) {
        kept.append({row, row->IsModified()});
        if (row->Id() > 0)
            row->SetIsModified(true);
    };
    for (TElemAttribTypeValue *value : element.ListAttributeValues)
        mark(value);
    for (TFile *file : element.ListFiles)
        mark(file);
    for (TFilePicture *picture : element.ListPictures)
        mark(picture);
    element.SetIsDeleted(true);

    Service->SaveElement(element, result);
    if (!result.Ok) {
        element.SetIsDeleted(deleted);
        // The modified flag is put back after the deleted flag, so the old value stands whatever
        // SetIsDeleted does to it.
        element.SetIsModified(modified);
        for (const TKept &entry : kept)
            if (entry.Row)
                entry.Row->SetIsModified(entry.Modified);
    }
    // Runs after success and failure alike, since either way row flags may have changed under the
    // grids.
    element.FilesDataSource->DataChanged();
    element.PicturesDataSource->DataChanged();
}

// Each failing check overwrites the one before: a blank name, no type and an untyped file at row 3
// together report Code 3 with the file's message. Codes overlap, as a file at row 1 gives the same
// Code as the name, so the message tells which check failed.
void TManagerCustomElement::Validate(const TCustomElement &element, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    result.Ok = true;
    const auto failWith = [&result](int code, const QString &message) {
        result.Ok = false;
        result.Code = code;
        result.Message = message;
    };
    if (THelpFunctions::StripBlanks(element.Name()).isEmpty())
        failWith(1, strtxtManagerCustomElement009);
    // Only a new element needs a type that is still offered; a stored one whose type was withdrawn
    // later can still be saved.
    if (element.IdElementType() < 1)
        failWith(2, strtxtManagerCustomElement010);
    else if (element.Id() <= 0 && !TManagerElemAttribTypes::Instance()->IsElementTypeOffered(element.IdElementType()))
        failWith(2, strtxtManagerCustomElement014);
    // The index counts deleted rows too, so Code is the position in the whole list. The first
    // untyped row ends the loop.
    for (int i = 0; i < element.ListFiles.Count(); ++i) {
        const TFile *file = element.ListFiles.At(i);
        if (!file->IsDeleted() && file->IdAttributeType() < 1) {
            failWith(i, strtxtManagerCustomElement011);
            break;
        }
    }
    for (int i = 0; i < element.ListPictures.Count(); ++i) {
        const TFilePicture *picture = element.ListPictures.At(i);
        if (!picture->IsDeleted() && picture->IdAttributeType() < 1) {
            failWith(i, strtxtManagerCustomElement012);
            break;
        }
    }
}

void TManagerCustomElement::SaveElement(TCustomElement &element, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (!TAccessCheck::CanModifyRecord(element.IdAuthor(), RightElements)) {
        result.Message = strtxtManagerAccessGroup006;
        return;
    }
    Validate(element, result);
    if (!result.Ok)
        return;
    Service->SaveElement(element, result);
    // Read after the service has returned, when a rollback has already put the old id back, so a
    // failed insert does not leave the id of an undone row here.
    SavedElementId = element.Id();
}

void TManagerCustomElement::LoadElement(TCustomElement &element, TResultRec &result)
{
    Service->LoadElement(element, result);
}

void TManagerCustomElement::PrepareAttributeValues(int elementTypeId, TObjectList<TElemAttribTypeValue> &list)
{
    TManagerElemAttribTypes::Instance()->LoadElementAttributeValues(list, elementTypeId);
}

void TManagerCustomElement::GetElementAttributeValue(int elementId, int attributeTypeId, TResultRec &result)
{
    Service->GetAttributeValue(elementId, attributeTypeId, result);
}

void TManagerCustomElement::OpenFile(TFile *file, TResultRec &result)
{
    OpenItem(file, false, result);
}

void TManagerCustomElement::OpenPicture(TFilePicture *picture, TResultRec &result)
{
    OpenItem(picture, true, result);
}

void TManagerCustomElement::SaveFileAs(TFile *file, TResultRec &result)
{
    SaveItemAs(file, false, result);
}

void TManagerCustomElement::SavePictureAs(TFilePicture *picture, TResultRec &result)
{
    SaveItemAs(picture, true, result);
}

void TManagerCustomElement::OpenItem(TFile *file, bool isPicture, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (!file)
        return;
    // From id 1 on the content comes from the database, and the path the file was added from plays
    // no part.
    if (file->Id() > 0) {
        Service->OpenStoredFile(file->Id(), isPicture, result);
        return;
    }
    // Not stored yet: the local file itself.
    if (TServiceCustomElement::IsRefusedToOpen(file->FilePath())) {
        // The service applies the same test to stored content, so a file is judged alike before
        // and after it is saved.
        result.Message = strtxtServiceCustomElement007;
        return;
    }
    THelpFunctions::OpenFile(file->FilePath());
}

void TManagerCustomElement::SaveItemAs(TFile *file, bool isPicture, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (!file)
        return;
    if (file->Id() <= 0) {
        result.Message = isPicture ? strtxtManagerCustomElement008 : strtxtManagerCustomElement006;
        return;
    }
    const QString title = isPicture ? strtxtManagerCustomElement007 : strtxtManagerCustomElement005;
    // The suffix is what follows the last dot: report.tar.gz proposes gz.
    const QString suffix = QFileInfo(file->Name()).suffix();
    const TFileKind kind = isPicture ? TFileKind::ElementPicture : TFileKind::ElementFile;
    QString path =
        m_chooser ? m_chooser(title, file->Name(), suffix) : ChooseSaveFileName(kind, title, file->Name(), suffix);
    // The user cancelled: nothing is written and result stays as InitResultRec left it.
    if (path.isEmpty())
        return;
    // The final false keeps the chosen path as it is; true would put the stored name into that
    // path's folder instead.
    Service->SaveStoredFile(file->Id(), path, result, isPicture, false);
}
