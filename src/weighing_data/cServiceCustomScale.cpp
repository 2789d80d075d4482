/*
 * Stores a weighing with its attribute values and photos, and reads it back with its edit history.
 * SaveWeighting writes the weighing first, then the values that need its id, then the photos, all
 * in one transaction that may run again after a conflict. Before the first write the state of the
 * objects is kept, so a rollback restores memory as well as the database. The modified flags
 * decide what is written, which is why the loading methods clear them once the fields are set.
 * Definitions of scales and weighing types come from the managers' caches, not from queries here.
 */
#include "cServiceCustomScale.h"

#include "cItemCustomScale.h"
#include "cItemFile.h"
#include "cItemHistoryWeighting.h"
#include "cItemPhotoDB.h"
#include "cItemWeighting.h"
#include "cItemWeightingType.h"
#include "cManagerScales.h"
#include "cManagerWeightingTypes.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uImageResize.h"
#include "uMessageKeys.h"
#include "uServiceHelper.h"
#include "uStatusReader.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSqlQuery>

namespace {

const QString SaveWeightingProcedure = QStringLiteral("WEIGHTING_INSERT_UPDATE");
const QString SaveValueProcedure = QStringLiteral("WEIGHT_ATTR_VALUE_INSERT_UPDATE");
const QString SavePhotoProcedure = QStringLiteral("WEIGHTING_PHOTO_INSERT_UPDATE");
const QString SelectWeighting = QStringLiteral("select * from SCALE_WEIGHTING_SELECT(:ID_WEIGHTING)");
const QString SelectHistory = QStringLiteral("select * from WEIGHT_ATTR_VALUE_SELECT_HIST(:ID_WEIGHTING)");
const QString SelectValues = QStringLiteral("select * from WEIGHT_ATTR_VALUE_SELECT_LIST(:ID_WEIGHTING)");
const QString SelectPhotos = QStringLiteral("select * from WEIGHTING_PHOTO_SEARCH(:ID_WEIGHTING_IN, :DATE_START, "
                                            ":DATE_STOP, :ID_SCALE_IN, :ID_WEIGHTING_TYPE_IN)");

// The data-type codes the store treats apart.
enum : int
{
    // HistoryText has a case for every code listed here; a code added without one shows as empty
    // text in the history.
    CodeInteger = 11,
    CodeDecimal = 12,
    CodeDate = 13,
    CodeDateTime = 14,
    CodeTime = 15,
    CodeDictionaryItem = 16,
    CodeText100 = 17,
    CodeText500 = 18,
    CodeBoolean = 19,
    CodeElement = 21,
};

// The photo kinds that get a heading of their own in a picture's description.
enum : int
{
    PhotoTaring = 1,
    PhotoWeighing = 2,
};

int IntOf(const QSqlQuery &query, const char *column)
{
    // A NULL or a text that is no number reads as 0, so callers that test a flag with != 0 take
    // NULL as false.
    return query.value(QLatin1String(column)).toInt();
}

// The texts are stored stripped, and a text never set is stored empty rather than NULL.
QVariant ValueToStore(int dataType, const QVariant &value)
{
    // Only the two text types are changed; a null of any other type passes through and is stored
    // as NULL.
    if ((dataType == CodeText100 || dataType == CodeText500) && (value.isNull() || !value.isValid()))
        return QStringLiteral("");
    return value;
}

// A history row as text, by the data type of its attribute. Whole numbers, decimals and yes/no read a NULL as 0.
QString HistoryText(const QSqlQuery &query, int dataType)
{
    const QVariant number = query.value(QStringLiteral("VALUE_INT"));
    // The date, date and time, and time types share this column. Each case below takes the part it
    // needs, and a NULL gives an invalid moment and so an empty text.
    const QDateTime moment = query.value(QStringLiteral("VALUE_DATETIME")).toDateTime();
    switch (dataType) {
    case CodeInteger:
        return QString::number(number.toInt());
    case CodeDecimal:
        return THelpFunctions::FloatToText(query.value(QStringLiteral("VALUE_FLOAT")).toDouble(), 2);
    case CodeDate:
        return moment.isValid() ? AttrValueText(CodeDate, moment.date()) : QString();
    case CodeDateTime:
        return moment.isValid() ? AttrValueText(CodeDateTime, moment) : QString();
    case CodeTime:
        return moment.isValid() ? AttrValueText(CodeTime, moment.time()) : QString();
    case CodeDictionaryItem:
    case CodeText100:
    case CodeText500:
    case CodeElement:
        return query.value(QStringLiteral("VALUE_TEXT")).toString();
    case CodeBoolean:
        // NULL, 0 and negative numbers give the first text, 1 and above the second.
        return number.toInt() < 1 ? strtxtServiceCustomScale003 : strtxtServiceCustomScale002;
    default:
        return QString();
    }
}

// What a rollback puts back of the weighing and its scale: the state before the save.
void KeepWeighingForRollback(TTransactionScope &scope, TCustomScale &scale)
{
    TCustomWeighting *weighing = scale.WeightingItem();
    // The restore may run after one of the objects is gone. A QPointer turns null then, and that
    // part is skipped.
    QPointer<TCustomScale> targetScale(&scale);
    QPointer<TCustomWeighting> target(weighing);
    // The values are copied at this moment, so this must be registered before anything is written.
    // SaveWeighting has already set SavedId to 0 by then, so a rollback puts back 0 and not the id
    // of an earlier save.
    scope.OnRollback([targetScale, scaleModified = scale.IsModified(), target, id = weighing->Id(),
                      savedId = weighing->SavedId, modified = weighing->IsModified(),
                      seriesName = weighing->SeriesName()] {
        if (targetScale)
            targetScale->SetIsModified(scaleModified);
        if (!target)
            return;
        // The qualified call runs the base setter, not an override in the weighing's own class.
        target->TItemDBBase::SetId(id);
        target->SavedId = savedId;
        target->SetSeriesName(seriesName);
        // Comes last, so that none of the setters above can leave the flag raised.
        target->SetIsModified(modified);
    });
}

// The photo writer's answer to one row; the transaction is left as it is.
bool ApplyPhotoStatus(const TServiceHelper &helper, QSqlQuery &query, TPhotoDB &photo, TResultRec &result)
{
    // No row and a NULL status are treated alike: the procedure gave no answer that can be trusted
    // as a success.
    if (!query.next() || query.value(QStringLiteral("STATUS")).isNull()) {
        query.finish();
        helper.Fail(result, FormatMessage(strtxtUnknownProcedureStatus, QString(), SavePhotoProcedure));
        return false;
    }
    const int status = IntOf(query, "STATUS");
    const int newId = IntOf(query, "NEW_ID");
    // Both numbers are read before this, because finish releases the row.
    query.finish();
    result.Code = status;
    // Status 1 brings a new id: with NEW_ID 57 the photo becomes record 57. Statuses 2 and 3
    // succeed and keep the id the photo has. Status -2 means the record is gone, and any other
    // number is reported as unknown.
    switch (status) {
    case 1:
        photo.SetId(newId);
        break;
    case 2:
    case 3:
        break;
    case -2:
        helper.Fail(result, strtxtRecordNoLongerExists);
        return false;
    default:
        helper.Fail(result, FormatMessage(strtxtUnknownProcedureStatus, status, SavePhotoProcedure));
        return false;
    }
    // Reached only on success, so a photo that failed stays modified and is tried again by the
    // next save.
    photo.SetIsModified(false);
    result.Ok = true;
    return true;
}

} // namespace

