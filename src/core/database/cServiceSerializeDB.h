#pragma once

#include "uObjectList.h"

#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class TItemSerializeDb;
struct TResultRec;

// One collected property of an object: its name and its value as stored (text); Null after construction.
class TItemProperty
{
public:
    QString Name;
    QVariant Value;
};

// What the serializer sees of an owning list: its elements in order and the class name stored for the list.
// A snapshot: build it where the call is made.
class TSerializeList
{
public:
    TSerializeList() = default;
    template <typename T>
    TSerializeList(const TObjectList<T> &list, const QString &className)
        : ClassName(className)
    {
        for (T *element : list)
            Elements.append(element);
    }

    int Count() const { return int(Elements.size()); }
    QObject *At(int index) const { return Elements.at(index); }

    QString ClassName;
    QList<QObject *> Elements;
};

// Stores an object's properties, and those of the elements of a list matched by key, as a tree of text nodes
// (SERIALIZATION_SELECT, SERIALIZATION_INSERT_UPDATE), and applies a stored tree back onto live objects.
//
// The properties taken are the Q_PROPERTYs declared below QObject, inherited ones first, in declaration order,
// except object pointers, properties declared STORED false and the caller's excluded names (exact). Text forms:
// integers in decimal, a QChar as the number of its code, doubles in the locale's general form with 15 digits and
// no group separators, QDateTime and QDate as day numbers since 1899-12-30 in that form (null is "0"), bool as
// "True" or "False", an enumeration by its key, flags by their keys joined by ",", QString as it is and QVariant as
// its text; a property of any other type fails the save. Numbers are read back with "," or "." as the decimal point.
//
// Without a connection nothing happens and results carry the no-connection text.
class TServiceSerializeDB : public QObject
{
    Q_OBJECT
public:
    static const QString ListNodeName; // "LIST"

    explicit TServiceSerializeDB(QObject *parent = nullptr);
    ~TServiceSerializeDB() override;

    // Clears the list and fills it with the live nodes of the item type under the parent (0: the roots), in id
    // order, unmodified. A database error is logged and keeps the nodes read so far.
    void SelectNodes(const QString &itemType, int parentId, TObjectList<TItemSerializeDb> &nodes);
    // Writes one node in the caller's transaction, or in one of its own. Ok: Code = the node's id (a new node takes
    // its new id). A tree name that exists already fails with strtxtServiceSerializeDb001 and Code = the node's id;
    // any failure rolls the whole transaction back and puts the node's id and modified flag back.
    void SaveNode(TItemSerializeDb &node, TResultRec &result);
    // Writes a new tree in one transaction: the root (name and value the tree's name, the two flags), one node per
    // property of the object, and, when the list has elements and the keys are as many, the "LIST" node with one
    // node per element (name its class name, value its key) and the element's properties below it. The first
    // failure ends the save and leaves nothing of the tree. Ok: Code = the root's id.
    void SaveObject(const QString &treeName, bool isDefault, bool isChangeable, const QString &itemType,
                    const QObject *object, const QStringList &keys, const TSerializeList *list,
                    const QStringList &excluded, TResultRec &result);
    // Writes every modified root of the list (IdParent 0), in list order, in one transaction. The first failure
    // rolls all back, leaves every node as it was (ids, modified flags) and reports Code = its index.
    void SaveNodes(const TObjectList<TItemSerializeDb> &nodes, TResultRec &result);
    // Applies the stored tree under the root onto the target and onto the list's elements found by key. Rows that
    // match nothing are skipped; what the tree does not mention keeps its value.
    void LoadObject(const QString &itemType, int rootId, QObject *target, const QStringList &keys,
                    const TSerializeList *list);

    // Clears the list and adds one property per property taken, with its text, leaving out the excluded names.
    // False when a property has no text form; unsupported then names it.
    static bool CollectProperties(const QObject *object, TObjectList<TItemProperty> &properties,
                                  const QStringList &excluded = {}, QString *unsupported = nullptr);
    // When the list and the keys have the same count: the first element of that class name whose key (at the
    // same position) equals the key, both compared exactly; otherwise null.
    static QObject *FindListElement(const QString &key, const QString &className, const TSerializeList &list,
                                    const QStringList &keys);

    // The stored text of a property's value; false for a type without a text form.
    static bool PropertyText(const QMetaProperty &property, const QVariant &value, QString &text);
    // Sets the property from stored text through its WRITE accessor; false (nothing changed) when the object has
    // no such stored, writable property of a stored type, or the text does not convert.
    static bool ApplyProperty(QObject *target, const QString &name, const QString &text);
};
