#include "cManagerWeightingList.h"

#include "cItemWeightingType.h"
#include "cServiceWeightingList.h"

#include <QSqlQueryModel>
#include <QSqlRecord>

#include <utility>

namespace {

TManagerWeightingList *g_instance = nullptr;

} // namespace

TManagerWeightingList *TManagerWeightingList::Instance()
{
    if (!g_instance)
        g_instance = new TManagerWeightingList();
    return g_instance;
}

void FreeManagerWeightingList()
{
    delete std::exchange(g_instance, nullptr);
}

TManagerWeightingList::TManagerWeightingList()
    : Service(new TServiceWeightingList())
    , DataSource(new QSqlQueryModel())
    , Searcher(new TWeightingSearcher())
{}

TManagerWeightingList::~TManagerWeightingList()
{
    CloseQuery();
    delete Searcher;
    delete DataSource;
    delete Service;
}

void TManagerWeightingList::RefreshList(const QDateTime &dateStart, const QDateTime &dateStop)
{
    Service->RefreshList(*DataSource, dateStart, dateStop);
}

void TManagerWeightingList::SearchList(const QDateTime &dateStart, const QDateTime &dateStop)
{
    Service->SearchList(*Searcher, *DataSource, dateStart, dateStop);
}

void TManagerWeightingList::CloseQuery()
{
    DataSource->clear();
}

QVariant TManagerWeightingList::GetValue(int row, const QString &column) const
{
    if (row < 0 || row >= DataSource->rowCount())
        return {};
    const QSqlRecord record = DataSource->record(row);
    const int index = record.indexOf(column);
    return index < 0 ? QVariant() : record.value(index);
}

void TManagerWeightingList::DeleteWeighting(int weighingId, TResultRec &result)
{
    Service->DeleteWeighting(weighingId, result);
}

void TManagerWeightingList::LoadAttributeValues(int weighingId, TObjectList<TWeightingAttribTypeValue> &list)
{
    Service->LoadAttributeValues(weighingId, list);
}
