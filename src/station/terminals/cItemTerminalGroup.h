#pragma once

#include "uItemDbBase.h"
#include "uObjectList.h"

class TTerminalGroupItem;

// One list offered on the terminal's keypad: the values of one attribute type of the terminal's weighing type. Id is
// the terminal group row's (0 until stored), Name the attribute type's.
class TTerminalGroup : public TItemDBBase
{
    Q_OBJECT
public:
    explicit TTerminalGroup(QObject *parent = nullptr);
    ~TTerminalGroup() override;

    // The base fields and the own fields; the items are emptied and, with withItems, refilled with copies.
    void Assign(const TTerminalGroup &source, bool withItems);

    bool IsActive() const { return m_isActive; }
    void SetIsActive(bool value);
    // The list flag stored with the group.
    bool IsList() const { return m_isList; }
    void SetIsList(bool value);
    int IdAttributeType() const { return m_idAttributeType; }
    void SetIdAttributeType(int value);
    // The group bit sent with every entry: 1 shl (n - 1) for the n-th active list.
    quint8 Mask() const { return m_mask; }
    void SetMask(quint8 value);

    TObjectList<TTerminalGroupItem> Items;

private:
    bool m_isActive = false;
    bool m_isList = false;
    int m_idAttributeType = 0;
    quint8 m_mask = 0;
};

// One entry of a list: a value (dictionary item or element) with the number keyed in for it and the text the
// display shows. Id is the terminal item row's (0 until stored), Name the value's own name.
class TTerminalGroupItem : public TItemDBBase
{
    Q_OBJECT
public:
    // Longest text the display shows for an entry.
    static constexpr int NameInTerminalLength = 14;

    explicit TTerminalGroupItem(QObject *parent = nullptr);
    ~TTerminalGroupItem() override;

    void Assign(const TTerminalGroupItem &source);

    int IdTerminalGroup() const { return m_idTerminalGroup; }
    void SetIdTerminalGroup(int value);
    // The value itself is active.
    bool IsActive() const { return m_isActive; }
    void SetIsActive(bool value);
    // The entry is offered on the terminal.
    bool IsActiveInTerminal() const { return m_isActiveInTerminal; }
    void SetIsActiveInTerminal(bool value);
    QString NameInTerminal() const { return m_nameInTerminal; }
    void SetNameInTerminal(const QString &value);
    int IdItem() const { return m_idItem; }
    void SetIdItem(int value);
    // Keyed in on the keypad, 100 to 999.
    int Number() const { return m_number; }
    void SetNumber(int value);

    // An empty (or blank) display text becomes the first 14 characters of the name without Polish letters.
    void SetDefaultNameInTerminal();

private:
    int m_idTerminalGroup = 0;
    bool m_isActive = false;
    bool m_isActiveInTerminal = false;
    QString m_nameInTerminal;
    int m_idItem = 0;
    int m_number = 0;
};
