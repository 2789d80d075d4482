#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>

// Reader and writer of the workstation's XML settings file (settings.kdx). A key is a slash-separated path of
// element names below the root CONFIGURATION; a value is the text of its element. Every user opens one object,
// does all reads and writes of one operation on it and frees it; freeing saves a modified document.
//
// Reading a key that does not exist creates its empty element chain (so the file documents the keys the program
// knows). Writes go to a temporary file that replaces the old one (mode 0600: the file holds the database
// login), so a failed or interrupted save leaves the old file. A file that cannot be created, read or parsed leaves
// the object unusable: reads give empty values, writes return false, and the file is never touched.
//
// Opened ReadOnly, the object only looks: a missing file is not created (the object is unusable), a missing key
// reads empty without being added, writes and Save return false, and the file is never written.
class TIniXml
{
public:
    enum TMode
    {
        ReadWrite,
        ReadOnly,
    };

    explicit TIniXml(const QString &fileName, TMode mode = ReadWrite);
    ~TIniXml();
    TIniXml(const TIniXml &) = delete;
    TIniXml &operator=(const TIniXml &) = delete;

    QString FileName() const { return m_fileName; }
    // False when the file could not be created, read or parsed.
    bool IsUsable() const { return !m_busy; }
    // Why the object is unusable, or why the last save failed.
    QString ErrorText() const { return m_errorText; }
    // True when a value was written or a read created an element since loading or the last save.
    bool IsModified() const { return m_modified; }

    // The element text stripped of blanks; empty when the key has no value.
    QString ReadString(const QString &key);
    // The default when the key has no value or its text is no integer.
    int ReadInteger(const QString &key, int defaultValue);
    // True exactly when the text is an integer above 0.
    bool ReadBool(const QString &key);
    // "." and "," are both read as the decimal point; 0 when the text is no number.
    double ReadFloat(const QString &key);

    // True when the value was set; false when the object is unusable, the key names no usable element (an invalid
    // name, or an element with child elements), or the text cannot be stored in XML.
    bool WriteString(const QString &key, const QString &value);
    bool WriteInteger(const QString &key, int value);
    // Stores "1" or "0".
    bool WriteBool(const QString &key, bool value);
    // Stores the shortest form that reads back exactly, with "." as the decimal point.
    bool WriteFloat(const QString &key, double value);

    // Writes the document to the file now. On failure returns false with errorText set; the old file stays.
    bool Save(QString *errorText = nullptr);

private:
    // The element of the key, created with its missing parents; null when unusable or a name is invalid.
    QDomElement GetNode(const QString &key);
    static QStringList SplitPath(QChar delimiter, const QString &key);
    // The element's value when it holds exactly one text node.
    static bool ElementText(const QDomElement &element, QString &text);

    QString m_fileName;
    QDomDocument m_document;
    bool m_readOnly = false;
    bool m_busy = true;
    bool m_modified = false;
    QString m_errorText;
    static constexpr QChar Delimiter = u'/';
};
