#pragma once

#include <QList>
#include <QTableView>

class TGridFilterProxy;
class TGridFilterRow;

// The grid of the list and editor windows: a table over a grid source through a TGridFilterProxy, with a filter row
// under the captions, sorting by a click on a caption, hidden id columns and a text in the empty view. A source that
// filters and sorts in its own query (TGridQueryFilter) gets the filter row's patterns and the header's sort.
class TGridView : public QTableView
{
    Q_OBJECT
public:
    explicit TGridView(QWidget *parent = nullptr);
    ~TGridView() override;

    // Shows the source (a grid source, or any table model) through the proxy.
    void SetSourceModel(QAbstractItemModel *source);
    QAbstractItemModel *SourceModel() const;
    TGridFilterProxy *Proxy() const { return m_proxy; }
    TGridFilterRow *FilterRow() const { return m_filterRow; }

    // Hides the columns that hold ids (they stay hidden when the source is set again).
    void SetIdColumns(const QList<int> &columns);
    // The text in an empty view (strtxtNoData unless set) and the filter row's info text (strtxtFiltering).
    void SetNoDataText(const QString &text);
    QString NoDataText() const { return m_noDataText; }
    void SetFilterInfoText(const QString &text);

    // Removes every filter (the cells emptied) and the sort.
    void ClearFiltersAndSort();
    // Writes the cell being edited into the source and closes its editor; false when no cell was being edited.
    bool CommitEdit();
    // The source row of the current cell; -1 without one.
    int CurrentSourceRow() const;
    // The view's row of a source row; -1 when the row is filtered out or outside the source.
    int ViewRowOf(int sourceRow) const;
    // Moves to the source row (its first text column) and takes the focus; false when the row is not shown.
    bool FocusSourceRow(int sourceRow);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void HideIdColumns();

    TGridFilterProxy *m_proxy;
    TGridFilterRow *m_filterRow;
    QList<int> m_idColumns;
    QString m_noDataText;
};
