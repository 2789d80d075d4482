#include "cServiceWeightingList.h"

#include "cItemWeightingType.h"
#include "cManagerUsers.h"
#include "uConnectionFb.h"
#include "uExceptionLog.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uServiceHelper.h"
#include "uStatusReader.h"
#include "uTypes.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

namespace {

// The rows of WEIGHTING_SELECT_LIST, read directly.
const QString SelectList = QStringLiteral(" from WEIGHTING_LIST_ROWS");
// The same rows in the order of a name shown for an id, streamed by the procedure (see ListStatement).
const QString SelectByName =
    QStringLiteral(" from WEIGHTING_SELECT_BY_NAME(:SORT_KEY, :SORT_DESC, :DATE_START, :DATE_STOP)");
const QString SearchListSql =
    QStringLiteral(" from WEIGHTING_SEARCH_LIST(:DATE_START, :DATE_STOP, :SEARCH_TEXT, :WEIGHTING_NUMBER)");
const QString SelectValues = QStringLiteral("select * from WEIGHT_ATTR_VALUE_SELECT_LIST(:ID_WEIGHTING)");
const QString SelectElementValues = QStringLiteral("select * from ELEM_ATTR_VALUE_SELECT_FOR_ELEM(:ID_ELEMENT)");
const QString DeleteProcedure = QStringLiteral("WEIGHTING_INSERT_UPDATE");

// Element kinds whose display text takes texts of the element's own values.
constexpr int KindContractor = 1;
constexpr int KindProduct = 2;
constexpr int AttributeAddress = 3;
constexpr int AttributeTown = 4;
constexpr int AttributeProductCode = 6;

// The value of a list row by data-type code; a NULL column gives the empty value of its kind.
QVariant DisplayValue(const QSqlQuery &query, int dataType)
{
    auto column = [&query](const char *name) { return query.value(QLatin1String(name)); };
    switch (dataType) {
    case 11:
        return column("VALUE_INTEGER").toInt();
    case 12:
        return column("VALUE_FLOAT").toDouble();
    case 13: {
        const QVariant value = column("VALUE_DATE");
        return value.isNull() ? QVariant(0) : QVariant(value.toDate());
    }
    case 14: {
        const QVariant value = column("VALUE_DATETIME");
        return value.isNull() ? QVariant(0) : QVariant(value.toDateTime());
    }
    case 15: {
        const QVariant value = column("VALUE_TIME");
        return value.isNull() ? QVariant(0) : QVariant(value.toTime());
    }
    case 16:
        return column("VALUE_DICT").toString();
    case 17:
        return column("VALUE_TEXT_100").toString();
    case 18:
        return column("VALUE_TEXT_500").toString();
    case 19: {
        const QVariant value = column("VALUE_BOOLEAN");
        return value.isNull() ? QVariant() : QVariant(value.toBool());
    }
    case 21:
        return column("VALUE_ELEM").toString();
    default:
        return {};
    }
}

} // namespace

TServiceWeightingList::TServiceWeightingList(QObject *parent)
    : QObject(parent)
{}

TServiceWeightingList::~TServiceWeightingList() = default;

namespace {

// Prepares, binds and runs the list query, then hands it to the model.
void OpenList(const QObject *sender, QSqlQueryModel &model, const QString &sql, const TDbParams &params)
{
    const TServiceHelper helper(sender);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    if (helper.Connection()->InTransactionScope()) {
        // The query's cursor would end with the scope's commit.
        helper.Fail(result, QStringLiteral("The weighings list cannot be read inside a save"));
        return;
    }
    // The model's query is not forward only: views go back to rows they have read. The model keeps its columns
    // while its query is replaced, so views keep their header.
    QSqlQuery query(helper.Connection()->Connection());
    bool opened = query.prepare(sql);
    if (opened) {
        BindDbValues(query, params);
        opened = query.exec();
    }
    if (!opened) {
        model.clear();
        helper.Fail(result, query.lastError().text());
        helper.Connection()->StatementFailed();
        return;
    }
    model.setQuery(std::move(query));
}

} // namespace

