/*
 * Implements the rows behind access rights: a membership, a right level, and a group that carries
 * lists of both. The setters for ids and levels compare first, so only a real change raises the
 * modified flag that the save checks read. Assign copies those fields directly, past the setters,
 * and for a group it builds new member and level rows, so the copy can be edited without touching
 * its source.
 */
#include "cItemAccessGroup.h"

#include "cItemDictionaryItem.h"

TUserAccessGroup::TUserAccessGroup(QObject *parent)
    : TItemDBBase(parent)
{}

TUserAccessGroup::~TUserAccessGroup() = default;

void TUserAccessGroup::Assign(const TUserAccessGroup &source)
{
    if (&source == this)
        return;
    TItemDBBase::Assign(source);
    m_idUser = source.m_idUser;
    m_idGroup = source.m_idGroup;
}

void TUserAccessGroup::SetIdUser(int value)
{
    if (m_idUser == value)
        return;
    m_idUser = value;
    SetIsModified(true);
}

void TUserAccessGroup::SetIdGroup(int value)
{
    if (m_idGroup == value)
        return;
    m_idGroup = value;
    SetIsModified(true);
}

TAccessType::TAccessType(QObject *parent)
    : TItemDBBase(parent)
{}

TAccessType::~TAccessType() = default;

void TAccessType::Assign(const TAccessType &source)
{
    if (&source == this)
        return;
    TItemDBBase::Assign(source);
    // Copied field by field because SetStatus and the id setters would mark a plain copy as
    // modified.
    m_status = source.m_status;
    m_idGroup = source.m_idGroup;
    m_idRight = source.m_idRight;
}

void TAccessType::SetStatus(int value)
{
    if (m_status == value)
        return;
    m_status = value;
    SetIsModified(true);
}

void TAccessType::SetIdGroup(int value)
{
    if (m_idGroup == value)
        return;
    m_idGroup = value;
    SetIsModified(true);
}

void TAccessType::SetIdRight(int value)
{
    if (m_idRight == value)
        return;
    m_idRight = value;
    SetIsModified(true);
}

TAccessGroup::TAccessGroup(QObject *parent)
    : TItemDBBase(parent)
{}

TAccessGroup::~TAccessGroup() = default;

void TAccessGroup::Assign(const TAccessGroup &source)
{
    // Needed for more than speed: assigning a group to itself would clear Members and Rights
    // before they could be copied.
    if (&source == this)
        return;
    TItemDBBase::Assign(source);
    Members.Clear();
    for (const TUserAccessGroup *member : source.Members) {
        auto *copy = new TUserAccessGroup();
        copy->Assign(*member);
        Members.Add(copy);
    }
    Rights.Clear();
    for (const TAccessType *right : source.Rights) {
        auto *copy = new TAccessType();
        copy->Assign(*right);
        Rights.Add(copy);
    }
}

void TAccessGroup::AssignItem(const TDictionaryItem &item)
{
    // Members and Rights keep their present content, as a dictionary item brings neither.
    TItemDBBase::Assign(item);
}

void TAccessGroup::SetId(int value)
{
    TItemDBBase::SetId(value);
    // SetIdGroup marks a member modified only when the id differs: going from 0 to 12 marks every
    // member still at 0, and setting 12 again marks none.
    for (TUserAccessGroup *member : Members)
        member->SetIdGroup(value);
}
