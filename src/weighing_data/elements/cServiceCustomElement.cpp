/*
 * Reads and writes a whole element: its row, attribute values, files and pictures. LoadElement
 * selects files and pictures only when an attribute of that data type turned up among the values.
 * SaveElement works in one transaction and writes the element first, because the other rows carry
 * its id; a failure undoes the database changes and also puts ids and flags in memory back. Stored
 * content is fetched by SaveStoredFile alone, which OpenStoredFile uses to make a local copy
 * before the desktop shows it.
 */
#include "cServiceCustomElement.h"

#include "cDataSourceFiles.h"
#include "cItemCustomElement.h"
#include "cItemWeightingType.h"
#include "cManagerUsers.h"
#include "uExceptionLog.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uServiceHelper.h"
#include "uStatusReader.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QScopeGuard>
#include <QSqlQuery>

#include <algorithm>

namespace {

// The Data values are compared with ID_DICT_DATA_TYPE as the database returns it, and the Status
// values with the code a write reports, so both sets must agree with the database.
enum : int
{
    DataInteger = 11,
    DataDecimal = 12,
    DataDictionaryItem = 16,
    DataText100 = 17,
    DataText500 = 18,
    DataFile = 20,
    DataElement = 21,
    DataPicture = 22,
    StatusDeactivated = 4,
    StatusDuplicate = -1,
};

const QString SelectElement = QStringLiteral("select * from ELEMENT_SELECT_LIST(:ID_ELEMENT, 0, 0, 0)");
const QString SelectValues = QStringLiteral("select * from ELEM_ATTR_VALUE_SELECT_FOR_ELEM(:ID_ELEMENT)");
// Limited to one row, so GetAttributeValue needs to step the query only once.
const QString SelectValue = QStringLiteral(
    "select first 1 id, id_attribute_type, id_dict_data_type, value_integer, value_float, value_datetime, "
    "value_date, value_time, value_boolean, value_text_100, value_text_500, value_id_dict_item, value_id_element "
    "from ELEM_ATTR_VALUE_SELECT_FOR_ELEM(:ID_ELEMENT) where id_attribute_type = :ID_ATTRIBUTE_TYPE");
const QString SelectFiles = QStringLiteral("select * from ELEM_FILES_SELECT_FOR_ELEM(:ID_ELEMENT)");
const QString SelectPictures = QStringLiteral("select * from ELEM_PICTURES_SELECT_FOR_ELEM(:ID_ELEMENT)");
const QString SelectStoredFile = QStringLiteral("select * from ELEMENT_FILE_SELECT(:ID_FILE, :IS_PICTURE)");
const QString ElementProcedure = QStringLiteral("ELEMENT_INSERT_UPDATE");
const QString ValueProcedure = QStringLiteral("ELEM_ATTR_VALUE_INSERT_UPDATE");
const QString FileProcedure = QStringLiteral("ELEM_FILES_INSERT_UPDATE");
const QString PictureProcedure = QStringLiteral("ELEMENT_PICTURE_INSERT_UPDATE");

// The types a stored file may not be opened as: whatever the desktop would run instead of showing.
const char *const RefusedMimeTypes[] = {"application/x-executable", "application/x-sharedlib",
                                        "application/x-shellscript", "application/x-desktop",
                                        "application/x-ms-dos-executable"};

// The value of an element attribute as the editor holds it: whole numbers and choices read as 0 and texts as empty
// when their column is NULL; dates, times and yes/no stay Null.
QVariant ElementValueFromQuery(const QSqlQuery &query, int dataType)
{
    const QVariant read = AttrValueFromQuery(query, dataType);
    if (!read.isNull() && read.isValid())
        return read;
    // A NULL whole number becomes 0 here, while a NULL date falls to the default and stays an
    // invalid QVariant. GetAttributeValue does not use this mapping, so its callers can tell a
    // missing number from a stored 0.
    switch (dataType) {
    case DataInteger:
    case DataDictionaryItem:
    case DataElement:
        return 0;
    case DataDecimal:
        return 0.0;
    case DataText100:
    case DataText500:
        return QStringLiteral("");
    default:
        return {};
    }
}

// Puts the element's id and flags, and every value's, file's and picture's id and modified flag, back as they are
// now when the transaction rolls back.
void KeepElementForRollback(TTransactionScope &scope, TCustomElement &element)
{
    struct TKept
    {
        // The rollback action holds no ownership of the rows; a row destroyed before it runs reads
        // as null and is skipped.
        QPointer<TItemDBBase> Row;
        int Id;
        bool Modified;
    };
    QList<TKept> kept;
    // The id matters as much as the flag. A new row that kept the id of an undone insert would
    // pass for a stored one at the next save, and LocalContent would then send no content for it.
    const auto keep = [&kept](TItemDBBase *row) { kept.append({row, row->Id(), row->IsModified()}); };
    std::for_each(element.ListAttributeValues.begin(), element.ListAttributeValues.end(), keep);
    std::for_each(element.ListFiles.begin(), element.ListFiles.end(), keep);
    std::for_each(element.ListPictures.begin(), element.ListPictures.end(), keep);
    QPointer<TCustomElement> target(&element);
    // Everything is captured by value now, before the first write changes it. A later capture
    // would restore the new ids.
    scope.OnRollback([target, id = element.Id(), modified = element.IsModified(), deleted = element.IsDeleted(), kept] {
        if (target) {
            // The qualified name calls the base class setter directly, whatever a derived class
            // may define. The modified flag comes last, so the setters before it cannot disturb
            // the restored value.
            target->TItemDBBase::SetId(id);
            target->SetIsDeleted(deleted);
            target->SetIsModified(modified);
        }
        for (const TKept &entry : kept) {
            if (!entry.Row)
                continue;
            entry.Row->TItemDBBase::SetId(entry.Id);
            entry.Row->SetIsModified(entry.Modified);
        }
    });
}

// The content of a file not stored yet, read from its local path. Null when it is stored, or when it is new and
// deleted and its local file is gone; false, with the reason, when a file to store cannot be read.
bool LocalContent(const TFile &file, bool sentDeleted, QVariant &content, QString &error)
{
    content = DbNull<QByteArray>();
    // A stored file's content is not held in memory, so null is sent for it and only its other
    // columns carry data.
    if (file.Id() >= 1)
        return true;
    const QFileInfo info(file.FilePath());
    if (!info.isFile()) {
        // A file added, marked deleted and then removed from disk must not block the save. When
        // the local file still exists, it is read even for a deleted row.
        if (sentDeleted)
            return true;
        error = FormatMessage(strtxtServiceCustomElement006, file.Name());
        return false;
    }
    QFile local(file.FilePath());
    if (!local.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(file.FilePath(), local.errorString());
        return false;
    }
    content = local.readAll();
    return true;
}

} // namespace

