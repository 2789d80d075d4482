/*
 * Turns attribute values into the forms they need as text, as write parameters and as values read
 * back from a row, and keeps the copy and change-marking rules of the weighing type objects. The
 * data-type code picks a row of ValueColumns; writing and reading use the same table, so a value
 * comes back from the column it went into. The objects copy child lists deeply in Assign, and a
 * parent's SetId passes the new id down to its children. Setters raise the modified flag, while
 * the copying code writes members directly.
 */
#include "cItemWeightingType.h"

#include "cItemElementType.h"
#include "cItemScale.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// The attribute data-type codes.
enum TAttrDataType : int
{
    DataInteger = 11,
    DataDecimal = 12,
    DataDate = 13,
    DataDateTime = 14,
    DataTime = 15,
    DataDictionaryItem = 16,
    DataText100 = 17,
    DataText500 = 18,
    DataBoolean = 19,
    DataFile = 20,
    DataElement = 21,
    DataPicture = 22,
};

// Zero point for dates. AttrValueText shows a date or moment only when it lies after 30 December
// 1899, so a zero date appears as empty text.
const QDateTime &DayZero()
{
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

// The locale's long time format without its time-zone token.
QString LongTimeFormat(const QLocale &locale)
{
    // Matches a run of t standing as a word of its own, with the blanks before it: "H:mm:ss t"
    // becomes "H:mm:ss". The word boundaries keep a t inside a longer word.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    return locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
}

// The value columns in the order of the value write procedures' parameters, with the data type that writes each.
struct TValueColumn
{
    const char *Name;
    int DataType;
    // Type of the Null sent for the column when it gets no value.
    QMetaType Type;
};

// The row order is the parameter order, so a row must not be moved without the procedures.
// DataFile and DataPicture have no row: writing them fills no column and reading them gives Null.
const TValueColumn ValueColumns[] = {
    {"VALUE_ID_DICT_ITEM", DataDictionaryItem, QMetaType::fromType<int>()},
    {"VALUE_ID_ELEMENT", DataElement, QMetaType::fromType<int>()},
    {"VALUE_TEXT_500", DataText500, QMetaType::fromType<QString>()},
    {"VALUE_TEXT_100", DataText100, QMetaType::fromType<QString>()},
    {"VALUE_BOOLEAN", DataBoolean, QMetaType::fromType<bool>()},
    {"VALUE_DATE", DataDate, QMetaType::fromType<QDate>()},
    {"VALUE_TIME", DataTime, QMetaType::fromType<QTime>()},
    {"VALUE_DATETIME", DataDateTime, QMetaType::fromType<QDateTime>()},
    {"VALUE_FLOAT", DataDecimal, QMetaType::fromType<double>()},
    {"VALUE_INTEGER", DataInteger, QMetaType::fromType<int>()},
};

// The value as its column stores it; Null when the column stays NULL.
QVariant StoredValue(int dataType, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (dataType) {
    case DataInteger:
        return value.toInt();
    case DataDecimal:
        // The stored number can differ from the one in memory: 3.14159 is stored as 3.14.
        return THelpFunctions::RoundValue2(value.toDouble());
    case DataDate:
        // A moment gives up its time of day here: 5 March 2024 14:30 is stored as 5 March 2024.
        return value.metaType() == QMetaType::fromType<QDateTime>() ? QVariant(value.toDateTime().date())
                                                                    : QVariant(value.toDate());
    case DataDateTime:
        return value.toDateTime();
    case DataTime:
        return value.metaType() == QMetaType::fromType<QDateTime>() ? QVariant(value.toDateTime().time())
                                                                    : QVariant(value.toTime());
    case DataDictionaryItem:
    case DataElement:
        // An id of 0 or below means nothing is chosen and leaves the column NULL. Text that is not
        // a number converts to 0 and ends the same way.
        return value.toInt() > 0 ? QVariant(value.toInt()) : QVariant();
    case DataText100:
    case DataText500:
        return THelpFunctions::StripBlanks(value.toString());
    case DataBoolean:
        // A value that is not a bool is read as a number and is true above zero: 1 gives true, 0
        // and -1 give false.
        return value.metaType() == QMetaType::fromType<bool>() ? value.toBool() : value.toDouble() > 0;
    default:
        return {};
    }
}

} // namespace

