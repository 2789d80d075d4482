/*
 * Stores an object's properties as a tree of text nodes and puts them back by name. SaveObject
 * turns the properties into text first, then writes the root, the property nodes and, for a list,
 * a list node with one node per element; the id a write gives becomes the parent of the nodes
 * below. LoadObject walks the same levels with one SelectNodes call per parent and hands the texts
 * to ApplyProperty. PropertyText and ValueFromText are the two directions of one text format, so a
 * change in one needs its match in the other.
 */
#include "cServiceSerializeDB.h"

#include "cItemSerializeDb.h"
#include "cManagerUsers.h"
#include "uFormatMessage.h"
#include "uMessageKeys.h"
#include "uServiceHelper.h"
#include "uStatusReader.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QMetaEnum>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

const QString SelectNodesSql = QStringLiteral("select * from SERIALIZATION_SELECT(:ITEM_TYPE_IN, :ID_IN)");
const QString SaveProcedure = QStringLiteral("SERIALIZATION_INSERT_UPDATE");
// Fixed words, independent of the language; reading ignores their case.
const QString TrueText = QStringLiteral("True");
const QString FalseText = QStringLiteral("False");

// Day numbers count from this date, as the stored trees have always done.
const QDate DayZero(1899, 12, 30);
constexpr qint64 MsecsPerDay = 86400000;

// The first property index below QObject: objectName is never stored.
int FirstOwnProperty()
{
    // Property indexes run from the base class down, so QObject's count is the index where a
    // subclass's own properties begin.
    return QObject::staticMetaObject.propertyCount();
}

