/*
 * Collects lookup candidates as TItemSearcher objects from three sources. FillList picks the
 * source by data type and kind: lists from the dictionary or element manager are copied item by
 * item, while element types 1 and 2 are read from the database with their four extra texts. That
 * database path is also open to callers directly: OpenSearcherList starts the query with filters
 * and sorting, and FetchSearchers turns its next rows into candidates. LoadSearcherList is the
 * same pair run once over all rows.
 */
#include "cServiceSearcher.h"

#include "cItemDictionaryItem.h"
#include "cItemElement.h"
#include "cItemSearcher.h"
#include "cManagerDictionaries.h"
#include "cManagerElements.h"
#include "uServiceHelper.h"
#include "uTypes.h"

#include <QSqlQuery>

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

const QString SelectSearcherList = QStringLiteral(
    "select * from ELEM_SELECT_SEARCHER_LIST(:ID_ELEM_TYPE_IN, :ONLY_ACTIVE, :NAME_PATTERN, :ADDITIONAL_1_PATTERN, "
    ":ADDITIONAL_2_PATTERN, :ADDITIONAL_3_PATTERN, :ADDITIONAL_4_PATTERN, :SORT_COLUMN, :SORT_DESC)");

// Element types whose candidates carry extra texts.
bool HasAdditionalTexts(int elementTypeId)
{
    return elementTypeId == 1 || elementTypeId == 2;
}

// Makes a new candidate for each item, so the result holds no pointer taken from source, which is
// a local list of FillList. The extra texts are not set here.
template <typename T> void AppendBaseCopies(const TObjectList<T> &source, TObjectList<TItemSearcher> &list)
{
    for (const T *item : source) {
        auto *candidate = new TItemSearcher();
        candidate->Assign(*item);
        list.Add(candidate);
    }
}

} // namespace

TServiceSearcher::TServiceSearcher(QObject *parent)
    : QObject(parent)
{}

TServiceSearcher::~TServiceSearcher() = default;

void TServiceSearcher::FillList(const TSearcherInput &input, TObjectList<TItemSearcher> &list)
{
    list.Clear();
    if (input.DataType == SearcherDataTypeDictionaryItem) {
        TObjectList<TDictionaryItem> items;
        // The combo box editor passes its chosen id where the 0 stands; a lookup has no current
        // choice to keep.
        if (input.OnlyActive)
            TManagerDictionaries::Instance()->GetActiveDictionaryItems(input.Kind, 0, items);
        else
            TManagerDictionaries::Instance()->GetDictionaryItems(items, input.Kind);
        AppendBaseCopies(items, list);
    } else if (input.DataType == SearcherDataTypeElement && HasAdditionalTexts(input.Kind)) {
        LoadSearcherList(input.Kind, input.OnlyActive, list);
    } else if (input.DataType == SearcherDataTypeElement) {
        TObjectList<TElement> elements;
        if (input.OnlyActive)
            TManagerElements::Instance()->GetActiveElements(input.Kind, 0, elements);
        else
            TManagerElements::Instance()->GetElements(input.Kind, elements);
        AppendBaseCopies(elements, list);
    }
}

void TServiceSearcher::LoadSearcherList(int elementTypeId, bool onlyActive, TObjectList<TItemSearcher> &list)
{
    const TServiceHelper helper(this);
    TResultRec result;
    // Tested before Clear, although OpenSearcherList tests again, because a missing connection
    // must leave the list as it was.
    if (!helper.CheckOpen(result))
        return;
    list.Clear();
    TSearcherQuery searcherQuery;
    searcherQuery.ElementTypeId = elementTypeId;
    searcherQuery.OnlyActive = onlyActive;
    QSqlQuery query;
    // The largest int as the limit makes one call read to the end of the rows.
    if (OpenSearcherList(query, searcherQuery))
        FetchSearchers(query, list, std::numeric_limits<int>::max());
}

// Covers all six fields; a field added to the struct has to be added here, or two different
// queries would count as equal. Patterns compare with case, so "ab" and "AB" are unequal although
// the database matches them alike.
bool TServiceSearcher::TSearcherQuery::operator==(const TSearcherQuery &other) const
{
    // std::equal goes through the four patterns one by one; == on the arrays would compare their
    // addresses.
    return ElementTypeId == other.ElementTypeId && OnlyActive == other.OnlyActive && NamePattern == other.NamePattern &&
           std::equal(std::begin(AdditionalPatterns), std::end(AdditionalPatterns),
                      std::begin(other.AdditionalPatterns)) &&
           SortColumn == other.SortColumn && Descending == other.Descending;
}

bool TServiceSearcher::OpenSearcherList(QSqlQuery &query, const TSearcherQuery &searcherQuery)
{
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return false;
    query = helper.NewQuery();
    const TDbParams params = {
        {QStringLiteral("ID_ELEM_TYPE_IN"), searcherQuery.ElementTypeId},
        {QStringLiteral("ONLY_ACTIVE"), searcherQuery.OnlyActive ? 1 : 0},
        {QStringLiteral("NAME_PATTERN"), searcherQuery.NamePattern},
        {QStringLiteral("ADDITIONAL_1_PATTERN"), searcherQuery.AdditionalPatterns[0]},
        {QStringLiteral("ADDITIONAL_2_PATTERN"), searcherQuery.AdditionalPatterns[1]},
        {QStringLiteral("ADDITIONAL_3_PATTERN"), searcherQuery.AdditionalPatterns[2]},
        {QStringLiteral("ADDITIONAL_4_PATTERN"), searcherQuery.AdditionalPatterns[3]},
        {QStringLiteral("SORT_COLUMN"), searcherQuery.SortColumn},
        {QStringLiteral("SORT_DESC"), searcherQuery.Descending ? 1 : 0},
    };
    return helper.Read(query, SelectSearcherList, params, result);
}

int TServiceSearcher::FetchSearchers(QSqlQuery &query, TObjectList<TItemSearcher> &list, int maxRows)
{
    int read = 0;
    // The limit is checked first so that next() does not step past a row that no candidate would
    // take; an inactive query gives 0.
    while (read < maxRows && query.isActive() && query.next()) {
        auto *candidate = new TItemSearcher();
        candidate->LoadFromQuery(query, true);
        candidate->SetAdditional1(query.value(QStringLiteral("ADDITIONAL_1")).toString());
        candidate->SetAdditional2(query.value(QStringLiteral("ADDITIONAL_2")).toString());
        candidate->SetAdditional3(query.value(QStringLiteral("ADDITIONAL_3")).toString());
        candidate->SetAdditional4(query.value(QStringLiteral("ADDITIONAL_4")).toString());
        list.Add(candidate);
        candidate->SetIsModified(false);
        ++read;
    }
    return read;
}
