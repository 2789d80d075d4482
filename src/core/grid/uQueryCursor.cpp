/*
 * Reads a query in batches of 256 rows and lets go of it as soon as a batch comes up short.
 */
#include "uQueryCursor.h"

void TQueryCursor::Close()
{
    m_atEnd = true;
    m_query.finish();
    m_query = QSqlQuery();
}

void TQueryCursor::Open(const std::function<bool(QSqlQuery &query)> &open, const TRead &read)
{
    Close();
    if (!open(m_query))
        return;
    m_atEnd = read(m_query, FetchBatch) < FetchBatch;
    if (m_atEnd)
        Close();
}

void TQueryCursor::FetchNext(const TRead &read, const std::function<void(int count)> &insert)
{
    const int count = read(m_query, FetchBatch);
    if (count < FetchBatch)
        Close();
    // A result of exactly 256 rows leaves the cursor open after Open; the next read then gives 0
    // and ends here, without an insert.
    if (count == 0)
        return;
    m_fetching = true;
    insert(count);
    m_fetching = false;
}
