#pragma once

#include "uObjectList.h"

#include <QObject>

class TScaleWeighting;
class TWeightingAttribType;
class TWeightingForScale;
class TWeightingType;
struct TResultRec;

// What a save of the weighing types window writes.
enum TWeightingTypeSaveMode : int
{
    SaveWeightingTypesAndLinks = 0, // both lists, the links first
    SaveScaleLinksOnly = 1,         // the links of the scales
    SaveWeightingTypesOnly = 2,     // the weighing types with their attributes
};

// Reads and writes weighing types, their attributes and the links of scales to them (WEIGHT_TYPES_,
// WEIGHT_ATTR_TYPE_ and SCALE_WEIGHT_TYPE_ SELECT_LIST and INSERT_UPDATE, WEIGHT_ATTR_TYPE_QUEUE_UPDATE). No state;
// every call uses the one connection and reports in its result, never by raising.
class TServiceWeightingType : public QObject
{
    Q_OBJECT
public:
    explicit TServiceWeightingType(QObject *parent = nullptr);
    ~TServiceWeightingType() override;

    // With isSeries false every weighing type that is not deleted, with true those a live link marks as series;
    // each with its attributes, unmodified. Without a connection the list is empty; a database error keeps what
    // was read so far.
    void LoadWeightingTypes(TObjectList<TWeightingType> &weightingTypes, bool isSeries);
    // The attributes of one weighing type in list order, unmodified; the kind only for data types 16 and 21.
    void LoadWeightingTypeAttributes(int weightingTypeId, TObjectList<TWeightingAttribType> &attributes);
    // One entry per scale of the scales manager (active or not), each with its links; without a connection the
    // entries have no links.
    void LoadScaleLinks(TObjectList<TScaleWeighting> &scales);
    // The links of one scale in list order, unmodified and without handlers.
    void LoadScaleWeightingTypes(int scaleId, TObjectList<TWeightingForScale> &links);

    // Write one modified row in the caller's transaction, or in one of their own; an unmodified row is not written.
    // A duplicate fails with the row's name as held and Code = the row's id.
    void SaveWeightingType(TWeightingType &weightingType, TResultRec &result);
    void SaveWeightingTypeAttribute(TWeightingAttribType &attribute, TResultRec &result);
    void SaveScaleWeightingType(TWeightingForScale &link, TResultRec &result);
    // Writes the modified rows of the mode in one transaction: the links (modes 0 and 1), then each weighing type
    // followed by its modified attributes (modes 0 and 2). The first failure rolls all back, puts every row back as
    // it was (ids, the attributes' IdWeightingType, the links' IdScale, modified flags) and reports Code = the
    // failing weighing type's index, or for a link or an attribute its index within its scale or type. Notice: the
    // last deactivation notice.
    void SaveAll(const TObjectList<TWeightingType> &weightingTypes, const TObjectList<TScaleWeighting> &scaleLinks,
                 TResultRec &result, TWeightingTypeSaveMode mode);
    // Writes the list position (from 1, deleted rows counted but not written, rows not yet stored skipped) of every
    // attribute of each weighing type whose AttributeOrderChanged is set, in the caller's transaction or one of its
    // own. A failure rolls the whole transaction back and is reported.
    void SaveAttributeOrder(const TObjectList<TWeightingType> &weightingTypes, TResultRec &result);
};