QString AttrValueText(int dataType, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    const QLocale locale;
    switch (dataType) {
    case DataInteger:
    // Dictionary items and elements show whatever the value holds: the bare id, or the display
    // text if a list reader has put it there.
    case DataDictionaryItem:
    case DataText100:
    case DataText500:
    case DataElement:
        return value.toString();
    case DataDecimal:
        return THelpFunctions::FloatToText(value.toDouble(), 2);
    case DataDate: {
        const QDate date =
            value.metaType() == QMetaType::fromType<QDateTime>() ? value.toDateTime().date() : value.toDate();
        // Day zero itself gives empty text; 31 December 1899 is the first date shown.
        return date.isValid() && date > DayZero().date() ? locale.toString(date, QLocale::ShortFormat) : QString();
    }
    case DataDateTime: {
        const QDateTime moment = value.toDateTime();
        if (!moment.isValid() || moment <= DayZero())
            return {};
        const QString date = locale.toString(moment.date(), QLocale::ShortFormat);
        // Midnight counts as a moment without a time, so 5 March 2024 00:00 shows the date alone.
        if (moment.time() == QTime(0, 0))
            return date;
        return date + QLatin1Char(' ') + locale.toString(moment.time(), LongTimeFormat(locale));
    }
    case DataTime: {
        const QTime time =
            value.metaType() == QMetaType::fromType<QDateTime>() ? value.toDateTime().time() : value.toTime();
        // Midnight is taken as no time: 00:00:00 gives empty text, 00:00:01 is shown.
        return time.isValid() && time > QTime(0, 0) ? locale.toString(time, LongTimeFormat(locale)) : QString();
    }
    case DataBoolean: {
        // Same test as in StoredValue, so the text shown agrees with the value written.
        const bool yes = value.metaType() == QMetaType::fromType<bool>() ? value.toBool() : value.toDouble() > 0;
        return yes ? strtxtBoolAsTextTrue : strtxtBoolAsTextFalse;
    }
    default:
        return {};
    }
}

TDbParams AttrValueParams(int dataType, const QVariant &value)
{
    TDbParams params;
    for (const TValueColumn &column : ValueColumns) {
        // At most one column gets a value. For type 12 and 2.5, VALUE_FLOAT takes 2.5 and the
        // other columns go on to the typed Null below.
        QVariant stored = column.DataType == dataType ? StoredValue(dataType, value) : QVariant();
        // Covers both the columns of other data types and a matching value that StoredValue turned
        // down, such as id 0 for type 16.
        if (stored.isNull() || !stored.isValid())
            stored = QVariant(column.Type);
        params.append({QLatin1String(column.Name), stored});
    }
    return params;
}

QVariant AttrValueFromQuery(const QSqlQuery &query, int dataType)
{
    for (const TValueColumn &column : ValueColumns) {
        if (column.DataType != dataType)
            continue;
        // The query must stand on a row. A column that the query did not select reads as invalid
        // and so gives Null, like a NULL column.
        const QVariant read = query.value(QLatin1String(column.Name));
        if (read.isNull() || !read.isValid())
            return {};
        // Converts to the fixed type of the data type, so callers do not depend on the type the
        // database driver delivers.
        switch (dataType) {
        case DataInteger:
        case DataDictionaryItem:
        case DataElement:
            return read.toInt();
        case DataDecimal:
            return read.toDouble();
        case DataDate:
            return read.toDate();
        case DataDateTime:
            return read.toDateTime();
        case DataTime:
            return read.toTime();
        case DataBoolean:
            return read.metaType() == QMetaType::fromType<bool>() ? read.toBool() : read.toInt() != 0;
        // The two text types end here; file and picture have no column and do not get this far.
        default:
            return read.toString();
        }
    }
    return {};
}

