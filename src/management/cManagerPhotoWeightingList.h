#pragma once

#include "cServicePhotoWeightingList.h"

#include <QList>
#include <QSqlQuery>

class TInputForRefreshList;

// The photo tab's data: the criteria and the cards read so far. The cards come in batches from one open query, so
// a long range shows its first cards at once.
class TManagerPhotoWeightingList
{
public:
    static constexpr int BatchSize = 200;

    // Created on first use; FreeManagerPhotoWeightingList frees it.
    static TManagerPhotoWeightingList *Instance();

    // Opens the photos of the dates (null: no bound) with the criteria's scale and weighing type and reads the first
    // batch.
    void Refresh(const QDateTime &dateStart, const QDateTime &dateStop);
    // Whether the query has rows not read yet; the next batch of them (NextBatch leaves the list to the caller,
    // FetchMore appends it).
    bool CanFetchMore() const { return m_more; }
    QList<TPhotoCard> NextBatch();
    int FetchMore();
    // Empties the cards and ends the query; the criteria stay.
    void Clear();

    TInputForRefreshList *Criteria;
    QList<TPhotoCard> Photos;
    TServicePhotoWeightingList *Service;

private:
    TManagerPhotoWeightingList();
    ~TManagerPhotoWeightingList();
    TManagerPhotoWeightingList(const TManagerPhotoWeightingList &) = delete;
    TManagerPhotoWeightingList &operator=(const TManagerPhotoWeightingList &) = delete;
    friend void FreeManagerPhotoWeightingList();

    QSqlQuery m_query;
    bool m_more = false;
};

// Frees the manager; nothing when it was never created.
void FreeManagerPhotoWeightingList();
