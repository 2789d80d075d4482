/*
 * Builds lookup candidates from one of two sources, chosen by the input's data type and kind.
 * Dictionary items and most elements come from their managers and are copied into new candidates.
 * Element types with extra texts are queried directly, because the additional columns come only
 * with that procedure's rows. Either way the list receives newly created objects.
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

namespace {

const QString SelectSearcherList =
    QStringLiteral("select * from ELEM_SELECT_SEARCHER_LIST(:ID_ELEM_TYPE_IN, :ONLY_ACTIVE)");

// Element types whose candidates carry extra texts.
bool HasAdditionalTexts(int elementTypeId)
{
    return elementTypeId == 1 || elementTypeId == 2;
}

// Works for both item types because it hands over only what Assign takes from them; the additional
// texts are not filled here. The candidates are separate objects, so they do not depend on the
// source list, which is a local of the caller.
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
    // Cleared before the choice, so a data type that matches no branch ends with an empty list
    // instead of the candidates of the previous input.
    list.Clear();
    if (input.DataType == SearcherDataTypeDictionaryItem) {
        TObjectList<TDictionaryItem> items;
        if (input.OnlyActive)
            TManagerDictionaries::Instance()->GetActiveDictionaryItems(input.Kind, 0, items);
        else
            TManagerDictionaries::Instance()->GetDictionaryItems(items, input.Kind);
        AppendBaseCopies(items, list);
    } else if (input.DataType == SearcherDataTypeElement && HasAdditionalTexts(input.Kind)) {
        // This branch has to stay ahead of the general element branch, which would also accept
        // kinds 1 and 2 but fill no additional texts. Kind 2 is loaded here, kind 3 goes on to the
        // next branch.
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
    if (!helper.CheckOpen(result))
        return;
    // Repeated here for direct callers, who have not passed through FillList; a query that fails
    // to start then leaves the list empty.
    list.Clear();
    QSqlQuery query = helper.NewQuery();
    const TDbParams params = {
        {QStringLiteral("ID_ELEM_TYPE_IN"), elementTypeId},
        {QStringLiteral("ONLY_ACTIVE"), onlyActive ? 1 : 0},
    };
    if (!helper.Read(query, SelectSearcherList, params, result))
        return;
    while (query.next()) {
        auto *candidate = new TItemSearcher();
        candidate->LoadFromQuery(query, true);
        candidate->SetAdditional1(query.value(QStringLiteral("ADDITIONAL_1")).toString());
        candidate->SetAdditional2(query.value(QStringLiteral("ADDITIONAL_2")).toString());
        candidate->SetAdditional3(query.value(QStringLiteral("ADDITIONAL_3")).toString());
        candidate->SetAdditional4(query.value(QStringLiteral("ADDITIONAL_4")).toString());
        list.Add(candidate);
        // Comes after the last setter, so filling in the texts cannot leave the candidate marked
        // as modified.
        candidate->SetIsModified(false);
    }
}