// Object pointers have no text form; collecting and applying both pass over them.
bool IsObjectPointer(const QMetaProperty &property)
{
    return property.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

// Writes a number in the default locale with up to 15 significant digits: 1.5 becomes "1,5" where
// the decimal sign is a comma.
QString DoubleText(double value)
{
    QLocale locale;
    // Group separators have to go, because DoubleFromText takes a comma as the decimal point:
    // "1,234" would come back as 1.234.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

// Reads a number written under any locale: "," and "." are both the decimal point.
bool DoubleFromText(const QString &text, double &value)
{
    QString plain = text.trimmed();
    const QLocale locale;
    // Brings the text to the C locale's form step by step: "1,5" and "1.5" both end as 1.5. A text
    // with group separators such as "1,234.5" becomes "1.234.5" and is refused.
    plain.replace(locale.decimalPoint(), QStringLiteral("."));
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    plain.replace(QChar(0x2212), QLatin1Char('-'));
    plain.replace(locale.negativeSign(), QStringLiteral("-"));
    plain.replace(locale.exponential(), QStringLiteral("e"), Qt::CaseInsensitive);
    if (plain.isEmpty())
        return false;
    bool ok = false;
    value = QLocale::c().toDouble(plain, &ok);
    return ok;
}

// Whole days since DayZero plus the time as a fraction of a day: noon on 1 January 2000 gives
// 36526.5. An invalid moment gives 0.
double DaysOf(const QDateTime &moment)
{
    if (!moment.isValid())
        return 0;
    return double(DayZero.daysTo(moment.date())) + double(moment.time().msecsSinceStartOfDay()) / MsecsPerDay;
}

// A day number a date can hold: beyond it the day count would not fit the date's arithmetic.
bool IsDayNumber(double days)
{
    constexpr double Limit = 1e12;
    return std::isfinite(days) && std::abs(days) < Limit;
}

// The reverse of DaysOf; 0 stands for no date and gives an invalid moment. 36526.5 splits into day
// 36526 and 43200000 milliseconds, which is noon.
QDateTime MomentOf(double days)
{
    if (days == 0)
        return {};
    // Rounding down keeps the time part positive before DayZero too: -0.25 is day -1 plus 0.75, so
    // 18:00 on 29 December 1899.
    qint64 day = qint64(std::floor(days));
    qint64 msecs = qRound64((days - double(day)) * MsecsPerDay);
    // A fraction just below one can round up to a full day, which a time cannot hold; it becomes
    // midnight of the next day.
    if (msecs >= MsecsPerDay) {
        ++day;
        msecs -= MsecsPerDay;
    }
    return QDateTime(DayZero.addDays(day), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

// The raw integer behind an enumeration or flags value, whatever its size.
qint64 RawEnumValue(const QVariant &value)
{
    // The variant holds just as many bytes as the enumeration's underlying type, so the read must
    // have that width.
    const int size = int(value.metaType().sizeOf());
    const void *data = value.constData();
    switch (size) {
    case 1:
        return *static_cast<const qint8 *>(data);
    case 2:
        return *static_cast<const qint16 *>(data);
    case 8:
        return *static_cast<const qint64 *>(data);
    default:
        return *static_cast<const qint32 *>(data);
    }
}

// Builds a variant of the enumeration's own type. The constructor copies as many bytes as the type
// has, so it needs a pointer to an integer of that width, not to the 64-bit value.
QVariant EnumVariant(QMetaType type, qint64 raw)
{
    const qint8 raw8 = qint8(raw);
    const qint16 raw16 = qint16(raw);
    const qint32 raw32 = qint32(raw);
    switch (type.sizeOf()) {
    case 1:
        return QVariant(type, &raw8);
    case 2:
        return QVariant(type, &raw16);
    case 8:
        return QVariant(type, &raw);
    default:
        return QVariant(type, &raw32);
    }
}

// This list and the unsigned one below decide which types count as integers for both directions,
// and whether the text passes through a signed or an unsigned 64-bit number.
bool IsSignedInteger(int id)
{
    switch (id) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char:
        return true;
    default:
        return false;
    }
}

bool IsUnsignedInteger(int id)
{
    switch (id) {
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Parses in the C locale, matching QString::number on the writing side, and refuses a number the
// property's type cannot hold instead of cutting it down.
bool IntegerFromText(QMetaType type, const QString &text, QVariant &value)
{
    const int bits = int(type.sizeOf()) * 8;
    bool ok = false;
    if (IsUnsignedInteger(type.id())) {
        const qulonglong number = QLocale::c().toULongLong(text.trimmed(), &ok);
        // An 8-bit type accepts up to 255. The test for 64 bits comes first because a shift by the
        // full width is undefined; toULongLong has already checked that range.
        if (!ok || (bits < 64 && number > (qulonglong(1) << bits) - 1))
            return false;
        value = QVariant::fromValue(number);
    } else {
        const qlonglong number = QLocale::c().toLongLong(text.trimmed(), &ok);
        if (!ok)
            return false;
        if (bits < 64) {
            // For 8 bits the limit is 128, so -128 to 127 pass.
            const qlonglong limit = qlonglong(1) << (bits - 1);
            if (number < -limit || number >= limit)
                return false;
        }
        value = QVariant::fromValue(number);
    }
    // The variant holds a 64-bit number up to here; the conversion gives it the property's own
    // type.
    return value.convert(type);
}

// The value a stored text gives for the property; false when it does not convert.
bool ValueFromText(const QMetaProperty &property, const QString &text, QVariant &value)
{
    const QMetaType type = property.metaType();
    // Enumerations go first: they are stored by key name, and the type switch below has no case
    // for them.
    if (property.isEnumType()) {
        const QMetaEnum enumerator = property.enumerator();
        bool ok = false;
        qint64 raw = 0;
        if (property.isFlagType()) {
            const QString keys = text.trimmed();
            // An empty text means no flag is set and gives 0 without asking the enumerator.
            if (!keys.isEmpty()) {
                // PropertyText joins flag names with commas, while Qt expects bars: "A,B" is
                // looked up as "A|B". One unknown name refuses the whole text.
                raw = enumerator.keysToValue(keys.split(QLatin1Char(',')).join(QLatin1Char('|')).toLatin1().constData(),
                                             &ok);
                if (!ok)
                    return false;
            }
        } else {
            raw = enumerator.keyToValue(text.trimmed().toLatin1().constData(), &ok);
            if (!ok)
                return false;
        }
        value = EnumVariant(type, raw);
        return true;
    }
    const int id = type.id();
    if (IsSignedInteger(id) || IsUnsignedInteger(id))
        return IntegerFromText(type, text, value);
    double number = 0;
    switch (id) {
    case QMetaType::Bool:
        if (text.trimmed().compare(TrueText, Qt::CaseInsensitive) == 0)
            value = true;
        else if (text.trimmed().compare(FalseText, Qt::CaseInsensitive) == 0)
            value = false;
        else
            return false;
        return true;
    case QMetaType::QChar: {
        bool ok = false;
        // A character is stored as its decimal code, "65" for A. The upper limit is what a single
        // QChar can hold.
        const uint code = text.trimmed().toUInt(&ok);
        if (!ok || code > 0xFFFF)
            return false;
        value = QVariant::fromValue(QChar(char16_t(code)));
        return true;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        if (!DoubleFromText(text, number))
            return false;
        value = id == QMetaType::Double ? QVariant(number) : QVariant(float(number));
        return true;
    case QMetaType::QDateTime:
        if (!DoubleFromText(text, number) || !IsDayNumber(number))
            return false;
        value = MomentOf(number);
        // A day number within the limit can still lie beyond the dates Qt supports, so the
        // finished value is tested as well. The number 0 passes, since its empty moment is
        // intended.
        return number == 0 || value.toDateTime().isValid();
    case QMetaType::QDate:
        if (!DoubleFromText(text, number) || !IsDayNumber(number))
            return false;
        // A date drops the time of day: 36526.5 gives 1 January 2000.
        value = number == 0 ? QDate() : DayZero.addDays(qint64(std::floor(number)));
        return number == 0 || value.toDate().isValid();
    case QMetaType::QString:
        value = text;
        return true;
    case QMetaType::QVariant:
        // The original type of a variant property is not stored, so it comes back holding a
        // string.
        value = QVariant(text);
        return true;
    default:
        return false;
    }
}

// Writes nodes for SaveObject, which fills in the service, the item type and the result once. The
// methods stop at the first failure, and the caller must then return without committing.
struct TNodeWriter
{
    TServiceSerializeDB *Service;
    QString ItemType;
    TObjectList<TItemSerializeDb> Nodes;
    TResultRec *Result;

    // Writes one new node; its id, or 0 after a failure (the result holds it).
    int Write(int parent, const QString &name, const QString &value, bool isList = false, bool isDefault = false,
              bool isChangeable = false)
    {
        auto *node = new TItemSerializeDb();
        Nodes.Add(node);
        node->SetIdParent(parent);
        node->SetName(name);
        node->SetValueStr(value);
        node->SetItemType(ItemType);
        node->SetIsList(isList);
        node->SetIsDefault(isDefault);
        node->SetIsChangeable(isChangeable);
        // Children need their parent's id, so nodes have to be written from the root down;
        // SaveNode is called before the id is read.
        Service->SaveNode(*node, *Result);
        return Result->Ok ? node->Id() : 0;
    }

    bool WriteProperties(int parent, const TObjectList<TItemProperty> &properties)
    {
        for (const TItemProperty *property : properties) {
            if (!Write(parent, property->Name, property->Value.toString()))
                return false;
        }
        return true;
    }
};

} // namespace

const QString TServiceSerializeDB::ListNodeName = QStringLiteral("LIST");

TServiceSerializeDB::TServiceSerializeDB(QObject *parent)
    : QObject(parent)
{}

TServiceSerializeDB::~TServiceSerializeDB() = default;

// Gives the stored text of a value, chosen by the property's declared type. False means the type
// has no text form; text is then left untouched.
bool TServiceSerializeDB::PropertyText(const QMetaProperty &property, const QVariant &value, QString &text)
{
    if (property.isEnumType()) {
        const QMetaEnum enumerator = property.enumerator();
        const qint64 raw = RawEnumValue(value);
        if (property.isFlagType()) {
            // Commas separate the flag names in storage; ValueFromText turns them back into bars.
            text = QString::fromLatin1(enumerator.valueToKeys(int(raw))).replace(QLatin1Char('|'), QLatin1Char(','));
        } else {
            const char *key = enumerator.valueToKey(int(raw));
            // A value without a key name is written as its number.
            text = key ? QString::fromLatin1(key) : QString::number(raw);
        }
        return true;
    }
    const int id = property.metaType().id();
    if (IsSignedInteger(id)) {
        text = QString::number(value.toLongLong());
        return true;
    }
    if (IsUnsignedInteger(id)) {
        text = QString::number(value.toULongLong());
        return true;
    }
    switch (id) {
    case QMetaType::Bool:
        text = value.toBool() ? TrueText : FalseText;
        return true;
    case QMetaType::QChar:
        text = QString::number(value.value<QChar>().unicode());
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        text = DoubleText(value.toDouble());
        return true;
    case QMetaType::QDateTime:
        text = DoubleText(DaysOf(value.toDateTime()));
        return true;
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        // An invalid date is written as 0, the number ValueFromText reads as no date.
        text = DoubleText(date.isValid() ? double(DayZero.daysTo(date)) : 0.0);
        return true;
    }
    case QMetaType::QString:
        text = value.toString();
        return true;
    case QMetaType::QVariant:
        text = value.toString();
        return true;
    default:
        return false;
    }
}

// Gathers name and text of the stored properties, inherited ones below QObject included. A null
// object gives an empty list and true, which lets SaveObject store a list without an object.
bool TServiceSerializeDB::CollectProperties(const QObject *object, TObjectList<TItemProperty> &properties,
                                            const QStringList &excluded, QString *unsupported)
{
    properties.Clear();
    if (!object)
        return true;
    const QMetaObject *meta = object->metaObject();
    for (int i = FirstOwnProperty(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        // These properties are passed over quietly, whereas a remaining one of an unsupported type
        // fails the whole collection.
        if (!property.isReadable() || !property.isStored() || IsObjectPointer(property) || excluded.contains(name))
            continue;
        QString text;
        if (!PropertyText(property, property.read(object), text)) {
            if (unsupported)
                *unsupported = name;
            // A failure hands back no partial list, just the name of the property that caused it.
            properties.Clear();
            return false;
        }
        auto *item = new TItemProperty();
        item->Name = name;
        item->Value = text;
        properties.Add(item);
    }
    return true;
}

// Sets one property from its stored text. On an unknown name, a property that may not be set or a
// text that does not convert, it returns false before writing, so the target keeps its present
// value.
bool TServiceSerializeDB::ApplyProperty(QObject *target, const QString &name, const QString &text)
{
    if (!target)
        return false;
    const QMetaObject *meta = target->metaObject();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    // One test for two cases: an unknown name gives -1, and objectName lies below the first own
    // property.
    if (index < FirstOwnProperty())
        return false;
    const QMetaProperty property = meta->property(index);
    if (!property.isWritable() || !property.isStored() || IsObjectPointer(property))
        return false;
    QVariant value;
    if (!ValueFromText(property, text, value))
        return false;
    return property.write(target, value);
}

// Finds the list element a stored node belongs to, by key and exact class name; a base class name
// does not match. The first hit wins, so two elements with the same key and class cannot be told
// apart.
QObject *TServiceSerializeDB::FindListElement(const QString &key, const QString &className, const TSerializeList &list,
                                              const QStringList &keys)
{
    // Keys and elements are paired by position, so lists of different length have no usable
    // pairing.
    if (list.Count() != keys.size())
        return nullptr;
    for (int i = 0; i < list.Count(); ++i) {
        QObject *element = list.At(i);
        if (element && keys.at(i) == key && QLatin1String(element->metaObject()->className()) == className)
            return element;
    }
    return nullptr;
}

// Reads the nodes the selection procedure returns for an item type and a parent id; LoadObject
// descends one level per call. Failures stay in the local result, so the caller sees an empty or
// shortened list.
void TServiceSerializeDB::SelectNodes(const QString &itemType, int parentId, TObjectList<TItemSerializeDb> &nodes)
{
    nodes.Clear();
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectNodesSql,
                     {{QStringLiteral("ITEM_TYPE_IN"), itemType}, {QStringLiteral("ID_IN"), parentId}}, result))
        return;
    while (query.next()) {
        auto *node = new TItemSerializeDb();
        node->LoadFromQuery(query, true);
        node->SetIdParent(query.value(QStringLiteral("ID_PARENT")).toInt());
        node->SetValueStr(query.value(QStringLiteral("VALUE_STR")).toString());
        node->SetItemType(query.value(QStringLiteral("ITEM_TYPE")).toString());
        node->SetIsList(query.value(QStringLiteral("IS_LIST")).toInt() != 0);
        node->SetIsDefault(query.value(QStringLiteral("IS_DEFAULT")).toInt() != 0);
        node->SetIsChangeable(query.value(QStringLiteral("IS_CHANGEABLE")).toInt() != 0);
        // Has to follow the setters: SetIsDefault and SetIsChangeable mark the node when the
        // stored flag is 1.
        node->SetIsModified(false);
        nodes.Add(node);
    }
    // The loop also ends when fetching breaks off, which only the query's error tells from the
    // normal end.
    if (query.lastError().isValid())
        helper.Fail(result, query.lastError().text());
}

// Writes one node, new or existing. It opens a scope of its own on the connection, also when
// SaveObject or SaveNodes already has one open.
void TServiceSerializeDB::SaveNode(TItemSerializeDb &node, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    TTransactionScope scope(helper.Connection());
    // A root's parent id 0 goes out as NULL, and the deletion mark comes from NodeIsDeleted, not
    // from the base class's IsDeleted.
    const TDbParams params = {
        {QStringLiteral("ID"), node.Id()},
        {QStringLiteral("ID_PARENT"), node.IdParent() == 0 ? DbNull<int>() : QVariant(node.IdParent())},
        {QStringLiteral("NAME"), node.Name()},
        {QStringLiteral("VALUE_STR"), node.ValueStr()},
        {QStringLiteral("ITEM_TYPE"), node.ItemType()},
        {QStringLiteral("IS_LIST"), node.IsList() ? 1 : 0},
        {QStringLiteral("IS_DEFAULT"), node.IsDefault() ? 1 : 0},
        {QStringLiteral("IS_CHANGEABLE"), node.IsChangeable() ? 1 : 0},
        {QStringLiteral("IS_DELETED"), node.NodeIsDeleted() ? 1 : 0},
        {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
    };
    const bool written = TStatusReader::WriteItem(helper, scope, SaveProcedure, params, node,
                                                  FormatMessage(strtxtServiceSerializeDb001, node.Name()), result);
    if (!TStatusReader::FinishWrite(helper, scope, node, written, result))
        return;
    // Code carries the node's id after a success.
    result.Code = node.Id();
    result.Ok = true;
}

// Writes a new tree. The root holds the tree name as both name and value; below it come the
// object's properties and, with a list, the list node, whose children are the elements with their
// own properties. With neither object nor list it returns without writing.
void TServiceSerializeDB::SaveObject(const QString &treeName, bool isDefault, bool isChangeable,
                                     const QString &itemType, const QObject *object, const QStringList &keys,
                                     const TSerializeList *list, const QStringList &excluded, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    if (!object && !list)
        return;

    // Every text first, so that a property without a text form fails before anything is written.
    QString unsupported;
    TObjectList<TItemProperty> objectProperties;
    // An empty list, or one whose keys do not match it in number, is left out; the root and the
    // object's properties are still written.
    const bool withList = list && list->Count() > 0 && keys.size() == list->Count();
    // One property list per element, in list order, so index i below means the same element in the
    // list, the keys and the texts. Without a list the size is 0 and both element loops are
    // skipped.
    std::vector<TObjectList<TItemProperty>> elementProperties(withList ? size_t(list->Count()) : 0);
    bool collected = CollectProperties(object, objectProperties, excluded, &unsupported);
    // Stops at the first failure, which keeps the name in unsupported for the message.
    for (size_t i = 0; collected && i < elementProperties.size(); ++i)
        collected = CollectProperties(list->At(int(i)), elementProperties[i], excluded, &unsupported);
    if (!collected) {
        helper.Fail(result, FormatMessage(strtxtServiceSerializeDb002, unsupported));
        return;
    }

    TTransactionScope scope(helper.Connection());
    TNodeWriter writer{this, itemType, {}, &result};
    const int rootId = writer.Write(0, treeName, treeName, false, isDefault, isChangeable);
    // This return and those below leave the scope without a commit; the failed write has already
    // filled the result.
    if (!rootId)
        return;
    if (object && !writer.WriteProperties(rootId, objectProperties))
        return;
    if (withList) {
        // The list node's value is the list's class name, by which LoadObject recognises it.
        const int listId = writer.Write(rootId, ListNodeName, list->ClassName, true);
        if (!listId)
            return;
        for (int i = 0; i < list->Count(); ++i) {
            const QString className = QLatin1String(list->At(i)->metaObject()->className());
            // An element node has the class as its name and the key as its value. LoadObject
            // passes them to FindListElement the other way round, key first.
            const int elementId = writer.Write(listId, className, keys.at(i));
            if (!elementId || !writer.WriteProperties(elementId, elementProperties[size_t(i)]))
                return;
        }
    }
    if (!helper.Commit(scope, result))
        return;
    // The node writes share this result and leave their own ids in Code, so the root's id has to
    // be set at the end.
    result.Code = rootId;
    result.Ok = true;
}

// Saves changes to the roots in the list as one batch, such as a new default flag or a deletion
// mark. The first failure ends it and reports that node's index in the list.
void TServiceSerializeDB::SaveNodes(const TObjectList<TItemSerializeDb> &nodes, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    TTransactionScope scope(helper.Connection());
    for (int i = 0; i < nodes.Count(); ++i) {
        TItemSerializeDb *node = nodes.At(i);
        // Nodes below a root are skipped even when modified, and so are unchanged roots.
        if (node->IdParent() != 0 || !node->IsModified())
            continue;
        TResultRec one;
        SaveNode(*node, one);
        if (!one.Ok)
            return helper.FailBatch(scope, one, i, result);
    }
    helper.CommitBatch(scope, QString(), result);
}

// Fills existing objects from a stored tree and creates none. Texts that fit no property are
// passed over, and properties without a stored node keep their values. An id of 0 or less does
// nothing.
void TServiceSerializeDB::LoadObject(const QString &itemType, int rootId, QObject *target, const QStringList &keys,
                                     const TSerializeList *list)
{
    if (rootId <= 0)
        return;
    TObjectList<TItemSerializeDb> children;
    SelectNodes(itemType, rootId, children);
    // Points into children, which therefore has to stay filled until the elements have been read.
    const TItemSerializeDb *listNode = nullptr;
    for (const TItemSerializeDb *child : children) {
        // A list node counts when its class name matches the caller's list. Otherwise it is tried
        // as an ordinary property under its node name. If several match, the last one is used.
        if (child->IsList() && list && child->ValueStr() == list->ClassName)
            listNode = child;
        else if (target)
            ApplyProperty(target, child->Name(), child->ValueStr());
    }
    // The object's properties are already applied here; just the elements are left out when there
    // is nothing to pair them with.
    if (!listNode || !list || list->Count() == 0 || keys.size() != list->Count())
        return;
    TObjectList<TItemSerializeDb> elementNodes;
    SelectNodes(itemType, listNode->Id(), elementNodes);
    for (const TItemSerializeDb *elementNode : elementNodes) {
        QObject *element = FindListElement(elementNode->ValueStr(), elementNode->Name(), *list, keys);
        // A stored element whose key and class are not in the caller's list is skipped, without
        // reading its properties.
        if (!element)
            continue;
        TObjectList<TItemSerializeDb> propertyNodes;
        SelectNodes(itemType, elementNode->Id(), propertyNodes);
        for (const TItemSerializeDb *propertyNode : propertyNodes)
            ApplyProperty(element, propertyNode->Name(), propertyNode->ValueStr());
    }
}