TServiceCustomElement::TServiceCustomElement(QObject *parent)
    : QObject(parent)
{}

TServiceCustomElement::~TServiceCustomElement() = default;

void TServiceCustomElement::LoadElement(TCustomElement &element, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    // A new element has nothing to read. This counts as success and leaves the lists as the caller
    // prepared them.
    if (element.Id() <= 0) {
        result.Ok = true;
        return;
    }
    const TServiceHelper helper(this);
    const TDbParams params = {{QStringLiteral("ID_ELEMENT"), element.Id()}};
    // The grids never see the lists half read.
    element.FilesDataSource->ResetWith([&] {
        element.PicturesDataSource->ResetWith([&] {
            // The old rows go before the first read, so a load that stops early leaves no rows of
            // an earlier load behind.
            element.ListAttributeValues.Clear();
            element.ListFiles.Clear();
            element.ListPictures.Clear();
            TResultRec read;
            // The returns in this block leave the inner lambda alone, so both ResetWith calls
            // still get to finish their work.
            if (!helper.CheckOpen(read))
                return;
            QSqlQuery query = helper.NewQuery();
            if (!helper.Read(query, SelectElement, params, read))
                return;
            if (query.next()) {
                element.LoadFromQuery(query, true);
                element.SetIdElementType(query.value(QStringLiteral("ID_ELEMENT_TYPE")).toInt());
                element.SetIsActive(query.value(QStringLiteral("IS_ACTIVE")).toInt() != 0);
                // The setters above mark the element modified when a stored value differs from the
                // initial one, such as type 5 against 0, so the flag is cleared after them. The
                // rows below follow the same order.
                element.SetIsModified(false);
            }
            // Releases the result set so that the same query object can run the next select.
            query.finish();

            // Collected while the values are read: an element type without file or picture
            // attributes costs no further select.
            bool hasFiles = false;
            bool hasPictures = false;
            if (!helper.Read(query, SelectValues, params, read))
                return;
            while (query.next()) {
                auto *value = new TElemAttribTypeValue();
                value->LoadFromQuery(query, true);
                value->SetIdElementType(query.value(QStringLiteral("ID_ELEMENT_TYPE")).toInt());
                value->SetIdAttributeType(query.value(QStringLiteral("ID_ATTRIBUTE_TYPE")).toInt());
                const int dataType = query.value(QStringLiteral("ID_DICT_DATA_TYPE")).toInt();
                value->SetIdDictDataType(dataType);
                value->SetIdKind(query.value(QStringLiteral("ID_KIND")).toInt());
                value->SetAttrValue(ElementValueFromQuery(query, dataType));
                hasFiles = hasFiles || dataType == DataFile;
                hasPictures = hasPictures || dataType == DataPicture;
                value->SetIsModified(false);
                element.ListAttributeValues.Add(value);
            }
            query.finish();

            if (hasFiles) {
                if (!helper.Read(query, SelectFiles, params, read))
                    return;
                while (query.next()) {
                    auto *file = new TFile();
                    file->LoadFromQuery(query, true);
                    file->SetIdAttributeType(query.value(QStringLiteral("ID_ATTRIBUTE_TYPE")).toInt());
                    file->SetDescription(query.value(QStringLiteral("DESCRIPTION")).toString());
                    file->SetFileSize(query.value(QStringLiteral("FILE_SIZE")).toInt());
                    file->SetIsModified(false);
                    element.ListFiles.Add(file);
                }
                query.finish();
            }
            if (hasPictures) {
                if (!helper.Read(query, SelectPictures, params, read))
                    return;
                while (query.next()) {
                    auto *picture = new TFilePicture();
                    picture->LoadFromQuery(query, true);
                    picture->SetIdAttributeType(query.value(QStringLiteral("ID_ATTRIBUTE_TYPE")).toInt());
                    picture->SetDescription(query.value(QStringLiteral("DESCRIPTION")).toString());
                    picture->SetFileSize(query.value(QStringLiteral("FILE_SIZE")).toInt());
                    picture->SetThumbnailSize(query.value(QStringLiteral("FILE_MINI_SIZE")).toInt());
                    // QBuffer works on this array instead of copying it, so the array is declared
                    // first and outlives the buffer.
                    QByteArray thumbnail = query.value(QStringLiteral("FILE_MINI_VALUE")).toByteArray();
                    QBuffer buffer(&thumbnail);
                    buffer.open(QIODevice::ReadOnly);
                    picture->LoadContent(buffer);
                    picture->SetIsModified(false);
                    element.ListPictures.Add(picture);
                }
                query.finish();
            }
            // Reached only when each select that was needed has succeeded.
            read.Ok = true;
            result = read;
        });
    });
}

