#pragma once

#include <QString>
#include <Qt>

// A grid source that filters and sorts in its own query implements this next to its model; the grid then hands it
// the filter row's patterns and the header's sort instead of filtering and sorting the rows it holds.
class TGridQueryFilter
{
public:
    virtual ~TGridQueryFilter();

    // The pattern of a column (a LIKE pattern, or the value of a lookup or check column as text); empty removes it.
    virtual void SetColumnPattern(int column, const QString &pattern) = 0;
    // Removes every pattern.
    virtual void ClearFilter() = 0;
    // Sorts by the column; a negative column means the source's own order.
    virtual void SetSort(int column, Qt::SortOrder order) = 0;
};
