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

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

namespace {

const QString SelectList = QStringLiteral("select * from WEIGHTING_SELECT_LIST(:DATE_START, :DATE_STOP)");
const QString SearchListSql =
    QStringLiteral("select * from WEIGHTING_SEARCH_LIST(:DATE_START, :DATE_STOP, :SEARCH_TEXT, :WEIGHTING_NUMBER)");
const QString SelectValues = QStringLiteral("select * from WEIGHT_ATTR_VALUE_SELECT_LIST(:ID_WEIGHTING)");
const QString SelectElementValues = QStringLiteral("select * from ELEM_ATTR_VALUE_SELECT_FOR_ELEM(:ID_ELEMENT)");
const QString DeleteProcedure = QStringLiteral("WEIGHTING_INSERT_UPDATE");

// Element kinds whose display text takes texts of the element's own values.
constexpr int KindContractor = 1;
constexpr int KindProduct = 2;
constexpr int AttributeAddress = 3;
constexpr int AttributeTown = 4;
constexpr int AttributeProductCode = 6;

QVariant DateParam(const QDateTime &value)
{
    return value.isValid() ? QVariant(value) : DbNull<QDateTime>();
}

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
    // The model's query is not forward only: views go back to rows they have read.
    QSqlQuery query(helper.Connection()->Connection());
    model.clear();
    bool opened = query.prepare(sql);
    if (opened) {
        BindDbValues(query, params);
        opened = query.exec();
    }
    if (!opened) {
        helper.Fail(result, query.lastError().text());
        helper.Connection()->StatementFailed();
        return;
    }
    model.setQuery(std::move(query));
}

} // namespace

void TServiceWeightingList::RefreshList(QSqlQueryModel &model, const QDateTime &dateStart, const QDateTime &dateStop)
{
    OpenList(
        this, model, SelectList,
        {{QStringLiteral("DATE_START"), DateParam(dateStart)}, {QStringLiteral("DATE_STOP"), DateParam(dateStop)}});
}

void TServiceWeightingList::SearchList(const TWeightingSearcher &searcher, QSqlQueryModel &model,
                                       const QDateTime &dateStart, const QDateTime &dateStop)
{
    const QDateTime noDate;
    OpenList(this, model, SearchListSql,
             {{QStringLiteral("DATE_START"), DateParam(searcher.WithDates ? dateStart : noDate)},
              {QStringLiteral("DATE_STOP"), DateParam(searcher.WithDates ? dateStop : noDate)},
              {QStringLiteral("SEARCH_TEXT"), searcher.SearchText},
              {QStringLiteral("WEIGHTING_NUMBER"), searcher.WithIdWeighting ? searcher.WeightingNbr : QString()}});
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