void TServiceCustomElement::SaveElement(TCustomElement &element, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    // The rows' ids and flags change under the grids, also when a rollback puts them back (after the scope ends).
    const auto notify = qScopeGuard([&element] {
        element.FilesDataSource->DataChanged();
        element.PicturesDataSource->DataChanged();
    });
    // Must stay below notify: locals are destroyed in reverse order, so a rollback restores ids
    // and flags first and the grids are told afterwards.
    TTransactionScope scope(helper.Connection());
    // Has to come before the first write, while the ids and flags are still the old ones.
    KeepElementForRollback(scope, element);
    const int userId = TManagerUsers::CurrentUserId();
    // Each write overwrites it, so the Code of a successful save is the status of the last row
    // written, or 0 when nothing was. The notice is kept apart and therefore survives later
    // writes.
    int status = 0;
    QString notice;
    // A row that fails ends the save: the transaction is rolled back already; a refused row reports its id.
    const auto fail = [&result](const TResultRec &one, const TItemDBBase &row) {
        result = one;
        result.Ok = false;
        if (one.Code == StatusDuplicate)
            result.Code = row.Id();
    };

    // A new element has no row yet: its values and files need one, whatever its own flag says.
    if (element.IsModified() || element.Id() <= 0) {
        // The name is stripped the same way as in the manager's validation, so a name that passed
        // there is not blank here.
        const TDbParams params = {
            {QStringLiteral("ID"), element.Id()},
            {QStringLiteral("NAME"), THelpFunctions::StripBlanks(element.Name())},
            {QStringLiteral("ID_ELEMENT_TYPE"), element.IdElementType()},
            {QStringLiteral("IS_ACTIVE"), element.IsActive() ? 1 : 0},
            {QStringLiteral("IS_DELETED"), element.IsDeleted() ? 1 : 0},
            {QStringLiteral("ID_USER"), userId},
        };
        TResultRec one;
        if (!TStatusReader::WriteItem(helper, scope, ElementProcedure, params, element,
                                      FormatMessage(strtxtServiceCustomElement001, element.Name()), one))
            return fail(one, element);
        status = one.Code;
        if (status == StatusDeactivated) {
            // Kept because it is in use: it stays, deactivated, with all its rows.
            element.SetIsDeleted(false);
            notice = strtxtDeactivationMessage002;
        }
    }
    // While the element is deleted, everything it holds goes with it.
    const bool elementDeleted = element.IsDeleted();
    // elementDeleted is settled only after the element's own write. A deleted element sends 1 for
    // each row; one that was deactivated instead has lost its deleted flag by now, and its rows go
    // by their own.
    const auto deletedFlag = [elementDeleted](const TItemDBBase &row) {
        return elementDeleted || row.IsDeleted() ? 1 : 0;
    };

    // Unmodified rows are skipped even when the element is deleted. That is why the manager's
    // DeleteElement marks the stored rows modified before it calls this method.
    for (TElemAttribTypeValue *value : element.ListAttributeValues) {
        if (!value->IsModified())
            continue;
        // The element's id is read after its own write, so the values of a new element are
        // attached to the id just assigned.
        TDbParams params = {
            {QStringLiteral("ID"), value->Id()},
            {QStringLiteral("ID_ELEMENT"), element.Id()},
            {QStringLiteral("ID_ATTRIBUTE_TYPE"), value->IdAttributeType()},
            {QStringLiteral("IS_DELETED"), deletedFlag(*value)},
            {QStringLiteral("ID_USER"), userId},
        };
        params.append(AttrValueParams(value->IdDictDataType(), value->AttrValue()));
        TResultRec one;
        if (!TStatusReader::WriteItem(helper, scope, ValueProcedure, params, *value,
                                      FormatMessage(strtxtServiceCustomElement002, value->Name()), one))
            return fail(one, *value);
        status = one.Code;
    }

    for (TFile *file : element.ListFiles) {
        if (!file->IsModified())
            continue;
        QVariant content;
        QString error;
        // This failure happens outside WriteItem, which rolls back by itself, so the rollback is
        // called here. Values and files already written in this save are undone with it.
        if (!LocalContent(*file, deletedFlag(*file) != 0, content, error)) {
            helper.Fail(result, error);
            scope.Rollback();
            return;
        }
        const TDbParams params = {
            {QStringLiteral("ID"), file->Id()},
            {QStringLiteral("ID_ELEMENT"), element.Id()},
            {QStringLiteral("ID_ATTRIBUTE_TYPE"), file->IdAttributeType()},
            {QStringLiteral("DESCRIPTION"), THelpFunctions::StripBlanks(file->Description())},
            {QStringLiteral("IS_DELETED"), deletedFlag(*file)},
            {QStringLiteral("ID_USER"), userId},
            {QStringLiteral("NAME"), THelpFunctions::StripBlanks(file->Name())},
            {QStringLiteral("FILE_SIZE"), file->FileSize()},
            {QStringLiteral("FILE_VALUE"), content},
        };
        TResultRec one;
        if (!TStatusReader::WriteItem(helper, scope, FileProcedure, params, *file,
                                      FormatMessage(strtxtServiceCustomElement003, file->Name()), one))
            return fail(one, *file);
        status = one.Code;
    }

    for (TFilePicture *picture : element.ListPictures) {
        if (!picture->IsModified())
            continue;
        QVariant content;
        QString error;
        // Pictures take the same path as files: a stored one sends null content, a new one its
        // local file, and an unreadable file ends the whole save.
        if (!LocalContent(*picture, deletedFlag(*picture) != 0, content, error)) {
            helper.Fail(result, error);
            scope.Rollback();
            return;
        }
        // The thumbnail made when the picture was added goes with its content.
        const QVariant thumbnail = content.isNull() ? DbNull<QByteArray>() : QVariant(picture->PictureBytes);
        const TDbParams params = {
            {QStringLiteral("ID"), picture->Id()},
            {QStringLiteral("ID_ELEMENT"), element.Id()},
            {QStringLiteral("ID_ATTRIBUTE_TYPE"), picture->IdAttributeType()},
            {QStringLiteral("DESCRIPTION"), THelpFunctions::StripBlanks(picture->Description())},
            {QStringLiteral("IS_DELETED"), deletedFlag(*picture)},
            {QStringLiteral("ID_USER"), userId},
            {QStringLiteral("NAME"), THelpFunctions::StripBlanks(picture->Name())},
            {QStringLiteral("FILE_SIZE"), picture->FileSize()},
            {QStringLiteral("FILE_MINI_SIZE"), picture->ThumbnailSize()},
            {QStringLiteral("FILE_VALUE"), content},
            {QStringLiteral("FILE_MINI_VALUE"), thumbnail},
        };
        TResultRec one;
        if (!TStatusReader::WriteItem(helper, scope, PictureProcedure, params, *picture,
                                      FormatMessage(strtxtServiceCustomElement004, picture->Name()), one))
            return fail(one, *picture);
        status = one.Code;
    }

    if (!helper.Commit(scope, result))
        return;
    // Cleared only once the commit has held, so a failed save cannot make the element look saved.
    element.SetIsModified(false);
    result.Ok = true;
    result.Code = status;
    result.Notice = notice;
}

