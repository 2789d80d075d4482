/*
 * Holds the fields shared by stored items and tracks unsaved changes. Setters for id, name and
 * deletion compare first and raise the modified flag, LoadFromQuery fills fields from the current
 * row without touching it, and Assign takes over the source's flag with its data. A new item
 * starts out modified, so code that loads one has to lower the flag itself.
 */
#include "uItemDbBase.h"
#include "uClock.h"
#include "uHelpFunctions.h"

#include <QSqlQuery>
#include <QSqlRecord>

TItemDBBase::TItemDBBase(QObject *parent)
    : TBaseControlBind(parent)
{
    // One clock reading serves both dates, so a new item's creation and edit times are equal.
    const QDateTime now = TClock::Default()->Now();
    m_creationDate = now;
    m_editDate = now;
}

TItemDBBase::~TItemDBBase() = default;

void TItemDBBase::Assign(const TItemDBBase &source)
{
    if (&source == this)
        return;
    m_id = source.m_id;
    m_name = source.m_name;
    m_isDeleted = source.m_isDeleted;
    m_creationDate = source.m_creationDate;
    m_idAuthor = source.m_idAuthor;
    m_editDate = source.m_editDate;
    m_idEditor = source.m_idEditor;
    m_isModified = source.m_isModified;
}

void TItemDBBase::LoadFromQuery(const QSqlQuery &query, bool withName)
{
    if (!query.isActive() || !query.isValid())
        return;
    // A NULL column converts to 0, an empty string or a null date-time. The record is read once: a lookup by name
    // reads the whole record each time.
    const QSqlRecord record = query.record();
    const auto column = [&query, &record](const QString &name) {
        const int index = record.indexOf(name);
        // A column the query did not select gives an invalid variant, which converts like NULL:
        // without ID_EDITOR in the select list, the editor id becomes 0 instead of keeping its old
        // value.
        return index < 0 ? QVariant() : query.value(index);
    };
    m_id = column(QStringLiteral("ID")).toInt();
    if (withName)
        m_name = column(QStringLiteral("NAME")).toString();
    m_creationDate = column(QStringLiteral("CREATION_DATE")).toDateTime();
    m_idAuthor = column(QStringLiteral("ID_AUTHOR")).toInt();
    m_editDate = column(QStringLiteral("EDIT_DATE")).toDateTime();
    m_idEditor = column(QStringLiteral("ID_EDITOR")).toInt();
}

void TItemDBBase::SetId(int value)
{
    if (m_id == value)
        return;
    m_id = value;
    m_isModified = true;
}

void TItemDBBase::SetName(const QString &value)
{
    // With the name "Oak", setting " Oak " changes nothing and leaves the flag alone.
    if (m_name == THelpFunctions::StripBlanks(value))
        return;
    m_name = value;
    m_isModified = true;
}

void TItemDBBase::SetIsDeleted(bool value)
{
    if (m_isDeleted == value)
        return;
    m_isDeleted = value;
    m_isModified = true;
}