TServiceCustomScale::TServiceCustomScale(QObject *parent)
    : QObject(parent)
{}

TServiceCustomScale::~TServiceCustomScale() = default;

// ---- Saving -------------------------------------------------------------------------------------------------------

void TServiceCustomScale::SaveWeighting(int actionType, int userId, int seriesFormatId, const QString &seriesText,
                                        TCustomScale &scale, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    TCustomWeighting &weighing = *scale.WeightingItem();
    // Cleared before anything can fail. The caller can then tell by a value other than 0 that the
    // weighing was stored, even when result is not Ok because of a photo.
    weighing.SavedId = 0;
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;

    // A transaction that loses a conflict with another workstation (an edit of the same weighing, a series of the
    // same name created meanwhile) runs again: its rollback has put the weighing, values and photos back.
    helper.RetryOnConflict(result, [&] {
        // An earlier attempt may have left its error in result, so each attempt starts with a
        // fresh one and a transaction of its own.
        THelpFunctions::InitResultRec(result);
        TTransactionScope scope(helper.Connection());
        // Everything the save may change is kept before the first write; the restores run last registered first.
        KeepWeighingForRollback(scope, scale);
        for (TWeightingAttribTypeValue *value : scale.ListAttributeValues)
            TStatusReader::KeepForRollback(scope, *value);
        TStatusReader::KeepOwnerIdForRollback(scope, weighing.Photos, &TPhotoDB::IdWeighting,
                                              &TPhotoDB::SetIdWeighting);
        for (TPhotoDB *photo : weighing.Photos)
            TStatusReader::KeepForRollback(scope, *photo);

        // A changed value alone also makes the weighing itself be written. The flag's former state
        // was kept above, so a rollback takes this mark back too.
        if (!weighing.IsModified()) {
            for (const TWeightingAttribTypeValue *value : scale.ListAttributeValues) {
                if (value->IsModified()) {
                    weighing.SetIsModified(true);
                    break;
                }
            }
        }

        int weighingId = weighing.Id();
        if (weighing.IsModified()) {
            TFormatNumRec series;
            // The full series text is passed in any case. The number and the prefix go along only
            // if the text fits the format; otherwise both are NULL.
            THelpFunctions::ParseSeriesNumber(seriesText, seriesFormatId, series);
            // The weights are rounded to the scale's accuracy in the parameters only; the
            // weighing's own values are not set here.
            const int decimals = scale.Accuracy();
            // The order of the entries matters, as it does for the attribute values below: a new
            // one must stand where the procedure has its parameter.
            const TDbParams params = {
                {QStringLiteral("ID"), weighing.Id()},
                {QStringLiteral("ACTION_TYPE"), actionType},
                {QStringLiteral("IS_DELETED"), weighing.IsDeleted() ? 1 : 0},
                {QStringLiteral("ID_SCALE"), weighing.IdScale()},
                {QStringLiteral("ID_WEIGHTING_TYPE"), weighing.IdWeightingType()},
                {QStringLiteral("ID_USER"), userId},
                {QStringLiteral("ID_TEXT_SERIES"), seriesText},
                {QStringLiteral("VALUE_REAL"), THelpFunctions::RoundValue(weighing.ValueReal(), decimals)},
                {QStringLiteral("VALUE_TARE"), THelpFunctions::RoundValue(weighing.ValueTare(), decimals)},
                {QStringLiteral("VALUE_GROSS"), THelpFunctions::RoundValue(weighing.ValueGross(), decimals)},
                {QStringLiteral("VALUE_NET"), THelpFunctions::RoundValue(weighing.ValueNet(), decimals)},
                {QStringLiteral("ALIBI_NBR"), weighing.AlibiNbr()},
                {QStringLiteral("IS_HAND_TARE"), weighing.IsHandTare() ? 1 : 0},
                {QStringLiteral("ID_UNIT"), scale.IdUnit()},
                {QStringLiteral("SERIES_NBR"), series.IsValid ? QVariant(series.Number) : DbNull<int>()},
                {QStringLiteral("FORMAT_NUM"), series.IsValid ? QVariant(series.Prefix) : DbNull<QString>()},
            };
            if (!TStatusReader::WriteItem(helper, scope, SaveWeightingProcedure, params, weighing,
                                          strtxtServiceWeightingList001, result))
                return;
            // Read again after the write, because a new weighing has no id before it, and the
            // values and photos must refer to it.
            weighingId = weighing.Id();
        }
        // Needed when the weighing was not modified, since no write has set the result then.
        result.Ok = true;

        for (TWeightingAttribTypeValue *value : scale.ListAttributeValues) {
            if (!value->IsModified())
                continue;
            const int dataType = value->IdDictDataType();
            TDbParams params = {
                {QStringLiteral("ID"), value->Id()},
                {QStringLiteral("ID_WEIGHTING"), weighingId},
                {QStringLiteral("ID_ATTRIBUTE_TYPE"), value->IdAttributeType()},
                {QStringLiteral("IS_DELETED"), value->IsDeleted() ? 1 : 0},
                {QStringLiteral("ID_USER"), userId},
            };
            // The call binds by position: the value columns come in the procedure's order.
            params.append(AttrValueParams(dataType, ValueToStore(dataType, value->AttrValue())));
            if (!TStatusReader::WriteItem(helper, scope, SaveValueProcedure, params, *value,
                                          FormatMessage(strtxtServiceCustomScale001, value->Name()), result)) {
                // The general code -1 is replaced by the id of the value, so the caller can find
                // the one that failed: a failure of value 42 returns Code 42.
                if (result.Code == -1)
                    result.Code = value->Id();
                // Leaving without a commit gives up the weighing as well; it is not stored with
                // only part of its values.
                return;
            }
        }

        // Photos are written only if the camera is in use and saving pictures is switched on. The
        // call resets result and fills it with its own outcome, joining the transaction opened
        // above.
        if (scale.CameraHandlingEnabled() && scale.CameraSavePictures())
            SaveWeightingPhotos(weighingId, userId, scale, weighing.Photos, result);

        // A photo that could not be written leaves the result not Ok with its reason, but the weighing is stored.
        TResultRec committed;
        // The commit reports into a record of its own, so a success does not wipe out the reason a
        // photo failed, while a failed commit replaces it.
        if (!helper.Commit(scope, committed)) {
            result = committed;
            return;
        }
        // From here on the weighing is stored, so the objects may take their final state. If a
        // photo of weighing 120 had no file, result is not Ok and holds that message, yet Code and
        // SavedId are both 120.
        result.Code = weighingId;
        scale.SetIsModified(false);
        weighing.SetSeriesName(seriesText);
        weighing.SetIsModified(false);
        weighing.SavedId = weighingId;
    });
}