void TServiceCustomElement::GetAttributeValue(int elementId, int attributeTypeId, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    // Nothing is asked of the database for id 0, and result stays as InitResultRec left it.
    if (elementId == 0)
        return;
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    const TDbParams params = {
        {QStringLiteral("ID_ELEMENT"), elementId},
        {QStringLiteral("ID_ATTRIBUTE_TYPE"), attributeTypeId},
    };
    if (!helper.Read(query, SelectValue, params, result))
        return;
    if (query.next()) {
        const int dataType = query.value(QStringLiteral("ID_DICT_DATA_TYPE")).toInt();
        // A file or picture attribute answers true instead of its content. For other types the row
        // also appears when the element has no value; its id is then not above 0 and Value is left
        // alone.
        if (dataType == DataFile || dataType == DataPicture)
            result.Value = true;
        else if (query.value(QStringLiteral("ID")).toInt() > 0)
            result.Value = AttrValueFromQuery(query, dataType);
    }
    // Also set when no row matched, because a missing value is an answer and not an error.
    result.Ok = true;
}

// The path is both input and output. With nameFromDatabase only its folder counts and the full
// name is written back, which is how OpenStoredFile learns what to open; otherwise it is used
// unchanged.
void TServiceCustomElement::SaveStoredFile(int fileId, QString &path, TResultRec &result, bool isPicture,
                                           bool nameFromDatabase)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    const TDbParams params = {
        {QStringLiteral("ID_FILE"), fileId},
        {QStringLiteral("IS_PICTURE"), isPicture ? 1 : 0},
    };
    if (!helper.Read(query, SelectStoredFile, params, result)) {
        result.Message = strtxtServiceCustomElement005;
        return;
    }
    if (!query.next())
        return;
    const QString name = SafeFileName(query.value(QStringLiteral("NAME")).toString(), fileId);
    const QByteArray content = query.value(QStringLiteral("FILE_VALUE")).toByteArray();
    // Name and content are copied out first, as finish ends access to the row. The query is then
    // closed before the slower work on disk begins.
    query.finish();
    if (nameFromDatabase) {
        // A folder must be passed with its final slash: /tmp/scratch/ with the stored name a.pdf
        // becomes /tmp/scratch/a.pdf, while without that slash scratch would be taken for a file
        // name and dropped.
        QString folder = QFileInfo(path).path();
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        path = folder + name;
    }
    // Written whole or not at all, as every file the program saves; the copy to open is the owner's only.
    QString reason;
    // The writer reports success only when every byte was taken: 900 of 1000 bytes count as a
    // failure.
    bool written = THelpFunctions::WriteFileInPlace(
        path, [&content](QIODevice &device) { return device.write(content) == content.size(); }, reason);
    // Only the copy made for opening is narrowed; a file exported to a chosen place keeps the
    // permissions it was written with. If narrowing fails, the copy counts as not written and is
    // not opened.
    if (written && nameFromDatabase && !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner)) {
        reason = QStringLiteral("its permissions cannot be set");
        written = false;
    }
    if (!written) {
        // The user gets the general message, while the path and the precise reason go to the log.
        result.Message = strtxtServiceCustomElement005;
        LogException(this, QStringLiteral("EWriteError"), QStringLiteral("%1: %2").arg(path, reason));
        return;
    }
    result.Ok = QFileInfo::exists(path);
}