// ---- Attributes of a weighing type ---------------------------------------------------------------------------------

TWeightingAttribType::TWeightingAttribType(QObject *parent)
    : TAttributeType(parent)
{}

TWeightingAttribType::~TWeightingAttribType() = default;

void TWeightingAttribType::Assign(const TWeightingAttribType &source)
{
    if (&source == this)
        return;
    TAttributeType::Assign(source);
    // Written directly and not through the setters, which would mark the copy modified.
    m_idAttributeType = source.m_idAttributeType;
    m_idWeightingType = source.m_idWeightingType;
    m_hasTare = source.m_hasTare;
}

void TWeightingAttribType::SetIdAttributeType(int value)
{
    if (m_idAttributeType == value)
        return;
    m_idAttributeType = value;
    SetIsModified(true);
}

void TWeightingAttribType::SetIdWeightingType(int value)
{
    // An equal id leaves the flag alone, so TWeightingType::SetId marks just those attributes
    // whose id really changes.
    if (m_idWeightingType == value)
        return;
    m_idWeightingType = value;
    SetIsModified(true);
}

// ---- Weighing types -----------------------------------------------------------------------------------------------

TWeightingType::TWeightingType(QObject *parent)
    : TItemDBBase(parent)
{}

TWeightingType::~TWeightingType() = default;

void TWeightingType::Assign(const TWeightingType &source)
{
    if (&source == this)
        return;
    TItemDBBase::Assign(source);
    m_isActive = source.m_isActive;
    AttributeOrderChanged = source.AttributeOrderChanged;
    // Emptied first, so that a repeated Assign replaces the attributes instead of appending to
    // them.
    Attributes.Clear();
    for (const TWeightingAttribType *attribute : source.Attributes) {
        auto *copy = new TWeightingAttribType();
        copy->Assign(*attribute);
        Attributes.Add(copy);
    }
}

void TWeightingType::SetIsActive(bool value)
{
    if (m_isActive == value)
        return;
    m_isActive = value;
    SetIsModified(true);
}

void TWeightingType::SetId(int value)
{
    TItemDBBase::SetId(value);
    for (TWeightingAttribType *attribute : Attributes)
        attribute->SetIdWeightingType(value);
    SetIsModified(true);
}

// ---- Links of scales to weighing types ----------------------------------------------------------------------------

TWeightingForScale::TWeightingForScale(QObject *parent)
    : TItemDBBase(parent)
{}

TWeightingForScale::~TWeightingForScale() = default;

void TWeightingForScale::Assign(const TWeightingForScale &source)
{
    if (&source == this)
        return;
    TItemDBBase::Assign(source);
    m_idWeightingType = source.m_idWeightingType;
    m_idScale = source.m_idScale;
    m_isActive = source.m_isActive;
    m_isDefault = source.m_isDefault;
    m_isSeries = source.m_isSeries;
}

void TWeightingForScale::AssignWeightingType(const TWeightingType &weightingType)
{
    TItemDBBase::Assign(weightingType);
    // The base copy brought in the weighing type's own id, which must not pass for a link row's. A
    // type with id 7 gives a link with Id 0 and IdWeightingType 7.
    SetId(0);
    m_idWeightingType = weightingType.Id();
    m_isActive = weightingType.IsActive();
    // Set directly, so OnDefaultChanged is not called for a new link.
    m_isDefault = false;
    m_isSeries = false;
}

void TWeightingForScale::SetIdWeightingType(int value)
{
    m_idWeightingType = value;
    SetIsModified(true);
}

void TWeightingForScale::SetIdScale(int value)
{
    m_idScale = value;
    SetIsModified(true);
}