// Writes the modified photos one by one, inside the caller's transaction if there is one and
// otherwise in its own.
void TServiceCustomScale::SaveWeightingPhotos(int weighingId, int userId, const TCustomScale &scale,
                                              const TObjectList<TPhotoDB> &photos, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    TTransactionScope scope(helper.Connection());
    // Kept here as well, so that a call from outside SaveWeighting can also be rolled back.
    TStatusReader::KeepOwnerIdForRollback(scope, photos, &TPhotoDB::IdWeighting, &TPhotoDB::SetIdWeighting);
    for (TPhotoDB *photo : photos)
        TStatusReader::KeepForRollback(scope, *photo);

    // Nothing to write is a success; a failing photo stops the loop, and the database undoes only its statement.
    result.Ok = true;
    const bool toDisk = scale.CameraSavePictureToDisk();
    // With three modified photos and the second one's file missing, the first is written and its
    // flag cleared; the second and third stay modified for a later save.
    for (TPhotoDB *photo : photos) {
        if (!photo->IsModified())
            continue;
        // No statement may be sent once the transaction has failed to start or has ended; its
        // error text becomes the reason.
        if (!scope.IsActive()) {
            result.Ok = false;
            result.Message = scope.ErrorText();
            break;
        }
        // Only a photo without an owner gets the weighing's id. With weighingId 120 a photo at 0
        // becomes 120, while one already at 95 stays there.
        if (photo->IdWeighting() == 0)
            photo->SetIdWeighting(weighingId);
        const QString path = photo->FilePath();
        // The file must exist in both modes, since the disk mode stores nothing but its path. A
        // directory is refused too.
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            result.Ok = false;
            result.Message = FormatMessage(strtxtServiceCustomScale004, path);
            break;
        }
        TDbParams params = {
            {QStringLiteral("ID"), photo->Id()},
            {QStringLiteral("ID_WEIGHTING"), photo->IdWeighting()},
            {QStringLiteral("CAMERA_NBR"), photo->CameraNbr()},
            {QStringLiteral("PHOTO_TYPE"), photo->PhotoType()},
        };
        // A row holds either the path or the picture with its thumbnail, and the other columns are
        // NULL. LoadWeightingPhotos relies on this: an empty path tells it to read the picture
        // from the database.
        if (toDisk) {
            params.append({QStringLiteral("FILE_PATH"), path});
            params.append({QStringLiteral("FILE_PHOTO"), DbNull<QByteArray>()});
            params.append({QStringLiteral("FILE_PHOTO_MIN"), DbNull<QByteArray>()});
        } else {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                result.Ok = false;
                result.Message = file.errorString();
                break;
            }
            const QByteArray bytes = file.readAll();
            file.close();
            QByteArray thumbnail;
            // The buffer writes directly into thumbnail, so thumbnail must outlive it.
            QBuffer buffer(&thumbnail);
            QString error;
            // A return of 0 or less means no thumbnail was made. If there is no error text, the
            // message about the file is used, so the result always has a reason.
            if (THelperImage::MakeThumbnail(path, buffer, &error) <= 0) {
                result.Ok = false;
                result.Message = error.isEmpty() ? FormatMessage(strtxtServiceCustomScale004, path) : error;
                break;
            }
            buffer.close();
            params.append({QStringLiteral("FILE_PATH"), DbNull<QString>()});
            params.append({QStringLiteral("FILE_PHOTO"), bytes});
            params.append({QStringLiteral("FILE_PHOTO_MIN"), thumbnail});
        }
        // These two follow the picture columns because the procedure expects them at the end.
        params.append({QStringLiteral("IS_DELETED"), photo->IsDeleted() ? 1 : 0});
        params.append({QStringLiteral("ID_USER"), userId});
        QSqlQuery query = helper.NewQuery();
        // The status is read only if the call itself succeeded.
        if (!helper.Read(query, TStatusReader::CallText(SavePhotoProcedure, params), params, result) ||
            !ApplyPhotoStatus(helper, query, *photo, result)) {
            // The result was set to Ok before the loop, so the failure is stated here whatever the
            // helpers left in it.
            result.Ok = false;
            break;
        }
    }
    // An own transaction keeps the photos written before a failure; a joined one is the caller's to end.
    const bool ok = result.Ok;
    TResultRec committed;
    if (!helper.Commit(scope, committed)) {
        result = committed;
        return;
    }
    result.Ok = ok;
}