void TServiceCustomElement::OpenStoredFile(int fileId, bool isPicture, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    QString path = THelpFunctions::GetInternetCacheFolder();
    SaveStoredFile(fileId, path, result, isPicture, true);
    if (!result.Ok)
        return;
    // The test looks at the content as well as the name, so it can run only once the copy is on
    // disk.
    if (IsRefusedToOpen(path)) {
        result.Ok = false;
        result.Message = strtxtServiceCustomElement007;
        return;
    }
    result.Ok = THelpFunctions::OpenFile(path);
}

QString TServiceCustomElement::SafeFileName(const QString &storedName, int fileId)
{
    // Both separators count, whichever system the name came from. For C:\docs\a.pdf the later one
    // is at 7, which leaves a.pdf; without a separator both searches give -1 and the whole name is
    // kept.
    const qsizetype cut = std::max(storedName.lastIndexOf(QLatin1Char('/')), storedName.lastIndexOf(QLatin1Char('\\')));
    QString name = storedName.mid(cut + 1);
    // Control characters go before the test below, so a name made only of them, or of dots mixed
    // with them, is caught as well.
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    // These names would denote no file or a folder, so the id supplies one: file 7 becomes file-7.
    // A stored name that ends in a separator lands here too.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("file-%1").arg(fileId);
    return name;
}

bool TServiceCustomElement::IsRefusedToOpen(const QString &path)
{
    const QMimeDatabase mimes;
    // By name and by content: either is enough for the desktop to run it.
    const QMimeType byName = mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    // Catches what the name hides: a shell script called notes.txt is plain text by its extension
    // and recognised by its first bytes.
    const QMimeType byContent = mimes.mimeTypeForFile(path, QMimeDatabase::MatchContent);
    for (const char *refused : RefusedMimeTypes) {
        const QString type = QLatin1String(refused);
        // inherits is true for the type itself and for types derived from it, so a more specific
        // kind of a listed type is refused without an entry of its own.
        if (byName.inherits(type) || byContent.inherits(type))
            return true;
    }
    return false;
}