namespace {

enum class TFilterKind
{
    Like,
    Day,
    Id,
    Number,
};

// The fixed column map of the list's filter and order: what a pattern of a column means and what the column sorts
// by. Nothing else reaches the statement. A column that shows a name for an id has the key under which
// WEIGHTING_SELECT_BY_NAME sorts by that name (0: none).
struct TListColumn
{
    const char *Name;
    TFilterKind Kind;
    const char *SortBy;
    int NameKey;
};

constexpr TListColumn FilterColumns[] = {
    {"WEIGHT_NBR", TFilterKind::Like, "WEIGHT_NBR", 0},
    {"CREATION_DATE", TFilterKind::Day, "CREATION_DATE", 0},
    {"ID_AUTHOR", TFilterKind::Id, "AUTHOR_NAME", 1},
    {"ID_SCALE", TFilterKind::Id, "SCALE_NAME", 2},
    {"ID_WEIGHTING_TYPE", TFilterKind::Id, "WEIGHTING_TYPE_NAME", 3},
    {"VALUE_GROSS", TFilterKind::Number, "VALUE_GROSS", 0},
    {"VALUE_TARE", TFilterKind::Number, "VALUE_TARE", 0},
    {"VALUE_NET", TFilterKind::Number, "VALUE_NET", 0},
    {"ALIBI_NBR", TFilterKind::Number, "ALIBI_NBR", 0},
    {"ID_UNIT", TFilterKind::Id, "UNIT_NAME", 4},
    {"ID", TFilterKind::Number, "ID", 0},
};

const TListColumn *FindColumn(const QString &name)
{
    for (const TListColumn &column : FilterColumns)
        if (name.compare(QLatin1String(column.Name), Qt::CaseInsensitive) == 0)
            return &column;
    return nullptr;
}

// A date as the filter row's user types it: the locale's short date (also with a four-digit year) or ISO. A
// two-digit year, as the German short date shows it, is a year of this century.
QDate ReadDay(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QString localDay = QLocale().dateFormat(QLocale::ShortFormat);
    for (const QString &format : {THelpFunctions::WithFullYear(localDay), localDay, QStringLiteral("yyyy-MM-dd"),
                                  QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy")}) {
        QDate day = QDate::fromString(trimmed, format);
        if (!day.isValid())
            continue;
        if (!format.contains(QLatin1String("yyyy")) && format.contains(QLatin1String("yy")))
            day = day.addYears(100); // read into the 1900s
        return day.year() < 100 ? day.addYears(2000) : day;
    }
    return {};
}

} // namespace

const QStringList &TServiceWeightingList::ListColumns()
{
    static const QStringList columns = {
        QStringLiteral("ID"),
        QStringLiteral("WEIGHT_NBR"),
        QStringLiteral("CREATION_DATE"),
        QStringLiteral("ID_AUTHOR"),
        QStringLiteral("ID_SCALE"),
        QStringLiteral("ID_WEIGHTING_TYPE"),
        QStringLiteral("VALUE_GROSS"),
        QStringLiteral("VALUE_TARE"),
        QStringLiteral("VALUE_NET"),
        QStringLiteral("ALIBI_NBR"),
        QStringLiteral("ID_UNIT"),
        QStringLiteral("IS_DELETED"),
        QStringLiteral("IS_MODIFIED"),
        QStringLiteral("EDIT_DATE"),
        QStringLiteral("IS_HAND_TARE"),
        QStringLiteral("NAME"),
        QStringLiteral("ID_EDITOR"),
        QStringLiteral("VALUE_REAL"),
        QStringLiteral("ACTION_TYPE"),
        QStringLiteral("ID_WEIGHTING_SERIES"),
        QStringLiteral("SERIES_NAME"),
        QStringLiteral("AUTHOR_NAME"),
        QStringLiteral("SCALE_NAME"),
        QStringLiteral("WEIGHTING_TYPE_NAME"),
        QStringLiteral("UNIT_NAME"),
    };
    return columns;
}

TDbParams TServiceWeightingList::ListValues(const TWeightingSearcher *searcher, const QDateTime &dateStart,
                                            const QDateTime &dateStop)
{
    if (!searcher)
        return {{QStringLiteral("DATE_START"), DbDateOrNull(dateStart)},
                {QStringLiteral("DATE_STOP"), DbDateOrNull(dateStop)}};
    const QDateTime noDate;
    return {{QStringLiteral("DATE_START"), DbDateOrNull(searcher->WithDates ? dateStart : noDate)},
            {QStringLiteral("DATE_STOP"), DbDateOrNull(searcher->WithDates ? dateStop : noDate)},
            {QStringLiteral("SEARCH_TEXT"), searcher->SearchText},
            {QStringLiteral("WEIGHTING_NUMBER"), searcher->WithIdWeighting ? searcher->WeightingNbr : QString()}};
}

QString TServiceWeightingList::ListStatement(bool search, const TWeightingListView &view, TDbParams &params)
{
    const TListColumn *sortColumn = view.SortColumn.isEmpty() ? nullptr : FindColumn(view.SortColumn);
    const bool descending = view.SortOrder == Qt::DescendingOrder;
    // A name has no index on the weighings: the procedure walks the names in order and streams each id's weighings
    // along the id's index, in the order the sort below would give, so the first rows come at once here too.
    const bool byName = !search && sortColumn && sortColumn->NameKey != 0;
    QString sql = QStringLiteral("select ") + ListColumns().join(QStringLiteral(", ")) +
                  (search ? SearchListSql : (byName ? SelectByName : SelectList));
    QStringList conditions;
    if (byName) {
        params.append({QStringLiteral("SORT_KEY"), sortColumn->NameKey});
        params.append({QStringLiteral("SORT_DESC"), descending ? 1 : 0});
    } else if (!search) {
        // The plain list reads its rows from the view itself, so that the server walks the index of the grid's
        // order and sends the first rows at once; a procedure's rows could only be sorted whole. A date bound
        // applies when it is given.
        TDbParams given;
        for (const auto &[name, value] : std::as_const(params)) {
            if (value.isNull())
                continue;
            if (name == QLatin1String("DATE_START"))
                conditions << QStringLiteral("CREATION_DATE >= :DATE_START");
            else if (name == QLatin1String("DATE_STOP"))
                conditions << QStringLiteral("CREATION_DATE <= :DATE_STOP");
            given.append({name, value});
        }
        params = given;
    }
    int next = 0;
    auto bind = [&params, &next](const QVariant &value) {
        const QString name = QStringLiteral("F%1").arg(next++);
        params.append({name, value});
        return QLatin1Char(':') + name;
    };
    for (auto it = view.Patterns.cbegin(); it != view.Patterns.cend(); ++it) {
        const TListColumn *column = FindColumn(it.key());
        if (!column || it.value().isEmpty())
            continue;
        const QString name = QLatin1String(column->Name);
        switch (column->Kind) {
        case TFilterKind::Like:
            conditions << QStringLiteral("upper(%1) like upper(%2)").arg(name, bind(it.value()));
            break;
        case TFilterKind::Day: {
            const QDate day = ReadDay(it.value());
            if (!day.isValid()) {
                conditions << QStringLiteral("1 = 0");
                break;
            }
            const QString from = bind(QDateTime(day, QTime(0, 0)));
            conditions
                << QStringLiteral("%1 >= %2 and %1 < %3").arg(name, from, bind(QDateTime(day.addDays(1), QTime(0, 0))));
            break;
        }
        case TFilterKind::Id: {
            bool ok = false;
            const int id = it.value().trimmed().toInt(&ok);
            conditions << (ok ? QStringLiteral("%1 = %2").arg(name, bind(id)) : QStringLiteral("1 = 0"));
            break;
        }
        case TFilterKind::Number: {
            bool ok = false;
            double value = THelpFunctions::NumberLocale().toDouble(it.value().trimmed(), &ok);
            if (!ok)
                value = it.value().trimmed().toDouble(&ok);
            conditions << (ok ? QStringLiteral("%1 = %2").arg(name, bind(value)) : QStringLiteral("1 = 0"));
            break;
        }
        }
    }
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    // Ties go by date and id in the same direction, and empty values come first going up and last going down (the
    // server's default): each column's order is then one of its indexes read forwards.
    if (byName)
        return sql;
    if (sortColumn) {
        const QString direction = descending ? QStringLiteral(" desc") : QString();
        const QLatin1String sortBy(sortColumn->SortBy);
        QStringList keys = {sortBy + direction};
        if (sortBy != QLatin1String("CREATION_DATE") && sortBy != QLatin1String("ID"))
            keys << QStringLiteral("CREATION_DATE") + direction;
        if (sortBy != QLatin1String("ID"))
            keys << QStringLiteral("ID") + direction;
        sql += QStringLiteral(" order by ") + keys.join(QStringLiteral(", "));
    } else if (!search) {
        sql += QStringLiteral(" order by CREATION_DATE desc, ID desc");
    }
    return sql;
}

void TServiceWeightingList::RefreshList(QSqlQueryModel &model, const QDateTime &dateStart, const QDateTime &dateStop,
                                        const TWeightingListView &view)
{
    TDbParams params = ListValues(nullptr, dateStart, dateStop);
    const QString sql = ListStatement(false, view, params);
    OpenList(this, model, sql, params);
}

void TServiceWeightingList::SearchList(const TWeightingSearcher &searcher, QSqlQueryModel &model,
                                       const QDateTime &dateStart, const QDateTime &dateStop,
                                       const TWeightingListView &view)
{
    TDbParams params = ListValues(&searcher, dateStart, dateStop);
    const QString sql = ListStatement(true, view, params);
    OpenList(this, model, sql, params);
}

void TServiceWeightingList::DeleteWeighting(int weighingId, TResultRec &result)
{
    const TDbParams params = {
        {QStringLiteral("ID"), weighingId},
        {QStringLiteral("ACTION_TYPE"), 0},
        {QStringLiteral("IS_DELETED"), 1},
        {QStringLiteral("ID_SCALE"), DbNull<int>()},
        {QStringLiteral("ID_WEIGHTING_TYPE"), DbNull<int>()},
        {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
        {QStringLiteral("ID_TEXT_SERIES"), DbNull<QString>()},
        {QStringLiteral("VALUE_REAL"), DbNull<double>()},
        {QStringLiteral("VALUE_TARE"), DbNull<double>()},
        {QStringLiteral("VALUE_GROSS"), DbNull<double>()},
        {QStringLiteral("VALUE_NET"), DbNull<double>()},
        {QStringLiteral("ALIBI_NBR"), DbNull<int>()},
        {QStringLiteral("IS_HAND_TARE"), DbNull<int>()},
        {QStringLiteral("ID_UNIT"), DbNull<int>()},
        {QStringLiteral("SERIES_NBR"), DbNull<int>()},
        {QStringLiteral("FORMAT_NUM"), DbNull<QString>()},
    };
    // The weighing as the status reader sees it: a refusal (-1) reports its id.
    TItemDBBase weighing;
    weighing.SetId(weighingId);
    weighing.SetIsDeleted(true);
    TStatusReader::SaveItem(TServiceHelper(this), DeleteProcedure, params, weighing, strtxtServiceWeightingList001,
                            result, false);
}

void TServiceWeightingList::LoadAttributeValues(int weighingId, TObjectList<TWeightingAttribTypeValue> &list)
{
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    list.Clear();
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectValues, {{QStringLiteral("ID_WEIGHTING"), weighingId}}, result))
        return;
    // The element values are completed after the list is read: their queries run on the same connection.
    QList<std::pair<TWeightingAttribTypeValue *, int>> elements;
    while (query.next()) {
        auto *value = new TWeightingAttribTypeValue();
        value->LoadFromQuery(query, true);
        value->SetIdAttributeType(query.value(QStringLiteral("ID_ATTRIBUTE_TYPE")).toInt());
        value->SetIdWeightingType(query.value(QStringLiteral("ID_WEIGHTING_TYPE")).toInt());
        value->SetIsActive(query.value(QStringLiteral("IS_ACTIVE")).toInt() != 0);
        const int dataType = query.value(QStringLiteral("ID_DICT_DATA_TYPE")).toInt();
        value->SetIdDictDataType(dataType);
        value->SetIdKind(query.value(QStringLiteral("ID_KIND")).toInt());
        value->SetHasTare(query.value(QStringLiteral("HAS_TARE")).toInt() != 0);
        value->SetAttrValue(DisplayValue(query, dataType));
        const int element = query.value(QStringLiteral("VALUE_ID_ELEMENT")).toInt();
        if (dataType == 21 && element > 0 && (value->IdKind() == KindContractor || value->IdKind() == KindProduct))
            elements.append({value, element});
        value->SetIsModified(false);
        list.Add(value);
    }
    query.finish();
    for (const auto &[value, element] : elements) {
        QSqlQuery texts = helper.NewQuery();
        if (!helper.Read(texts, SelectElementValues, {{QStringLiteral("ID_ELEMENT"), element}}, result))
            return;
        QString text = value->AttrValue().toString();
        while (texts.next()) {
            const int attributeType = texts.value(QStringLiteral("ID_ATTRIBUTE_TYPE")).toInt();
            const QString line = texts.value(QStringLiteral("VALUE_TEXT_100")).toString();
            if (line.isEmpty())
                continue;
            if (value->IdKind() == KindContractor &&
                (attributeType == AttributeAddress || attributeType == AttributeTown))
                text += QLatin1Char('\r') + line;
            if (value->IdKind() == KindProduct && attributeType == AttributeProductCode) {
                text = line + QStringLiteral(", ") + text;
                break;
            }
        }
        value->SetAttrValue(text);
        value->SetIsModified(false);
    }
}
