#pragma once

#include <QSqlQuery>

#include <functional>

// The cursor of a grid source that reads on demand: an open forward-only query read FetchBatch rows at a time as the
// views scroll (the source's canFetchMore and fetchMore).
class TQueryCursor
{
public:
    static constexpr int FetchBatch = 256;
    // read(query, count) moves at most count rows of the query into a list and gives how many it moved.
    using TRead = std::function<int(QSqlQuery &query, int count)>;

    ~TQueryCursor() { Close(); }

    bool IsOpen() const { return m_query.isActive(); }
    bool CanFetch() const { return !m_atEnd && !m_fetching && m_query.isActive(); }
    void Close();
    // Closes the cursor, then opens it (open prepares and runs the query) and reads the first batch into the source's
    // list; a batch shorter than FetchBatch closes it again.
    void Open(const std::function<bool(QSqlQuery &query)> &open, const TRead &read);
    // The next batch, read into a holding list; insert(count) puts its rows into the model. Views and testers that
    // ask for more while the rows go in wait for the next call.
    void FetchNext(const TRead &read, const std::function<void(int count)> &insert);
    // Set while the owner resets its model, so that no rows go in while the reset's signal is still being delivered
    // (a QScopedValueRollback over it).
    bool &HoldFetching() { return m_fetching; }

private:
    QSqlQuery m_query;
    bool m_atEnd = true;
    bool m_fetching = false;
};
