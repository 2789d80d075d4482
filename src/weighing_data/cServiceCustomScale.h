#pragma once

#include "uObjectList.h"

#include <QObject>
#include <QString>

class TCustomScale;
class TFilePicture;
class TPhotoDB;
class TWeightingAttribTypeValue;
struct TResultRec;

// The weighing store: writes the weighing of a run-time scale with its changed attribute values and its camera
// photos in one transaction, reads a stored weighing back with its values, change history and photos, and prepares a
// scale and the empty values of a weighing type. No state; every call works on the objects it is given and reports
// in its result, never by raising.
//
// A save runs in the caller's transaction when the caller has a TTransactionScope open on the connection, else in
// one of its own, which it commits. When the transaction rolls back (here or later by the caller), the weighing gets
// back its Id, SavedId and modified flag, every value its Id and flag, and every photo its Id, IdWeighting and flag,
// so that the next save writes it all again. A save of its own transaction that loses a conflict with another
// workstation (an edit of the same weighing, a series of the same name started at the same moment) runs again from
// that restored state (TServiceHelper::RetryOnConflict).
class TServiceCustomScale : public QObject
{
    Q_OBJECT
public:
    // The action types written with a weighing.
    static constexpr int ActionScaleWindow = 0;
    static constexpr int ActionAutomaticStation = 2;

    explicit TServiceCustomScale(QObject *parent = nullptr);
    ~TServiceCustomScale() override;

    // Writes the scale's weighing when it or one of its values is modified (weights rounded to the scale's
    // Accuracy, the scale's unit, seriesText joining or creating the series of that name, its number and prefix
    // when it reads as a number of the series format seriesFormatId), then each modified value and, when the scale
    // keeps camera pictures, each modified photo. On success Code and the weighing's SavedId are its id, and the
    // scale, the weighing and its values are no longer modified. A refused weighing or value rolls everything back
    // (a value's Code is its Id). A photo that cannot be written stops the photos there: what was written stays, the
    // weighing is stored, Code and SavedId carry its id, and the result is not Ok with the reason.
    void SaveWeighting(int actionType, int userId, int seriesFormatId, const QString &seriesText, TCustomScale &scale,
                       TResultRec &result);
    // Writes the modified photos of a weighing (a photo with IdWeighting 0 takes weighingId): in the database the
    // JPEG and its 100 x 75 thumbnail, or only the file path when the scale saves pictures to disk. Nothing modified
    // is Ok. A missing or unreadable file, or a row the database refuses, stops there with the reason; the photos
    // written before it stay in the transaction, the rest stay modified.
    void SaveWeightingPhotos(int weighingId, int userId, const TCustomScale &scale, const TObjectList<TPhotoDB> &photos,
                             TResultRec &result);

    // Reads the weighing whose id is the scale's WeightingItem Id (nothing for an id of 0 or less): the scale's base
    // fields and unit, the weighing with its hand-tare flag, its change history when it was edited after it was
    // taken, and one value per attribute of its weighing type (Id 0 and Null where never set). Nothing is modified
    // afterwards.
    void LoadWeighting(TCustomScale &scale, TResultRec &result);
    // Reads the stored photos of a weighing for display (nothing for an id of 0 or less): the picture from the
    // database, or from its file when the row holds a path.
    void LoadWeightingPhotos(int weighingId, TObjectList<TFilePicture> &pictures, TResultRec &result);
    // Fills the list with one empty, unmodified value per attribute of the cached weighing type; empty for an
    // unknown type or an id of 0 or less.
    void LoadWeightingTypeAttributes(int weighingTypeId, TObjectList<TWeightingAttribTypeValue> &values);
    // Copies the configuration of the active scale with the scale's Id into it and prepares the empty values of its
    // weighing's type. An id of 0 or less is Ok and changes nothing; an id that is not active is not Ok.
    void LoadScale(TCustomScale &scale, TResultRec &result);
};
