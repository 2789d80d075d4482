/*
 * Holds the editable state of a terminal's lists and their entries. Setters go through Change,
 * which marks the object whose field changed; editing an entry therefore does not mark the list
 * that holds it. The Assign methods write the fields directly and leave the modified mark to the
 * base Assign.
 */
#include "cItemTerminalGroup.h"

#include "uHelpFunctions.h"

namespace {

template <class T> void Change(TItemDBBase &item, T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    item.SetIsModified(true);
}

} // namespace

TTerminalGroup::TTerminalGroup(QObject *parent)
    : TItemDBBase(parent)
{}

TTerminalGroup::~TTerminalGroup() = default;

// The source must be a different object, because Items is emptied before source.Items is read.
// Entries are copied one by one, so later edits on either side do not reach the other.
void TTerminalGroup::Assign(const TTerminalGroup &source, bool withItems)
{
    TItemDBBase::Assign(source);
    m_isActive = source.m_isActive;
    m_isList = source.m_isList;
    m_idAttributeType = source.m_idAttributeType;
    m_mask = source.m_mask;
    Items.Clear();
    if (!withItems)
        return;
    for (TTerminalGroupItem *item : source.Items) {
        auto *copy = new TTerminalGroupItem();
        copy->Assign(*item);
        Items.Add(copy);
    }
}

void TTerminalGroup::SetIsActive(bool value)
{
    Change(*this, m_isActive, value);
}

void TTerminalGroup::SetIsList(bool value)
{
    Change(*this, m_isList, value);
}

void TTerminalGroup::SetIdAttributeType(int value)
{
    Change(*this, m_idAttributeType, value);
}

void TTerminalGroup::SetMask(quint8 value)
{
    Change(*this, m_mask, value);
}

TTerminalGroupItem::TTerminalGroupItem(QObject *parent)
    : TItemDBBase(parent)
{}

TTerminalGroupItem::~TTerminalGroupItem() = default;

void TTerminalGroupItem::Assign(const TTerminalGroupItem &source)
{
    TItemDBBase::Assign(source);
    m_idTerminalGroup = source.m_idTerminalGroup;
    m_isActive = source.m_isActive;
    m_isActiveInTerminal = source.m_isActiveInTerminal;
    m_nameInTerminal = source.m_nameInTerminal;
    m_idItem = source.m_idItem;
    m_number = source.m_number;
}

void TTerminalGroupItem::SetIdTerminalGroup(int value)
{
    Change(*this, m_idTerminalGroup, value);
}

void TTerminalGroupItem::SetIsActive(bool value)
{
    Change(*this, m_isActive, value);
}

void TTerminalGroupItem::SetIsActiveInTerminal(bool value)
{
    Change(*this, m_isActiveInTerminal, value);
}

void TTerminalGroupItem::SetNameInTerminal(const QString &value)
{
    Change(*this, m_nameInTerminal, value);
}

void TTerminalGroupItem::SetIdItem(int value)
{
    Change(*this, m_idItem, value);
}

void TTerminalGroupItem::SetNumber(int value)
{
    Change(*this, m_number, value);
}

// A text already entered is kept. The name is cut first and stripped afterwards: "Żółty ser
// wędzony" is cut to "Żółty ser wędz" and becomes "Zolty ser wedz". Going through the setter marks
// the entry as modified when the text changes. A blank name still gives a blank text, which
// BuildUploadGroups refuses for an offered entry.
void TTerminalGroupItem::SetDefaultNameInTerminal()
{
    if (m_nameInTerminal.trimmed().isEmpty())
        SetNameInTerminal(THelpFunctions::StripPolishDiacritics(Name().left(NameInTerminalLength)));
}
