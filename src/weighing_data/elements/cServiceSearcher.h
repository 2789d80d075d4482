#pragma once

#include "uObjectList.h"

#include <QObject>
#include <QString>

class QSqlQuery;
class TItemSearcher;
struct TSearcherInput;

// Fills the lookup's candidates: dictionary items, elements with their extra texts (contractors and products,
// ELEM_SELECT_SEARCHER_LIST) or the elements of any other type from the element lists. No state.
class TServiceSearcher : public QObject
{
    Q_OBJECT
public:
    explicit TServiceSearcher(QObject *parent = nullptr);
    ~TServiceSearcher() override;

    // Empties the list and fills it for the input: data type 16 the items of the dictionary Kind, 21 the elements of
    // the element type Kind (types 1 and 2 with their extra texts), only the active ones when asked; any other data
    // type leaves it empty.
    void FillList(const TSearcherInput &input, TObjectList<TItemSearcher> &list);
    // The elements of the type with their extra texts, unmodified, in name order. Without a connection the list
    // keeps its state; a database error is logged and keeps the rows read so far.
    void LoadSearcherList(int elementTypeId, bool onlyActive, TObjectList<TItemSearcher> &list);

    // The conditions of a lookup read row by row: the element type (0 or less: every type), only the active ones,
    // LIKE patterns (any case, as if they ended in "%") on the name and the four extra texts, and the sort column
    // (1 name, 2 to 5 the extra texts 1 to 4; each then by name and id).
    struct TSearcherQuery
    {
        int ElementTypeId = 0;
        bool OnlyActive = false;
        QString NamePattern;
        QString AdditionalPatterns[4];
        int SortColumn = 1;
        bool Descending = false;

        bool operator==(const TSearcherQuery &other) const;
    };
    // Opens the elements with their extra texts for reading row by row; false (the failure logged) without a
    // connection or on an error.
    bool OpenSearcherList(QSqlQuery &query, const TSearcherQuery &searcherQuery);
    // Appends up to maxRows unmodified candidates of the open query; how many it read (fewer at the end of the rows).
    int FetchSearchers(QSqlQuery &query, TObjectList<TItemSearcher> &list, int maxRows);
};
