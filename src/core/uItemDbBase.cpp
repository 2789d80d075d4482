#include "uItemDbBase.h"
#include "uClock.h"
#include "uHelpFunctions.h"

#include <QSqlQuery>

TItemDBBase::TItemDBBase(QObject *parent)
    : TBaseControlBind(parent)
{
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
    // A NULL column converts to 0, an empty string or a null date-time.
    m_id = query.value(QStringLiteral("ID")).toInt();
    if (withName)
        m_name = query.value(QStringLiteral("NAME")).toString();
    m_creationDate = query.value(QStringLiteral("CREATION_DATE")).toDateTime();
    m_idAuthor = query.value(QStringLiteral("ID_AUTHOR")).toInt();
    m_editDate = query.value(QStringLiteral("EDIT_DATE")).toDateTime();
    m_idEditor = query.value(QStringLiteral("ID_EDITOR")).toInt();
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
