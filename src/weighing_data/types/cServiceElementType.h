#pragma once

#include "uObjectList.h"

#include <QObject>

class TAttributeType;
class TElemAttribType;
class TElementType;
struct TResultRec;

// What a save of the element types window writes.
enum TElemAttribSaveMode : int
{
    SaveElementsAndAttributes = 0, // both lists
    SaveElementTypesOnly = 1,      // the element types with their attributes
    SaveAttributeTypesOnly = 2,    // the attribute types
};

// Reads and writes attribute types, element types and the attributes of element types (ATTRIBUTE_TYPE_,
// ELEMENT_TYPE_ and ELEM_ATTR_TYPE_ SELECT_LIST and INSERT_UPDATE, ELEM_ATTR_TYPE_QUEUE_UPDATE). No state; every
// call uses the one connection and reports in its result, never by raising.
class TServiceElementType : public QObject
{
    Q_OBJECT
public:
    explicit TServiceElementType(QObject *parent = nullptr);
    ~TServiceElementType() override;

    // Every attribute type that is not deleted, unmodified; the kind only for data types 16 and 21. Without a
    // connection the list is empty; a database error keeps what was read so far. False when the list could not be
    // read (no connection, a failed query).
    bool LoadAttributeTypes(TObjectList<TAttributeType> &attributeTypes);
    // Every element type that is not deleted with its attributes, unmodified; false as above.
    bool LoadElementTypes(TObjectList<TElementType> &elementTypes);
    // The attributes of one element type in list order, unmodified.
    void LoadElementTypeAttributes(int elementTypeId, TObjectList<TElemAttribType> &attributes);

    // Write one modified row in the caller's transaction, or in one of their own; an unmodified row is not written.
    // The name is sent stripped; a duplicate fails with the name as held and Code = the row's id. A row that is new
    // and deleted is sent as well (the procedure stores nothing).
    void SaveAttributeType(TAttributeType &attributeType, TResultRec &result);
    void SaveElementType(TElementType &elementType, TResultRec &result);
    void SaveElementTypeAttribute(TElemAttribType &attribute, TResultRec &result);
    // Writes the modified rows of the mode in one transaction: element types, each followed by its modified
    // attributes, then attribute types. The first failure rolls all back, puts every row back as it was (ids, the
    // attributes' IdElementType, modified flags) and reports Code = the failing element or attribute type's index,
    // or for an attribute its index within its element type. Notice: the last deactivation notice.
    void SaveAll(const TObjectList<TElementType> &elementTypes, const TObjectList<TAttributeType> &attributeTypes,
                 TResultRec &result, TElemAttribSaveMode mode);
    // Writes the list position (from 1, deleted rows counted but not written, rows not yet stored skipped) of every
    // attribute of each element type whose AttributeOrderChanged is set, in the caller's transaction or one of its
    // own. A failure rolls the whole transaction back and is reported.
    void SaveAttributeOrder(const TObjectList<TElementType> &elementTypes, TResultRec &result);
};