// ---- Loading ------------------------------------------------------------------------------------------------------

void TServiceCustomScale::LoadWeighting(TCustomScale &scale, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    TCustomWeighting &weighing = *scale.WeightingItem();
    const int weighingId = weighing.Id();
    // A weighing not stored yet has nothing to read. That counts as success, and the attribute
    // values already in the scale are kept, since the list is cleared only after this check.
    if (weighingId <= 0) {
        result.Ok = true;
        return;
    }
    scale.ListAttributeValues.Clear();
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    const TDbParams byId = {{QStringLiteral("ID_WEIGHTING"), weighingId}};
    // Errors go to the exception log; the result then stays not Ok without a message.
    TResultRec read;

    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectWeighting, byId, read))
        return;
    if (query.next()) {
        // One row describes both objects: the plain columns belong to the scale, those starting
        // with WEIGHT_ to the weighing. This is why the weighing's IdScale is taken from ID
        // further down.
        scale.LoadFromQuery(query, true);
        // Set after LoadFromQuery so that the weighing's unit wins over the one loaded with the
        // scale. SaveWeighting stores the scale's unit, so saving again keeps the unit the
        // weighing was made in.
        scale.SetIdUnit(IntOf(query, "WEIGHT_ID_UNIT"));
        weighing.SetNbr(query.value(QStringLiteral("WEIGHT_NBR")).toString());
        weighing.SetIdScale(IntOf(query, "ID"));
        weighing.SetIdWeightingType(IntOf(query, "WEIGHT_ID_WEIGHT_TYPE"));
        weighing.SetIsDeleted(IntOf(query, "WEIGHT_IS_DELETED") != 0);
        weighing.SetValueNet(query.value(QStringLiteral("WEIGHT_VALUE_NET")).toDouble());
        weighing.SetValueGross(query.value(QStringLiteral("WEIGHT_VALUE_GROSS")).toDouble());
        weighing.SetValueTare(query.value(QStringLiteral("WEIGHT_VALUE_TARE")).toDouble());
        weighing.SetValueReal(query.value(QStringLiteral("WEIGHT_VALUE_REAL")).toDouble());
        weighing.SetIdAuthor(IntOf(query, "WEIGHT_ID_AUTHOR"));
        weighing.SetIdEditor(IntOf(query, "WEIGHT_ID_EDITOR"));
        weighing.SetCreationDate(query.value(QStringLiteral("WEIGHT_CREATION_DATE")).toDateTime());
        weighing.SetEditDate(query.value(QStringLiteral("WEIGHT_EDIT_DATE")).toDateTime());
        weighing.SetIdUnit(IntOf(query, "WEIGHT_ID_UNIT"));
        weighing.SetAlibiNbr(IntOf(query, "WEIGHT_ALIBI_NBR"));
        weighing.SetIdSeries(IntOf(query, "WEIGHT_ID_SERIES"));
        weighing.SetSeriesName(query.value(QStringLiteral("WEIGHT_SERIES_NAME")).toString());
        // Read so that saving a viewed weighing again keeps how its tare was taken.
        weighing.SetIsHandTare(IntOf(query, "WEIGHT_IS_HAND_TARE") != 0);
        // The setters above may have raised the flags. Left so, a weighing that was only viewed
        // would be written by the next save.
        scale.SetIsModified(false);
        weighing.SetIsModified(false);
    }
    query.finish();

    // Cleared before the stamps are compared, so a weighing never edited does not show the history
    // of the one loaded before.
    weighing.History.Clear();
    weighing.HasHistory = false;
    // Compared to the second, as the two stamps are shown.
    const QString stampFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    // Different stamps mean the weighing was edited. Creation at 10:00:00.100 and an edit at
    // 10:00:00.900 both read 10:00:00 and count as unedited, which also saves the history query.
    if (weighing.CreationDate().toString(stampFormat) != weighing.EditDate().toString(stampFormat)) {
        weighing.HasHistory = true;
        QSqlQuery history = helper.NewQuery();
        if (!helper.Read(history, SelectHistory, byId, read))
            return;
        while (history.next()) {
            auto *item = new TWeightingHistoryItem();
            const int dataType = IntOf(history, "ID_DICT_DATA_TYPE");
            item->Id = IntOf(history, "ID");
            item->EditDate = history.value(QStringLiteral("EDIT_DATE")).toDateTime();
            item->IdEditor = IntOf(history, "ID_EDITOR");
            item->IdWeighting = weighingId;
            item->IdAttributeType = IntOf(history, "ID_ATTRIBUTE_TYPE");
            item->IdDictDataType = dataType;
            // The text is made here, while the row is at hand, because the item keeps only the
            // text and not the raw value columns.
            item->ValueText = HistoryText(history, dataType);
            weighing.History.Add(item);
        }
    }

    QSqlQuery values = helper.NewQuery();
    if (!helper.Read(values, SelectValues, byId, read))
        return;
    while (values.next()) {
        auto *value = new TWeightingAttribTypeValue();
        value->LoadFromQuery(values, true);
        const int dataType = IntOf(values, "ID_DICT_DATA_TYPE");
        value->SetIdAttributeType(IntOf(values, "ID_ATTRIBUTE_TYPE"));
        value->SetIdWeightingType(IntOf(values, "ID_WEIGHTING_TYPE"));
        value->SetIdDictDataType(dataType);
        value->SetIdKind(IntOf(values, "ID_KIND"));
        value->SetHasTare(IntOf(values, "HAS_TARE") != 0);
        // The data type decides how the value is read from the row, so it must come from the same
        // row.
        value->SetAttrValue(AttrValueFromQuery(values, dataType));
        // SaveWeighting skips unmodified values, so a loaded value is written again only after a
        // real change.
        value->SetIsModified(false);
        scale.ListAttributeValues.Add(value);
    }
    // Reached only if every query ran; a failed read returns earlier and leaves the lists as far
    // as they were filled.
    result.Ok = true;
}

