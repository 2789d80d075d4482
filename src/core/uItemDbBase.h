#pragma once

#include "uControlBind.h"

#include <QDateTime>

class QSqlQuery;

// Base of every database-backed item: the columns every table shares and a modified flag that decides whether a
// save writes the item. Setters raise the flag only on a real change. A new item has id 0, an empty name, both
// dates set to now (from the default clock) and is modified, so the next save writes it.
class TItemDBBase : public TBaseControlBind
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
public:
    explicit TItemDBBase(QObject *parent = nullptr);
    ~TItemDBBase() override;

    // Copies the eight base fields, the modified flag included. Descendants copy their own fields after calling it.
    void Assign(const TItemDBBase &source);

    // When the query is active and on a row, reads ID, NAME (only with withName), CREATION_DATE, ID_AUTHOR,
    // EDIT_DATE and ID_EDITOR into the fields directly: no setter runs and the modified flag stays as it is. NULL
    // reads as 0, an empty name or a null date ("no date").
    void LoadFromQuery(const QSqlQuery &query, bool withName);

    int Id() const { return m_id; }
    // Descendants that own child records pass a new id on to them after calling the base.
    virtual void SetId(int value);
    QString Name() const { return m_name; }
    // Stores the text as given, but only when it differs from the current name once blanks are stripped from
    // both ends.
    virtual void SetName(const QString &value);
    bool IsDeleted() const { return m_isDeleted; }
    virtual void SetIsDeleted(bool value);

    QDateTime CreationDate() const { return m_creationDate; }
    void SetCreationDate(const QDateTime &value) { m_creationDate = value; }
    int IdAuthor() const { return m_idAuthor; }
    void SetIdAuthor(int value) { m_idAuthor = value; }
    QDateTime EditDate() const { return m_editDate; }
    void SetEditDate(const QDateTime &value) { m_editDate = value; }
    int IdEditor() const { return m_idEditor; }
    void SetIdEditor(int value) { m_idEditor = value; }

    bool IsModified() const { return m_isModified; }
    void SetIsModified(bool value) { m_isModified = value; }

private:
    int m_id = 0;
    QString m_name;
    bool m_isDeleted = false;
    QDateTime m_creationDate;
    int m_idAuthor = 0;
    QDateTime m_editDate;
    int m_idEditor = 0;
    bool m_isModified = true;
};
