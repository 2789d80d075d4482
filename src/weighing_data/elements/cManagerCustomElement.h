#pragma once

#include "cItemCustomElement.h"
#include "uObjectList.h"

#include <QString>

#include <functional>

class TServiceCustomElement;
struct TResultRec;

// Editing one element at a time (the element editor owns the element and passes it in): attaching files and
// pictures within their size limits, marking rows deleted, validating, saving and deleting, opening or exporting
// stored content, the empty values of an element type, and single values of stored elements (the tare, attribute
// type 13, for the scale window). Saving and deleting need the elements right with CanModify on the element's
// author, as the element windows ask.
class TManagerCustomElement
{
public:
    // Asks where to save a stored file: (title, proposed name, default suffix) -> path, empty when cancelled.
    using TSaveFileChooser = std::function<QString(const QString &, const QString &, const QString &)>;

    // Size limits in MiB: a larger file or picture is refused.
    static constexpr double FileSizeLimitMB = 10.0;
    static constexpr double PictureSizeLimitMB = 5.0;
    // The element attribute that holds an element's tare.
    static constexpr int TareAttributeType = 13;

    // Created on first use; FreeManagerCustomElement frees it.
    static TManagerCustomElement *Instance();

    // Attach the file at path as a new row (no type yet, modified); Code = its row. A picture gets its thumbnail.
    void AddFile(TCustomElement &element, const QString &path, TResultRec &result);
    void AddPicture(TCustomElement &element, const QString &path, TResultRec &result);
    // Empty the element's files / pictures (when its element type changes).
    void ClearFiles(TCustomElement &element);
    void ClearPictures(TCustomElement &element);
    // Mark the row deleted (written by the next save); a negative row does nothing.
    void DeleteFile(TCustomElement &element, int row, TResultRec &result);
    void DeletePicture(TCustomElement &element, int row, TResultRec &result);
    // Deletes the element with everything it holds, in one transaction; an element in use is kept, deactivated,
    // with the notice. Built-in elements (ids 1 to 300) are refused. A failure leaves the element as it was.
    void DeleteElement(TCustomElement &element, TResultRec &result);
    // Name, type (for a new element an active one), and the types of the files and pictures that are not deleted;
    // the last failing check is reported (Code 1 name, 2 type, else the row of the file or picture).
    void Validate(const TCustomElement &element, TResultRec &result);
    // Validates and saves; SavedElementId then holds the element's id (the new one after an insert).
    void SaveElement(TCustomElement &element, TResultRec &result);
    void LoadElement(TCustomElement &element, TResultRec &result);
    // One empty, unmodified value per attribute of the element type, in order; empty for an unknown type.
    void PrepareAttributeValues(int elementTypeId, TObjectList<TElemAttribTypeValue> &list);
    // Value: the element's value of the attribute type; Ok with Null when it has none.
    void GetElementAttributeValue(int elementId, int attributeTypeId, TResultRec &result);
    // Show the file with the desktop: the local file while it is not stored, else the stored content fetched into
    // the scratch folder. Programs, libraries, scripts and launchers are refused.
    void OpenFile(TFile *file, TResultRec &result);
    void OpenPicture(TFilePicture *picture, TResultRec &result);
    // Write the stored content where the user chooses; refused while the file is not stored.
    void SaveFileAs(TFile *file, TResultRec &result);
    void SavePictureAs(TFilePicture *picture, TResultRec &result);

    // Replaces the save dialog (tests); an empty chooser brings the dialog back.
    void SetSaveFileChooser(TSaveFileChooser chooser);

    TServiceCustomElement *Service;
    // The element's id after the last save that passed validation.
    int SavedElementId = 0;

private:
    TManagerCustomElement();
    ~TManagerCustomElement();
    TManagerCustomElement(const TManagerCustomElement &) = delete;
    TManagerCustomElement &operator=(const TManagerCustomElement &) = delete;
    friend void FreeManagerCustomElement();

    void OpenItem(TFile *file, bool isPicture, TResultRec &result);
    void SaveItemAs(TFile *file, bool isPicture, TResultRec &result);

    TSaveFileChooser m_chooser;
};

// Frees the manager; nothing when it was never created.
void FreeManagerCustomElement();