void TWeightingForScale::SetIsActive(bool value)
{
    m_isActive = value;
    SetIsModified(true);
}

void TWeightingForScale::SetIsDefault(bool value)
{
    if (m_isDefault == value)
        return;
    m_isDefault = value;
    // The handler runs with the new flag already set, and IdScale must be known by then. Clearing
    // the flag does not call it, so a handler can clear the other links' default without being
    // called again.
    if (value && OnDefaultChanged)
        OnDefaultChanged(this, m_idScale);
    SetIsModified(true);
}

void TWeightingForScale::SetIsSeries(bool value)
{
    if (m_isSeries == value)
        return;
    m_isSeries = value;
    SetIsModified(true);
}

// ---- Scales with their links --------------------------------------------------------------------------------------

TScaleWeighting::TScaleWeighting(QObject *parent)
    : TItemDBBase(parent)
{}

TScaleWeighting::~TScaleWeighting() = default;

void TScaleWeighting::Assign(const TScaleWeighting &source)
{
    if (&source == this)
        return;
    TItemDBBase::Assign(source);
    m_isActive = source.m_isActive;
    Links.Clear();
    for (const TWeightingForScale *link : source.Links) {
        auto *copy = new TWeightingForScale();
        copy->Assign(*link);
        Links.Add(copy);
    }
}

void TScaleWeighting::AssignScale(const TScale &scale)
{
    TItemDBBase::Assign(scale);
    // Links are neither added nor removed here.
    m_isActive = scale.IsActive();
}

void TScaleWeighting::SetIsActive(bool value)
{
    m_isActive = value;
    SetIsModified(true);
}

void TScaleWeighting::SetId(int value)
{
    TItemDBBase::SetId(value);
    // SetIdScale marks a link modified even when the id is the same, so after this call all links
    // count as changed.
    for (TWeightingForScale *link : Links)
        link->SetIdScale(value);
    SetIsModified(true);
}

// ---- Attribute values of a weighing -------------------------------------------------------------------------------

TWeightingAttribTypeValue::TWeightingAttribTypeValue(QObject *parent)
    : TWeightingAttribType(parent)
{}

TWeightingAttribTypeValue::~TWeightingAttribTypeValue() = default;

void TWeightingAttribTypeValue::CopyDefinition(const TWeightingAttribType &source)
{
    SetIdWeightingType(source.IdWeightingType());
    SetIdAttributeType(source.IdAttributeType());
    SetIdDictDataType(source.IdDictDataType());
    SetIdKind(source.IdKind());
    SetName(source.Name());
    SetHasTare(source.HasTare());
    // Has to stay last: the setters above marked the object modified, and a value nobody has
    // entered must not count as a change.
    SetIsModified(false);
}

void TWeightingAttribTypeValue::SetAttrValue(const QVariant &value)
{
    if (SameAttrValue(m_attrValue, value))
        return;
    m_attrValue = value;
    SetIsModified(true);
    // Called after the value is stored, so the handler reads the new one from AttrValue. A handler
    // that sets the same value again stops at the comparison above.
    if (HasTare() && OnValueChanged)
        OnValueChanged(this);
}

QString TWeightingAttribTypeValue::ShortName() const
{
    const QString name = Name();
    // 21 characters are returned whole; 22 are cut to 18 plus three dots, so the result stays
    // within 21.
    return name.size() < 22 ? name : name.left(18) + QStringLiteral("...");
}

QString TWeightingAttribTypeValue::AttrValueAsString() const
{
    // The data type must be set before, as CopyDefinition does; with a code AttrValueText does not
    // know, the text is empty.
    return AttrValueText(IdDictDataType(), m_attrValue);
}

// ---- Search criteria ----------------------------------------------------------------------------------------------

TWeightingSearcher::TWeightingSearcher(QObject *parent)
    : TItemDBBase(parent)
{}

TWeightingSearcher::~TWeightingSearcher() = default;