// Fills the list with one picture for each photo row of the weighing, with its content taken from
// the database or from disk.
void TServiceCustomScale::LoadWeightingPhotos(int weighingId, TObjectList<TFilePicture> &pictures, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (weighingId <= 0) {
        result.Ok = true;
        return;
    }
    // Comes after the id check, so a call for an unsaved weighing leaves the pictures already in
    // the list.
    pictures.Clear();
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    TResultRec read;
    QSqlQuery query = helper.NewQuery();
    // The procedure takes several search criteria. Only the weighing's id is given here; the dates
    // are NULL and the other ids 0.
    const TDbParams params = {
        {QStringLiteral("ID_WEIGHTING_IN"), weighingId},    {QStringLiteral("DATE_START"), DbNull<QDateTime>()},
        {QStringLiteral("DATE_STOP"), DbNull<QDateTime>()}, {QStringLiteral("ID_SCALE_IN"), 0},
        {QStringLiteral("ID_WEIGHTING_TYPE_IN"), 0},
    };
    if (!helper.Read(query, SelectPhotos, params, read))
        return;
    while (query.next()) {
        auto *picture = new TFilePicture();
        picture->LoadFromQuery(query, false);
        const int photoType = IntOf(query, "PHOTO_TYPE");
        picture->SetPhotoType(photoType);
        const QString caption = FormatMessage(strtxtServicePhotoWeightingList002, IntOf(query, "CAMERA_NBR"));
        picture->SetCaption(caption);
        // The description is the heading of the photo's kind, a line break and the camera caption;
        // a photo of any other kind shows the caption alone.
        if (photoType == PhotoTaring)
            picture->SetDescription(strtxtServicePhotoWeightingList003 + QLatin1Char('\n') + caption);
        else if (photoType == PhotoWeighing)
            picture->SetDescription(strtxtServicePhotoWeightingList004 + QLatin1Char('\n') + caption);
        else
            picture->SetDescription(caption);
        const QString path = query.value(QStringLiteral("FILE_PATH")).toString();
        picture->SetFilePath(path);
        if (path.isEmpty()) {
            QByteArray bytes = query.value(QStringLiteral("FILE_PHOTO")).toByteArray();
            // The buffer reads from bytes without a copy, so bytes must live until LoadContent is
            // done.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            picture->LoadContent(buffer);
        } else {
            QFile file(path);
            // A file that has been moved or cannot be read does not end the load: the picture is
            // still listed with its caption and path, but without content.
            if (file.open(QIODevice::ReadOnly))
                picture->LoadContent(file);
        }
        picture->SetIsModified(false);
        pictures.Add(picture);
    }
    result.Ok = true;
}

