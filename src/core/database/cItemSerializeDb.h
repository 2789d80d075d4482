#pragma once

#include "uItemDbBase.h"

#include <QString>

// One node of a stored object tree (a row of SERIALIZATION): the tree's root, a property with its value as text, the
// node that holds a list's elements, or one element of that list. Every node of a tree carries the tree's item type.
class TItemSerializeDb : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(int IdParent READ IdParent WRITE SetIdParent)
    Q_PROPERTY(QString ValueStr READ ValueStr WRITE SetValueStr)
    Q_PROPERTY(QString ItemType READ ItemType WRITE SetItemType)
    Q_PROPERTY(bool IsList READ IsList WRITE SetIsList)
    Q_PROPERTY(bool NodeIsDeleted READ NodeIsDeleted WRITE SetNodeIsDeleted)
    Q_PROPERTY(bool IsDefault READ IsDefault WRITE SetIsDefault)
    Q_PROPERTY(bool IsChangeable READ IsChangeable WRITE SetIsChangeable)
public:
    explicit TItemSerializeDb(QObject *parent = nullptr);
    ~TItemSerializeDb() override;

    // The base fields and every field below.
    void Assign(const TItemSerializeDb &source);
    // Id 0 and an empty name through their setters, every field below reset, not modified.
    void Clear();

    // The parent node; 0 for a root (stored as NULL).
    int IdParent() const { return m_idParent; }
    void SetIdParent(int value) { m_idParent = value; }
    QString ValueStr() const { return m_valueStr; }
    void SetValueStr(const QString &value) { m_valueStr = value; }
    QString ItemType() const { return m_itemType; }
    void SetItemType(const QString &value) { m_itemType = value; }
    // The node under which a list's elements hang.
    bool IsList() const { return m_isList; }
    void SetIsList(bool value) { m_isList = value; }
    // The node's deletion mark: saving a root with it deletes the whole tree. Not the base class's IsDeleted.
    bool NodeIsDeleted() const { return m_nodeIsDeleted; }
    void SetNodeIsDeleted(bool value);
    // Two flags of the caller's, set on roots.
    bool IsDefault() const { return m_isDefault; }
    void SetIsDefault(bool value);
    bool IsChangeable() const { return m_isChangeable; }
    void SetIsChangeable(bool value);

private:
    int m_idParent = 0;
    QString m_valueStr;
    QString m_itemType;
    bool m_isList = false;
    bool m_nodeIsDeleted = false;
    bool m_isDefault = false;
    bool m_isChangeable = false;
};
