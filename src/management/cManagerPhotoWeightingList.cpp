/*
 * Reads photo cards in batches from a query that stays open between calls. Refresh drops the old
 * cards and query, opens a new one and loads the first batch; later calls to NextBatch or
 * FetchMore continue from the same row position, so a row is delivered once, whichever of the two
 * reads it.
 */
#include "cManagerPhotoWeightingList.h"

#include "cItemWeighting.h"

#include <utility>

namespace {

TManagerPhotoWeightingList *g_instance = nullptr;

} // namespace

TManagerPhotoWeightingList *TManagerPhotoWeightingList::Instance()
{
    if (!g_instance)
        g_instance = new TManagerPhotoWeightingList();
    return g_instance;
}

void FreeManagerPhotoWeightingList()
{
    delete std::exchange(g_instance, nullptr);
}

TManagerPhotoWeightingList::TManagerPhotoWeightingList()
    : Criteria(new TInputForRefreshList())
    , Service(new TServicePhotoWeightingList())
{}

TManagerPhotoWeightingList::~TManagerPhotoWeightingList()
{
    Clear();
    delete Criteria;
    delete Service;
}

void TManagerPhotoWeightingList::Refresh(const QDateTime &dateStart, const QDateTime &dateStop)
{
    Clear();
    Criteria->DateStart = dateStart;
    Criteria->DateStop = dateStop;
    // When this yields false, the FetchMore below adds nothing.
    m_more = Service->OpenPhotos(*Criteria, m_query);
    FetchMore();
}

QList<TPhotoCard> TManagerPhotoWeightingList::NextBatch()
{
    QList<TPhotoCard> batch;
    // The end is noticed only when next fails: 450 rows come as 200, 200 and 50, but exactly 200
    // rows leave m_more true until one further call returns an empty batch.
    while (m_more && batch.size() < BatchSize) {
        if (!m_query.next()) {
            m_more = false;
            m_query.finish();
            break;
        }
        batch.append(TServicePhotoWeightingList::ReadCard(m_query));
    }
    return batch;
}

int TManagerPhotoWeightingList::FetchMore()
{
    const QList<TPhotoCard> batch = NextBatch();
    Photos.append(batch);
    return int(batch.size());
}

void TManagerPhotoWeightingList::Clear()
{
    Photos.clear();
    m_more = false;
    // Assigning an empty query lets go of the result set even when it was not read to its end.
    m_query = QSqlQuery();
}
