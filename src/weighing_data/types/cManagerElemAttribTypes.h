#pragma once

#include "cItemElementType.h"
#include "cServiceElementType.h"
#include "uObjectList.h"

class TDataSourceAttributeTypes;
class TDataSourceElemAttribTypes;
class TDataSourceElementTypes;
struct TResultRec;

// The attribute types and element types: caches for the rest of the program (the main window's element buttons,
// the element editor, attribute editors, weighing types), copies and the empty attribute values of a new element,
// and the two edit copies behind the element types window with their three grid sources, validation and saving.
//
// Changing needs the element types right above view level, and editing, deleting or reordering one row CanModify
// with its author (for an element type's attributes, the element type's author): the rules of the element types
// window. Built-in rows (ids 1 to 300) are in the edit copies but can be neither edited nor deleted.
class TManagerElemAttribTypes
{
public:
    // Created on first use; FreeManagerElemAttribTypes frees it.
    static TManagerElemAttribTypes *Instance();

    // The caches, loaded first when their flag is set. The items live until the next reload.
    const TObjectList<TElementType> &GetElementTypes();
    const TObjectList<TAttributeType> &GetAttributeTypes();
    // Each empties the list first and fills it with copies the caller owns.
    void CopyElementTypes(TObjectList<TElementType> &list);
    // New elements are made only of an element type that is active: one deleted while in use is kept, deactivated,
    // for the elements it already has. Loads the cache when needed.
    bool IsElementTypeOffered(int elementTypeId);
    // The active element types, and the one whose id is keepId even when inactive.
    void GetActiveElementTypes(int keepId, TObjectList<TElementType> &list);
    // One empty, unmodified value (Id 0, Null) per attribute of the element type, in order; empty for an unknown
    // element type.
    void LoadElementAttributeValues(TObjectList<TElemAttribTypeValue> &list, int elementTypeId);

    // Load when needed, rebuild the edit copy (the attributes source loses its master row), clear the sources'
    // Modified flags and return the source.
    TDataSourceElementTypes *GetElementTypesDataSource();
    TDataSourceAttributeTypes *GetAttributeTypesDataSource();
    void ClearEditLists();
    // Unsaved changes of the element types (their attributes included) / of the attribute types.
    bool IsElementTypesModified() const;
    bool IsAttributeTypesModified() const;

    // Append a row; Code = its row.
    void AddElementType(TResultRec &result);
    void AddAttributeType(TResultRec &result);
    // Places the attribute type on the element type at the attributes source's master row; Code = the new row.
    void AddElementTypeAttribute(const TAttributeType &attributeType, TResultRec &result);
    // Mark the row deleted (an element type with its attributes).
    void DeleteElementType(int row, TResultRec &result);
    void DeleteAttributeType(int row, TResultRec &result);
    void DeleteElementTypeAttribute(int row, TResultRec &result);
    // Move an attribute of the master element type; a refusal of the right is shown as a warning here.
    bool MoveAttributeUp(int row);
    bool MoveAttributeDown(int row);

    // Tests the modified rows of the mode that are not deleted; Code = the row.
    void Validate(TElemAttribSaveMode mode, TResultRec &result);
    // Checks the rights, validates and writes the rows of the mode and the changed attribute orders in one
    // transaction. A failed save leaves every row as it was, so the next save writes them all again.
    void Save(TElemAttribSaveMode mode, TResultRec &result);

    bool ElementTypesNeedLoad = true;
    bool AttributeTypesNeedLoad = true;
    TObjectList<TElementType> ElementTypes;
    TObjectList<TElementType> EditElementTypes;
    TObjectList<TAttributeType> AttributeTypes;
    TObjectList<TAttributeType> EditAttributeTypes;
    TServiceElementType *Service;
    TDataSourceElementTypes *ElementTypesDataSource;
    TDataSourceElemAttribTypes *ElemAttribTypesDataSource;
    TDataSourceAttributeTypes *AttributeTypesDataSource;

private:
    TManagerElemAttribTypes();
    ~TManagerElemAttribTypes();
    TManagerElemAttribTypes(const TManagerElemAttribTypes &) = delete;
    TManagerElemAttribTypes &operator=(const TManagerElemAttribTypes &) = delete;
    friend void FreeManagerElemAttribTypes();

    // Level refusal of the element types right; true when changing is allowed.
    static bool CanChange(TResultRec &result);
    // Refuses rows of the mode that the window lets this user not edit; true when none.
    bool CheckRowRights(TElemAttribSaveMode mode, TResultRec &result) const;
    bool CanMove(const TElementType *elementType) const;
};

// Frees the manager; nothing when it was never created.
void FreeManagerElemAttribTypes();
