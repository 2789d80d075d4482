#pragma once

#include <QObject>
#include <QString>

class TCustomElement;
struct TResultRec;

// Reads and writes one element with its attribute values, files and pictures (ELEMENT_SELECT_LIST, the ELEM_
// procedures, ELEMENT_INSERT_UPDATE, ELEMENT_PICTURE_INSERT_UPDATE, ELEMENT_FILE_SELECT), and fetches the stored
// content of a file or picture. No state; results, never exceptions.
class TServiceCustomElement : public QObject
{
    Q_OBJECT
public:
    explicit TServiceCustomElement(QObject *parent = nullptr);
    ~TServiceCustomElement() override;

    // Reads the element whose Id is set (an Id of 0 or less reads nothing and is Ok): its row, one value per
    // attribute of its type, and its files and pictures when the type has file or picture attributes. Everything
    // read is unmodified. A database error is logged: Ok false, no message, the lists keep what was read.
    void LoadElement(TCustomElement &element, TResultRec &result);
    // Writes the element row when it is modified, then each modified value, file and picture, in one transaction
    // (the caller's when one is open). While the element is deleted its rows go out deleted; when the database keeps
    // it because it is in use (status 4) it comes back undeleted with the deactivation notice and its rows keep
    // their own flags. Code: the last status, or after a refused row (status -1) that row's id. A failure rolls
    // everything back and leaves the element and its rows as they were (ids, modified and deleted flags).
    void SaveElement(TCustomElement &element, TResultRec &result);
    // Value: the element's value of the attribute type, typed by its data type (true for file and picture
    // slots); Null, with Ok, when the element has no value of it. Element 0 is not Ok.
    void GetAttributeValue(int elementId, int attributeTypeId, TResultRec &result);
    // Writes the stored content of the file (or picture) to path, replacing a file there, with the permissions of
    // every file the program saves. With nameFromDatabase (the copy to open, in the scratch folder) path names a
    // folder and the stored name (its last part, made safe) is appended, the copy is the owner's only, and the path
    // written is handed back. Not found: Ok false, no message.
    void SaveStoredFile(int fileId, QString &path, TResultRec &result, bool isPicture, bool nameFromDatabase);
    // Fetches the stored content into the private scratch folder under its stored name and opens it with the
    // desktop; programs, libraries, scripts and launchers are refused.
    void OpenStoredFile(int fileId, bool isPicture, TResultRec &result);

    // The last part of a stored name (after "/" or "\"), without control characters; "file-<id>" when that leaves
    // nothing, "." or "..".
    static QString SafeFileName(const QString &storedName, int fileId);
    // Whether a file may not be opened with the desktop: its type is (or derives from) an executable, a shared
    // library, a shell script, a desktop launcher or a DOS/Windows program.
    static bool IsRefusedToOpen(const QString &path);
};