// Builds fresh values from the cached definition of a weighing type, one for each of its
// attributes. The list stays empty if the id is 0 or less or no type has it.
void TServiceCustomScale::LoadWeightingTypeAttributes(int weighingTypeId,
                                                      TObjectList<TWeightingAttribTypeValue> &values)
{
    values.Clear();
    if (weighingTypeId <= 0)
        return;
    for (const TWeightingType *weightingType : TManagerWeightingTypes::Instance()->GetWeightingTypes()) {
        if (weightingType->Id() != weighingTypeId)
            continue;
        for (const TWeightingAttribType *attribute : weightingType->Attributes) {
            auto *value = new TWeightingAttribTypeValue();
            value->CopyDefinition(*attribute);
            // Copying the definition is no input by the user, so a value nobody fills in is not
            // written by SaveWeighting.
            value->SetIsModified(false);
            values.Add(value);
        }
        return;
    }
}

// Fills the scale from the cached active scales and prepares the attribute values of its weighing
// type. If no active scale has the id, the value list is left empty and result stays not Ok
// without a message.
void TServiceCustomScale::LoadScale(TCustomScale &scale, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (scale.Id() <= 0) {
        result.Ok = true;
        return;
    }
    scale.ListAttributeValues.Clear();
    for (const TScale *active : TManagerScales::Instance()->GetActiveScales()) {
        if (active->Id() != scale.Id())
            continue;
        scale.AssignScale(*active);
        result.Ok = true;
        // The type is the one set on the scale's weighing. Without one the value list stays empty,
        // and the load still counts as a success.
        LoadWeightingTypeAttributes(scale.WeightingItem()->IdWeightingType(), scale.ListAttributeValues);
        return;
    }
}
